#pragma once
/// What a tap, a double tap and the frames do to an unlocked element, chosen by its type.
#include <memory>

#include "core/framework/events/carried_types.h"
#include "engine/scene/ref.h"

namespace torv {
class Node;
class Skeleton;
}  // namespace torv

namespace torv::world {

class ElementBoxEntity;

class ElementMainEntity;

class IElementHandler {
public:
    virtual ~IElementHandler() = default;
    virtual void OnAttach() = 0;
    virtual void OnClick() = 0;
    virtual void OnDoubleClick() = 0;
    virtual void OnDetach() = 0;
    virtual void Tick(float deltaTime) = 0;
    /// False when `Tick` does nothing: the element then skips it each frame. A handler that
    /// overrides `Tick` says true.
    virtual bool Ticks() const { return true; }
};

/// Does nothing; the kinds override what they need.
class ElementBaseHandler : public IElementHandler {
public:
    explicit ElementBaseHandler(ElementMainEntity* master) : _master(master) {}
    void OnAttach() override {}
    void OnDetach() override {}
    void OnClick() override {}
    void OnDoubleClick() override {}
    void Tick(float) override {}
    bool Ticks() const override { return false; }

protected:
    ElementMainEntity* _master;
};

/// A tap produces once; a double tap that cannot produce calls an NPC to work.
class ElementNormalHandler : public ElementBaseHandler {
public:
    using ElementBaseHandler::ElementBaseHandler;
    void OnClick() override;
    void OnDoubleClick() override;
};

/// Gems, coins and wood: a tap banks the element's value when there is room for it.
class ElementCurrencyHandler : public ElementBaseHandler {
public:
    ElementCurrencyHandler(ElementMainEntity* master, core::CurrencyType type)
        : ElementBaseHandler(master), _curType(type) {}
    void OnClick() override;

private:
    core::CurrencyType _curType;
};

/// Points: a tap adds the element's value to the camp's points.
class ElementPointHandler : public ElementBaseHandler {
public:
    using ElementBaseHandler::ElementBaseHandler;
    void OnClick() override;
};

/// Points of the timed activity: a tap in the activity's world delivers them to the activity.
class ElementActivityPointHandler : public ElementBaseHandler {
public:
    using ElementBaseHandler::ElementBaseHandler;
    void OnClick() override;
};

/// Coin and wood piles: a tap banks what fits and keeps the rest.
class ElementPileHandler : public ElementBaseHandler {
public:
    using ElementBaseHandler::ElementBaseHandler;
    void OnClick() override;
};

/// Boxes: a tap opens an unlocked box.
class ElementBoxHandler : public ElementBaseHandler {
public:
    using ElementBaseHandler::ElementBaseHandler;
    void OnClick() override;
    /// The yes of a gem box's unlock question: the price in gems, then the box is open for the
    /// next tap; false, with the gem-shortage notice, when the gems do not reach.
    static bool UnlockGemBox(ElementBoxEntity& box);

private:
    static void AskToUnlockGemBox(ElementBoxEntity& box);
};

/// Blessing items: used once, five seconds after they are attached or at a tap.
class ElementBlessingStuffHandler : public ElementBaseHandler {
public:
    static constexpr float kUseDelay = 5.0f;
    /// After a tap the item waits, then shrinks away before it heals.
    static constexpr float kShrinkDelay = 0.5f;
    static constexpr float kShrinkSeconds = 0.4f;
    using ElementBaseHandler::ElementBaseHandler;
    void OnAttach() override;
    void OnClick() override;
    void Tick(float deltaTime) override;
    bool Ticks() const override { return true; }
    bool IsUsed() const { return _isUsed; }

private:
    void Use();
    bool _isUsed = false;
    bool _using = false;
    float _attachTimer = -1;
};

/// Loot elements: a tap releases what they hold.
class ElementLootHandler : public ElementBaseHandler {
public:
    using ElementBaseHandler::ElementBaseHandler;
    void OnClick() override;
};

/// Upgradable elements: a tap shows or hides the upgrade entry.
class ElementUpHandler : public ElementNormalHandler {
public:
    using ElementNormalHandler::ElementNormalHandler;
    void OnClick() override;
};

/// Blessing wells: the timer runs down while the well stands unlocked, and it fires when ready.
/// The well fills while its timer runs, shows itself full, then sends its blessing out.
class ElementBlessingWellHandler : public ElementBaseHandler {
public:
    explicit ElementBlessingWellHandler(ElementMainEntity* master);
    void Tick(float deltaTime) override;
    bool Ticks() const override { return true; }
    void OnDetach() override;

private:
    void StartFilling();

    Ref<Node> _inProgressGo, _fullGo;
    Ref<Skeleton> _inProgressPart, _loopPart, _blessingPart;
    float _inProgressAnimationDuration = 0;
    float _blessingAnimationDuration = 0;
    bool _firing = false;
    float _fireLeft = 0;
};

/// Houses: a tap calls out the creature that has rested there longest.
class ElementBuildHouseHandler : public ElementBaseHandler {
public:
    using ElementBaseHandler::ElementBaseHandler;
    void OnClick() override;
};

/// Portals: once on the board, a portal brings a creature of its kind from the camp and vanishes.
class ElementTransPortalHandler : public ElementBaseHandler {
public:
    static constexpr float kCallDelay = 2.0f;
    static constexpr float kLeaveDelay = 1.0f;
    static constexpr float kShrinkSeconds = 0.1f;
    using ElementBaseHandler::ElementBaseHandler;
    void OnAttach() override;
    /// A new creature like one kept in the camp: of the portal's kind when the camp has one, else any.
    static void CallNpc(ElementMainEntity& portal);
};

/// Paid-fog keys: a tap records the chunk of the element's key as paid, when the key is known.
class ElementUnlockFogHandler : public ElementBaseHandler {
public:
    static constexpr int kPaidText = 700;
    using ElementBaseHandler::ElementBaseHandler;
    void OnClick() override;
};

/// The handler of an element's type.
std::unique_ptr<IElementHandler> CreateElementHandler(ElementMainEntity& element);

}  // namespace torv::world

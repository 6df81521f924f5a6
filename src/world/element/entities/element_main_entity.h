#pragma once
/// A whole element on the board: its saved record, its view, its producers and its tap handler.
/// The base of every element kind; the board pushes, unlocks, locks and pops it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "world/element/entities/element_base_entity.h"

namespace torv::core {
class TouchEntity;
}

namespace torv::world {

class ElementActor;
class ElementLayer;
class ElementInfo;
class FissionItem;
class IElementHandler;

/// What the driver's state tells of one element.
struct ElementStateView {
    int id = 0;
    bool unlocked = false;
    int hp = 0;
    int tapsLeft = 0;
    /// Products of a tap that found no room and wait for the next.
    int waiting = 0;
    int pile = 0;
};

class ElementMainEntity : public ElementBaseEntity {
public:
    /// The key of the new-discovery label.
    static constexpr const char* kNewDiscoveryText = "Element_NewDiscovery";
    /// Seconds the hp tips stay after a hit.
    static constexpr float kHpTipsLifeTime = 10.0f;
    /// The chains whose gains are reported on their own.
    static constexpr int kGemChain = 19100;
    static constexpr int kCoinChain = 19101;
    static constexpr int kWoodChain = 19102;

    /// Without a layer the element has no view (a screen's model of it).
    ElementMainEntity(std::string name, Ref<Node> trans, ElementLayer* layer, std::shared_ptr<ElementInfo> info,
                      const core::WorldLocation& location);
    ~ElementMainEntity() override;

    void Dispose() override;
    void Tick(float deltaTime) override;
    /// Its tick would do nothing: no ticking handler or producer, and an actor that neither moves,
    /// shows a tap effect nor has workers. What ends that rest wakes it in its layer. Kinds with a
    /// tick of their own never rest.
    virtual bool RestsBetweenTicks() const;
    float GetZOrder(float x, float y) const override;
    void OnDamage(const WorldDamageData& damage) override;
    void OnOffline(std::int64_t) override {}
    void OnClick() override;
    void OnDoubleClick() override;
    /// Unlocks or locks the element: look, producers, abilities, handler, push work, reports.
    virtual void SetUnlockState(bool isUnlock, bool isNew, bool fromMerge);
    /// The dragon power that its latest push work added to the camp: none but for a power element
    /// that came new and unlocked. A merge sums it over its products for their label.
    virtual int AddedPower() const { return 0; }

    GameWorld* GetWorld() const;
    /// Where a tip over the element is hung: at its progress anchor, in its own space.
    glm::vec3 TipOffset() const;
    static constexpr const char* kTipTapText = "GuideText_TipTap";
    ElementLayer* GetLayer() const { return _layer; }
    /// Has the layer tick the element again from this frame on (see `RestsBetweenTicks`).
    void WakeTicks();
    /// Ask the cache for what a tick reads, for a walk over many scattered elements: first the
    /// element itself, then (once that has arrived) what it points to, then its producers.
    void PrefetchTick() const;
    void PrefetchTickParts() const;
    void PrefetchTickProducers() const;
    ElementActor* GetActor() const { return Actor.get(); }
    IElementHandler* GetHandler() const { return _handler.get(); }
    const std::shared_ptr<core::TouchEntity>& GetTouchEntity() const { return _touch; }
    /// This element as the board and events hold it.
    std::shared_ptr<ElementMainEntity> SharedMain();

    /// Registers with the touch system once; returns the touch entity.
    /// The tap that the confirmation bubble let through.
    void ConfirmClick();
    /// What the confirmation bubble runs: the tap, while the element still stands on the board.
    std::function<void()> ConfirmAction();
    std::shared_ptr<core::TouchEntity> RegisterTouch();
    void UnRegisterTouch();
    core::Tile GetInternalOffsetLocation(core::Tile targetTile) const;
    void PopSelf();
    void MergePopSelf();
    void Focus(bool enabled);
    /// An NPC attack begins: no merge, move or collect, no producers.
    void SetBeingAttack();
    void PushDeadRewards();
    bool NeedSellOrDestroyConfirm() const;
    bool IsNeedUseConfirm() const;
    void CancelWorkerCommand();
    int GetCollectWorkTotalCount() const;
    void AddWorker(const std::shared_ptr<BaseNpc>& npc);
    void RemoveWorker(const std::shared_ptr<BaseNpc>& npc);
    void IncReadyWorkNpcCount(const std::shared_ptr<BaseNpc>& npc);
    void DecReadyWorkNpcCount(const std::shared_ptr<BaseNpc>& npc);
    void InitializeFission();
    void DeleteFission();
    void InitializeHandler();
    void DeleteHandler();
    FissionItem* GetFission() const { return Fission.get(); }
    ElementStateView DescribeState() const;

    /// The saved record, shared with the board's saved dictionary.
    std::shared_ptr<ElementInfo> Info;
    bool IsUnlocked = true;
    bool IsFocus = false;
    bool BeAttacking = false;
    std::unique_ptr<ElementActor> Actor;
    /// Shared so that a producer that removes its element finishes its own tick.
    std::shared_ptr<FissionItem> Fission;
    int MaxHp = 0;
    int LevelID = 0;
    /// Real seconds since start-up of the last effective tap.
    float LastClickTime = 0;
    std::vector<std::shared_ptr<BaseNpc>> WorkerList;
    std::vector<std::shared_ptr<BaseNpc>> ReadyWorkerList;

protected:
    /// The tap itself, after any confirmation.
    void DoClick();
    /// The reports of a newly gained element.
    void ReportNewElement();

    ElementLayer* _layer = nullptr;
    /// Shared so that a handler that removes its element finishes its own call.
    std::shared_ptr<IElementHandler> _handler;
    std::shared_ptr<core::TouchEntity> _touch;

private:
    // What a frame's tick has to run, noted when the handler and the producers are made, so that a
    // board of idle elements does not reach into each one's handler and producers every frame.
    bool _handlerTicks = false;
    bool _fissionTicks = false;
    /// Where the element stood in its layer's list when the layer last counted the ticking ones.
    int _tickSlot = -1;
    friend class ElementLayer;
};

/// The element id of the element's table row.
int GetElementId(const ElementMainEntity& element);
/// The element table's type of the element.
design_data::ElementType GetElementType(const ElementMainEntity& element);

}  // namespace torv::world

#pragma once
/// The standing strip at the top of the screen with the player's coins, wood and gems. Each
/// counter counts towards a new amount instead of printing it, and a reward collected somewhere
/// on screen flies into its counter first. Reward dialogs and the shops pull the bar above
/// themselves for a while (the overlay style).
#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <memory>

#include "core/framework/entity/game_entity.h"
#include "ui/core/base_ui.h"
#include "ui/currency/currency_bar_mode.h"
#include "ui/currency/currency_change_actor.h"

namespace torv::core {
class PlayerCurrencyChangedEvent;
class PlayerCurrencyAnimEndEvent;
class PlayerCurrencyLimitChangedEvent;
class IAPNewDayEvent;
class IAPMonthClaimEvent;
class WorldStateChangedEvent;
enum class CurrencyType : int;
}  // namespace torv::core

namespace torv {
class ClipPlayer;
}

namespace torv::ui {

/// The icon that flies from a reward into its counter; the count starts when it has landed.
class CurrencyFlyActor {
public:
    static constexpr float kFlySeconds = 0.8f;
    static constexpr std::string_view kLandClip = "CurrencyUI_IconBump";
    /// The visible world height at which a flying icon has its authored size.
    static constexpr float kReferenceViewHeight = 12.8f;

    CurrencyFlyActor(Ref<Node> parent, Ref<Node> target, Ref<ClipPlayer> animation, core::CurrencyType type);
    /// From the world point `position`; `value` travels along and changes nothing shown.
    void Play(glm::vec2 position, int value, int elementIdForIcon);

private:
    Ref<Node> _parent;
    Ref<Node> _target;
    core::CurrencyType _curType;
    Ref<ClipPlayer> _animation;
};

/// One counter of the bar.
class CurrencyItem : public core::GameEntity {
public:
    /// Above the bar's order, the icon's own layer.
    static constexpr int kIconLayerOffset = 50;
    /// The gain effect sits this far below the icon's layer.
    static constexpr int kGainEffectLowering = 8;

    CurrencyItem(std::string name, Ref<Node> trans, int sortingOrder, core::CurrencyType type, glm::vec2 size);

    core::CurrencyType GetCurrencyType() const { return _curType; }
    void ChangeSortingOrder(int order);
    void Tick(float deltaTime) override;
    /// The held amount and its fill at once, without counting.
    void RefreshInfo();
    void OnPlayerCurrencyChangedEvent(int origin, int current, core::CurrencyType type);
    /// Counts to `value` without the gain effect.
    void SetValue(int value);
    void PlayFlyAnimation(glm::vec2 position, int value, int elementIdForIcon);
    int CurAnimNumber() const;
    const CurrencyChangeActor& ChangeActor() const { return *_changeActor; }

private:
    glm::vec2 _currencySize;
    core::CurrencyType _curType;
    Ref<Text> _text;
    Ref<RectTransform> _maskRect;
    std::unique_ptr<CurrencyChangeActor> _changeActor;
    std::unique_ptr<CurrencyFlyActor> _flyActor;
};

class CurrencyUI final : public BaseUI {
public:
    using CurrencyBarMode = ui::CurrencyBarMode;

    /// The bar's canvas order while it is pulled over a reward dialog.
    static constexpr int TopSortingOrder = 30000;
    /// The slide: in place at (0, 0), out of sight above at (0, 180).
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr glm::vec2 kShownPosition{0, 0};
    static constexpr glm::vec2 kHiddenPosition{0, 180};
    static constexpr std::string_view kGemDotPath = "Gem/IconImage/DotImage";
    static constexpr std::string_view kGemPlusPath = "Gem/IconImage/AddImage";

    CurrencyUI() {
        SetDepthMode(UIDepthMode::Top);
        SetDepthIndex(0);
    }

    /// Counts the gem counter to `gem` (the level reward screen, while the player switches rewards).
    void SetGem(int gem);
    /// Wood and coin show only in `All`; the gem counter always shows.
    void ChangeBarMode(CurrencyBarMode mode);
    glm::vec2 GetResIconWorldPos(core::CurrencyType type) const;
    glm::vec2 GetResIconScreenPos(core::CurrencyType type) const;
    void PlayFlyAnimation(core::CurrencyType type, int value, glm::vec2 beginPos, int elementIdForIcon);
    void ShowAsOverlayStyle(CurrencyBarMode mode);
    void HideOverlayStyle(bool force);
    /// Out of sight at once, without a slide and without `HideUIEvent`.
    void HideForce();

    CurrencyItem* GetItem(core::CurrencyType type) const;
    /// The amount the counter shows now; 0 without the counter.
    int ShownAmount(core::CurrencyType type) const;
    /// The bar stands in place, not slid away or on its way.
    bool IsInPlace() const;
    bool IsGemPlusShown() const;
    bool IsGemDotShown() const;

protected:
    void OnOpen(const UIParams& paramsList) override;
    void OnClose() override;
    void OnShow(bool reset) override;
    void OnHide(bool resetPosition) override;
    void OnTick(float deltaTime) override;

private:
    void RefreshInfo();
    void RefreshGemDot();
    void SetCanvasOrder(int order);
    void SlideTo(glm::vec2 position);
    void JumpTo(glm::vec2 position);

    void OnCoinClick();
    void OnWoodClick();
    void OnGemClick();

    void OnPlayerCurrencyChangedEvent(const core::PlayerCurrencyChangedEvent& e);
    void OnPlayerCurrencyAnimEndEvent(const core::PlayerCurrencyAnimEndEvent& e);
    void OnPlayerCurrencyLimitChangedEvent(const core::PlayerCurrencyLimitChangedEvent& e);
    void OnIAPNewDayEvent(const core::IAPNewDayEvent& e);
    void OnIAPMonthClaimEvent(const core::IAPMonthClaimEvent& e);
    void OnWorldStateChangedEvent(const core::WorldStateChangedEvent& e);

    std::map<core::CurrencyType, std::shared_ptr<CurrencyItem>> _items;
    Ref<Node> _gemClaim;
    Ref<Node> _IAPEntry;
    int _orgCanvasOrder = 0;
    /// Keeps the clips of the icons' bumps loaded.
    std::shared_ptr<const void> _clips;
    float _timer = 0;
};

}  // namespace torv::ui

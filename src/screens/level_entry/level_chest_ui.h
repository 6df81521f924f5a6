#pragma once
/// The level chests on screen: `LevelChestUI` with one `LevelChestItem` per slot, the gem unlock
/// dialog `LevelChestUnlockUI`, and `LevelChestEntrance`, the summary that an entrance button of
/// another screen carries. Only one chest runs its timer at a time; the others wait or are bought.
#include <array>
#include <memory>

#include "core/framework/events/progress_events.h"
#include "screens/level_entry/level_chest_view.h"
#include "ui/core/dialog_ui.h"

namespace torv::core {
class BaseSfx;
}

namespace torv::screens {

class LevelChestUI final : public ui::DialogUI {
public:
    LevelChestUI() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(0);
    }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnPlayOpenAnimation(std::function<void()> done) override;
    void OnClose() override;
};

/// One slot of the chest dialog; it finds its parts by path under its node.
class LevelChestItem final : public Component {
public:
    static void Describe(ComponentFields<LevelChestItem>&) {}

    void Init(int index);
    /// Re-reads the slot and redraws it.
    void Refresh();
    int Index() const { return _index; }
    ChestSlotState ShownState() const { return _shown; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

private:
    void UpdateProgress();
    /// Shows the advert button exactly while the advance rule picks this slot. The rule's answer
    /// moves with the advert's loading and the clock as well as with the chest events.
    void UpdateAdButton();
    /// Some other slot runs its timer now.
    bool AnotherUnlocking() const;
    void OnBuyClick();
    void OnAdClick();
    void OnUnlockClick();
    void OnCollectClick();
    void OnChestEvent(const core::UnlockLevelChestEvent&) { Refresh(); }
    void OnCollectEvent(const core::CollectLevelChestEvent&) { Refresh(); }
    void OnAddEvent(const core::AddLevelChestEvent&) { Refresh(); }
    void OnBuyEvent(const core::BuyLevelChestEvent&) { Refresh(); }

    int _index = -1;
    save::LevelChestItemInfo::LevelChestStatus _status = save::LevelChestItemInfo::LevelChestStatus::Empty;
    bool _isReady = false;
    bool _anotherUnlocking = false;
    bool _adShown = false;
    ChestSlotState _shown = ChestSlotState::Empty;
};

class LevelChestUnlockUI final : public ui::DialogUI {
public:
    LevelChestUnlockUI() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(2);
    }

    void OnBuyClick();
    void OnCloseClick();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnTick(float deltaTime) override;

private:
    void ShowProgress();

    int _index = 0;
    Ref<Node> _uiActorNode;
    Ref<Node> _progressGo;
    Ref<Node> _descriptionText;
    Ref<Node> _progressText;
    Ref<Node> _priceText;
};

/// The chests' summary on an entrance button: a slot mark per held chest, a glow on a ready one,
/// a label with the running timer or what waits, and the advert badge.
class LevelChestEntrance final : public Component {
public:
    static void Describe(ComponentFields<LevelChestEntrance>& fields);
    static void Register();

    /// The first refresh after activation, and the period of the rest.
    static constexpr float kFirstDelay = 0.1f;
    static constexpr float kPeriod = 1.0f;

    void UpdateGraphics();

    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    void OnAddChest(const core::AddLevelChestEvent&);
    void UpdateEffects(std::int64_t now);
    void StopEffect(std::size_t index);

    Ref<Node> _text;
    /// One mark per slot, by index; a slot without one is not shown.
    Ref<Node> _slots0, _slots1, _slots2;
    Ref<Node> _adLabel;
    std::array<std::shared_ptr<core::BaseSfx>, save::LevelChestInfo::kSlots> _effects;
    float _wait = kFirstDelay;
};

}  // namespace torv::screens

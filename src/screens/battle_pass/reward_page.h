#pragma once
/// The battle pass's tier ladder: a row per tier with its free and gold rewards and, on the next
/// tier, a skip button; a last row for the bonus gifts; the tip that names the next key tier's
/// reward; and at the foot the season's time, claim-all and the gold pass.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/framework/events/subscriptions.h"
#include "design_data/tables/config_values.h"
#include "engine/anim/tween.h"
#include "screens/battle_pass/battle_pass_ui.h"

namespace torv::core {
class BattlePassActivePassEvent;
class BattlePassPointChangeEvent;
}  // namespace torv::core

namespace torv::screens {

using IdCount = design_data::ConfigIdCount;

/// One reward picture of a row.
class RewardGraphic {
public:
    static constexpr std::string_view ANIM_UNLOCK = "EffectBattlePass_RewardUnlock";
    static constexpr std::string_view ANIM_LOCKED = "EffectBattlePass_RewardLocked";

    explicit RewardGraphic(Ref<Node> root) : _root(std::move(root)) {}
    void UpdateStatus(IdCount idCount, bool isClaimed, bool canClaim, bool isLocked);
    void PlayLock(std::string_view clip);
    const Ref<Node>& Root() const { return _root; }
    Ref<Node> Actor() const;

private:
    Ref<Node> _root;
    IdCount _idCount;
};

/// A tier row.
class LevelItem {
public:
    static constexpr std::string_view ANIM_LEVEL_UNLOCK = "EffectBattlePass_LevelUnlock";
    using RewardClick = std::function<void(int level, IdCount reward)>;

    LevelItem(Ref<Node> root, ui::BaseUI& owner);
    void Init(int level, bool isUnlocked, bool isShowSkip, bool isKeyLevel, RewardClick onNormal, RewardClick onPass,
              std::function<void(int level)> onSkip);
    void UpdateStatus();
    void PlayUnlockEffect();
    void PlayPassLock(std::string_view clip);
    const Ref<Node>& Root() const { return _root; }
    int Level() const { return _level; }
    /// The pictures of the shown free or gold slots, in slot order.
    std::vector<Ref<Node>> Actors(bool pass) const;

private:
    Ref<Node> _root;
    std::vector<RewardGraphic> _normalRewards;
    std::vector<RewardGraphic> _passRewards;
    RewardClick _onNormal, _onPass;
    std::function<void(int)> _onSkip;
    int _level = -1;
    bool _isUnlocked = false, _isShowSkip = false, _isKeyLevel = false;
};

class RewardPage final : public Page {
public:
    static constexpr float kTipScrollSeconds = 0.5f, kFocusSeconds = 0.5f;
    static constexpr float kDisplayWait = 1, kDisplayScroll = 1;
    static constexpr float kFlightGap = 0.1f, kLockedWait = 0.5f, kSkipRebuildDelay = 1.2f, kTicketClipDelay = 0.5f;

    RewardPage(ui::BaseUI& owner, Ref<Node> root, Ref<ui::RewardOrbOverlayUI> overlay);
    ~RewardPage() override;

    const Ref<Node>& Transform() const override { return _transform; }
    void Enter() override;
    void Exit() override;
    void Tick(float dt) override;

    void PlayDisplayRewardAnim();
    void FocusOnGreatestUnlockedLevel();
    /// The same, at the end of the frame, once the list has its layout.
    void FocusOnGreatestUnlockedLevelLater();
    void FocusOnClaimableLevel();
    void FocusOnLevel(int index);
    void UpdateLevelView();
    void OnClaimAll();
    void OnSkipClick(int level);
    int RowCount() const { return static_cast<int>(_levelItemInUse.size()); }
    /// The first tier whose row lies wholly inside the view, or -1.
    int FirstWholeRow() const;
    /// The tier the tip names, or -1 while it is hidden.
    int TipTarget() const { return _scrollTipClickScrollIndex; }
    const ScrollRectTip& Tip() const { return *_scrollRectTip; }

private:
    void UpdateTip();
    void UpdateRemainTime();
    void UpdateBuyButtons();
    void UpdateExtra();
    void OnNormalRewardClick(int level, IdCount reward);
    void OnPassRewardClick(int level, IdCount reward);
    void OnExtraClick();
    void OnBuyClick();
    void OnTipClick();
    void FlyRewards(std::vector<IdCount> rewards, std::vector<Ref<Node>> from);
    void ScheduleRebuild(float delay, bool blockInput);
    void OnPointChange(const core::BattlePassPointChangeEvent&);
    void OnActivePass(const core::BattlePassActivePassEvent&);
    void ScrollContentTo(float y, float seconds);
    /// How far a row's top edge stands above the top edge of the view (below it when negative).
    float RowAboveView(const Ref<Node>& row) const;
    /// Scrolls so that the row's top meets the top of the view, never before the list's start.
    void ScrollRowToTop(const LevelItem& row, float seconds);
    LevelItem* Row(int level);

    ui::BaseUI& _owner;
    Ref<ui::RewardOrbOverlayUI> _rewardOrbOverlayUI;
    Ref<Node> _transform;
    Ref<Node> _contentTransform;
    Ref<Node> _levelItemTemplate;
    Ref<Node> _levelItemExtra;
    std::unique_ptr<ScrollRectTip> _scrollRectTip;
    std::vector<int> _mainTierIndexes;
    std::vector<std::unique_ptr<LevelItem>> _levelItemPool;
    std::vector<std::unique_ptr<LevelItem>> _levelItemInUse;
    int _scrollTipClickScrollIndex = -1;
    int _lastUnlockedLevelIndex = -1;
    float _timer = 0;
    Sequence _rewardDisplayTween;
    bool _isUpdateLevelViewInSchedule = false;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::screens

#pragma once
/// The reward side of the timed activity: its ten tiers. While the activity runs it tells the
/// player's progress and leads into the activity world; after the end it is the settlement, where
/// the player collects the reached tiers or pays gems for a spin that adds one unit to three tiers.
#include <memory>
#include <vector>

#include "core/framework/events/subscriptions.h"
#include "design_data/tables/config_values.h"
#include "engine/anim/tween.h"
#include "ui/core/dialog_ui.h"

namespace torv::core {
class CloseUIAnimEndEvent;
class PlayerCurrencyChangedEvent;
class ParticleSfx;
}  // namespace torv::core

namespace torv::screens {

class ActivityRewardUI;

/// One tier slot of the reward screen.
class ActivityRewardItem {
public:
    ActivityRewardItem(ActivityRewardUI& master, Ref<Node> self, int index);

    void Refresh();
    /// Back to the reached count before a spin: 1 below the current stage, else 0.
    void ResetForSpin(int stage);
    void SetCount(int value);
    void ShowCount(int shown);
    void Mark(bool marked);
    /// The end of a spin: a drawn slot sparkles behind its prize and gives a shake; the others
    /// drop their sparkles.
    void EndSpin(bool selected);

    int Index() const { return _index; }
    int RewardId() const { return _elementOrNpcId; }
    int RawCount() const { return _rawCount; }
    int RewardCount() const { return _rewardCount; }

private:
    ActivityRewardUI* _master = nullptr;
    Ref<Node> _self;
    int _index = 0;
    int _elementOrNpcId = 0;
    int _currentTier = 0;
    bool _isReached = false;
    bool _isUnlocked = false;
    int _rawCount = 0;
    int _rewardCount = 0;
    std::shared_ptr<core::ParticleSfx> _spinSfx;
    Tween _sequence;

    void StopSpin();
};

class ActivityRewardUI final : public ui::DialogUI {
public:
    static constexpr int RewardCount = 10;
    static constexpr int SpinRandomTimes = 10;
    static constexpr float EachScrollDuration = 0.4f;
    static constexpr float TotalSpinTime = 4.0f;

    /// The pause between two highlight changes, `elapsed` seconds into a spin: quick at first,
    /// slower towards the end.
    static float FlickerInterval(float elapsed);
    /// The bonus of a spin: each slot that holds more than it reached, with the difference.
    static std::vector<design_data::ConfigIdCount> SpinBonus(const std::vector<ActivityRewardItem>& items);
    /// Three distinct tiers of the ten.
    static std::vector<int> DrawThree();

    bool IsFinished() const { return isFinished; }
    bool IsSpinning() const { return _isSpinning; }
    int SpinTimes() const { return _spinTimes; }
    const std::vector<ActivityRewardItem>& Items() const { return _rewardItems; }
    /// The debug panel's switch into the settlement.
    void DebugFinishState();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnTick(float deltaTime) override;
    void OnPlayOpenAnimation(std::function<void()> done) override;

private:
    void FillProgress();
    void FillSettlement();
    void RefreshSpinButton();
    void RefreshSpinPrice();
    void OnSpinClick();
    void OnCollectClick();
    void OnPlayClick();
    void OnCloseClick();
    void ClaimAndClose();
    void StartCountAnimation();
    void EndSpin();
    void OnCurrencyChanged(const core::PlayerCurrencyChangedEvent& e);
    void OnCloseAnimEnd(const core::CloseUIAnimEndEvent& e);

    bool isFinished = false;
    bool _isAutoOpen = false;
    bool _isShowSfx = false;
    int _spinTimes = 0;
    float _timeCount = 1;
    bool _isSpinning = false;
    float _spinningTime = TotalSpinTime;
    float _spinningRefreshTime = 0;
    float _endWait = -1;
    Tween _sequence;
    bool _isClaimedRewardFirst = false;
    bool _closing = false;
    core::Subscriptions _subscriptions;
    std::vector<ActivityRewardItem> _rewardItems;
    std::vector<int> _spinRandomResult;
    std::uint32_t _spinSound = 0;
};

}  // namespace torv::screens

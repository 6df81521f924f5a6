#pragma once
/// The check-in dialog: a daily tab with the seven days of the consecutive strip and the bar of
/// days counted, and a newbie tab with the first week's gifts. The daily check-in has no button of
/// its own: showing the daily tab while one is open asks for it half a second later.
#include <memory>
#include <vector>

#include "ui/core/dialog_ui.h"

namespace torv {
class Slider;
}
namespace torv::core {
class DailyCheckinUpdateEvent;
}
namespace torv::ui {
class RewardOrbOverlayUI;
}

namespace torv::screens {

class NewbieCheckinContentView;

/// One of the seven days.
class CeaselessRewardBoxView {
public:
    CeaselessRewardBoxView(Ref<Node> root, ui::BaseUI& owner, Ref<ui::RewardOrbOverlayUI> overlay, int day,
                           bool isGrand);
    void SetRewardInfo(int id, int count);
    /// Checked days show their mark; the aimed one is today's, animated after `delay` seconds.
    void SetStateInfo(bool checkedFlag, bool aimFlag, bool playAnim, float delayPlayTime, bool addRewardOrb);

private:
    static void ShowState(const Ref<Node>& root, const Ref<ui::RewardOrbOverlayUI>& overlay, int rewardId,
                          bool checkedFlag, bool aimFlag, bool playAnim, bool addRewardOrb);

    Ref<Node> _root;
    ui::BaseUI* _owner = nullptr;
    Ref<ui::RewardOrbOverlayUI> _overlay;
    bool _isGrand;
    int _rewardId = -1;
};

/// The bar of days counted and its threshold boxes, placed along it by their day.
class AccumulateRewardView {
public:
    AccumulateRewardView(Ref<Node> root, ui::BaseUI& owner);
    void LoadRewardsInfo();
    void SetState(int gotIndex, int accumulateDay, bool playAnim);
    int MaxDay() const { return _maxDay; }
    int BoxCount() const { return static_cast<int>(_boxes.size()); }

private:
    void SetProcessBar(float process, bool playAnim);

    Ref<Node> _root;
    ui::BaseUI& _owner;
    Ref<Slider> _slider;
    std::vector<Ref<Node>> _boxes;
    int _maxDay = 1;
};

class DailyCheckinContentView {
public:
    DailyCheckinContentView(ui::BaseUI& owner, Ref<ui::RewardOrbOverlayUI> overlay);
    void RefreshDailyCheckin(bool active);
    void OnCheckinInfoChanged(const core::DailyCheckinUpdateEvent& evt);
    AccumulateRewardView& Accumulate() { return *_accumulate; }

private:
    void BuildBoxes(int aimIndex, bool playAnim, float delay);
    void ShowButton();

    ui::BaseUI& _owner;
    Ref<Node> _rootTf;
    Ref<ui::RewardOrbOverlayUI> _overlay;
    std::vector<CeaselessRewardBoxView> _boxes;
    Ref<Node> _standard;
    Ref<Node> _backup;
    std::unique_ptr<AccumulateRewardView> _accumulate;
};

class DailyCheckinUI final : public ui::DialogUI {
public:
    /// Seconds between showing the daily tab and asking for the check-in.
    static constexpr float kCheckinDelay = 0.5f;

    DailyCheckinUI();
    ~DailyCheckinUI() override;

    /// Queues the dialog once no tutorial guide runs.
    static void OpenAvoidGuide();
    /// The same, after the navigation bar's check-in button has played its unlock animation.
    static void OpenWithUnlockAnim();

    void SelectDailyTab();
    void SelectNewbieTab();
    DailyCheckinContentView* GetDailyView() const { return _daily.get(); }
    NewbieCheckinContentView* GetNewbieView() const { return _newbie.get(); }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    void InitBookmark();
    void RefreshNewbieRedDot();
    void OnCheckinUpdate(const core::DailyCheckinUpdateEvent& evt);

    Ref<ui::RewardOrbOverlayUI> _overlay;
    Ref<Node> _newbieBookmark;
    Ref<Node> _dailyBookmark;
    std::unique_ptr<DailyCheckinContentView> _daily;
    std::unique_ptr<NewbieCheckinContentView> _newbie;
};

}  // namespace torv::screens

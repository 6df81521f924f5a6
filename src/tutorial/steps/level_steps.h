#pragma once
/// Steps inside a level and on its result screens: the goal panel that the tutorial holds, the
/// goal button of the level HUD, a free item of the level shop, the rewards to pick after a normal
/// level and the double-reward button after a challenge.
#include "engine/task/task.h"
#include "tutorial/steps/held_step.h"

namespace torv::core {
class OpenUIEvent;
class OpenUIAnimEndEvent;
class CloseUIEvent;
class UnloadWorldEvent;
class MainMissionDetailShowEvent;
class LevelVictoryEvent;
class ShopBuyItemSuccessEvent;
class ChooseLevelRewardEvent;
class ClickDoubleChallengeRewardEvent;
}  // namespace torv::core

namespace torv::tutorial {

/// Shows the goal panel that the tutorial holds, with the close action it already has; input is
/// blocked for a moment so that the panel is read.
class ShowLevelGoal final : public HeldStep<GuideStep> {
public:
    static constexpr float kReadSeconds = 1.5f;

    ShowLevelGoal(int guideId, bool autoClose);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    Task<> ShowThenWait();

    bool _autoClose;
};

/// Lets the goal panel hide after a while and ends at the same moment; blocks nothing.
class ScheduleAndWaitLevelGoalClose final : public HeldStep<GuideStep> {
public:
    ScheduleAndWaitLevelGoalClose(int guideId, float duration);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    Task<> ScheduleThenWait();

    float _duration;
};

/// Points at the HUD's goal button until the main mission's card shows, the level is won or the
/// world unloads.
class ClickLevelGoalWeak final : public HeldStep<GuideStep> {
public:
    explicit ClickLevelGoalWeak(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnUnloadWorld(const core::UnloadWorldEvent& e);
    void OnMainMissionDetailShow(const core::MainMissionDetailShowEvent& e);
    void OnLevelVictory(const core::LevelVictoryEvent& e);
};

/// Makes one item of the open level shop free and masks it until it is bought, or until the
/// shop's purchase box has opened over it.
class BuyShopItemFreeWithOrderInLevel final : public HeldStep<GuideStep> {
public:
    BuyShopItemFreeWithOrderInLevel(int guideId, int shopTab, int itemIndex);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnBuyItem(const core::ShopBuyItemSuccessEvent& e);
    void OnOpenUI(const core::OpenUIEvent& e);
    void OnOpenUIAnimEnd(const core::OpenUIAnimEndEvent& e);

    int _shopTab;
    int _itemIndex;
    int _shopId = 0;
};

/// Points at the first normal reward not yet picked on the result screen until the picks change.
class ChooseNormalLevelRewardWeak final : public HeldStep<GuideStep> {
public:
    explicit ChooseNormalLevelRewardWeak(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnChooseReward(const core::ChooseLevelRewardEvent& e);
    void OnCloseUI(const core::CloseUIEvent& e);
};

/// Masks the first reward box of the result screen until the picks change.
class ChooseBoxLevelReward final : public HeldStep<GuideStep> {
public:
    explicit ChooseBoxLevelReward(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnChooseReward(const core::ChooseLevelRewardEvent& e);
};

/// Points at the challenge victory's double-reward button until it is pressed or the screen closes.
class ClickDoubleChallengeRewardWeak final : public HeldStep<GuideStep> {
public:
    explicit ClickDoubleChallengeRewardWeak(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnDoubleClicked(const core::ClickDoubleChallengeRewardEvent& e);
    void OnCloseUI(const core::CloseUIEvent& e);
};

}  // namespace torv::tutorial

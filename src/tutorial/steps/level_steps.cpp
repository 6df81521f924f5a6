/*
 * Each step here calls Finish as soon as it starts and Release when it finishes, so a guide passes
 * through them without showing anything or waiting for the player. The constructors pass the guide
 * id to HeldStep and keep the remaining arguments in members.
 */
#include "tutorial/steps/level_steps.h"

#include <utility>

// TODO(tutorial): the step bodies; until they land every step ends at once.
namespace torv::tutorial {

ShowLevelGoal::ShowLevelGoal(int guideId, bool autoClose) : HeldStep(guideId), _autoClose(autoClose) {}
// Finish is the only call made here: no listener is added and no routine started, so the step does
// not depend on the world or on any open screen.
void ShowLevelGoal::OnStart() {
    Finish();
}
void ShowLevelGoal::OnFinish() {
    Release();
}

ScheduleAndWaitLevelGoalClose::ScheduleAndWaitLevelGoalClose(int guideId, float duration)
    : HeldStep(guideId), _duration(duration) {}
void ScheduleAndWaitLevelGoalClose::OnStart() {
    Finish();
}
void ScheduleAndWaitLevelGoalClose::OnFinish() {
    Release();
}

ClickLevelGoalWeak::ClickLevelGoalWeak(int guideId) : HeldStep(guideId) {}
void ClickLevelGoalWeak::OnStart() {
    Finish();
}
void ClickLevelGoalWeak::OnFinish() {
    Release();
}

BuyShopItemFreeWithOrderInLevel::BuyShopItemFreeWithOrderInLevel(int guideId, int shopTab, int itemIndex)
    : HeldStep(guideId), _shopTab(shopTab), _itemIndex(itemIndex) {}
// Neither the shop nor its items are touched, so this start needs no open shop.
void BuyShopItemFreeWithOrderInLevel::OnStart() {
    Finish();
}
void BuyShopItemFreeWithOrderInLevel::OnFinish() {
    Release();
}

ChooseNormalLevelRewardWeak::ChooseNormalLevelRewardWeak(int guideId) : HeldStep(guideId) {}
void ChooseNormalLevelRewardWeak::OnStart() {
    Finish();
}
void ChooseNormalLevelRewardWeak::OnFinish() {
    Release();
}

ChooseBoxLevelReward::ChooseBoxLevelReward(int guideId) : HeldStep(guideId) {}
void ChooseBoxLevelReward::OnStart() {
    Finish();
}
void ChooseBoxLevelReward::OnFinish() {
    Release();
}

ClickDoubleChallengeRewardWeak::ClickDoubleChallengeRewardWeak(int guideId) : HeldStep(guideId) {}
void ClickDoubleChallengeRewardWeak::OnStart() {
    Finish();
}
void ClickDoubleChallengeRewardWeak::OnFinish() {
    Release();
}

}  // namespace torv::tutorial

#include "tutorial/steps/level_steps.h"

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
#include "engine/canvas/rect_transform.h"
#include "feature_screens/shop/shop_ui.h"
#include "player/shop/shop_data_handler.h"
#include "screens/level/level_main_ui.h"
#include "screens/level_result/challenge_result_ui.h"
#include "screens/level_result/normal_level_reward_ui.h"
#include "ui/core/ui_manager.h"

namespace torv::tutorial {

namespace {
using feature_screens::ShopLevelUI;
using screens::ChallengeVictoryUi;
using screens::LevelMainUI;
using screens::NormalLevelRewardUI;
using ui::UIManager;
}  // namespace

// --- The goal panel --------------------------------------------------------------------------------

ShowLevelGoal::ShowLevelGoal(int guideId, bool autoClose) : HeldStep(guideId), _autoClose(autoClose) {}

void ShowLevelGoal::OnStart() {
    Run(ShowThenWait());
}

Task<> ShowLevelGoal::ShowThenWait() {
    if (const auto hud = UIManager::FindUI<LevelMainUI>()) hud->ShowGoalWithOriginCallback(_autoClose);
    BlockInput();
    co_await Seconds(kReadSeconds);
    UnblockInput();
    Finish();
}

void ShowLevelGoal::OnFinish() {
    Release();
}

ScheduleAndWaitLevelGoalClose::ScheduleAndWaitLevelGoalClose(int guideId, float duration)
    : HeldStep(guideId), _duration(duration) {}

void ScheduleAndWaitLevelGoalClose::OnStart() {
    Run(ScheduleThenWait());
}

Task<> ScheduleAndWaitLevelGoalClose::ScheduleThenWait() {
    if (const auto hud = UIManager::FindUI<LevelMainUI>()) hud->ScheduleAutoClose(_duration);
    co_await Seconds(_duration);
    Finish();
}

void ScheduleAndWaitLevelGoalClose::OnFinish() {
    Release();
}

ClickLevelGoalWeak::ClickLevelGoalWeak(int guideId) : HeldStep(guideId) {}

void ClickLevelGoalWeak::OnWeakStart() {
    if (const auto hud = UIManager::FindUI<LevelMainUI>())
        ShowHand(detail::RectOf(hud->FindChild("Stars/Goal")), {0, 0}, false, true);
    Listen(&ClickLevelGoalWeak::OnUnloadWorld);
    Listen(&ClickLevelGoalWeak::OnMainMissionDetailShow);
    Listen(&ClickLevelGoalWeak::OnLevelVictory);
}

void ClickLevelGoalWeak::OnUnloadWorld(const core::UnloadWorldEvent&) {
    Finish();
}
void ClickLevelGoalWeak::OnMainMissionDetailShow(const core::MainMissionDetailShowEvent&) {
    Finish();
}
void ClickLevelGoalWeak::OnLevelVictory(const core::LevelVictoryEvent&) {
    Finish();
}

void ClickLevelGoalWeak::OnFinish() {
    HideHand();
    Release();
}

// --- The level shop's free item --------------------------------------------------------------------

BuyShopItemFreeWithOrderInLevel::BuyShopItemFreeWithOrderInLevel(int guideId, int shopTab, int itemIndex)
    : HeldStep(guideId), _shopTab(shopTab), _itemIndex(itemIndex) {}

void BuyShopItemFreeWithOrderInLevel::OnStart() {
    const auto shop = UIManager::FindUI<ShopLevelUI>();
    _shopId = shop ? shop->GetShopItemIdByIndex(_shopTab, _itemIndex) : -1;
    if (_shopId <= 0) {
        Abort();
        return;
    }
    player::ShopLevelDataHandler::SetGuideItemFree(_shopId);
    shop->Refresh();
    const Ref<RectTransform> item = shop->FocusOn(_shopTab, _shopId, false);
    shop->SetScrollRectEnable(_shopTab, false);
    ShowMask(item, GuideArrowDirection::Up, GuideId, false, GuideMaskShape::Circle, true);
    Listen(&BuyShopItemFreeWithOrderInLevel::OnBuyItem);
    Listen(&BuyShopItemFreeWithOrderInLevel::OnOpenUI);
    Listen(&BuyShopItemFreeWithOrderInLevel::OnOpenUIAnimEnd);
}

void BuyShopItemFreeWithOrderInLevel::OnBuyItem(const core::ShopBuyItemSuccessEvent& e) {
    if (e.ShopID == _shopId) Finish();
}

void BuyShopItemFreeWithOrderInLevel::OnOpenUI(const core::OpenUIEvent& e) {
    if (!detail::IsGuideOverlay(e.UIType)) HideMask();
}

// The purchase box over the item has finished opening; the next step points at its confirm button.
void BuyShopItemFreeWithOrderInLevel::OnOpenUIAnimEnd(const core::OpenUIAnimEndEvent& e) {
    if (!detail::IsGuideOverlay(e.UIType)) Finish();
}

void BuyShopItemFreeWithOrderInLevel::OnFinish() {
    if (const auto shop = UIManager::FindUI<ShopLevelUI>()) shop->SetScrollRectEnable(_shopTab, true);
    HideMask();
    Release();
}

// --- The result screens ----------------------------------------------------------------------------

ChooseNormalLevelRewardWeak::ChooseNormalLevelRewardWeak(int guideId) : HeldStep(guideId) {}

void ChooseNormalLevelRewardWeak::OnWeakStart() {
    const auto result = UIManager::FindUI<NormalLevelRewardUI>();
    const Ref<Node> item = result ? result->GetNormalUnselectedItemTransform() : Ref<Node>();
    if (!item) {
        Finish();
        return;
    }
    ShowHand(detail::RectOf(item), {0, 0}, false, true);
    Listen(&ChooseNormalLevelRewardWeak::OnChooseReward);
    Listen(&ChooseNormalLevelRewardWeak::OnCloseUI);
}

void ChooseNormalLevelRewardWeak::OnChooseReward(const core::ChooseLevelRewardEvent&) {
    Finish();
}

void ChooseNormalLevelRewardWeak::OnCloseUI(const core::CloseUIEvent& e) {
    if (IsScreen<NormalLevelRewardUI>(e.UIType)) Finish();
}

void ChooseNormalLevelRewardWeak::OnFinish() {
    HideHand();
    Release();
}

ChooseBoxLevelReward::ChooseBoxLevelReward(int guideId) : HeldStep(guideId) {}

void ChooseBoxLevelReward::OnStart() {
    const auto result = UIManager::FindUI<NormalLevelRewardUI>();
    ShowMask(detail::RectOf(result ? result->GetBoxItemTransform(0) : Ref<Node>()), GuideArrowDirection::Up, GuideId,
             false, GuideMaskShape::Rectangle, true);
    Listen(&ChooseBoxLevelReward::OnChooseReward);
}

void ChooseBoxLevelReward::OnChooseReward(const core::ChooseLevelRewardEvent&) {
    Finish();
}

void ChooseBoxLevelReward::OnFinish() {
    HideMask();
    Release();
}

ClickDoubleChallengeRewardWeak::ClickDoubleChallengeRewardWeak(int guideId) : HeldStep(guideId) {}

void ClickDoubleChallengeRewardWeak::OnStart() {
    ShowHand("DoubleButton", {0, 0}, false, true);
    Listen(&ClickDoubleChallengeRewardWeak::OnDoubleClicked);
    Listen(&ClickDoubleChallengeRewardWeak::OnCloseUI);
}

void ClickDoubleChallengeRewardWeak::OnDoubleClicked(const core::ClickDoubleChallengeRewardEvent&) {
    Finish();
}

void ClickDoubleChallengeRewardWeak::OnCloseUI(const core::CloseUIEvent& e) {
    if (IsScreen<ChallengeVictoryUi>(e.UIType)) Finish();
}

void ClickDoubleChallengeRewardWeak::OnFinish() {
    HideHand();
    Release();
}

}  // namespace torv::tutorial

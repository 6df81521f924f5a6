/*
 * Holds the activity world's HUD together while it is open. Opening brings up three companion
 * screens with it and subscribes to events; closing takes the same three down and ends the
 * subscriptions. An unlocked stone leads to a new check of the chest, which shows the button and
 * queues the chest dialog when the threshold is first passed. Screen open and close events are
 * handed on to UIAnimController, and showing or hiding the HUD moves the button with one shared
 * tween.
 */
#include "screens/activity/activity_main_ui.h"

#include "catalog/res_define.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
#include "design_data/tables/activity_tables.h"
#include "engine/canvas/rect_transform.h"
#include "screens/activity/activity_chest_ui.h"
#include "screens/activity/activity_mission_reward_ui.h"
#include "screens/activity/activity_point_progress_ui.h"
#include "screens/mission/mission_ui.h"
#include "sdk/events/common_event.h"
#include "ui/core/ui_anim_controller.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/currency/currency_bar_mode.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/currency_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/unlock/unlock_system.h"

namespace torv::screens {

using ui::UIHelper;

TORV_REGISTER_UI(ActivityMainUI, ui::UIRow::Normal(catalog::ResDefine::UiActivity::ActivityMainUI, 0).Permanent())

namespace {

constexpr std::string_view kChest = "Chest";

}  // namespace

// The threshold itself is enough: with ChestUnlock at 10, the tenth unlock opens the chest. It
// counts as locked while there is no world, unlock system or parameter row.
bool ActivityMainUI::IsChestUnlocked() {
    const world::GameWorld* world = world::WorldManager::GetWorld();
    const auto* parameter = design_data::ConfEventParameter::Get(1);
    if (!world || !world->GetUnlockSys() || !parameter) return false;
    return world->GetUnlockSys()->GetUnlockCount() >= parameter->ChestUnlock;
}

void ActivityMainUI::OnOpen(const ui::UIParams& paramsList) {
    // Parameter 0 is the activity's id, 0 if absent; parameter 1 says whether the screen opened by
    // itself, false if absent.
    _activityId = ui::params::Number<int>(paramsList, 0, 0);
    const bool isAutoOpen = ui::params::Value<bool>(paramsList, 1, false);
    ui::CurrencyHelper::ShowCurrencyMode(ui::CurrencyBarMode::All);
    ui::UIManager::OpenUI<MissionUI>();
    ui::UIManager::OpenUI<ActivityMissionRewardEntryUI>(_activityId);
    ui::UIManager::OpenUI<ActivityPointProgressUI>(_activityId);
    ui::UIAnimController::ShowAnimUI(ui::HudScene::Activity, true);
    _subscriptions.Add(this, &ActivityMainUI::OnUiOpen);
    _subscriptions.Add(this, &ActivityMainUI::OnUiClose);
    _subscriptions.Add(this, &ActivityMainUI::OnUnlockStone);
    AddClickEventToChild(kChest, [] { ui::UIQueueHelper::Enqueue<ActivityChestUI>(); });
    // Set before CheckChest, so that a world already past the threshold only shows the button.
    // Left at false, the chest dialog would be queued at each such opening.
    _isUnlockedChest = IsChestUnlocked();
    CheckChest();
    sdk::CommonEvent::Scene::Show(sdk::CommonEvent::Scene::Type_Activity, _activityId);
    sdk::CommonEvent::Dialog::Show(sdk::CommonEvent::Dialog::Type_Activity, !isAutoOpen, _activityId);
}

void ActivityMainUI::OnClose() {
    ui::UIManager::CloseUI<MissionUI>();
    ui::UIManager::CloseUI<ActivityMissionRewardEntryUI>();
    ui::UIManager::CloseUI<ActivityPointProgressUI>();
    _subscriptions.End();
    // Stops a slide still under way, so that it doesn't go on moving the button of a closed
    // screen.
    _slide.Kill();
}

void ActivityMainUI::CheckChest() {
    const bool unlocked = IsChestUnlocked();
    SetActive(kChest, unlocked);
    // Reacts to the change and not to the state: with a threshold of 10, the step from 9 to 10
    // queues the dialog, and the eleventh unlock merely keeps the button active.
    if (unlocked && !_isUnlockedChest) {
        _isUnlockedChest = true;
        ui::UIQueueHelper::Enqueue<ActivityChestUI>();
    }
}

void ActivityMainUI::Slide(bool reset, float from, float to) {
    // The old slide has to end first, or two tweens would write the same x.
    _slide.Kill();
    const Ref<RectTransform> rect = GetComponent<RectTransform>(kChest);
    if (!rect) return;
    if (reset) rect->SetAnchoredPosition({from, kChestY});
    // Without reset the slide starts where the button stands, so a reversal doesn't jump: hiding
    // cut short at x = 0 and then shown runs from 0 to -74, still over 0.3 seconds.
    const float start = rect->GetAnchoredPosition().x;
    _slide = Tween::Value<float>(*this, start, to, kSlideSeconds, [rect](const float& x) {
        if (rect) rect->SetAnchoredPosition({x, rect->GetAnchoredPosition().y});
    });
}

void ActivityMainUI::OnShow(bool reset) {
    Slide(reset, kChestHiddenX, kChestShownX);
}

void ActivityMainUI::OnHide(bool reset) {
    Slide(reset, kChestShownX, kChestHiddenX);
}

void ActivityMainUI::OnUiOpen(const core::OpenUIEvent& e) {
    ui::UIAnimController::HandleUIOpenInActivity(e);
}

void ActivityMainUI::OnUiClose(const core::CloseUIEvent& e) {
    ui::UIAnimController::HandleUICloseInActivity(e);
}

void ActivityMainUI::OnUnlockStone(const core::UnlockStoneEvent&) {
    CheckChest();
}

}  // namespace torv::screens

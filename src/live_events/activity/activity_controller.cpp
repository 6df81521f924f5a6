/*
 * Runs a single visit to a timed activity, from loading its map to reporting the totals. Enter
 * sets up the world, the HUD and the event subscriptions, and must come before Tick because it
 * also sets the time that the end checks compare against. Tick turns frame time into one-second
 * steps and passes the server time to CheckEnd, which shows the warnings and calls Finish. Finish
 * ends play but leaves the world loaded; unloading and the final report belong to Exit. The
 * counters live in the saved record, which the event handlers update directly.
 */
#include "live_events/activity/activity_controller.h"

#include "core/audio/audio_manager.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/npc_events.h"
#include "core/framework/events/world_events.h"
#include "core/host/server_time_manager.h"
#include "core/input/input_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "live_events/activity/activity_data_handler.h"
#include "live_events/activity/activity_manager.h"
#include "player/behavior/behavior_data_manager.h"
#include "save/records/event_records.h"
#include "sdk/events/common_event.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "ui/core/ui_anim_controller.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/count_down_ui.h"
#include "ui/toast/toast_helper.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/npc/commands/npc_command.h"

namespace torv::live_events {

namespace {

/// Where the end-of-activity toasts stand, in canvas units.
constexpr glm::vec2 kToastPosition{0, 300};
// Toast timings, in the order shown for "ending soon", shown for "ended", fade in and fade out.
constexpr float kEndingSoonShown = 0.2f, kEndShown = 1.0f, kToastFadeIn = 2.0f, kToastFadeOut = 1.0f;

void RecordScene(player::BehaviorDataManager::SceneType scene, std::string_view name) {
    if (auto* behavior = player::BehaviorDataManager::Instance()) behavior->SetCurrentSceneType(scene, name);
}

}  // namespace

// Both records are kept as pointers to the caller's objects, so they must outlive the controller.
// The finish callback may be empty.
ActivityController::ActivityController(int activityId, save::ActivityInfo& activityInfo, world::WorldInfo& worldInfo,
                                       std::int64_t endTimeStamp, std::function<void()> finishCallback)
    : _activityId(activityId),
      _activityInfo(&activityInfo),
      _worldInfo(&worldInfo),
      _activityEndTimeStamp(endTimeStamp),
      _finishCallback(std::move(finishCallback)) {}

// Finish disables input under this object as the key, and its toast callback does nothing once the
// object is gone, so the release is repeated here.
ActivityController::~ActivityController() {
    Unregister();
    core::InputManager::EnableKey(this);
}

void ActivityController::Enter(EnterFromType fromType, bool isAutoOpen) {
    const auto* row = design_data::ConfEvent::Get(_activityId);
    const std::string scene = row ? row->Map : std::string();
    RecordScene(player::BehaviorDataManager::SceneType::Activity, scene);
    bool errorReset = false;
    world::WorldManager::LoadWorld(scene, _worldInfo, world::WorldType::Activity, _activityId, errorReset);
    core::AudioManager::PlayMusic(&design_data::Configure::Audio::Bg::CampMusic3, true, 1.0f, true);
    ui::UIManager::OpenUI("ActivityMainUI", ui::UIParams{ui::BoxParam(_activityId), ui::BoxParam(isAutoOpen)});
    // Without this starting point the first check would measure from 0 and announce thresholds
    // that had passed before the visit began.
    _preTimeStamp = core::ServerTimeManager::TimeStamp();
    // Tested before the increment, so it holds only while the record has no earlier entry; the
    // events below then report that first entry as 1.
    if (_activityInfo->CurrentActivityEnterCount == 0) sdk::AnalyzerTD::UserProperty::PlayNewEventAdd();
    ++_activityInfo->CurrentActivityEnterCount;
    sdk::AnalyzerTD::Event::EventStart(_activityId, _activityInfo->CurrentActivityEnterCount,
                                       static_cast<int>(fromType));
    sdk::CommonEvent::ActivityStart::Enter(_activityId, _activityInfo->CurrentActivityEnterCount,
                                           static_cast<int>(fromType));
    // Subscribing comes last, so events sent during the setup above are not counted.
    _subscriptions.Add(this, &ActivityController::OnMerge);
    _subscriptions.Add(this, &ActivityController::OnNpcCommand);
    _subscriptions.Add(this, &ActivityController::OnUnlockStone);
}

void ActivityController::Tick(float dt) {
    _secondTickTimer += dt;
    if (_secondTickTimer <= 1) return;
    // Subtracting 1 rather than clearing keeps the remainder: 1.25 leaves 0.25 for the next
    // second. After a long frame, the surplus is worked off one step per tick.
    _secondTickTimer -= 1;
    ++_activityInfo->TimeSpend;
    CheckEnd(core::ServerTimeManager::TimeStamp());
}

// Warnings fire on crossing a threshold between two checks, not on hitting an exact second. With
// the end at 1000, checks at 939 and 941 give 61 and 59 seconds left, so the 60-second toast
// appears once. A visit begun with 30 seconds left never shows it.
void ActivityController::CheckEnd(std::int64_t now) {
    if (_isFinished) return;
    const std::int64_t left = _activityEndTimeStamp - now;
    const std::int64_t prevLeft = _activityEndTimeStamp - _preTimeStamp;
    _preTimeStamp = now;
    if (prevLeft > BeforeEndToastTime60) {
        // More than 60 seconds left also rules out the countdown and the finish, so nothing below
        // needs checking.
        if (left > BeforeEndToastTime60) return;
        ui::ToastHelper::ShowBigWithSubText(design_data::Lang::Get("CommonEventToast_FlashNotify_EventEndingSoon"),
                                            design_data::Lang::Get("CommonEventToast_FlashNotify_RemindCollect"),
                                            kToastPosition, kEndingSoonShown, {}, kToastFadeIn, kToastFadeOut);
    }
    if (left <= BeforeEndCountDownTime5 && prevLeft > BeforeEndCountDownTime5)
        ui::UIManager::OpenUI<ui::CountDownUI>(BeforeEndCountDownTime5);
    // At exactly 0 the activity still runs. While the world is paused the finish is put off, and
    // later checks try again because _isFinished is still false.
    if (left < 0 && !world::WorldManager::IsWorldPaused()) Finish();
}

void ActivityController::Finish() {
    // Set first, so later checks return at once and the ending cannot run twice.
    _isFinished = true;
    ui::UIAnimController::HideAnimUI(ui::HudScene::Activity, false);
    core::InputManager::DisableKey(this);
    RecordScene(player::BehaviorDataManager::SceneType::Camp, design_data::Configure::Map::CampMapName);
    ui::ToastHelper::ShowBig(
        design_data::Lang::Get("CommonEventToast_FlashNotify_EventEnd"), kToastPosition, kEndShown,
        [life = GetLifeline(), this] {
            // The toast can outlast the controller, so the lifeline is tested before any member is
            // touched.
            if (!life->object) return;
            core::InputManager::EnableKey(this);
            if (_finishCallback) _finishCallback();
        },
        kToastFadeIn, kToastFadeOut);
    // Sent without waiting for the toast callback, so listeners may hear of the end before
    // _finishCallback runs.
    core::EventManager::Send(core::ActivityEndEvent{});
}

void ActivityController::Exit() {
    world::WorldManager::UnloadWorld();
    if (const auto main = ui::UIManager::FindUI("ActivityMainUI")) ui::UIManager::CloseUI(main);
    int cur = 0, req = 0, progress = 0, max = 0;
    const int stage = ActivityDataHandler::GetCurrentStage(cur, req);
    ActivityDataHandler::GetMissionProgress(progress, max);
    const save::ActivityInfo& info = *_activityInfo;
    sdk::AnalyzerTD::Event::EventProgress(_activityId, ActivityDataHandler::GetPoint(), info.MergeCount,
                                          info.ForceWorkCount, info.HealedLandCount, info.TimeSpend, stage, progress);
    sdk::CommonEvent::ActivityEnd::Progress(_activityId, ActivityDataHandler::GetPoint(), info.MergeCount,
                                            info.ForceWorkCount, info.HealedLandCount, info.TimeSpend, stage, progress);
    // The record is reported but not reset, so its counts carry over to whoever uses it next.
    Unregister();
}

void ActivityController::Forget() {
    Unregister();
}

// Can run twice for one visit, as the destructor calls it again after Exit or Forget.
void ActivityController::Unregister() {
    _subscriptions.End();
}

void ActivityController::OnMerge(const core::MergeElementEvent&) {
    ++_activityInfo->MergeCount;
}

void ActivityController::OnNpcCommand(const core::NpcDoCommandSuccessEvent& e) {
    // Only forced collect commands count; an event without a command is ignored.
    if (e.Command && e.Command->CommandType == world::NpcCommandType::Collect && e.Command->IsForce)
        ++_activityInfo->ForceWorkCount;
}

void ActivityController::OnUnlockStone(const core::UnlockStoneEvent&) {
    ++_activityInfo->HealedLandCount;
}

}  // namespace torv::live_events

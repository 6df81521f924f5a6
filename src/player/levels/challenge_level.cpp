/*
 * Runs a level against the clock. Enter pauses the world and shows the goal, then a short wait and
 * a count-down lead to StartPlay, which lets the world and the input go. From there Tick adds up
 * the elapsed time and, at the limit, queues the add-time dialog instead of losing at once.
 * AddTime turns the clock back, while CancelAddTime at the limit leads to Defeat. Elapsed time
 * lives in the level's record when there is one and is mirrored in the controller.
 */
#include "core/audio/audio_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/input/input_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/config_values.h"
#include "engine/task/task.h"
#include "player/levels/level_controller.h"
#include "player/levels/level_data_handler.h"
#include "player/levels/level_manager.h"
#include "save/records/level_records.h"
#include "screens/level/level_clock_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/count_down_ui.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/core/world_manager.h"

namespace torv::player {
namespace {

/// The wait between the goal panel and the count-down, and the count itself.
constexpr float kCountDownDelay = 1.5f;
constexpr int kCountDownFrom = 3;
constexpr std::string_view kCountDownEnd = "Start !";
// Used both to queue the dialog and to find its screen type in Exit, so the two must stay the same
// name.
constexpr std::string_view kAddTimeScreen = "AddChallengeTimeUi";

void UpdateClock(int remainSeconds, bool playAlert) {
    if (const auto clock = ui::UIManager::FindUI<screens::LevelClockUI>()) clock->UpdateTime(remainSeconds, playAlert);
}

}  // namespace

ChallengeLevel::ChallengeLevel(int levelId, world::WorldInfo* worldInfo) : LevelController(levelId, worldInfo) {
    // The stage is the pass count, which only a victory changes.
    _challengeTime = _info ? _info->GetChallengeTime() : 0;
    // Without a record the level counts as being at its first stage. If the row gives no time
    // either, the limit stays 0 and the first running tick is already at the limit.
    if (!_info)
        if (const auto* row = design_data::ConfLevel::Get(_levelId); row && !row->ChallengeTime.empty())
            _challengeTime = row->ChallengeTime.front();
}

// The record wins over the controller's own field, so code that changes the time has to write
// both.
float ChallengeLevel::Elapsed() const {
    return _info ? _info->GetElapseTime() : _elapseTime;
}

void ChallengeLevel::Enter(int cost, bool isLaunch, bool goalControlledByGuide) {
    LevelController::Enter(cost, isLaunch, goalControlledByGuide);
    ForcePause(true);
    // The callback goes through Guarded, so a click that arrives after the steps are cancelled
    // does nothing.
    ui::UIManager::OpenUI<screens::LevelClockUI>(_challengeTime, Guarded([this] { OnBtnAddTimeClick(); }));
    UpdateClock(static_cast<int>(GetRemainTime()), false);
    ShowGoalThenStart(goalControlledByGuide, Guarded([this] { StartLevel(); }));
}

// Input stays off through the wait and the count-down; StartPlay turns it on again with the same
// context.
void ChallengeLevel::StartLevel() {
    core::InputManager::DisableAll(core::InputContext(this));
    StartStep(CountDownAfterPause(this));
}

// Takes the controller as a plain pointer. StartStep ties the routine to the lifeline of the
// pending steps, and the count-down's callback is guarded by the same lifeline, so leaving the
// level in between does not reach StartPlay.
Task<> ChallengeLevel::CountDownAfterPause(ChallengeLevel* self) {
    co_await Seconds{kCountDownDelay};
    ui::UIManager::OpenUI<ui::CountDownUI>(kCountDownFrom, std::string(kCountDownEnd),
                                           self->Guarded([self] { self->StartPlay(); }));
}

void ChallengeLevel::StartPlay() {
    ForcePause(false);
    core::InputManager::EnableAll(core::InputContext(this));
    PlayLevelMusic();
}

void ChallengeLevel::Tick(float deltaTime) {
    if (_isOver || world::WorldManager::IsWorldPaused()) return;
    const float limit = static_cast<float>(_challengeTime);
    const float old = Elapsed();
    float now = old + deltaTime;
    // True only on the tick that carries the share from below the threshold to it or past it, so
    // later ticks do not repeat the event. AddTime can move the clock back below the threshold,
    // and then it is sent again on the next crossing. The check on the limit keeps the division
    // from a zero.
    if (limit > 0 && now / limit >= TimeElapse70Percent && old / limit < TimeElapse70Percent)
        core::EventManager::Send(core::ChallengeLevelTimeElapse70PercentEvent());
    if (now >= limit) {
        // Queued before the new time is stored, so the dialog's remaining time comes from the
        // previous tick: with a limit of 60 and 59.98 elapsed, the 0.02 left is cut to 0.
        ShowAddChallengeTimeDlg("fail");
        // Holding the time at the limit keeps the remaining time from going negative, and
        // CancelAddTime still sees the limit as reached.
        now = limit;
    }
    _elapseTime = now;
    if (_info) _info->SetElapseTime(now);
    UpdateClock(static_cast<int>(GetRemainTime()), true);
}

float ChallengeLevel::GetRemainTime() const {
    return static_cast<float>(_challengeTime) - Elapsed();
}

void ChallengeLevel::ShowAddChallengeTimeDlg(std::string_view from) {
    const int bought = _info ? _info->BuyTimeCount : 0;
    ui::UIQueueHelper::Enqueue(
        kAddTimeScreen, ui::UIParams{ui::BoxParam(this), ui::BoxParam(bought),
                                     ui::BoxParam(static_cast<int>(GetRemainTime())), ui::BoxParam(std::string(from))});
}

void ChallengeLevel::OnBtnAddTimeClick() {
    ShowAddChallengeTimeDlg("add");
}

// Adds time by lowering what has elapsed, not by raising the limit, so the remaining time never
// exceeds the limit. With a limit of 60 and 60 elapsed, 30 seconds leave 30 to play; with only 20
// elapsed, the same 30 stop at 0 elapsed and 60 remain.
void ChallengeLevel::AddTime(int seconds) {
    const float given = static_cast<float>(seconds);
    const float elapsed = Elapsed();
    _elapseTime = elapsed <= given ? 0 : elapsed - given;
    if (_info) _info->SetElapseTime(_elapseTime);
    UpdateClock(static_cast<int>(GetRemainTime()), false);
}

// The dialog can also be opened from the clock's button with time left; closing it then costs
// nothing.
void ChallengeLevel::CancelAddTime() {
    if (Elapsed() >= static_cast<float>(_challengeTime)) Defeat();
}

void ChallengeLevel::Victory() {
    if (_isOver) return;
    LevelController::Victory();
    // Read before the pass is recorded and handed on by value, so the victory screen shows the
    // time of this run.
    const float kept = Elapsed();
    LevelDataHandler::PassChallengeLevel(_levelId);
    StartVictorySequence(kept);
}

// Called at the end of the victory sequence. Without a record the reward, the price and the pass
// count are all sent as 0.
void ChallengeLevel::QueueVictoryScreen(float keptTime) {
    int time = 0, rewardId = 0, doublePrice = 0;
    if (_info) _info->GetChallengePassInfo(time, rewardId, doublePrice);
    const int passCount =
        std::clamp(_info ? static_cast<int>(_info->PassCount) : 0, 0, save::LevelMapItemInfo::kChallengeStages);
    ui::UIQueueHelper::Enqueue("ChallengeVictoryUi", ui::UIParams{ui::BoxParam(static_cast<int>(keptTime)),
                                                                  ui::BoxParam(design_data::ConfigIdCount{rewardId, 1}),
                                                                  ui::BoxParam(doublePrice), ui::BoxParam(passCount)});
}

void ChallengeLevel::Defeat() {
    // A level that is over (won, lost or being reset) cannot be lost as well.
    if (_isOver) return;
    LevelController::Defeat();
    // ShowDefeatToast wraps the callback in Guarded, so the failure is recorded only if the level
    // is still being played out when the toast ends.
    ShowDefeatToast("LevelSettle_FlashNotify_TimeUp", [this] { AfterDefeatToast(); });
}

void ChallengeLevel::AfterDefeatToast() {
    LevelDataHandler::FailChallengeLevel(_levelId);
    ui::UIQueueHelper::Enqueue("ChallengeFailUi");
    core::AudioManager::PlaySound(&design_data::Configure::Audio::Level::ChallengeFail);
}

void ChallengeLevel::OnBackClick() {
    if (world::WorldManager::IsWorldPaused()) return;
    ui::UIQueueHelper::Enqueue("ExitChallengeLevelUi", ui::UIParams{ui::BoxParam(static_cast<int>(GetRemainTime()))});
}

void ChallengeLevel::Exit(ExitType exitType) {
    // The add-time dialog holds this controller: it goes with the level, and its closing loses nothing.
    PrepareLeave();
    // The dialog may be waiting in the queue or already open, so both places are cleared.
    if (const ui::ScreenType* addTime = ui::ScreenTypes::Find(kAddTimeScreen)) {
        ui::UIQueueHelper::RemoveFromQueue(*addTime);
        if (const auto open = ui::UIManager::FindUI(*addTime)) ui::UIManager::CloseUI(open);
    }
    LevelController::Exit(exitType);
    // Leaving during the goal panel or the count-down means StartPlay never runs, so its unpausing
    // and input release are repeated here.
    ForcePause(false);
    core::InputManager::EnableAll(core::InputContext(this));
    ui::UIManager::CloseUI<screens::LevelClockUI>();
}

}  // namespace torv::player

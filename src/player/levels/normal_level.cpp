/*
 * Runs a normal level from its goal display to its win, loss or exit, on top of the shared
 * LevelController steps. Enter holds the level paused until the goal step calls StartLevel; Tick
 * adds up play time, and Victory and Defeat hand the result to LevelDataHandler. Once _isOver is
 * set, Tick, Victory and Defeat do nothing.
 */
#include "core/framework/events/event_manager.h"
#include "player/levels/level_controller.h"
#include "player/levels/level_data_handler.h"
#include "player/levels/level_manager.h"
#include "save/records/level_records.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/core/world_manager.h"

namespace torv::player {

NormalLevel::NormalLevel(int levelId, world::WorldInfo* worldInfo) : LevelController(levelId, worldInfo) {}

void NormalLevel::Enter(int cost, bool isLaunch, bool goalControlledByGuide) {
    LevelController::Enter(cost, isLaunch, false);
    // Paused before the goal is shown, so that the release in StartLevel comes after it even if
    // the goal step calls back at once.
    ForcePause(true);
    ShowGoalThenStart(goalControlledByGuide, Guarded([this] { StartLevel(); }));
}

void NormalLevel::StartLevel() {
    ForcePause(false);
    PlayLevelMusic();
}

void NormalLevel::Tick(float deltaTime) {
    if (_isOver) return;
    // The record's time wins over the field: 12.0 saved and a delta of 0.5 store 12.5 in both.
    _elapseTime = (_info ? _info->GetElapseTime() : _elapseTime) + deltaTime;
    if (_info) _info->SetElapseTime(_elapseTime);
}

void NormalLevel::Victory() {
    if (_isOver) return;
    LevelController::Victory();
    // Both values are read before PassNormalLevel runs, so the victory screen gets them as they
    // stood before that call.
    _missionStatus = _info ? _info->MissionStatus : 0;
    _previousBest = _info ? _info->BestScore : 0;
    StartVictorySequence(0);
    LevelDataHandler::PassNormalLevel(_levelId);
}

void NormalLevel::QueueVictoryScreen(float) {
    ui::UIQueueHelper::Enqueue("LevelVictoryUi",
                               ui::UIParams{ui::BoxParam(_previousBest), ui::BoxParam(_missionStatus)});
}

void NormalLevel::Defeat() {
    // A level that is over (won, lost or being reset) cannot be lost as well.
    if (_isOver) return;
    LevelController::Defeat();
    ShowDefeatToast("LevelSettle_FlashNotify_LevelFail", [this] { AfterDefeatToast(); });
}

void NormalLevel::AfterDefeatToast() {
    LevelDataHandler::FailCommonLevel(_levelId);
    ui::MiscHelper::ReadyForChangeWorld([] { LevelManager::LeaveLevel(LevelExitType::Failure, true); });
}

void NormalLevel::OnBackClick() {
    if (world::WorldManager::IsWorldPaused()) return;
    ui::UIQueueHelper::Enqueue("ExitCommonLevelUi");
}

void NormalLevel::Exit(ExitType exitType) {
    LevelController::Exit(exitType);
    // Covers an exit before StartLevel, when the pause from Enter would still hold.
    ForcePause(false);
}

}  // namespace torv::player

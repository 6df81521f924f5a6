/*
 * Drives the puzzle from a per-frame tick over one shared instance. That instance holds just the
 * running id and the last computed state; pictures and their timers live in the player record and
 * are looked up afresh on each use. Create has to come first, since without an instance the
 * queries answer `None`, null or 0. Each tick settles the event state before the picture timers,
 * and both steps notify the mission manager, which follows the picture in progress.
 */
#include "live_events/puzzle/puzzle_event_manager.h"

#include <memory>

#include "core/util/time_helper.h"
#include "live_events/puzzle/puzzle_mission_manager.h"
#include "player/player_manager.h"
#include "save/records/player_info.h"
#include "ui/core/ui_manager.h"

namespace torv::live_events {

namespace {

std::unique_ptr<PuzzleEventManager>& Slot() {
    static std::unique_ptr<PuzzleEventManager> instance;
    return instance;
}

}  // namespace

void PuzzleEventManager::Create() {
    auto& slot = Slot();
    if (slot) return;
    // The instance and its id are set before the calls below, because the mission refresh reads
    // both back through the static getters and would otherwise see id 0 and a null record.
    slot.reset(new PuzzleEventManager());
    slot->_currentPuzzleEventId = kEventId;
    PuzzleEventDataHandler::GetPuzzleInfos(kEventId);
    slot->_puzzleEventState = PuzzleEventDataHandler::GetPuzzleEventState();
    PuzzleMissionManager::RefreshMissionGroup();
    // `UpdateState` registers on a change to `Open` alone, so an event already open at creation
    // has to join here.
    if (slot->_puzzleEventState == PuzzleEventState::Open) PuzzleMissionManager::Register();
}

void PuzzleEventManager::Shutdown() {
    UnInit();
    Slot().reset();
}

// The instance survives with its last state, so `GetState` still reports it and `Create` does
// nothing until `Shutdown` has dropped the slot.
void PuzzleEventManager::UnInit() {
    if (Slot()) Slot()->_currentPuzzleEventId = -1;
    PuzzleMissionManager::Reset();
}

bool PuzzleEventManager::Exists() {
    return Slot() != nullptr;
}

void PuzzleEventManager::Tick() {
    auto& slot = Slot();
    if (!slot || slot->_currentPuzzleEventId != kEventId) return;
    slot->UpdateState();
    slot->UpdatePictureTimers();
}

void PuzzleEventManager::UpdateState() {
    // `End` is final for this instance: moving the device clock back cannot reopen the event.
    if (_puzzleEventState == PuzzleEventState::End) return;
    const PuzzleEventState before = _puzzleEventState;
    _puzzleEventState = PuzzleEventDataHandler::GetPuzzleEventState();
    // The missions join on any change to Open: also when the clock jumps past the warm-up.
    if (_puzzleEventState == PuzzleEventState::Open && before != PuzzleEventState::Open)
        PuzzleMissionManager::Register();
}

void PuzzleEventManager::UpdatePictureTimers() {
    PuzzleInfo* info = EditPuzzleInfo();
    if (!info) return;
    const std::int64_t now = core::TimeHelper::CurrentTimeStamp();
    for (const auto& pic : info->PuzzlePicInfos) {
        // A picture opens once its time is reached, equality included: with `OpenTimeStamp` 1000
        // it waits at 999 and opens at 1000.
        if (!pic || pic->PuzzlePicState != PuzzlePicState::Ready || pic->OpenTimeStamp > now) continue;
        // The state changes before the refresh, which searches for a picture in `Progress` and
        // would miss this one.
        pic->PuzzlePicState = PuzzlePicState::Progress;
        PuzzleMissionManager::RefreshMissionGroup();
    }
}

PuzzleEventState PuzzleEventManager::GetState() {
    return Slot() ? Slot()->_puzzleEventState : PuzzleEventState::None;
}

const PuzzleInfo* PuzzleEventManager::GetPuzzleInfo() {
    return EditPuzzleInfo();
}

PuzzleInfo* PuzzleEventManager::EditPuzzleInfo() {
    if (!Slot()) return nullptr;
    // Looked up each time: the list belongs to the player record, which may grow.
    for (auto& info : player::PlayerManager::GetInfo().PuzzleInfos)
        if (info.PuzzleEventId == kEventId) return &info;
    return nullptr;
}

std::int32_t PuzzleEventManager::GetPuzzleEventId() {
    return Slot() ? Slot()->_currentPuzzleEventId : 0;
}

PuzzlePicInfo* PuzzleEventManager::GetPuzzlePicInfo(std::int32_t picId) {
    PuzzleInfo* info = EditPuzzleInfo();
    if (!info) return nullptr;
    for (const auto& pic : info->PuzzlePicInfos)
        if (pic && pic->PuzzlePicId == picId) return pic.get();
    return nullptr;
}

void PuzzleEventManager::TryOpenPuzzleUi() {
    TryOpenPuzzleWarmUpUi();
    TryOpenPuzzleOpenUi();
}

void PuzzleEventManager::TryOpenPuzzleWarmUpUi() {
    const PuzzleInfo* info = GetPuzzleInfo();
    if (GetState() != PuzzleEventState::WarmUp || !info || info->HasShowWarmUpUi) return;
    // The shown flag is only read here, so `FindUI` is what keeps repeated calls from opening a
    // second panel.
    if (!ui::UIManager::FindUI("PuzzleWarmUpUI")) ui::UIManager::OpenUI("PuzzleWarmUpUI");
}

void PuzzleEventManager::TryOpenPuzzleOpenUi() {
    // A countdown that reaches zero may ask before this frame's tick has moved the state on.
    if (Slot() && Slot()->_currentPuzzleEventId == kEventId) Slot()->UpdateState();
    const PuzzleInfo* info = GetPuzzleInfo();
    if (GetState() != PuzzleEventState::Open || !info || info->HasShowOpenUi) return;
    if (!ui::UIManager::FindUI("PuzzleOpenUI")) ui::UIManager::OpenUI("PuzzleOpenUI");
}

}  // namespace torv::live_events

/*
 * Connects game events to puzzle fragments through the missions stored in the player's puzzle
 * record. The current event and picture ids are cached in static fields, and a refresh must follow
 * each change of the picture in progress, or events keep counting for the old one. An id of 0
 * means none and turns event handling into a no-op. A mission completes through a game event or a
 * gem purchase, and both ways end in the data handler marking the fragment finished.
 */
#include "live_events/puzzle/puzzle_mission_manager.h"

#include <string>

#include "design_data/tables/activity_tables.h"
#include "live_events/missions/mission_events_registry.h"
#include "live_events/puzzle/puzzle_event_manager.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "sdk/events/common_event.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "world/records/mission_info.h"

namespace torv::live_events {

namespace {

using Analytics = sdk::AnalyzerTD::Event;

/// The owner under which the static manager joins the fan-out.
struct FanOut {
    void OnEvent(const core::BaseEvent& evt) { PuzzleMissionManager::OnMissionComplete(evt); }
};

// One static object, so joining and leaving the fan-out pass the same owner address.
FanOut& Handler() {
    static FanOut handler;
    return handler;
}

// The pointer leads into the player's record, so fetch it again for each operation instead of
// keeping it.
PuzzleMissionInfo* MissionsOf(std::int32_t picId) {
    PuzzleInfo* info = PuzzleEventManager::EditPuzzleInfo();
    if (!info || picId == 0) return nullptr;
    for (auto& missions : info->PuzzleMissionInfos)
        if (missions.PuzzleMissionPicId == picId) return &missions;
    return nullptr;
}

}  // namespace

std::vector<PuzzleMissionInfo> PuzzleMissionManager::AllocateMissionInfos(int count) {
    // A negative count becomes 0 here; cast directly to `size_t`, -1 would turn into an enormous
    // length.
    return std::vector<PuzzleMissionInfo>(static_cast<std::size_t>(std::max(count, 0)));
}

void PuzzleMissionManager::InitMissionGroup(PuzzleInfo& puzzleInfo) {
    const auto* group = design_data::ConfEventPuzzleGroup::Get(puzzleInfo.PuzzleEventId);
    if (!group) return;
    // Pictures and records are paired by position and the shorter list sets the end: four pictures
    // over three records fill three. A picture without a table row still gets its id, but no
    // missions from this loop.
    for (std::size_t i = 0; i < group->PicID.size() && i < puzzleInfo.PuzzleMissionInfos.size(); ++i) {
        PuzzleMissionInfo& missions = puzzleInfo.PuzzleMissionInfos[i];
        missions.SetPicId(group->PicID[i]);
        if (const auto* pic = design_data::ConfEventPuzzlePic::Get(group->PicID[i]))
            missions.SetMissions(pic->FragmentID);
    }
}

void PuzzleMissionManager::RefreshMissionGroup() {
    // A stopped event reports -1, which is raised to 0 so that the single test for 0 covers both a
    // stopped and an absent event.
    _curPuzzleEventId = std::max(PuzzleEventManager::GetPuzzleEventId(), 0);
    _curPuzzlePicId = PuzzleEventDataHandler::GetProgressPuzzlePicId(_curPuzzleEventId);
    CheckMissionInitState();
}

void PuzzleMissionManager::CheckMissionInitState() {
    if (_curPuzzleEventId == 0) return;
    PuzzleMissionInfo* missions = MissionsOf(_curPuzzlePicId);
    if (!missions) return;
    // Catches missions that are already done when the picture becomes current; the event handler
    // finishes a fragment only when an event reaches its mission.
    for (const auto& [fragId, mission] : missions->SubMissions)
        if (!mission.IsEmpty() && mission.IsDone()) PuzzleEventDataHandler::OnPuzzleFragFinish(_curPuzzlePicId, fragId);
}

void PuzzleMissionManager::Register() {
    // The flag makes repeated calls harmless: joining twice would hand each event to the handler
    // twice.
    if (_register) return;
    MissionEventsRegistry::RegisterEvents(&Handler(), &FanOut::OnEvent);
    _register = true;
}

void PuzzleMissionManager::UnRegister() {
    if (!_register) return;
    MissionEventsRegistry::UnRegisterEvents(&Handler(), &FanOut::OnEvent);
    _register = false;
}

void PuzzleMissionManager::Reset() {
    // Leaves the fan-out as well as clearing the ids, so a new run needs both `Register` and
    // `RefreshMissionGroup` before events count again.
    UnRegister();
    _curPuzzleEventId = 0;
    _curPuzzlePicId = 0;
}

void PuzzleMissionManager::OnMissionComplete(const core::BaseEvent& evt) {
    if (_curPuzzleEventId == 0) return;
    PuzzleMissionInfo* missions = MissionsOf(_curPuzzlePicId);
    if (!missions) return;
    for (auto& [fragId, mission] : missions->SubMissions) {
        // The event is applied first, so `IsDone` sees the progress it brought. The loop carries
        // on after a match, letting one event complete several fragments.
        if (!MissionEventsRegistry::HandleEvent(evt, &mission) || !mission.IsDone()) continue;
        PuzzleEventDataHandler::OnPuzzleFragFinish(_curPuzzlePicId, fragId);
        Analytics::EventPuzzleQuest(_curPuzzleEventId, _curPuzzlePicId, mission.ID);
        Analytics::QuestComplete(std::to_string(mission.ID), false);
    }
}

// Searches by the given picture id, not the cached one, so missions of pictures that are not in
// progress can be found too.
world::MissionInfo* PuzzleMissionManager::GetMissionInfo(std::int32_t puzzlePicId, std::int32_t puzzleFragId) {
    if (puzzlePicId == 0 || puzzleFragId == 0 || !PuzzleEventManager::EditPuzzleInfo()) return nullptr;
    PuzzleMissionInfo* missions = MissionsOf(puzzlePicId);
    return missions ? missions->SubMissions.find(puzzleFragId) : nullptr;
}

bool PuzzleMissionManager::CheckFragMissionSkipCost(std::int32_t picId, std::int32_t fragId) {
    const world::MissionInfo* mission = GetMissionInfo(picId, fragId);
    if (!mission) return false;
    // The price is inclusive: 50 gems cover a `Skip` of 50, 49 do not. A finished mission answers
    // true whatever the balance, although `SkipPuzzleMission` then does nothing.
    return mission->IsDone() || player::PlayerManager::GetCurrency(core::CurrencyType::Gem) >= mission->Skip;
}

void PuzzleMissionManager::SkipPuzzleMission(std::int32_t picId, std::int32_t fragId) {
    world::MissionInfo* mission = GetMissionInfo(picId, fragId);
    if (!mission || mission->IsDone()) return;
    // The balance is read on both sides of the payment so that the reports carry the real change:
    // 100 gems and a price of 30 give 100 before, 70 after and 30 used.
    const int before = player::PlayerManager::GetCurrency(core::CurrencyType::Gem);
    // A price the player cannot pay buys nothing.
    if (!player::PlayerManager::CostCurrency(core::CurrencyType::Gem, mission->Skip, true)) return;
    const int after = player::PlayerManager::GetCurrency(core::CurrencyType::Gem);
    Analytics::DiamondCost(mission->Skip, after, before, "skip_quest", {std::to_string(mission->ID)});
    sdk::CommonEvent::PropResource::Use(mission->ID, player::CurrencySourceType::Use_SkipMission,
                                        core::CurrencyType::Gem, before - after, after);
    // Adds the whole target on top of any progress, so a mission at 3 of 10 receives 10 more and
    // is certain to reach it. This comes after the payment, so a failed purchase leaves the
    // mission untouched.
    mission->AddProgress(mission->MaxCount);
    PuzzleEventDataHandler::OnPuzzleFragFinish(picId, fragId);
    // The flag is true for a bought completion, while `OnMissionComplete` passes false for one
    // earned by play.
    Analytics::QuestComplete(std::to_string(mission->ID), true);
}

}  // namespace torv::live_events

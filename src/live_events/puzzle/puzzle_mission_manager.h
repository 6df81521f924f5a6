#pragma once
/// The missions that earn the puzzle's fragments: one per fragment, kept in the puzzle record. Only
/// the picture in progress counts, and only while the handler has joined the mission fan-out
/// (from the event's opening on). A mission may also be bought outright with gems.
#include <cstdint>
#include <vector>

#include "live_events/records/puzzle_info.h"

namespace torv::core {
class BaseEvent;
}
namespace torv::world {
class MissionInfo;
}

namespace torv::live_events {

class PuzzleMissionManager {
public:
    static std::vector<PuzzleMissionInfo> AllocateMissionInfos(int count);
    /// Fills each picture's mission record from the tables.
    static void InitMissionGroup(PuzzleInfo& puzzleInfo);
    /// Follows the picture in progress, then finishes the fragments whose missions are done.
    static void RefreshMissionGroup();
    static void CheckMissionInitState();
    /// Joins the mission fan-out, once.
    static void Register();
    static void UnRegister();
    static bool IsRegistered() { return _register; }
    /// The fan-out's handler: one game event applied to the current picture's missions.
    static void OnMissionComplete(const core::BaseEvent& evt);

    /// The fragment's mission; null for an id of 0, no current event, or no such mission.
    static world::MissionInfo* GetMissionInfo(std::int32_t puzzlePicId, std::int32_t puzzleFragId);
    /// The mission is done or the player holds its price in gems.
    static bool CheckFragMissionSkipCost(std::int32_t picId, std::int32_t fragId);
    /// Buys the mission's completion; its fragment becomes claimable.
    static void SkipPuzzleMission(std::int32_t picId, std::int32_t fragId);

    static std::int32_t CurrentPicId() { return _curPuzzlePicId; }
    /// Forgets the current picture and event, for a new run.
    static void Reset();

private:
    static inline std::int32_t _curPuzzleEventId = 0;
    static inline std::int32_t _curPuzzlePicId = 0;
    static inline bool _register = false;
};

}  // namespace torv::live_events

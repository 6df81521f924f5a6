#pragma once
/// The mission rules over the missions of the world loaded now: events become progress, finished
/// sub-missions are rewarded and replaced by their successors, an unfinished one may be skipped
/// for gems. Stateless: the missions live in the world's saved record.
#include <optional>
#include <string>

namespace torv::core {
class BaseEvent;
}
namespace torv::world {
class MissionInfo;
class WorldInfo;
}  // namespace torv::world

namespace torv::player {

class MissionDataHandler {
public:
    /// Seconds between a sub-mission's completion and its element's drop.
    static constexpr float kRewardDelay = 0.5f;

    /// Tests each of the loaded world's missions against the event.
    static void HandleMissionEvent(const core::BaseEvent& evt);
    /// Seeds the loaded world's missions that count what the world already holds.
    static void HandleHaveTypeMission();
    /// A level won counts for the camp's missions that ask for a win. The level's own missions stop
    /// listening at its victory, before the pass is recorded, and the camp's do not listen while a
    /// level is loaded: without this no "win a level" mission could ever be finished. A slot it
    /// finishes gets its star, and its reward waits in the camp as an orb.
    static void CountLevelWonForCamp(int levelId);

    /// One element of the mission's reward list, dropped into the world; a star in the camp.
    static void ClaimMissionReward(const world::MissionInfo& mission);
    /// Drops the element after `delay`; a player who left that world finds it there as an orb.
    static void DelayToPushReward(world::WorldInfo& worldInfo, int elementId, std::string fromDetail, float delay);

    /// The slot's mission (null when there is none); whether it is valid.
    static bool TryGetSubMission(int index, world::MissionInfo*& mission);
    static bool TryGetMainMission(world::MissionInfo*& mission);
    static bool HasSubMission();
    static bool IsSubMissionValid(int index);
    static bool IsSubMissionDone(int index);
    static bool IsMainMissionDone();
    /// Fresh copies for the screens; none when the mission is not valid.
    static std::optional<world::MissionInfo> GetSubMissionCopied(int index);
    static std::optional<world::MissionInfo> GetMainMissionCopied();

    /// Puts the successor of a finished sub-mission into its slot.
    static bool SubMissionMoveNext(int index);
    /// Spends the mission's gems and completes it; false (nothing spent) when done or too poor.
    static bool SkipSubMission(int index);
    /// The player has seen the slot's mission.
    static void SubMissionReviewed(int index);

    // Developer tools.
    static void AddSubMissionProgressForHacker(int index, int count);
    static void AddMainMissionProgressForHacker(int count);
    static void SetSubMissionForHacker(int index, int questId);
    static void DebugSetMissionInfo(int index, int questId);
};

}  // namespace torv::player

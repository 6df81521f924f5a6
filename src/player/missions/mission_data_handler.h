#pragma once
/// The mission rules over the missions of the world loaded now: events become progress, finished
/// sub-missions are rewarded and replaced by their successors.
namespace torv::core {
class BaseEvent;
}

namespace torv::player {

class MissionDataHandler {
public:
    // TODO(player): the rules over the loaded world's missions.
    /// Tests each of the loaded world's missions against the event.
    static void HandleMissionEvent(const core::BaseEvent& evt) {}
    /// Seeds the loaded world's missions that count what the world already holds.
    static void HandleHaveTypeMission() {}
    static bool IsSubMissionDone(int index) { return false; }
    /// Puts the successor of a finished sub-mission into its slot.
    static bool SubMissionMoveNext(int index) { return false; }
};

}  // namespace torv::player

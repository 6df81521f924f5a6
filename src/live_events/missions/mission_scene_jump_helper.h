#pragma once
/// The go button of a mission: for the kinds done in another scene, it takes the player there.
#include <string_view>

namespace torv::world {
class MissionInfo;
}

namespace torv::live_events {

class MissionSceneJumpHelper {
public:
    /// True tells the caller to close its screen; `anaFrom` names the caller for the statistics.
    static bool HandleMissionSceneJump(const world::MissionInfo& missionInfo, std::string_view anaFrom);
};

}  // namespace torv::live_events

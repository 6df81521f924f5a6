#pragma once
/// A mission as the screens show it: its description in the player's language, the chain of
/// quests it belongs to, and its icon in a slot.
#include <string>
#include <vector>

#include "engine/scene/ref.h"

namespace torv {
class Node;
}
namespace torv::world {
class MissionInfo;
}

namespace torv::ui {

class MissionHelper {
public:
    /// The mission's description with the names it speaks of: its first listed id (or chain) and
    /// its parameter, or the creature level for the level kinds.
    static std::string GetMissionDescription(const world::MissionInfo& mission);
    /// The quest ids from `questId` on, following each row's successor while rows exist.
    static std::vector<int> GetMissionListFrom(int questId);
    /// The place of `targetMissionId` in the chain from `startMissionId`; -1 when absent.
    static int GetMissionPosition(int startMissionId, int targetMissionId);
    /// The mission's icon in the slot.
    static void SetUIActor(const world::MissionInfo& mission, const Ref<Node>& slot);
};

}  // namespace torv::ui

#pragma once
/// Display data of missions: their texts and icons in screens.
#include <string>

#include "engine/scene/node.h"

namespace torv::world {
class MissionInfo;
}

namespace torv::ui {

class MissionHelper {
public:
    /// The mission's localised description.
    static std::string GetMissionDescription(const world::MissionInfo& mission);
    /// Places the mission's icon into the slot.
    static void SetUIActor(const world::MissionInfo& mission, const Ref<Node>& slot);
};

}  // namespace torv::ui

#include "ui/helpers/mission_helper.h"

#include "design_data/localisation/lang.h"
#include "ui/helpers/ui_helper.h"
#include "world/records/mission_info.h"

namespace torv::ui {

// TODO(ui): the description's rule by mission type and its target's name.
std::string MissionHelper::GetMissionDescription(const world::MissionInfo& mission) {
    if (mission.Des.empty()) return {};
    return design_data::Lang::Get(mission.Des, {mission.MaxCount});
}

void MissionHelper::SetUIActor(const world::MissionInfo& mission, const Ref<Node>& slot) {
    UIHelper::SetMissionUIActor(mission.Icon, slot);
}

}  // namespace torv::ui

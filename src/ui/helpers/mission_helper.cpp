/*
 * Turns mission and quest records into what a screen shows: localised text, an ordered chain of
 * quest ids, a place in that chain and an icon. It keeps no state: each call reads the tables
 * again, and a place is found by building the whole chain first.
 */
#include "ui/helpers/mission_helper.h"

#include <algorithm>
#include <set>

#include "catalog/item_ids.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "engine/scene/node.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_helper.h"
#include "world/records/mission_info.h"

namespace torv::ui {

namespace {
constexpr std::size_t kChainRoom = 10;
}  // namespace

std::string MissionHelper::GetMissionDescription(const world::MissionInfo& mission) {
    using design_data::QuestType;
    if (mission.Type == QuestType::GainNpcLevel || mission.Type == QuestType::MergeNpcLevel) {
        // The level kinds carry a level id in Param, so they return before the general path, which
        // would look that number up as an element, creature or chain. An empty key becomes an
        // empty argument.
        const std::string levelKey = MiscHelper::LevelIdToLangKey(mission.Param);
        return design_data::Lang::Get(mission.Des,
                                      {levelKey.empty() ? std::string() : design_data::Lang::Get(levelKey)});
    }
    std::string target;
    if (!mission.CertainIDs.empty())
        target = catalog::ItemIds::GetElementOrNpcOrBoxName(mission.CertainIDs.front());
    else if (!mission.ChainIDs.empty())
        target = catalog::ItemIds::GetChainName(mission.ChainIDs.front());
    // An absent target or parameter is still passed as an empty string, so the parameter stays
    // second.
    const std::string param =
        mission.Param > 0 ? catalog::ItemIds::GetElementOrNpcOrChainName(mission.Param) : std::string();
    return design_data::Lang::Get(mission.Des, {target, param});
}

std::vector<int> MissionHelper::GetMissionListFrom(int questId) {
    std::vector<int> chain;
    chain.reserve(kChainRoom);
    // A chain that leads back to itself ends where it would repeat.
    std::set<int> seen;
    for (const auto* row = design_data::ConfQuest::Get(questId); row && seen.insert(row->ID).second;
         row = design_data::ConfQuest::Get(row->NextID))
        chain.push_back(row->ID);
    return chain;
}

int MissionHelper::GetMissionPosition(int startMissionId, int targetMissionId) {
    const auto chain = GetMissionListFrom(startMissionId);
    const auto it = std::find(chain.begin(), chain.end(), targetMissionId);
    // In a chain 5, 6, 7 started from 5, target 7 gives 2 and 5 itself gives 0.
    return it == chain.end() ? -1 : static_cast<int>(it - chain.begin());
}

void MissionHelper::SetUIActor(const world::MissionInfo& mission, const Ref<Node>& slot) {
    UIHelper::SetMissionUIActor(mission.Icon, slot);
}

}  // namespace torv::ui

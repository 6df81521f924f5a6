/*
 * Turns enumeration numbers into event texts and reads the figures for statistics out of the
 * player's save record. Camp figures go through Camp(), which goes through Util::Player(), so a
 * test player set there replaces the live one for them. Nothing is cached: each call scans the
 * record again. Without a player these record figures come back as 0. Elements count only while
 * their tile is in the Normal state, but NPCs count wherever they are.
 */
#include <array>

#include "design_data/tables/element_tables.h"
#include "player/levels/level_manager.h"
#include "player/player_manager.h"
#include "save/records/player_info.h"
#include "sdk/statistics/analyzer_td_property.h"

namespace torv::sdk::AnalyzerTD {

// The cases are bare numbers, so renumbering the enumeration behind EnumCode means changing them
// too. Numbers without a case, such as 5 or 14, give the empty text. The views point at literals
// and stay valid for the whole run.
std::string_view Util::ItemFromToAnalyzeString(EnumCode from) {
    switch (from.value) {
        case 1:
            return "element";
        case 2:
            return "merge";
        case 3:
            return "merge_bonus";
        case 4:
            return "box";
        case 6:
            return "level_reward";
        case 7:
            return "event_reward";
        case 8:
            return "land_gain";
        case 9:
            return "shop_purchase";
        case 10:
            return "survey";
        case 11:
            return "level";
        case 12:
            return "charge";
        case 13:
            return "floating_ad";
        case 21:
            return "battle_pass";
        default:
            return "";
    }
}

std::string_view Util::BoxTypeToAnalyzeString(EnumCode type) {
    switch (type.value) {
        case 0:
            return "free";
        case 1:
            return "diamond";
        case 2:
            return "charge";
        default:
            return "";
    }
}

// The result has one count per chain item, in chain order: items 7, 8, 9 with two copies of 8 in
// the camp give 0, 2, 0. An unknown chain gives an empty list, while a known chain without a
// player gives zeros at full length.
std::vector<int> Util::GetCountArrayByChainId(int chainId) {
    std::vector<int> counts;
    const auto* chain = design_data::ConfELementChain::Get(chainId);
    if (!chain) return counts;
    counts.reserve(chain->Item.size());
    for (const int member : chain->Item) counts.push_back(GetCountById(member));
    return counts;
}

namespace {

constexpr auto kEnemy = design_data::NpcType::Enemy;

// Points into the live record instead of copying it, so use the result at once and don't store it.
const world::WorldInfo* Camp() {
    const save::PlayerInfo* p = Util::Player();
    return p ? &p->Home.MainWorldInfo : nullptr;
}

bool OnHealthyLand(const world::WorldInfo& camp, std::int32_t tileKey) {
    return camp.UnlockSysInfo.GetState(world::TileOfKey(tileKey)) == world::UnlockState::Normal;
}

bool CampHasNpc(const world::WorldInfo& camp, int id) {
    for (const auto& npc : camp.NpcInfo.NpcInfoList)
        if (npc && npc->Id == id) return true;
    return false;
}

// The map key encodes the tile, which is how the land state is found without a position in the
// element itself.
int CampElementsOnHealthyLand(const world::WorldInfo& camp, int id) {
    if (!camp.ElementInfo.ElementInfoList) return 0;
    int count = 0;
    for (const auto& [key, element] : *camp.ElementInfo.ElementInfoList)
        if (element && element->ElementId == id && OnHealthyLand(camp, key)) ++count;
    return count;
}

}  // namespace

save::PlayerInfo* Util::Player() {
    return _testPlayer ? _testPlayer : player::PlayerManager::GetPlayerInfo();
}

// The NPC table is asked first, so an id present in both tables would be counted as an NPC. An id
// in neither gives 0.
int Util::GetCountById(int id) {
    const world::WorldInfo* camp = Camp();
    if (!camp) return 0;
    if (design_data::ConfNpc::Get(id)) {
        int count = 0;
        // The null test must stay on the left of the &&; the bool result adds 1 or 0.
        for (const auto& npc : camp->NpcInfo.NpcInfoList) count += npc && npc->Id == id;
        return count;
    }
    if (design_data::ConfElement::Get(id)) return CampElementsOnHealthyLand(*camp, id);
    return 0;
}

// Leaves out enemies only. An NPC whose id has no table row still counts, so a list of one null,
// one enemy, one friendly and one unknown NPC gives 2.
int Util::GetCampNpcCountForAnalyze() {
    const world::WorldInfo* camp = Camp();
    if (!camp) return 0;
    int count = 0;
    for (const auto& npc : camp->NpcInfo.NpcInfoList) {
        if (!npc) continue;
        const auto* row = design_data::ConfNpc::Get(npc->Id);
        if (!row || row->Type != kEnemy) ++count;
    }
    return count;
}

int Util::GetCampNpcTotalRemainEndurance() {
    const world::WorldInfo* camp = Camp();
    if (!camp) return 0;
    int total = 0;
    for (const auto& npc : camp->NpcInfo.NpcInfoList)
        if (npc) total += npc->Endurance;
    return total;
}

int Util::GetCampSubmissionId(int index) {
    const world::WorldInfo* camp = Camp();
    // The range test has to come before the cast, which would turn -1 into a huge index.
    if (!camp || index < 0 || index >= world::MissionSystemInfo::SubMissionCount) return 0;
    const auto& slot = camp->MissionSysInfo.SubMissions[static_cast<std::size_t>(index)];
    return slot ? slot->ID : 0;
}

// Walks the chain from its end and returns the table level of the first item owned, so it relies
// on items being listed from lowest to highest. If only the second of three items is owned, the
// result is that item's LevelID, not its position. 0 means none is owned.
int Util::GetCampMaxLevelIDByChain(int chainId) {
    const world::WorldInfo* camp = Camp();
    const auto* chain = design_data::ConfELementChain::Get(chainId);
    if (!camp || !chain) return 0;
    for (auto it = chain->Item.rbegin(); it != chain->Item.rend(); ++it) {
        if (const auto* npc = design_data::ConfNpc::Get(*it)) {
            if (CampHasNpc(*camp, *it)) return npc->LevelID;
        } else if (const auto* element = design_data::ConfElement::Get(*it)) {
            if (CampElementsOnHealthyLand(*camp, *it) > 0) return element->LevelID;
        }
    }
    return 0;
}

int Util::GetCampUserPower() {
    const save::PlayerInfo* p = Player();
    return p ? p->Home.UserPower.Power : 0;
}
int Util::GetCampStarCount() {
    const save::PlayerInfo* p = Player();
    return p ? p->Home.StarCount : 0;
}
int Util::GetCampDragonPower() {
    const save::PlayerInfo* p = Player();
    return p ? p->Home.DragonPower : 0;
}
int Util::GetCampUnlockedFreeChunkCount() {
    const world::WorldInfo* camp = Camp();
    return camp ? camp->FogInfo.GetUnlockedFreeChunkCount() : 0;
}
int Util::GetCampUnlockedLandCount() {
    const world::WorldInfo* camp = Camp();
    return camp ? camp->UnlockSysInfo.GetUnlockCount() : 0;
}
int Util::GetCampScore() {
    const world::WorldInfo* camp = Camp();
    return camp ? camp->Point : 0;
}
int Util::GetUnlockedNpcChainCount() {
    const save::PlayerInfo* p = Player();
    return p ? p->Home.Chain.GetUnlockedNpcChainCount() : 0;
}
int Util::GetBiggestUnlockedMainLevelId() {
    save::PlayerInfo* p = Player();
    return p ? p->Level.GetBiggestUnlockedMainLevelId() : 0;
}
// Asks the level manager directly, so a test player has no effect here.
int Util::GetCurrentPlayingLevelId() {
    return player::LevelManager::GetCurrentPlayingLevelId();
}
int Util::GetTotalMergeTime(bool campOnly) {
    const save::PlayerInfo* p = Player();
    if (!p) return 0;
    const auto& merges = p->Behavior.MergeData;
    return campOnly ? merges.TotalMergeTimeInCamp : merges.TotalMergeTime;
}
// Adds the collecting and building totals; campOnly switches both to their camp counters, so the
// two scopes don't mix.
int Util::GetForceWorkTime(bool campOnly) {
    const save::PlayerInfo* p = Player();
    if (!p) return 0;
    const auto& c = p->Behavior.CollectData;
    return campOnly ? c.TotalForceCollectTimeInCamp + c.TotalForceBuildTimeInCamp
                    : c.TotalForceCollectTime + c.TotalForceBuildTime;
}

}  // namespace torv::sdk::AnalyzerTD

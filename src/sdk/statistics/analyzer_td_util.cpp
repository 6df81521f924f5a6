#include <array>

#include "design_data/tables/element_tables.h"
#include "sdk/statistics/analyzer_td_property.h"

namespace torv::sdk::AnalyzerTD {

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

std::vector<int> Util::GetCountArrayByChainId(int chainId) {
    std::vector<int> counts;
    const auto* chain = design_data::ConfELementChain::Get(chainId);
    if (!chain) return counts;
    counts.reserve(chain->Item.size());
    for (const int member : chain->Item) counts.push_back(GetCountById(member));
    return counts;
}

// TODO(player): the camp world's record (NPCs, placed elements, land, fog, missions, chain book,
// level record, behaviour counters) is read here once it lands; until then every count is 0.
int Util::GetCountById(int) {
    return 0;
}
int Util::GetCampNpcCountForAnalyze() {
    return 0;
}
int Util::GetCampNpcTotalRemainEndurance() {
    return 0;
}
int Util::GetCampSubmissionId(int) {
    return 0;
}
int Util::GetCampMaxLevelIDByChain(int) {
    return 0;
}
int Util::GetCampUserPower() {
    return 0;
}
int Util::GetCampStarCount() {
    return 0;
}
int Util::GetCampDragonPower() {
    return 0;
}
int Util::GetCampUnlockedFreeChunkCount() {
    return 0;
}
int Util::GetCampUnlockedLandCount() {
    return 0;
}
int Util::GetCampScore() {
    return 0;
}
int Util::GetUnlockedNpcChainCount() {
    return 0;
}
int Util::GetBiggestUnlockedMainLevelId() {
    return 0;
}
int Util::GetCurrentPlayingLevelId() {
    return 0;
}
int Util::GetTotalMergeTime(bool) {
    return 0;
}
int Util::GetForceWorkTime(bool) {
    return 0;
}

}  // namespace torv::sdk::AnalyzerTD

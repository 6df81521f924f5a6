/*
 * Turns game facts into analytics events. Status reports pack their numbers into one text and
 * leave through Analyzer::Send, which hands them to GameSDKManager, while debug reports go
 * straight to AnalyticsManager. The milestone part decides from the player's saved counts and the
 * day count whether a merge or a passed level is reported, then sends it to two services. The text
 * builders at the end close every entry with a comma, the last one included.
 */
#include "sdk/events/analyzer.h"

#include <fmt/format.h>

#include "core/host/user_time_stamp.h"
#include "design_data/tables/config_values.h"
#include "player/player_manager.h"
#include "save/records/player_info.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/game_sdk_manager.h"
#include "sdk/statistics/analyzer_td_property.h"

namespace torv::sdk {

namespace {

// Sent as the literal text when an event has a key but no value.
constexpr std::string_view kNull = "null";

/// The behaviour records' count of merges of an element and of completions of a level.
int ItemMergeCount(int elementId) {
    const save::PlayerInfo* p = AnalyzerTD::Util::Player();
    // Without a player the count is 0, which the milestone checks treat like a first time.
    if (!p) return 0;
    const auto& merges = p->Behavior.MergeData.ItemMergeTimeDic;
    const auto it = merges.find(elementId);
    return it == merges.end() ? 0 : it->second;
}
int LevelCompleteCount(int levelId) {
    const save::PlayerInfo* p = AnalyzerTD::Util::Player();
    return p ? p->Behavior.LevelData.GetLevelCompleteTime(levelId) : 0;
}

// Days count from 0 in the checks below: `Day() <= 0` guards the milestones named Day1 and `Day()
// <= 2` those named Day3.
int Day() {
    return core::UserTimeStamp::getUserDayCount();
}

void Status(std::string_view key, const std::string& value) {
    Analyzer::Send(Analyzer::UserStatus::Name, key, value);
}

/// A milestone with one parameter: the social network first, then the attribution service.
void ParamMilestone(std::string_view fbEvent, std::string_view fbKey, std::string_view afEvent, std::string_view afKey,
                    std::string_view value) {
    GameSDKManager::SendEventAEO_Fb(fbEvent, 0, {{std::string(fbKey), std::string(value)}});
    GameSDKManager::SendEventAEO_Af(afEvent, {{std::string(afKey), std::string(value)}});
}

/// A milestone without parameters: the attribution service first, then the social network.
void PlainMilestone(std::string_view event) {
    // Both services get the same event name here, whereas ParamMilestone takes a separate name and
    // key for each.
    GameSDKManager::SendEventAEO_Af(event);
    GameSDKManager::SendEventAEO_Fb(event, 0);
}

template <class Range>
std::string Joined(const Range& values) {
    // The values 1, 2, 3 give "1,2,3,"; an empty range gives empty text.
    std::string out;
    for (const auto& v : values) out += fmt::format("{},", v);
    return out;
}

}  // namespace

void Analyzer::Send(std::string_view eventName, std::string_view key) {
    Send(eventName, key, kNull);
}

void Analyzer::Send(std::string_view eventName, std::string_view key, std::string_view value) {
    GameSDKManager::SendEvent(eventName, key, value);
}

void Analyzer::Debug::Report(std::string_view key, std::string_view value) {
    AnalyticsManager::LogEvent(Name, key, value, -1);
}

void Analyzer::ServerAnalyzeUserData::SendData(bool success) {
    Analyzer::Send(Name, "send", success ? "success" : "fail");
}

// The numbers carry no labels, so their position is their meaning: 10 coins, 5 wood and 2 gems
// give "10_5_2". Changing the order in this or the other status texts changes what a reader of the
// events understands.
void Analyzer::UserStatus::Currency(int coin, int wood, int gem) {
    Status("currency", fmt::format("{}_{}_{}", coin, wood, gem));
}
void Analyzer::UserStatus::Capacity(int coinMax, int woodMax, int gemMax) {
    Status("capacity", fmt::format("{}_{}_{}", coinMax, woodMax, gemMax));
}
void Analyzer::UserStatus::UnlockFog(int free, int paid1, int paid2, int paid3) {
    Status("fog", fmt::format("{}_{}_{}_{}", free, paid1, paid2, paid3));
}
void Analyzer::UserStatus::Level(int max, int current) {
    Status("level", fmt::format("{}_{}", max, current));
}
void Analyzer::UserStatus::Mission(int mission1, int mission2, int mission3) {
    Status("quest", fmt::format("{}_{}_{}", mission1, mission2, mission3));
}
void Analyzer::UserStatus::ChainNpcOwn(int chain, std::span<const int> levelCount) {
    // The array brings its own commas: chain 7 with the counts 2, 0, 1 gives "7_2,0,1,".
    Status("chain", fmt::format("{}_{}", chain, CombineArray(levelCount)));
}
void Analyzer::UserStatus::ChainElementOwn(int chainId, std::span<const int> levelCount) {
    Status("chain", fmt::format("{}_{}", chainId, CombineArray(levelCount)));
}

// --- milestones ---

void Analyzer::Aeo::Merge(int elementId) {
    // Each case tests the merge count of the flower one step below, not of `elementId` itself. A
    // count of 0 or 1 lets the milestone through and 2 stops it.
    switch (elementId) {
        case FlowerId4:
            if (ItemMergeCount(FlowerId3) <= 1) MergeFlower4First();
            break;
        case FlowerId5:
            if (ItemMergeCount(FlowerId4) > 1) break;
            MergeFlower5First();
            if (Day() <= 0) MergeFlower5Day1();
            break;
        case FlowerId6:
            if (ItemMergeCount(FlowerId5) > 1) break;
            // One merge can send several milestones. With the count check passed, day 0 sends
            // First, Day1 and Day3, day 2 sends First and Day3, and day 3 sends First alone.
            MergeFlower6First();
            if (Day() <= 0) MergeFlower6Day1();
            if (Day() <= 2) MergeFlower6Day3();
            break;
        case FlowerId7:
            // This flower has no First milestone, so from day 3 on nothing is sent for it.
            if (ItemMergeCount(FlowerId6) <= 1 && Day() <= 2) MergeFlower7Day3();
            break;
        default:
            break;
    }
}

void Analyzer::Aeo::PassLevel(int levelId) {
    // The milestones name the level shown to the player; the level ids are the table's own.
    switch (levelId) {
        // In these four cases the shown level is the id less 3: id 8 reports level 5 and id 16
        // reports level 13. A change of the table's ids must be followed here.
        case 8:
            if (LevelCompleteCount(8) <= 1 && Day() <= 0) FinishLevel5Day1();
            break;
        case 11:
            // A repeated pass ends here, before either day check. A first pass on day 0 sends both
            // milestones, on day 1 or 2 only the Day3 one, and later none.
            if (LevelCompleteCount(11) > 1) break;
            if (Day() <= 0) FinishLevel8Day1();
            if (Day() <= 2) FinishLevel8Day3();
            break;
        case 13:
            if (LevelCompleteCount(13) <= 1 && Day() <= 2) FinishLevel10Day3();
            break;
        case 16:
            if (LevelCompleteCount(16) <= 1 && Day() <= 2) FinishLevel13Day3();
            break;
        default:
            break;
    }
}

void Analyzer::Aeo::MergeFlower4First() {
    ParamMilestone("fb_mobile_level_achieved", "fb_level", "af_level_achieved", "af_level", "fl_lv4");
}
void Analyzer::Aeo::MergeFlower5First() {
    // The event names are general ones that say nothing of flowers; the value "fl_lv5" tells which
    // milestone was reached. The other parameter milestones work the same way.
    ParamMilestone("fb_mobile_add_to_wishlist", "fb_content_id", "af_add_to_wishlist", "af_content_id", "fl_lv5");
}
void Analyzer::Aeo::MergeFlower6First() {
    ParamMilestone("fb_mobile_content_view", "fb_content_id", "af_content_view", "af_content_id", "fl_lv6");
}
void Analyzer::Aeo::GuideStepAllNpcSleep() {
    ParamMilestone("fb_mobile_tutorial_completion", "fb_content_id", "af_tutorial_completion", "af_content_id",
                   "guide_sleep");
}
void Analyzer::Aeo::GuideFinishLevel3() {
    ParamMilestone("fb_mobile_achievement_unlocked", "fb_description", "af_achievement_unlocked", "af_description",
                   "guide_level");
}
void Analyzer::Aeo::MergeFlower5Day1() {
    PlainMilestone(CustomKeyDay1MergeFlower5);
}
void Analyzer::Aeo::MergeFlower6Day1() {
    PlainMilestone(CustomKeyDay1MergeFlower6);
}
void Analyzer::Aeo::MergeFlower6Day3() {
    PlainMilestone(CustomKeyDay3MergeFlower6);
}
void Analyzer::Aeo::MergeFlower7Day3() {
    PlainMilestone(CustomKeyDay3MergeFlower7);
}
void Analyzer::Aeo::FinishLevel5Day1() {
    PlainMilestone(CustomKeyDay1FinishLevel5);
}
void Analyzer::Aeo::FinishLevel8Day1() {
    PlainMilestone(CustomKeyDay1FinishLevel8);
}
void Analyzer::Aeo::FinishLevel8Day3() {
    PlainMilestone(CustomKeyDay3FinishLevel8);
}
void Analyzer::Aeo::FinishLevel10Day3() {
    PlainMilestone(CustomKeyDay3FinishLevel10);
}
void Analyzer::Aeo::FinishLevel13Day3() {
    PlainMilestone(CustomKeyDay3FinishLevel13);
}

// --- text builders ---

std::string Analyzer::CombineArray(std::span<const int> values) {
    // Both overloads share Joined, which does not escape anything: a comma inside a string value
    // looks like a separator.
    return Joined(values);
}

std::string Analyzer::CombineArray(std::span<const std::string> values) {
    return Joined(values);
}

std::string Analyzer::CombineDictionary(std::span<const std::pair<int, int>> entries) {
    // Entries keep the order of the span and equal keys are not merged: (3, 2) and (5, 1) give
    // "3_2,5_1,".
    std::string out;
    for (const auto& [k, v] : entries) out += fmt::format("{}_{},", k, v);
    return out;
}

std::string Analyzer::CombineDictionary(std::span<const std::pair<int, std::string>> entries) {
    std::string out;
    for (const auto& [k, v] : entries) out += fmt::format("{}_{},", k, v);
    return out;
}

std::string Analyzer::CombineIdCountsList(std::span<const design_data::ConfigIdCount> items) {
    std::string out;
    for (const auto& item : items) out += fmt::format("{}_{},", item.Id, item.Count);
    return out;
}

namespace {

/// Adds `count` to `id`'s entry; the first occurrence of an id fixes its place.
void AddCount(std::vector<std::pair<int, int>>& counts, int id, int count) {
    // A linear search over a vector keeps the order of first appearance, which a map sorted by id
    // would lose.
    for (auto& [k, v] : counts)
        if (k == id) {
            v += count;
            return;
        }
    counts.emplace_back(id, count);
}

}  // namespace

std::string Analyzer::CombineEntityList(std::span<const int> ids) {
    // Counts how often an id occurs: 5, 3, 5 becomes (5, 2), (3, 1) and then "5_2,3_1,".
    std::vector<std::pair<int, int>> counts;
    for (const int id : ids) AddCount(counts, id, 1);
    return CombineDictionary(counts);
}

std::string Analyzer::CombineElementCountList(std::span<const int> pairs) {
    // Fewer than two numbers hold no whole pair, so the result is empty.
    if (pairs.size() < 2) return {};
    std::vector<std::pair<int, int>> counts;
    // The list is flat, an id followed by its count, and counts of a repeated id are added: 5, 2,
    // 3, 1, 5, 4 gives "5_6,3_1,". The bound `i + 1` keeps the read inside the span, so an id left
    // over at the end is dropped: 5, 2, 3 gives "5_2,".
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) AddCount(counts, pairs[i], pairs[i + 1]);
    return CombineDictionary(counts);
}

}  // namespace torv::sdk

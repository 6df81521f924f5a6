/*
 * Reports the timed activity as JSON and puts the loaded player's record into situations that
 * scripted runs ask for. The report gathers from the activity manager, the data handler, the saved
 * record and two screens if they are found. The other two functions write straight into the loaded
 * player's guide and activity records. No state is kept between calls.
 */
#include "screens/activity/activity_debug_view.h"

#include <algorithm>
#include <sstream>

#include <nlohmann/json.hpp>

#include "live_events/activity/activity_controller.h"
#include "live_events/activity/activity_manager.h"
#include "player/player_manager.h"
#include "save/records/event_records.h"
#include "save/records/guide_records.h"
#include "save/records/player_info.h"
#include "screens/activity/activity_point_progress_ui.h"
#include "screens/activity/activity_reward_ui.h"
#include "ui/core/ui_manager.h"
#include "world/records/loot_orb_records.h"

namespace torv::screens {

using live_events::ActivityDataHandler;
using live_events::ActivityManager;

namespace {

/// The festival's tutorial groups: its world, a finished task, the settlement.
constexpr int kActivityGroups[] = {5000, 5001, 5002};
/// The sample: the orchard festival, three tiers and part of the fourth reached.
constexpr int kSampleActivity = 1, kSamplePoints = 75;

}  // namespace

// The set of keys varies: those from "attended" to "seconds" need a loaded player, while "bar" and
// "reward" need their screen to be found. A reader has to test for them before use.
std::string ActivityDebugView::DescribeJson() {
    nlohmann::json state = nlohmann::json::object();
    state["status"] = static_cast<int>(ActivityManager::GetActivityStatus());
    state["id"] = ActivityManager::GetCurrentActivityId();
    state["coming"] = ActivityManager::GetActivityComingTime();
    state["ending"] = ActivityManager::GetActivityEndingTime();
    state["entry"] = ActivityManager::IsActivityEntryCanShow();
    state["visit"] = ActivityManager::GetController() != nullptr;
    state["freeChest"] = ActivityManager::GetActivityFreeChestRemainTime();
    int cur = 0, req = 0, progress = 0, max = 0;
    state["point"] = ActivityDataHandler::GetPoint();
    // Fills cur and req by reference, so it must run before the two lines that store them.
    state["stage"] = ActivityDataHandler::GetCurrentStage(cur, req);
    state["stagePoint"] = cur;
    state["stageNeed"] = req;
    ActivityDataHandler::GetMissionProgress(progress, max);
    state["missions"] = {progress, max};
    // A value of 0 stands both for no prepared reward and for one with an empty item list.
    state["prepared"] = ActivityDataHandler::GetPreparedReward()
                            ? static_cast<int>(ActivityDataHandler::GetPreparedReward()->ItemList.size())
                            : 0;
    if (const save::PlayerInfo* player = player::PlayerManager::GetPlayerInfo()) {
        const save::ActivityInfo& info = player->Activity;
        state["attended"] = info.IsAttendActivity;
        state["claimedPoints"] = info.IsClaimedPointReward;
        state["claimedMissions"] = info.IsClaimedMissionReward;
        state["claimedAd"] = info.IsClaimedAdBundle;
        state["enters"] = info.CurrentActivityEnterCount;
        state["merges"] = info.MergeCount;
        state["healed"] = info.HealedLandCount;
        state["seconds"] = info.TimeSpend;
    }
    if (const auto bar = ui::UIManager::FindUI<ActivityPointProgressUI>())
        state["bar"] = {{"shown", bar->ShownPoints()}, {"stageEffects", bar->StageEffects()}};
    if (const auto reward = ui::UIManager::FindUI<ActivityRewardUI>()) {
        state["reward"] = {
            {"finished", reward->IsFinished()}, {"spins", reward->SpinTimes()}, {"spinning", reward->IsSpinning()}};
        // Added once "reward" has been assigned, since that assignment replaces the whole object
        // and would drop an array put in earlier.
        auto& counts = state["reward"]["counts"] = nlohmann::json::array();
        for (const auto& item : reward->Items()) counts.push_back(item.RewardCount());
    }
    return state.dump();
}

std::optional<std::string> ActivityDebugView::Setup(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string word, verb;
    // An empty line ends here too, treated like one meant for another handler. Once the word is
    // "activity", a missing or unknown verb gets the usage text instead.
    if (!(in >> word) || word != "activity") return std::nullopt;
    constexpr const char* kUse = "use: activity tutorial [GROUP]";
    if (!(in >> verb)) return kUse;
    if (verb == "tutorial") {
        if (!player::PlayerManager::IsInited()) return "no player is loaded";
        // One of the groups, or all three, as not yet played.
        int only = 0;
        // A missing or non-numeric group leaves the value at 0, which the loop below takes as all
        // three. So "activity tutorial" clears 5000, 5001 and 5002, "activity tutorial 5001"
        // clears one, and "activity tutorial 7" is an error that changes nothing.
        if (in >> only && std::ranges::find(kActivityGroups, only) == std::end(kActivityGroups))
            return "the festival has no tutorial group " + std::to_string(only);
        save::GuideInfo& guide = player::PlayerManager::GetGuideInfo();
        guide.SetOpenGuide(true);
        for (const int group : kActivityGroups)
            if (only == 0 || group == only) guide.GuideMap.erase(group);
        return std::string();
    }
    return kUse;
}

bool ActivityDebugView::EnsureSampleActivity() {
    save::PlayerInfo* player = player::PlayerManager::GetPlayerInfo();
    if (!player) return false;
    save::ActivityInfo& info = player->Activity;
    // An id of 1 or more counts as an activity on record and is left untouched. The sample's own
    // id is 1, so a second call stops here and doesn't put its points back to 75.
    if (info.ActivityId >= 1) return true;
    // Comes first so that nothing of an earlier record mixes with the sample and the values set
    // below survive.
    info.Reset();
    info.ID = "sample";
    info.ActivityId = kSampleActivity;
    info.Point = kSamplePoints;
    // Not attended and long over: nothing settles it by itself while the sample is up.
    return true;
}

}  // namespace torv::screens

#pragma once
/// The rules of the timed points activity over its saved record: points and their reward stages,
/// and the point, mission, advert-bundle and chest rewards. Every operation reads the record and the
/// `ConfEvent` row of its activity; without that row the activity is not valid and nothing changes.
#include <memory>
#include <span>
#include <vector>

#include "design_data/tables/config_values.h"

namespace torv::world {
class LootOrbInfo;
}

namespace torv::live_events {

class ActivityDataHandler {
public:
    /// The title of every activity reward orb.
    static constexpr const char* kRewardOrbName = "Element_LootOrb_EventReward";

    /// Adds points; a changed stage is announced once, however many stages were passed.
    static void AddPoint(int point);
    static int GetPoint();
    /// The stage a point total reaches over the steps `steps`, with the points into that stage and
    /// its requirement; past the last step the stage is the number of steps.
    static int StageOf(std::span<const int> steps, int point, int& stagePoint, int& stageRequirePoint);
    static int GetStageByPoint(int point, int& stagePoint, int& stageRequirePoint);
    static int GetCurrentStage(int& curStagePoint, int& curStageRequirePoint);
    static int GetMaxTier();
    static bool IsAllActivityRewardPointReached();
    /// True when not valid, so nothing is settled for an unknown activity.
    static bool IsClaimedPointReward();
    static bool IsClaimedMissionReward();
    static bool IsClaimedAdBundle();
    static bool IsPurchasedBundle1();
    static bool IsPurchasedBundle2();
    static bool IsPurchasedBundle3();
    /// Bundle 1, 2 or 3 of the activity was bought.
    static bool IsBundleBought(int index);
    static bool IsAdBundleClaimed() { return IsClaimedAdBundle(); }

    /// The stage rewards of a point total, straight into the camp as one orb.
    static void PushActivityRewardById(int activityId, int currentPoint);
    /// Prepares the point reward orb in the camp's saved world: the stage rewards and the bonus. A
    /// second call (a respin) replaces the orb the first one prepared.
    static void ClaimPointReward(std::span<const design_data::ConfigIdCount> bonusRewards, int spinCount);
    /// Delivers the prepared orb: onto the camp's board when the camp is loaded.
    static void ClaimRewardFinal();
    /// The orb the last claim prepared and not yet delivered, or null.
    static const world::LootOrbInfo* GetPreparedReward();
    /// The quests done over the activity's three quest chains, and their total.
    static void GetMissionProgress(int& progress, int& max);
    /// Pays the quest reward in the activity world and in the camp, once all quests are done.
    static void ClaimMissionReward();
    /// A watched advert pays the activity's ad bundle, once.
    static void ClaimAdBundleReward();
    /// Places a chest's box on the activity board; false when a paid chest's gems do not reach.
    static bool ClaimActivityChest(bool isFree, int index);
    /// Each id of an id-count list repeated count times.
    static std::vector<int> GetRewardAnaList(std::span<const design_data::ConfigIdCount> list);
    static void DebugSetPointRewardNotClaim();
    /// Forgets the prepared orb (tests and a new record).
    static void ResetPending();
};

}  // namespace torv::live_events

/*
 * Finds a level's place on its repeat-pass track. The first overload turns the table row and the
 * level's record into a pass count and a claimed count; the second does the arithmetic on those
 * alone.
 */
#include "player/levels/sweep_reward_helper.h"

#include <algorithm>

#include "design_data/tables/activity_tables.h"
#include "player/levels/level_manager.h"
#include "save/records/level_records.h"

namespace torv::player {

int SweepRewardHelper::GetSweepRewardInfo(int levelId, int& rewardId, int& progress, int& needed) {
    rewardId = progress = needed = 0;
    if (LevelManager::IsChallenge(levelId)) return -1;
    const auto* row = design_data::ConfLevel::Get(levelId);
    if (!row) return -1;
    const save::LevelMapItemInfo* record = LevelManager::GetMapItemInfoByLevelId(levelId);
    int passes = record ? record->PassCount : 0;
    // The three challenge passes of a finished challenge do not count towards the track.
    if (record && record->ChallengeFinish) passes -= save::LevelMapItemInfo::kChallengeStages;
    // Keeps the count at 0 or above when the record holds fewer passes than the stages taken off.
    passes = std::max(passes, 0);
    const int claimed = record ? record->SweepClaimIndex : 0;
    return GetSweepRewardInfo(row->CommonWinReward, passes, claimed, rewardId, progress, needed);
}

int SweepRewardHelper::GetSweepRewardInfo(std::span<const std::optional<design_data::ConfigIdCount>> track,
                                          int passCount, int claimed, int& rewardId, int& progress, int& needed) {
    rewardId = progress = needed = 0;
    std::vector<design_data::ConfigIdCount> entries;
    // Empty table slots drop out here, so they take no place in the cycle.
    for (const auto& entry : track)
        if (entry) entries.push_back(*entry);
    if (entries.empty() || claimed < 0) return -1;
    const auto size = static_cast<int>(entries.size());
    int before = 0;
    // With entries (7, 3) and (8, 5), 3 rewards claimed and 14 passes, before is 3 + 5 + 3 = 11.
    // The current entry is then 3 % 2 = 1, so rewardId is 8, needed 5 and progress 14 - 11 = 3.
    for (int i = 0; i < claimed; ++i) before += entries[static_cast<std::size_t>(i % size)].Count;
    const auto& current = entries[static_cast<std::size_t>(claimed % size)];
    rewardId = current.Id;
    needed = current.Count;
    // Not capped at needed, so surplus passes stay visible to the caller.
    progress = passCount - before;
    return claimed;
}

}  // namespace torv::player

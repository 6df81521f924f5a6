#pragma once
/// The repeat-pass reward track of a normal level: its table list of (element, passes needed) walked
/// in order and started over at its end, without end.
#include <optional>
#include <span>
#include <vector>

#include "design_data/tables/config_values.h"

namespace torv::player {

class SweepRewardHelper {
public:
    /// Where a level stands on its track: the index of the next reward (the rewards already
    /// claimed), its element, the passes counted towards it and the passes it needs. -1 for a
    /// challenge level or a level without a track; the out values are then 0.
    static int GetSweepRewardInfo(int levelId, int& rewardId, int& progress, int& needed);
    /// The same over a track, a pass count and the number of rewards claimed.
    static int GetSweepRewardInfo(std::span<const std::optional<design_data::ConfigIdCount>> track, int passCount,
                                  int claimed, int& rewardId, int& progress, int& needed);
};

}  // namespace torv::player

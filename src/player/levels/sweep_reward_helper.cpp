#include "player/levels/sweep_reward_helper.h"

namespace torv::player {

// TODO(player): the repeat-pass reward track.
int SweepRewardHelper::GetSweepRewardInfo(int, int& rewardId, int& progress, int& needed) {
    rewardId = progress = needed = 0;
    return -1;
}

}  // namespace torv::player

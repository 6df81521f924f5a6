#pragma once
/// The one-time reward for visiting the game's social page.

namespace torv::player {

class FaceBookDataHandler {
public:
    /// The gems of the social page reward.
    static constexpr int kRewardGems = 10;

    // TODO(player): marks the reward taken, adds the gems, reports the gain and announces it.
    static void GetFaceBookReward() {}
};

}  // namespace torv::player

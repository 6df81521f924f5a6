#pragma once
/// The one-time reward for visiting the game's social page.

namespace torv::player {

class FaceBookDataHandler {
public:
    /// The gems of the social page reward.
    static constexpr int kRewardGems = 10;

    /// Marks the reward taken, adds its gems, reports the gain and sends `FaceBookStateChangeEvent`.
    static void GetFaceBookReward();
};

}  // namespace torv::player

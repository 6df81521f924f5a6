#pragma once
/// The repeat-pass reward track of a normal level: its `CommonWinReward` walked in order, over and
/// over, one reward per so many passes.
namespace torv::player {

class SweepRewardHelper {
public:
    /// The track's next unclaimed reward for the level: its number on the track, or -1 for a
    /// running challenge or a level without a track; the out values start at 0.
    static int GetSweepRewardInfo(int levelId, int& rewardId, int& progress, int& needed);
};

}  // namespace torv::player

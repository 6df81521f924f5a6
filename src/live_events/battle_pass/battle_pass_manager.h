#pragma once
namespace torv::save {
class BattlePassInfo;
}

namespace torv::live_events {

enum class BattlePassStatus : int {
    None = 0,
    NotRequested = 1,
    ServerTimeNotValidated = 2,
    BeforeStart = 3,
    OutOfVersion = 4,
    InvalidBattlePassId = 5,
    InProgress = 6,
    Finished = 7
};

/// The battle pass over its saved record.
class BattlePassManager {
public:
    // TODO(live_events): the pass.
    static void Startup(save::BattlePassInfo*) {}
    static void Tick(float) {}
    static void Shutdown() {}

    static BattlePassStatus GetBattlePassStatus() { return BattlePassStatus::None; }
    /// Claimable daily, weekly and season mission rewards.
    static int ClaimableMissionRewardCount() { return 0; }
    /// Unclaimed rewards of the tiers reached.
    static int ClaimableLevelRewardCount() { return 0; }
    /// Asks the server for the current season.
    static void Request() {}
    /// The pass's screens that wait to be shown.
    static void CheckDisplayUI() {}
};

}  // namespace torv::live_events

#pragma once
namespace torv::save {
class BattlePassInfo;
}

namespace torv::live_events {

/// The battle pass over its saved record.
class BattlePassManager {
public:
    // TODO(live_events): the pass.
    static void Startup(save::BattlePassInfo*) {}
    static void Tick(float) {}
    static void Shutdown() {}
    /// Asks the server for the current season.
    static void Request() {}
    /// The pass's screens that wait to be shown.
    static void CheckDisplayUI() {}
};

}  // namespace torv::live_events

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
};

}  // namespace torv::live_events

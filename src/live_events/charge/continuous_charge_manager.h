#pragma once

namespace torv::live_events {

/// The continuous bundle event.
class ContinuousChargeManager {
public:
    static ContinuousChargeManager& Instance() {
        static ContinuousChargeManager instance;
        return instance;
    }
    // TODO(live_events): the event.
    void Startup() {}
    void OnTick() {}
    void Shutdown() {}
};

}  // namespace torv::live_events

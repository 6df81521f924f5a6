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

    /// Its entry shows: the feature is open and the current bundle is not finished.
    bool IsBundleEntryShow() const { return false; }
    /// 1 when a bought bundle has a day reward to claim now, else 0.
    int IsBundleRedDotShow() const { return 0; }
};

}  // namespace torv::live_events

#pragma once

namespace torv::live_events {

/// Which features are open to the player.
class FeatureOpenManager {
public:
    // TODO(live_events): the feature gates.
    static void Startup() {}
    static void Shutdown() {}
    /// Opens every feature at once.
    static void OpenAll() {}
};

}  // namespace torv::live_events

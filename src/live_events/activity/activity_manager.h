#pragma once

namespace torv::live_events {

/// The timed activities: their schedule and the one running.
class ActivityManager {
public:
    // TODO(live_events): the scheduler.
    static void Startup() {}
    static void Tick(float) {}
    static void Shutdown() {}
    /// The id of the last activity the player saw; 0 before the first.
    static int GetCurrentActivityId() { return 0; }
};

}  // namespace torv::live_events

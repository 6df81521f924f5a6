#pragma once

namespace torv::live_events {

/// The timed activities: their schedule and the one running.
class ActivityManager {
public:
    // TODO(live_events): the scheduler.
    static void Startup() {}
    static void Tick(float) {}
    static void Shutdown() {}
};

}  // namespace torv::live_events

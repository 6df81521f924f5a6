#pragma once

namespace torv::live_events {

/// The timed activities: their schedule and the one running.
class ActivityManager {
public:
    // TODO(live_events): the scheduler.
    static void Startup() {}
    static void Tick(float) {}
    static void Shutdown() {}
    /// Asks the server for the current activity.
    static void RequestActivity() {}
    /// The activity's entry screen, once per activity unless forced.
    static void OnAutoOpenActivityEnterUI(bool forceShow) {}
    /// The settlement of an activity that has ended.
    static void CheckOpenActivityFinishUI() {}
};

}  // namespace torv::live_events

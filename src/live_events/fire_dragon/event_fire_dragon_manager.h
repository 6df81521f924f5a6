#pragma once

namespace torv::live_events {

/// The fire-dragon event and its trigger.
class EventFireDragonManager {
public:
    // TODO(live_events): the event.
    static void Startup() {}
    static void Tick(float) {}
    static void Shutdown() {}
};

}  // namespace torv::live_events

#pragma once

namespace torv::live_events {

/// The fire-dragon event and its trigger.
class EventFireDragonManager {
public:
    enum class Status : int { NotTrigger = 0, Waiting = 1, Open = 2 };

    // TODO(live_events): the event.
    static void Startup() {}
    static void Tick(float) {}
    static void Shutdown() {}
    /// Whether the event has been set off, and whether its open time has come.
    static Status GetStatus() { return Status::NotTrigger; }
};

}  // namespace torv::live_events

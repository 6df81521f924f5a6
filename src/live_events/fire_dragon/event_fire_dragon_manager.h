#pragma once
#include <cstdint>

namespace torv::live_events {

/// The fire-dragon event and its trigger.
class EventFireDragonManager {
public:
    /// Not triggered yet, waiting for its open time, or open.
    enum class Status { NotTrigger = 0, Waiting = 1, Open = 2 };

    // TODO(live_events): the event.
    static void Startup() {}
    static void Tick(float) {}
    static void Shutdown() {}
    static Status GetStatus() { return Status::NotTrigger; }
    /// Seconds to the event's opening by the local clock, at least 0.
    static std::int64_t GetEventOpenRemainTime() { return 0; }
};

}  // namespace torv::live_events

#pragma once
#include <cstdint>
#include <span>

namespace torv::live_events {

enum class EventFireDragonStatus : int { NotTrigger = 0, Waiting = 1, Open = 2 };

/// The fire-dragon event and its trigger.
class EventFireDragonManager {
public:
    // TODO(live_events): the event.
    static void Startup() {}
    static void Tick(float) {}
    static void Shutdown() {}

    static EventFireDragonStatus GetStatus() { return EventFireDragonStatus::NotTrigger; }
    /// Seconds to the dragon's opening by the local clock, at least 0.
    static std::int64_t GetEventOpenRemainTime() { return 0; }
    /// The merge chains whose element triggers the event.
    static std::span<const int> EventOpenChainIDs() { return {}; }
    /// The status under its short name.
    using Status = EventFireDragonStatus;
};

}  // namespace torv::live_events

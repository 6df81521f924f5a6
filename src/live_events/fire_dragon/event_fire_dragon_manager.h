#pragma once
/// The fire-dragon event: the first time an element of one of its chains wakes up unlocked in the
/// camp, the event is triggered, announced, and opens at 04:00 by the device's clock on the day
/// after the trigger's UTC date. It runs on the device clock; no server is asked.
#include <cstdint>
#include <span>
#include <vector>

namespace torv::core {
class ActiveElementEvent;
}
namespace torv::save {
class FireDragonInfo;
}

namespace torv::live_events {

enum class EventFireDragonStatus : int { NotTrigger = 0, Waiting = 1, Open = 2 };

class EventFireDragonManager {
public:
    using Status = EventFireDragonStatus;
    /// Days from the trigger's day to the opening day, and the opening hour of that day.
    static constexpr int INTERVAL_DAY = 1;
    static constexpr int SPECIFIC_CLOCK = 4;
    /// The input stays blocked this long after the trigger, then the warm-up screen opens.
    static constexpr float kTriggerPauseSeconds = 1.0f;

    static void Startup();
    static void Tick(float deltaTime);
    static void Shutdown();

    static Status GetStatus();
    /// Seconds to the dragon's opening, at least 0.
    static std::int64_t GetEventOpenRemainTime();
    /// The opening time for a trigger at `utcNow` with the device `localOffsetSeconds` east of UTC.
    static std::int64_t ComputeEventOpenTimeStamp(std::int64_t utcNow, int localOffsetSeconds);
    static std::int64_t ComputeEventOpenTimeStamp();
    /// The merge chains whose element triggers the event.
    static std::span<const int> EventOpenChainIDs() { return _eventOpenChainIDs; }
    /// The developer's shortcut: while waiting, the event opens in 5 s.
    static void DebugSkipWaitTime();

private:
    static void OnElementActive(const core::ActiveElementEvent& evt);
    static void OncePerSecond();

    static inline std::vector<int> _eventOpenChainIDs;
    static inline save::FireDragonInfo* _fireDragonInfo = nullptr;
    static inline float _timer = 0;
    static inline bool _started = false;
};

}  // namespace torv::live_events

#pragma once
/// The game's clocks. The application advances them once a frame: from the wall clock in the
/// window, by exact steps of 1/60 s in the driver, so that a seed and a start time replay a run.
#include <cstdint>

namespace torv {

class Clock {
public:
    static constexpr double kFrameStep = 1.0 / 60.0;

    /// Seconds of game time this frame: scaled, and 0 while the time scale is 0.
    static float DeltaTime() { return _delta; }
    static float UnscaledDeltaTime() { return _unscaledDelta; }
    static float TimeScale() { return _timeScale; }
    static void SetTimeScale(float scale);

    /// Scaled game time since start.
    static double Time() { return _time; }
    /// Real time since start, unaffected by the time scale and by pauses of the game.
    static double RealTime() { return _realTime; }
    static std::int64_t FrameCount() { return _frame; }

    /// Seconds since 1970-01-01 UTC, with fractions.
    static double UtcNow() { return _utcAtStart + _realTime; }
    /// The local zone's offset from UTC in seconds (east positive).
    static int LocalOffsetSeconds() { return _localOffset; }

    // Driven by the application.
    static void Reset(double utcAtStart, int localOffsetSeconds);
    static void BeginFrame(double realDelta);
    /// Moves real time and the wall clock without running frames (time spent in the background).
    static void Skip(double seconds);
    /// The wall clock now, from the operating system.
    static double SystemUtcNow();
    static int SystemLocalOffset();

private:
    static inline float _delta = 0, _unscaledDelta = 0, _timeScale = 1;
    static inline double _time = 0, _realTime = 0, _utcAtStart = 0;
    static inline int _localOffset = 0;
    static inline std::int64_t _frame = 0;
};

}  // namespace torv

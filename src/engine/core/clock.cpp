/*
 * Adds up the frame steps it is given into scaled game time and unscaled real time, from which the
 * wall clock is derived.
 */
#include "engine/core/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace torv {

void Clock::SetTimeScale(float scale) {
    _timeScale = std::max(0.0f, scale);
}

void Clock::Reset(double utcAtStart, int localOffsetSeconds) {
    _utcAtStart = utcAtStart;
    _localOffset = localOffsetSeconds;
    _time = _realTime = 0;
    _delta = _unscaledDelta = 0;
    _frame = 0;
}

void Clock::BeginFrame(double realDelta) {
    // A negative step counts as 0, so time never runs backward. At scale 0.5 a step of 0.02 s adds
    // 0.02 to real time and 0.01 to game time.
    realDelta = std::max(0.0, realDelta);
    _unscaledDelta = static_cast<float>(realDelta);
    _delta = _unscaledDelta * _timeScale;
    _realTime += realDelta;
    _time += _delta;
    ++_frame;
}

void Clock::Skip(double seconds) {
    _realTime += std::max(0.0, seconds);
}

double Clock::SystemUtcNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int Clock::SystemLocalOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace torv

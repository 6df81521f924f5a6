#include "core/util/time_helper.h"

#include <cmath>

#include "engine/core/clock.h"

namespace torv::core {

std::int64_t TimeHelper::RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double rest = value - floor;
    auto whole = static_cast<std::int64_t>(floor);
    if (rest > 0.5 || (rest == 0.5 && whole % 2 != 0)) ++whole;
    return whole;
}

std::int64_t TimeHelper::CurrentTimeStamp() {
    return RoundHalfEven(Clock::UtcNow());
}

std::int64_t TimeHelper::CurrentTimeMilliseconds() {
    return RoundHalfEven(Clock::UtcNow() * 1000.0);
}

DateTime TimeHelper::TimeStampToDateTime(std::int64_t seconds) {
    return EpochTime + std::chrono::seconds(seconds);
}

std::int64_t TimeHelper::DateTimeToTimeStamp(DateTime time) {
    return RoundHalfEven(static_cast<double>((time - EpochTime).count()) / 1000.0);
}

std::int64_t TimeHelper::GetNextUtcNTimeStamp(std::int64_t seconds, int hour) {
    std::int64_t dayStart = seconds / kSecondsPerDay * kSecondsPerDay;
    if (seconds - dayStart >= kDayTurnSeconds) dayStart += kSecondsPerDay;
    return dayStart + static_cast<std::int64_t>(hour) * 3600;
}

}  // namespace torv::core

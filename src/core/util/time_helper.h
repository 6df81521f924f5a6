#pragma once
/// UTC seconds since 1970 and the daily reset, which turns at 08:00 UTC.
#include <chrono>
#include <cstdint>

namespace torv::core {

/// A date-time without a zone, to the millisecond.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

class TimeHelper {
public:
    static constexpr DateTime EpochTime{};
    static constexpr std::int64_t kSecondsPerDay = 86400;
    /// Past this second of a UTC day, the next reset lies on the following day.
    static constexpr std::int64_t kDayTurnSeconds = std::int64_t{8} * 3600;

    /// Whole seconds since 1970 UTC, rounded to the nearest (a half to the even neighbour).
    static std::int64_t CurrentTimeStamp();
    static std::int64_t CurrentTimeMilliseconds();
    static DateTime TimeStampToDateTime(std::int64_t seconds);
    /// Seconds since `EpochTime`, rounded as above; the date-time is taken as it is.
    static std::int64_t DateTimeToTimeStamp(DateTime time);
    /// The next daily reset after `seconds`, at hour `hour` of its day.
    static std::int64_t GetNextUtcNTimeStamp(std::int64_t seconds, int hour);

    /// Rounds to a whole number, a half to the even neighbour.
    static std::int64_t RoundHalfEven(double value);
};

}  // namespace torv::core

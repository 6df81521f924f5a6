/*
 * Builds the local date-time by adding the zone offset to UTC seconds.
 */
#include "sdk/statistics/stat_value.h"

#include "engine/core/clock.h"

namespace torv::sdk {

StatDateTime StatNow() {
    return {static_cast<std::int64_t>(Clock::UtcNow()) + Clock::LocalOffsetSeconds()};
}

}  // namespace torv::sdk

#include "core/host/user_time_stamp.h"

#include <cmath>

#include "engine/core/clock.h"

namespace torv::core {

std::int64_t UserTimeStamp::currentTimeSeconds() {
    // TODO(host): the server clock's correction.
    return std::llround(Clock::UtcNow());
}

}  // namespace torv::core

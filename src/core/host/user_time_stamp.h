#pragma once
/// The game's clock helpers over the engine's UTC clock.
#include <cstdint>

namespace torv::core {

class UserTimeStamp {
public:
    /// Whole seconds since 1970-01-01 UTC, rounded to the nearest second.
    static std::int64_t currentTimeSeconds();
};

}  // namespace torv::core

#pragma once
/// The values of the statistics service: events and user and super properties carry them.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace torv::sdk {

/// A date-time of the device's local clock, in seconds since 1970-01-01.
struct StatDateTime {
    std::int64_t localSeconds = 0;
    friend bool operator==(const StatDateTime&, const StatDateTime&) = default;
};

/// One property value; `std::monostate` is a null. Lists arrive at the service as lists.
using StatValue = std::variant<std::monostate, std::int32_t, float, double, bool, std::string, StatDateTime,
                               std::vector<int>, std::vector<std::string>>;
/// Properties in the order they were added.
using StatProperties = std::vector<std::pair<std::string, StatValue>>;

/// The local clock now, as the time properties carry it.
StatDateTime StatNow();

}  // namespace torv::sdk

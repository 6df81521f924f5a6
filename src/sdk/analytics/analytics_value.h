#pragma once
/// The values that analytics events carry to the analytics services, and the platform mask that
/// picks the services of an event.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace torv::sdk {

/// Bit flags: the services an event goes to.
enum class AnalyticsPlatform : int { None = 0, AppsFlyer = 1, Facebook = 2, Firebase = 4, Brackwell = 8, All = 15 };

constexpr AnalyticsPlatform operator|(AnalyticsPlatform a, AnalyticsPlatform b) {
    return static_cast<AnalyticsPlatform>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasPlatform(AnalyticsPlatform mask, AnalyticsPlatform one) {
    return (static_cast<int>(mask) & static_cast<int>(one)) != 0;
}

/// The mask of the game's own events: the crash reporter's analytics and the native package.
inline constexpr AnalyticsPlatform kFirebaseBrackwell = AnalyticsPlatform::Firebase | AnalyticsPlatform::Brackwell;

/// One parameter value; `std::monostate` is a null.
using AnalyticsValue = std::variant<std::monostate, std::string, bool, std::int32_t, std::int64_t, float, double>;
/// Parameters in the order they were added (the services see that order).
using AnalyticsArgs = std::vector<std::pair<std::string, AnalyticsValue>>;
using AnalyticsTexts = std::vector<std::pair<std::string, std::string>>;

/// The text form of a value: decimal numbers, "True"/"False", the text itself; a null is empty.
std::string TextOf(const AnalyticsValue& value);

}  // namespace torv::sdk

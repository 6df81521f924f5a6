#pragma once
/// The native class of the statistics service and the JSON form in which properties cross to it.
#include <string>
#include <string_view>

#include "sdk/statistics/stat_value.h"

namespace torv::sdk {

inline constexpr std::string_view kStatisticsClass = "com.torv.services.Statistics";

/// Properties as a JSON object text, in their order; date-times as "yyyy-MM-dd HH:mm:ss".
std::string StatPropertiesToJson(const StatProperties& properties);

}  // namespace torv::sdk

/*
 * Turns an analytics value into text, with one branch per kind of stored type chosen at compile
 * time.
 */
#include "sdk/analytics/analytics_value.h"

#include <fmt/format.h>

namespace torv::sdk {

std::string TextOf(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // Exact type matches keep bool out of the last branch, where fmt would write "true" in
            // lower case.
            if constexpr (std::is_same_v<V, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<V, std::string>)
                return v;
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "True" : "False";
            else
                return fmt::format("{}", v);
        },
        value);
}

}  // namespace torv::sdk

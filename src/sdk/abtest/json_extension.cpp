/*
 * Looks up a member, turns it into text and parses that text whole, so the number 5 and the string
 * "5" read alike. A missing object or member comes back from the lookup as a null pointer, which
 * the value getters answer with the fallback. GetFloat and GetInt share one path through float,
 * GetLong parses integers directly, and GetBool goes by the JSON type.
 */
#include "sdk/abtest/json_extension.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace torv::sdk {

namespace {

using Json = JsonExtension::Json;

// Null and non-object inputs are accepted, so a result of GetJObject can go straight into another
// getter. The returned pointer aims into the caller's JSON and lasts no longer than it.
const Json* Member(const Json* obj, std::string_view key) {
    if (!obj || !obj->is_object()) return nullptr;
    const auto it = obj->find(key);
    return it == obj->end() ? nullptr : &*it;
}

// A JSON null dumps as "null", so GetString returns that word for it, not the fallback.
std::string Text(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

template <class N>
bool ReadWhole(const std::string& text, N& out) {
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, out);
    // The parse must reach the end: "12abc" stops after 12 and fails, as does a value outside the
    // range of N.
    return ec == std::errc() && at == end && !text.empty();
}

/// The member's text as a single-precision number, truncated toward zero.
std::optional<float> WholeNumber(const Json* member) {
    float value = 0;
    // from_chars reads "inf" and "nan" as floats, hence the finite check.
    if (!member || !ReadWhole(Text(*member), value) || !std::isfinite(value)) return std::nullopt;
    return std::trunc(value);
}

// -2^31 is exact in float but 2147483647 is not, so GetInt tests the upper end as >= 2^31.
constexpr float kIntMin = -2147483648.0f;

}  // namespace

std::string JsonExtension::GetString(const Json* obj, std::string_view key, std::string fallback) {
    const Json* m = Member(obj, key);
    return m ? Text(*m) : fallback;
}

std::int64_t JsonExtension::GetLong(const Json* obj, std::string_view key, std::int64_t fallback) {
    const Json* m = Member(obj, key);
    std::int64_t value = 0;
    // A fraction is not cut off here: "12.5" gives the fallback, where GetInt gives 12.
    return m && ReadWhole(Text(*m), value) ? value : fallback;
}

float JsonExtension::GetFloat(const Json* obj, std::string_view key, float fallback) {
    return WholeNumber(Member(obj, key)).value_or(fallback);
}

std::int32_t JsonExtension::GetInt(const Json* obj, std::string_view key, std::int32_t fallback) {
    const std::optional<float> whole = WholeNumber(Member(obj, key));
    // A number beyond the 32-bit range does not read as one.
    if (!whole || *whole < kIntMin || *whole >= -kIntMin) return fallback;
    return static_cast<std::int32_t>(*whole);
}

bool JsonExtension::GetBool(const Json* obj, std::string_view key, bool fallback) {
    const Json* m = Member(obj, key);
    if (!m) return fallback;
    if (m->is_boolean()) return m->get<bool>();
    if (m->is_number()) return m->get<double>() != 0;
    if (m->is_string()) {
        std::string word = m->get<std::string>();
        std::transform(word.begin(), word.end(), word.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (word == "true") return true;
        if (word == "false") return false;
    }
    // Reached by null, arrays, objects and other words; the string "1" also ends here, though the
    // number 1 is true.
    return fallback;
}

const Json* JsonExtension::GetJObject(const Json* obj, std::string_view key) {
    const Json* m = Member(obj, key);
    return m && m->is_object() ? m : nullptr;
}

const Json* JsonExtension::GetJArray(const Json* obj, std::string_view key) {
    const Json* m = Member(obj, key);
    return m && m->is_array() ? m : nullptr;
}

}  // namespace torv::sdk

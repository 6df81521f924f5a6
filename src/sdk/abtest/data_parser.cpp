/*
 * Fills a record's fields from the "data" object of a JSON text. `ParseFields` walks the field
 * list, drops fields whose conditions refuse, looks the member up by name and lets `Setter` write
 * through the typed pointer held in the variant. A mismatch is reported as false and costs one
 * field, while an exception ends the whole pass; fields not yet reached keep their earlier values.
 */
#include "sdk/abtest/data_parser.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/log.h"

namespace torv::sdk {

namespace {

using Json = nlohmann::ordered_json;

std::string_view TypeOf(const Json& value) {
    if (value.is_number_integer()) return "integer";
    if (value.is_number_float()) return "float";
    if (value.is_string()) return "string";
    if (value.is_boolean()) return "boolean";
    if (value.is_object()) return "object";
    if (value.is_array()) return "array";
    return "null";
}

// Numbers above the signed 64-bit maximum are stored as unsigned, and a plain conversion would
// turn them negative: 9223372036854775808 would come out as the lowest int64. Callers check that
// the value is an integer first.
std::int64_t Integer(const Json& value) {
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        throw std::out_of_range(fmt::format("{} is too large for an integer", value.dump()));
    return value.get<std::int64_t>();
}

// Visitor with one overload per target type. It returns false, leaving the field untouched, when
// the JSON type does not fit, and throws when an integer is out of range.
struct Setter {
    const Json& value;

    bool operator()(std::int32_t* field) const {
        if (!value.is_number_integer()) return false;
        const std::int64_t v = Integer(value);
        // Checked in 64 bits before narrowing, so 2147483648 throws instead of wrapping to a
        // negative number.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            throw std::out_of_range(fmt::format("{} is too large for a 32-bit integer", v));
        *field = static_cast<std::int32_t>(v);
        return true;
    }
    bool operator()(std::int64_t* field) const {
        if (!value.is_number_integer()) return false;
        *field = Integer(value);
        return true;
    }
    bool operator()(bool* field) const {
        // Integers count as switches: 0 is false, and any other value, such as 2 or -1, is true.
        if (value.is_number_integer()) {
            *field = Integer(value) != 0;
            return true;
        }
        if (!value.is_boolean()) return false;
        *field = value.get<bool>();
        return true;
    }
    bool operator()(double* field) const {
        // A number written without fraction or exponent is an integer to the library, so 3 does
        // not match here while 3.0 does.
        if (!value.is_number_float()) return false;
        *field = value.get<double>();
        return true;
    }
    bool operator()(std::string* field) const {
        if (!value.is_string()) return false;
        *field = value.get<std::string>();
        return true;
    }
};

struct FieldType {
    std::string_view operator()(std::int32_t*) const { return "int32"; }
    std::string_view operator()(std::int64_t*) const { return "int64"; }
    std::string_view operator()(bool*) const { return "bool"; }
    std::string_view operator()(double*) const { return "double"; }
    std::string_view operator()(std::string*) const { return "string"; }
};

// A field without conditions is allowed. A null condition counts as a refusal, and the first
// refusal ends the check.
bool Allowed(const ABTestField& field) {
    return std::all_of(field.conditions.begin(), field.conditions.end(),
                       [](const auto& condition) { return condition && condition->IsAllow(); });
}

}  // namespace

void DefaultDataParser::ParseFields(std::string_view json, std::span<const ABTestField> fields) const {
    try {
        const Json root = Json::parse(json);
        if (!root.is_object() || !root.contains("data") || !root["data"].is_object())
            throw std::invalid_argument("the text has no \"data\" object");
        const Json& data = root["data"];
        for (const ABTestField& field : fields) {
            // Tested before the lookup, so a refused field is skipped without a log entry even
            // when its member is missing.
            if (!Allowed(field)) continue;
            const std::string name(field.attribute.name);
            // The lookup below is on a const object, where `operator[]` requires the key to exist;
            // this check must stay in front of it.
            if (!data.contains(name)) {
                if (!field.attribute.allowNull)
                    Log::Error("ABTestData.Parse Error. Cannot parse property name = {}", name);
                continue;
            }
            const Json& value = data[name];
            if (!std::visit(Setter{value}, field.target))
                Log::Error("ABTestData.Parse Error. Cannot match type in property name = {}(from {} to {})", name,
                           TypeOf(value), std::visit(FieldType{}, field.target));
        }
    } catch (const std::exception& e) {
        Log::Error("ABTestData Parse Error: {}", e.what());
    }
}

}  // namespace torv::sdk

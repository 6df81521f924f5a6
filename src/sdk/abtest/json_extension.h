#pragma once
/// Typed reads of one member of a parsed JSON object. Each gives the caller's default when there is
/// no object, no such member, or a member whose text does not read as the type.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace torv::sdk {

class JsonExtension {
public:
    using Json = nlohmann::ordered_json;

    /// A text member as it is; any other member as its JSON text.
    static std::string GetString(const Json* obj, std::string_view key, std::string fallback = {});
    static std::int64_t GetLong(const Json* obj, std::string_view key, std::int64_t fallback = 0);
    /// The member's text read as a number, truncated toward zero.
    static float GetFloat(const Json* obj, std::string_view key, float fallback = 0);
    /// `GetFloat` as a whole number.
    static std::int32_t GetInt(const Json* obj, std::string_view key, std::int32_t fallback = 0);
    /// A boolean; a number, non-zero meaning true; the words true and false in any case.
    static bool GetBool(const Json* obj, std::string_view key, bool fallback = false);
    /// The member when it is an object, respectively an array, else none.
    static const Json* GetJObject(const Json* obj, std::string_view key);
    static const Json* GetJArray(const Json* obj, std::string_view key);
};

}  // namespace torv::sdk

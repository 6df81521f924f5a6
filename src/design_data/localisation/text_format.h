#pragma once
/// Fills the numbered placeholders of a language text: "{0}", "{1,5}", "{0:d4}", with "{{" and
/// "}}" for single braces. A placeholder without a value, or a malformed one, fails the whole text.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace torv::design_data {

/// A value handed to a language text: a whole number, a real number or a text.
class TextArg {
public:
    TextArg(std::int64_t v) : _value(v) {}
    TextArg(int v) : _value(static_cast<std::int64_t>(v)) {}
    TextArg(unsigned v) : _value(static_cast<std::int64_t>(v)) {}
    TextArg(long long v) : _value(static_cast<std::int64_t>(v)) {}
    TextArg(double v) : _value(v) {}
    TextArg(float v) : _value(static_cast<double>(v)) {}
    TextArg(std::string v) : _value(std::move(v)) {}
    TextArg(std::string_view v) : _value(std::string(v)) {}
    TextArg(const char* v) : _value(std::string(v)) {}

    /// The value written with a format such as "d4", "x", "f2", "n0"; an empty format is the
    /// plain form. Nothing when the format does not suit the value.
    std::optional<std::string> Format(std::string_view format) const;

private:
    std::variant<std::int64_t, double, std::string> _value;
};

/// The text with its placeholders filled, or nothing when filling fails.
std::optional<std::string> FormatText(std::string_view text, std::span<const TextArg> values);

}  // namespace torv::design_data

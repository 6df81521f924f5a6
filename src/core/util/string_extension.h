#pragma once
/// Operations on texts that the whole game uses: tests, case-blind comparison, cutting, number
/// and date reading, and filling numbered placeholders ("{0}", "{1:d4}") without ever raising.
#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/util/time_helper.h"

namespace torv::core {

/// A value for a placeholder.
class FormatArg {
public:
    template <class T>
        requires std::integral<T>
    FormatArg(T v) : _value(static_cast<std::int64_t>(v)) {}
    FormatArg(bool v) : _value(std::string(v ? "True" : "False")) {}
    FormatArg(double v) : _value(v) {}
    FormatArg(float v) : _value(static_cast<double>(v)) {}
    FormatArg(std::string_view v) : _value(std::string(v)) {}
    FormatArg(const std::string& v) : _value(v) {}
    FormatArg(const char* v) : _value(std::string(v)) {}

    /// The value's text with a format such as "d4", "x2", "f1", "n0" or "00"; none for a format
    /// that does not apply.
    std::optional<std::string> Write(std::string_view format) const;

private:
    std::variant<std::int64_t, double, std::string> _value;
};

enum class SplitOptions { None, RemoveEmptyEntries };

class StringExtension {
public:
    static bool Any(std::string_view text) { return !text.empty(); }
    static bool IsNotNullAndEmpty(std::string_view text) { return !text.empty(); }
    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
    static std::string UppercaseFirst(std::string_view text);
    static std::string LowercaseFirst(std::string_view text);

    /// The text with its placeholders filled; the text unchanged when there are no values or a
    /// placeholder is malformed or has no value.
    template <class... Args>
    static std::string Format(std::string_view text, const Args&... values) {
        const FormatArg args[] = {FormatArg(values)..., FormatArg(0)};
        return FormatSpan(text, std::span<const FormatArg>(args, sizeof...(Args)));
    }
    static std::string FormatSpan(std::string_view text, std::span<const FormatArg> values);
    /// None when a placeholder is malformed or has no value.
    static std::optional<std::string> TryFormat(std::string_view text, std::span<const FormatArg> values);

    static std::string Append(std::string_view text, const FormatArg& value) { return std::string(text) + Text(value); }
    template <class... Args>
    static std::string AppendFormat(std::string_view text, std::string_view format, const Args&... values) {
        return std::string(text) + Format(format, values...);
    }
    static std::string AddPrefix(std::string_view text, std::string_view prefix) {
        return std::string(prefix) + std::string(text);
    }
    static std::string AddSuffix(std::string_view text, std::string_view suffix) {
        return std::string(text) + std::string(suffix);
    }
    static std::string Join(std::string_view text, std::string_view target, std::string_view separator = {}) {
        return std::string(text) + std::string(separator) + std::string(target);
    }

    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    static bool StartsWithIgnoreCase(std::string_view text, std::string_view start);
    static bool EndsWithIgnoreCase(std::string_view text, std::string_view end);
    /// Every lower-case form of `from`, then every upper-case form, becomes `to`.
    static std::string ReplaceIgnoreCase(std::string_view text, char from, char to);
    /// Occurrences of `from` upper-cased, then lower-cased, become `to`; mixed spellings stay.
    static std::string ReplaceIgnoreCase(std::string_view text, std::string_view from, std::string_view to);

    /// A whole decimal number, sign and surrounding spaces allowed; else the fallback.
    static int ToInt(std::string_view text, int fallback = 0);
    /// A decimal number with point, exponent and thousands separators; else the fallback.
    static float ToFloat(std::string_view text, float fallback = 0);
    /// Written exactly in the format ("yyyy-MM-dd HH:mm:ss" and the like).
    static bool IsDateTime(std::string_view text, std::string_view format);
    /// A date, optionally with a time of day ("2027-01-04", "2027/01/04 12:30:00", "2027-01-04T12:30:00Z").
    static DateTime ToDateTime(std::string_view text, DateTime fallback = kMinDateTime);
    static constexpr DateTime kMinDateTime{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};

    /// The characters in reverse order.
    static std::string Reverse(std::string_view text);
    /// Whether the regular expression matches somewhere in the text.
    static bool IsMatch(std::string_view text, const std::string& pattern);
    /// The first `length` characters; empty for a negative length.
    static std::string Cut(std::string_view text, int length);
    static std::string CutLast(std::string_view text, int length);
    /// A character from U+4E00 to U+9FA5.
    static bool HasChinese(std::string_view text);
    /// Every occurrence of each target removed, the targets in order; an empty target is an error.
    static std::string RemoveString(std::string_view text, std::span<const std::string_view> targets);

    /// The pieces between separator characters, each read as T when the sequence is read.
    template <class T>
    static auto SplitTo(std::string_view text, std::string_view separators, SplitOptions options = SplitOptions::None) {
        return std::views::transform(Split(text, separators, options),
                                     [](const std::string& piece) { return Convert<T>(piece); });
    }
    static std::vector<std::string> Split(std::string_view text, std::string_view separators, SplitOptions options);

    /// A piece read as T; an error when it does not read.
    template <class T>
    static T Convert(const std::string& piece) {
        if constexpr (std::is_same_v<T, std::string>) {
            return piece;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (EqualsIgnoreCase(piece, "true")) return true;
            if (EqualsIgnoreCase(piece, "false")) return false;
            throw std::invalid_argument("not a truth value: " + piece);
        } else {
            T value{};
            const char* begin = piece.data();
            const char* end = piece.data() + piece.size();
            if (begin != end && *begin == '+') ++begin;
            auto [ptr, error] = std::from_chars(begin, end, value);
            if (error != std::errc() || ptr != end || begin == end) throw std::invalid_argument("cannot read " + piece);
            return value;
        }
    }

private:
    static std::string Text(const FormatArg& value) { return value.Write({}).value_or(std::string()); }
};

}  // namespace torv::core

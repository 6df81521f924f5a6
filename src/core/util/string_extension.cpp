#include "core/util/string_extension.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>

namespace torv::core {

namespace {

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
std::string Lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}
std::string Uppered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Upper);
    return out;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

/// Byte offsets where the UTF-8 characters of the text begin, and the end.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

/// The digits after a standard format's letter ("d4" gives 4); `fallback` when there are none.
std::optional<int> Precision(std::string_view format, int fallback) {
    if (format.size() == 1) return fallback;
    int value = 0;
    auto [ptr, error] = std::from_chars(format.data() + 1, format.data() + format.size(), value);
    if (error != std::errc() || ptr != format.data() + format.size() || value > 99) return std::nullopt;
    return value;
}

std::string Grouped(std::string digits) {
    const auto point = digits.find('.');
    const std::size_t whole = point == std::string::npos ? digits.size() : point;
    const std::size_t start = !digits.empty() && digits[0] == '-' ? 1 : 0;
    for (std::size_t at = whole; at > start + 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

}  // namespace

std::optional<std::string> FormatArg::Write(std::string_view format) const {
    if (const auto* text = std::get_if<std::string>(&_value)) return *text;
    const bool integral = std::holds_alternative<std::int64_t>(_value);
    const double number = integral ? static_cast<double>(std::get<std::int64_t>(_value)) : std::get<double>(_value);
    if (format.empty()) {
        if (integral) return std::to_string(std::get<std::int64_t>(_value));
        return fmt::format("{}", number);
    }
    // A custom format of zeros, optionally with a point: "000", "0.00".
    if (format.find_first_not_of("0.") == std::string_view::npos && format.front() == '0') {
        const auto point = format.find('.');
        const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(format.size() - point - 1);
        const int width = static_cast<int>(point == std::string_view::npos ? format.size() : point);
        std::string out = fmt::format("{:.{}f}", std::abs(number), decimals);
        const auto wholeDigits = static_cast<int>(out.find('.') == std::string::npos ? out.size() : out.find('.'));
        if (wholeDigits < width) out.insert(0, static_cast<std::size_t>(width - wholeDigits), '0');
        return (number < 0 ? "-" : "") + out;
    }
    const char kind = format.front();
    switch (kind) {
        case 'd':
        case 'D': {
            const auto digits = Precision(format, 0);
            if (!digits || !integral) return std::nullopt;
            const std::int64_t v = std::get<std::int64_t>(_value);
            std::string out = std::to_string(v < 0 ? -v : v);
            if (static_cast<int>(out.size()) < *digits)
                out.insert(0, static_cast<std::size_t>(*digits) - out.size(), '0');
            return (v < 0 ? "-" : "") + out;
        }
        case 'x':
        case 'X': {
            const auto digits = Precision(format, 0);
            if (!digits || !integral) return std::nullopt;
            std::string out = kind == 'x' ? fmt::format("{:x}", std::get<std::int64_t>(_value))
                                          : fmt::format("{:X}", std::get<std::int64_t>(_value));
            if (static_cast<int>(out.size()) < *digits)
                out.insert(0, static_cast<std::size_t>(*digits) - out.size(), '0');
            return out;
        }
        case 'f':
        case 'F': {
            const auto decimals = Precision(format, 2);
            if (!decimals) return std::nullopt;
            return fmt::format("{:.{}f}", number, *decimals);
        }
        case 'n':
        case 'N': {
            const auto decimals = Precision(format, 2);
            if (!decimals) return std::nullopt;
            return Grouped(fmt::format("{:.{}f}", number, *decimals));
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::string> StringExtension::TryFormat(std::string_view text, std::span<const FormatArg> values) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const auto close = text.find('}', i);
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view inside = text.substr(i + 1, close - i - 1);
        std::string_view format;
        if (const auto colon = inside.find(':'); colon != std::string_view::npos) {
            format = inside.substr(colon + 1);
            inside = inside.substr(0, colon);
        }
        int alignment = 0;
        if (const auto comma = inside.find(','); comma != std::string_view::npos) {
            const std::string_view width = Trim(inside.substr(comma + 1));
            const char* begin = width.data();
            if (!width.empty() && *begin == '+') ++begin;
            auto [ptr, error] = std::from_chars(begin, width.data() + width.size(), alignment);
            if (width.empty() || error != std::errc() || ptr != width.data() + width.size()) return std::nullopt;
            inside = inside.substr(0, comma);
        }
        inside = Trim(inside);
        std::size_t index = 0;
        auto [ptr, error] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
        if (inside.empty() || error != std::errc() || ptr != inside.data() + inside.size() || index >= values.size())
            return std::nullopt;
        auto written = values[index].Write(format);
        if (!written) return std::nullopt;
        const auto width = static_cast<std::size_t>(std::abs(alignment));
        if (written->size() < width) {
            const std::string pad(width - written->size(), ' ');
            *written = alignment > 0 ? pad + *written : *written + pad;
        }
        out += *written;
        i = close;
    }
    return out;
}

std::string StringExtension::FormatSpan(std::string_view text, std::span<const FormatArg> values) {
    if (text.empty() || values.empty()) return std::string(text);
    return TryFormat(text, values).value_or(std::string(text));
}

std::string StringExtension::UppercaseFirst(std::string_view text) {
    std::string out(text);
    if (!out.empty()) out[0] = Upper(out[0]);
    return out;
}

std::string StringExtension::LowercaseFirst(std::string_view text) {
    std::string out(text);
    if (!out.empty()) out[0] = Lower(out[0]);
    return out;
}

bool StringExtension::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return Lowered(a) == Lowered(b);
}

bool StringExtension::StartsWithIgnoreCase(std::string_view text, std::string_view start) {
    return Lowered(text).starts_with(Lowered(start));
}

bool StringExtension::EndsWithIgnoreCase(std::string_view text, std::string_view end) {
    return Lowered(text).ends_with(Lowered(end));
}

std::string StringExtension::ReplaceIgnoreCase(std::string_view text, char from, char to) {
    std::string out(text);
    std::replace(out.begin(), out.end(), Lower(from), to);
    std::replace(out.begin(), out.end(), Upper(from), to);
    return out;
}

std::string StringExtension::ReplaceIgnoreCase(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    return ReplaceAll(ReplaceAll(std::string(text), Uppered(from), to), Lowered(from), to);
}

int StringExtension::ToInt(std::string_view text, int fallback) {
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int value = 0;
    auto [ptr, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || error != std::errc() || ptr != t.data() + t.size()) return fallback;
    return value;
}

float StringExtension::ToFloat(std::string_view text, float fallback) {
    std::string t(Trim(text));
    std::erase(t, ',');
    std::string_view v = t;
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    if (v.empty() || !(std::isdigit(static_cast<unsigned char>(v.front())) || v.front() == '.' || v.front() == '-'))
        return fallback;
    float value = 0;
    auto [ptr, error] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (error != std::errc() || ptr != v.data() + v.size() || !std::isfinite(value)) return fallback;
    return value;
}

namespace {

/// Reads the date-time fields of a format such as "yyyy-MM-dd HH:mm:ss"; other characters must
/// match as they are.
std::optional<DateTime> ReadExact(std::string_view text, std::string_view format) {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::size_t at = 0;
    for (std::size_t f = 0; f < format.size();) {
        const char c = format[f];
        std::size_t run = 1;
        while (f + run < format.size() && format[f + run] == c) ++run;
        int* field = c == 'y'   ? &year
                     : c == 'M' ? &month
                     : c == 'd' ? &day
                     : c == 'H' ? &hour
                     : c == 'm' ? &minute
                     : c == 's' ? &second
                                : nullptr;
        if (!field) {
            if (text.substr(at, run) != format.substr(f, run)) return std::nullopt;
            at += run;
        } else {
            if (at + run > text.size()) return std::nullopt;
            auto [ptr, error] = std::from_chars(text.data() + at, text.data() + at + run, *field);
            if (error != std::errc() || ptr != text.data() + at + run) return std::nullopt;
            at += run;
        }
        f += run;
    }
    if (at != text.size()) return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return DateTime(sys_days(date)) + hours(hour) + minutes(minute) + seconds(second);
}

}  // namespace

bool StringExtension::IsDateTime(std::string_view text, std::string_view format) {
    return ReadExact(text, format).has_value();
}

DateTime StringExtension::ToDateTime(std::string_view text, DateTime fallback) {
    static constexpr std::string_view kForms[] = {
        "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm:ssZ", "yyyy-MM-dd HH:mm",
        "yyyy-MM-dd",          "yyyy/MM/dd HH:mm:ss", "yyyy/MM/dd HH:mm",     "yyyy/MM/dd",
    };
    const std::string_view t = Trim(text);
    for (std::string_view form : kForms)
        if (auto time = ReadExact(t, form)) return *time;
    return fallback;
}

std::string StringExtension::Reverse(std::string_view text) {
    // By whole characters, so that the reversed text stays readable UTF-8.
    const auto starts = CharacterStarts(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = starts.size() - 1; i > 0; --i) out += text.substr(starts[i - 1], starts[i] - starts[i - 1]);
    return out;
}

bool StringExtension::IsMatch(std::string_view text, const std::string& pattern) {
    return std::regex_search(text.begin(), text.end(), std::regex(pattern));
}

std::string StringExtension::Cut(std::string_view text, int length) {
    if (text.empty() || length < 0) return {};
    const auto starts = CharacterStarts(text);
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(length), starts.size() - 1);
    return std::string(text.substr(0, starts[count]));
}

std::string StringExtension::CutLast(std::string_view text, int length) {
    if (text.empty() || length < 0) return {};
    const auto starts = CharacterStarts(text);
    const std::size_t characters = starts.size() - 1;
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(length), characters);
    return std::string(text.substr(starts[characters - count]));
}

bool StringExtension::HasChinese(std::string_view text) {
    // U+4E00 to U+9FA5 are the three-byte sequences E4 B8 80 to E9 BE A5.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if ((b0 & 0xF0) != 0xE0) continue;
        const auto b1 = static_cast<unsigned char>(text[i + 1]), b2 = static_cast<unsigned char>(text[i + 2]);
        if ((b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) continue;
        const unsigned code = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
        if (code >= 0x4E00 && code <= 0x9FA5) return true;
    }
    return false;
}

std::string StringExtension::RemoveString(std::string_view text, std::span<const std::string_view> targets) {
    std::string out(text);
    for (std::string_view target : targets) {
        if (target.empty()) throw std::invalid_argument("an empty text cannot be removed");
        out = ReplaceAll(std::move(out), target, "");
    }
    return out;
}

std::vector<std::string> StringExtension::Split(std::string_view text, std::string_view separators,
                                                SplitOptions options) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find_first_of(separators, start);
        const std::string_view piece = text.substr(start, at == std::string_view::npos ? at : at - start);
        if (!piece.empty() || options == SplitOptions::None) pieces.emplace_back(piece);
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return pieces;
}

}  // namespace torv::core

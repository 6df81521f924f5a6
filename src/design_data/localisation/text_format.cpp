/*
 * Fills placeholders such as {0}, {1,8} or {0,-8:F1} in a text with the given values. FormatText
 * splits each placeholder into index, width and format, has TextArg::Format write the value, and
 * pads the result. A failure at any step makes the whole result empty, so callers never receive a
 * partly filled text.
 */
#include "design_data/localisation/text_format.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>

namespace torv::design_data {

namespace {

/// Reads a non-negative decimal number; nothing when there is none or it is too large.
std::optional<int> ReadNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The parse must reach the end, so "3x" fails. from_chars accepts a minus sign, hence the
    // separate test for negative numbers.
    if (ec != std::errc() || end != text.data() + text.size() || n < 0) return std::nullopt;
    return n;
}

/// "1234567" with group separators: "1,234,567".
std::string Grouped(std::string digits) {
    const std::size_t start = !digits.empty() && digits[0] == '-' ? 1 : 0;
    const std::size_t dot = digits.find('.');
    std::size_t intEnd = dot == std::string::npos ? digits.size() : dot;
    // Working from the right keeps the positions still to come valid. For "-1234567.50" the commas
    // go in at 5 and then 2, giving "-1,234,567.50". The bound, which allows for the sign,
    // prevents a comma before the first digit, as in "-123".
    for (std::size_t i = intEnd; i > start + 3; i -= 3) digits.insert(i - 3, ",");
    return digits;
}

std::string Pad(std::string text, int width) {
    if (width == 0) return text;
    const std::size_t w = static_cast<std::size_t>(std::abs(width));
    // A text that already fills the width is never cut. With "42", width 5 puts three spaces in
    // front and width -5 puts them behind.
    if (text.size() >= w) return text;
    return width > 0 ? std::string(w - text.size(), ' ') + text : text + std::string(w - text.size(), ' ');
}

}  // namespace

std::optional<std::string> TextArg::Format(std::string_view format) const {
    // Strings ignore the format, so even one that is invalid for numbers does no harm here.
    if (const auto* text = std::get_if<std::string>(&_value)) return *text;
    // Setting this bit lower-cases an ASCII letter, so "N2" and "n2" take the same branch. No
    // format means 'g'.
    const char kind = format.empty() ? 'g' : static_cast<char>(format[0] | 0x20);
    // -1 means no precision was given, which differs from 0: "F" writes two decimals, "F0" none.
    int precision = -1;
    if (format.size() > 1) {
        // All that follows the letter must be a number, so a picture format such as "0.00" is
        // refused.
        const auto p = ReadNumber(format.substr(1));
        if (!p) return std::nullopt;
        precision = *p;
    }
    if (const auto* whole = std::get_if<std::int64_t>(&_value)) {
        switch (kind) {
            case 'g':
                return fmt::format("{}", *whole);
            case 'd': {
                std::string digits = fmt::format("{}", *whole < 0 ? -*whole : *whole);
                // Precision is the least number of digits, not counting the sign, which is added
                // afterwards: "D3" turns 7 into "007" and -7 into "-007".
                if (precision > 0 && digits.size() < static_cast<std::size_t>(precision))
                    digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
                return (*whole < 0 ? "-" : "") + digits;
            }
            case 'x': {
                // The unsigned cast writes a negative number as its 64-bit pattern, so -1 becomes
                // sixteen "f" digits. The letter's case is read from the format itself because
                // kind is already lower-cased.
                std::string digits = format[0] == 'X' ? fmt::format("{:X}", static_cast<std::uint64_t>(*whole))
                                                      : fmt::format("{:x}", static_cast<std::uint64_t>(*whole));
                if (precision > 0 && digits.size() < static_cast<std::size_t>(precision))
                    digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
                return digits;
            }
            case 'f':
                return fmt::format("{:.{}f}", static_cast<double>(*whole), precision < 0 ? 2 : precision);
            case 'n':
                return Grouped(fmt::format("{:.{}f}", static_cast<double>(*whole), precision < 0 ? 2 : precision));
            default:
                return std::nullopt;
        }
    }
    const double real = std::get<double>(_value);
    switch (kind) {
        case 'g':
            return fmt::format("{}", real);
        case 'f':
            return fmt::format("{:.{}f}", real, precision < 0 ? 2 : precision);
        case 'n':
            return Grouped(fmt::format("{:.{}f}", real, precision < 0 ? 2 : precision));
        case 'p':
            // The value is a fraction: 0.25 reads as "25.00%", or "25%" with "P0".
            return fmt::format("{:.{}f}%", real * 100, precision < 0 ? 2 : precision);
        // 'd' and 'x' are for whole numbers only, so a real number with either ends here.
        default:
            return std::nullopt;
    }
}

std::optional<std::string> FormatText(std::string_view text, std::span<const TextArg> values) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '}') {
            // A doubled brace stands for one literal brace, and the second must be skipped or it
            // would be taken for a lone one.
            if (i + 1 < text.size() && text[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return std::nullopt;  // a lone closing brace
        }
        if (c != '{') {
            out += c;
            continue;
        }
        // This test has to come before the search for a placeholder, or "{{" would be read as the
        // start of one.
        if (i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const std::size_t close = text.find('}', i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view inside = text.substr(i + 1, close - i - 1);
        std::string_view format;
        // The format is cut off first, so a comma inside it is not mistaken for a width.
        // "{0,-8:F1}" gives format "F1", then width -8, then index 0.
        if (const auto colon = inside.find(':'); colon != std::string_view::npos) {
            format = inside.substr(colon + 1);
            inside = inside.substr(0, colon);
        }
        int width = 0;
        if (const auto comma = inside.find(','); comma != std::string_view::npos) {
            std::string_view w = inside.substr(comma + 1);
            // ReadNumber refuses negative numbers, so the minus sign is taken off first and put
            // back afterwards.
            const bool left = !w.empty() && w[0] == '-';
            const auto n = ReadNumber(left ? w.substr(1) : w);
            if (!n) return std::nullopt;
            width = left ? -*n : *n;
            inside = inside.substr(0, comma);
        }
        const auto index = ReadNumber(inside);
        // An empty or non-numeric index fails as well as one past the last value. Values may be
        // used repeatedly or not at all.
        if (!index || static_cast<std::size_t>(*index) >= values.size()) return std::nullopt;
        auto written = values[static_cast<std::size_t>(*index)].Format(format);
        if (!written) return std::nullopt;
        out += Pad(std::move(*written), width);
        // The loop's own step then moves past the closing brace. Scanning goes on in the template,
        // so braces inside an inserted value are plain text.
        i = close;
    }
    return out;
}

}  // namespace torv::design_data

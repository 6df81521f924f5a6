/*
 * Turns a three-part version text into one integer and back, by giving each part its own group of
 * three decimal digits. Text that does not parse becomes 0, so 0 also stands for "no version".
 */
#include "save/storage/version_helper.h"

#include <fmt/format.h>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace torv::save {
namespace {

// Minor and patch must stay below 1000, or they run into the group above: 1.1000.0 gives the same
// number as 2.0.0.
constexpr std::int64_t kMajor = 1'000'000;
constexpr std::int64_t kMinor = 1'000;

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<std::int32_t> ParsePart(std::string_view s) {
    s = Trim(s);
    // from_chars accepts a minus sign but no plus, so the plus is taken off first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    std::int32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole piece must be used up: "6b" stops at the b and is refused, as is a number too
    // large for 32 bits.
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

int VersionHelper::VersionCodeToNumber(std::string_view code) {
    if (Trim(code).empty()) return 0;
    std::int32_t parts[3];
    int n = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = code.find('.', start);
        const std::string_view piece = code.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // A fourth piece is refused before it could be written past the array.
        if (n == 3) return 0;
        const auto v = ParsePart(piece);
        if (!v) return 0;
        parts[n++] = *v;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (n != 3) return 0;
    // Wrapped like the 32-bit sum it stands for; real versions stay far below the limit.
    const std::int64_t sum = parts[0] * kMajor + parts[1] * kMinor + parts[2];
    // For example 5000.0.0 sums to 5,000,000,000 and wraps to 705,032,704.
    return static_cast<int>(static_cast<std::uint32_t>(sum));
}

std::string VersionHelper::VersionNumberToCode(int number) {
    const std::int64_t n = number;
    // For 1006006 the parts are 1, then 1006 - 1000 = 6, then 6, giving 1.6.6.
    return fmt::format("{}.{}.{}", n / kMajor, n / kMinor - (n / kMajor) * kMinor, n % kMinor);
}

}  // namespace torv::save

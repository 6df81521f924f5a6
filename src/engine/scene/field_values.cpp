/*
 * Turns template text into floats and colours for the FieldValue parsers, returning an error text
 * that is empty on success.
 */
#include "engine/scene/field_values.h"

#include <cstdlib>

namespace torv {

namespace detail {

// Spaces may surround each number and one comma separates two: "1, 2" fills out[0] and out[1].
// Numbers are stored as they are read, so "1,x" with count 2 reports an error after writing 1.
std::string ParseFloats(std::string_view text, float* out, int count) {
    for (int i = 0; i < count; ++i) {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out[i]);
        if (ec != std::errc()) return count == 1 ? "expected a number" : fmt::format("expected {} numbers", count);
        text.remove_prefix(static_cast<size_t>(p - text.data()));
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        if (i + 1 < count) {
            if (text.empty() || text.front() != ',')
                return fmt::format("expected {} numbers separated by commas", count);
            text.remove_prefix(1);
        }
    }
    if (!text.empty()) return "unexpected text after the value";
    return {};
}

std::string ParseColor(std::string_view text, Color32& out) {
    if (text.size() != 7 && text.size() != 9) return "expected #rrggbb or #rrggbbaa";
    if (text.front() != '#') return "expected #rrggbb or #rrggbbaa";
    // Alpha starts at 255 for the seven-character form: "#ff8000" runs the loop three times and
    // gives 255, 128, 0, 255.
    std::uint8_t parts[4] = {255, 255, 255, 255};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        auto [p, ec] = std::from_chars(text.data() + 1 + i * 2, text.data() + 3 + i * 2, parts[i], 16);
        // The end pointer must pass both digits, since from_chars accepts the f of "fg" and stops
        // there.
        if (ec != std::errc() || p != text.data() + 3 + i * 2) return "expected hexadecimal digits";
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return {};
}

}  // namespace detail

}  // namespace torv

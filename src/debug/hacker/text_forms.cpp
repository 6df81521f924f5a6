/*
 * Turns lists of table cells into editable text and back. Both entry helpers share one path: Join
 * writes slots with "|" between them, and Pieces splits on "|" and hands each part to _FromString,
 * which reads its numbers through IntArrayFromString. A malformed part empties its own slot and
 * leaves the others alone.
 */
#include "debug/hacker/text_forms.h"

#include <fmt/format.h>

#include <limits>

#include "design_data/tables/config_loader.h"

namespace torv::debug::hacker {

using design_data::ConfigIdCount;
using design_data::ConfigProbCount;

std::optional<std::vector<std::int32_t>> IntArrayFromString::Parse(std::string_view text, char separator) {
    std::vector<std::int32_t> out;
    for (std::string_view piece : design_data::SplitConfigText(text, separator)) {
        // Parsed in 64 bits and then range-checked, so 2147483648, one above the largest 32-bit
        // value, is refused instead of wrapping to a negative number.
        std::int64_t value = 0;
        if (!design_data::ParseConfigInt(piece, value)) return std::nullopt;
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        out.push_back(static_cast<std::int32_t>(value));
    }
    return out;
}

// fmt writes the shortest digits that read back as the same float, so 0.1f gives "0.1".
std::string ArrayToString::Text(float v) {
    return fmt::format("{}", v);
}

namespace {

// The separator is written for empty slots too, which keeps positions: 1;2, an empty slot and 3;4
// give "1;2||3;4".
template <class Entry, class F>
std::string Join(std::span<const Entry> items, F text) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += '|';
        if (const Entry& item = items[i]) out += text(*item);
    }
    return out;
}

template <class Entry, class F>
std::optional<std::vector<Entry>> Pieces(std::string_view text, F piece) {
    if (text.empty()) return std::nullopt;
    std::vector<Entry> out;
    for (std::string_view part : design_data::SplitConfigText(text, '|')) out.push_back(piece(part));
    return out;
}

}  // namespace

std::string ConfigIdCountHelper::ToString(std::span<const Entry> items) {
    return Join(items, _ToString);
}

std::string ConfigIdCountHelper::_ToString(const ConfigIdCount& item) {
    return fmt::format("{};{}", item.Id, item.Count);
}

std::optional<std::vector<ConfigIdCountHelper::Entry>> ConfigIdCountHelper::FromString(std::string_view text) {
    return Pieces<Entry>(text, _FromString);
}

ConfigIdCountHelper::Entry ConfigIdCountHelper::_FromString(std::string_view piece) {
    const auto numbers = IntArrayFromString::Parse(piece, ';');
    // The count must match exactly: "5;6" is an entry, while "5" and "5;6;7" give an empty slot.
    if (!numbers || numbers->size() != 2) return std::nullopt;
    return ConfigIdCount{(*numbers)[0], (*numbers)[1]};
}

std::string ConfigProbCountHelper::ToString(std::span<const Entry> items) {
    return Join(items, _ToString);
}

std::string ConfigProbCountHelper::_ToString(const ConfigProbCount& item) {
    return fmt::format("{};{};{}", item.Id, item.Count, item.Weight);
}

std::optional<std::vector<ConfigProbCountHelper::Entry>> ConfigProbCountHelper::FromString(std::string_view text) {
    return Pieces<Entry>(text, _FromString);
}

ConfigProbCountHelper::Entry ConfigProbCountHelper::_FromString(std::string_view piece) {
    const auto numbers = IntArrayFromString::Parse(piece, ';');
    if (!numbers || numbers->size() != 3) return std::nullopt;
    return ConfigProbCount{(*numbers)[0], (*numbers)[1], (*numbers)[2]};
}

}  // namespace torv::debug::hacker

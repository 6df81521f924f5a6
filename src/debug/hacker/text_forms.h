#pragma once
/// The text forms in which the configuration windows show and edit table cells: lists joined by
/// a separator, and (id, count) and (id, count, weight) entries as "1;2|3;4".
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design_data/tables/config_values.h"

namespace torv::debug::hacker {

struct IntArrayFromString {
    /// Every piece between separators as a decimal integer (sign and surrounding blanks allowed);
    /// none when any piece, also an empty one, is not an integer.
    static std::optional<std::vector<std::int32_t>> Parse(std::string_view text, char separator);
};

struct ArrayToString {
    /// The elements' default text forms joined by the separator.
    template <class T>
    static std::string ToString(std::span<const T> array, char separator) {
        std::string out;
        for (std::size_t i = 0; i < array.size(); ++i) {
            if (i) out += separator;
            out += Text(array[i]);
        }
        return out;
    }
    /// None for no array.
    template <class T>
    static std::optional<std::string> ToString(const std::optional<std::vector<T>>& array, char separator) {
        if (!array) return std::nullopt;
        return ToString(std::span<const T>(*array), separator);
    }

    static std::string Text(std::int32_t v) { return std::to_string(v); }
    static std::string Text(float v);
    static std::string Text(const std::string& v) { return v; }
};

struct ConfigIdCountHelper {
    using Entry = std::optional<design_data::ConfigIdCount>;
    /// Entries joined by "|"; an empty slot gives an empty piece.
    static std::string ToString(std::span<const Entry> items);
    static std::string _ToString(const design_data::ConfigIdCount& item);
    /// None for an empty text; else one slot per "|"-piece, empty where the piece is not two numbers.
    static std::optional<std::vector<Entry>> FromString(std::string_view text);
    static Entry _FromString(std::string_view piece);
};

struct ConfigProbCountHelper {
    using Entry = std::optional<design_data::ConfigProbCount>;
    static std::string ToString(std::span<const Entry> items);
    static std::string _ToString(const design_data::ConfigProbCount& item);
    /// As for (id, count), with three numbers to a piece.
    static std::optional<std::vector<Entry>> FromString(std::string_view text);
    static Entry _FromString(std::string_view piece);
};

}  // namespace torv::debug::hacker

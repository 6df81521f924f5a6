#pragma once
/// Tools for the value types of the design tables: weighted picks over (id, count, weight) lists,
/// the resolution of random product pools into one element id, and the conversions of id-count
/// lists to number arrays and to their text form "3;5|7;1". Every draw comes from the engine's
/// one generator.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design_data/tables/config_values.h"

namespace torv::design_data {

class ConfigUtil {
public:
    /// The element id a product id resolves to; an id that is no pool comes back unchanged.
    /// Outside levels, products that are pools of the Level type are passed over.
    static std::int32_t GetElementProductResult(std::int32_t productId, bool isLevel);
    static bool IsElementProductId(std::int32_t id);
    static float GetRandom01();

    /// Weighted picks. The walk takes an item once the remaining draw is at most its weight, so
    /// the first item has one chance more than its weight and the last one fewer. An empty list
    /// throws std::out_of_range.
    static const ConfigProbCount& GetProbItem(std::span<const ConfigProbCount> list);
    static const ConfigIdCount& GetIdCount(std::span<const ConfigIdCount> list);
    static int GetTotalWeight(std::span<const ConfigProbCount> list);
    static int GetTotalWeight(std::span<const ConfigIdCount> list);

    /// `count` independent picks; nothing for a count of 0 or less.
    static std::vector<ConfigProbCount> GetProbItemArrayRepeatable(std::span<const ConfigProbCount> list, int count);
    /// `count` different picks; a count of at least the list's length takes the list in order,
    /// round and round, without a draw.
    static std::vector<ConfigProbCount> GetProbItemArrayNoRepeat(std::span<const ConfigProbCount> list, int count);
    static std::vector<ConfigIdCount> GetIdCountArrayNoRepeat(std::span<const ConfigProbCount> list, int count);
    /// An item drawn uniformly, weights ignored. An empty list throws std::out_of_range.
    static const ConfigIdCount& GetRandomIdCount(std::span<const ConfigIdCount> list);

    static ConfigIdCount ProbCountToIdCount(const ConfigProbCount& item);
    static std::vector<ConfigIdCount> ProbCountsToIdCounts(std::span<const ConfigProbCount> items);
    static std::array<int, 2> IdCountToIntArray(const ConfigIdCount& item);
    static std::array<int, 2> ProbCountToIntArray(const ConfigProbCount& item);
    static std::vector<int> IdCountListToIntArray(std::span<const ConfigIdCount> items);
    /// One pair per two numbers; a trailing odd number is ignored.
    static std::vector<ConfigIdCount> IntArrayToIdCounts(std::span<const int> numbers);
    /// The pairs of "3;5|7;1"; nothing when the text is blank or a part is malformed.
    static std::optional<std::vector<ConfigIdCount>> StringToIdCounts(std::string_view text);
    static std::string IdCountsToString(std::span<const ConfigIdCount> items);
};

/// Developer hooks over the row classes; the game calls neither.
class ConfigDataDebug {
public:
    /// Whether a row class of that name exists. Its store already reports a missing id by the id,
    /// so there is nothing to wrap: the answer is all that changes hands.
    static bool _WrapClassData(std::string_view className);
    /// The row classes (names beginning with "Conf"), in registry order. Changes nothing.
    static std::vector<std::string_view> EnableConfDictionaryDebug();
};

}  // namespace torv::design_data

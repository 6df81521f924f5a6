/*
 * Makes random picks from weighted lists and product pools, and converts id-count pairs between
 * structs, flat number arrays and text. The weighted picks share one walk and differ only in the
 * field that serves as the weight; the array picks build on it. Adding or skipping a draw shifts
 * the results of later ones. Picks from an empty list throw, while malformed text yields no value.
 */
#include "design_data/tables/config_util.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "design_data/tables/configs.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/random.h"

namespace torv::design_data {

namespace {

constexpr int kProductSlots = 5;

/// The weighted walk shared by both picks; `weightOf` reads the weight of an item.
template <class Item, class Weight>
const Item& PickWeighted(std::span<const Item> list, Weight weightOf) {
    if (list.empty()) throw std::out_of_range("a weighted pick from an empty list");
    int total = 0;
    for (const Item& item : list) total += weightOf(item);
    // The upper bound is excluded. Weights 3 and 2 give draws 0 to 4: 0 to 3 take the first item,
    // since 3 - 3 is 0, and only 4 reaches the second.
    int r = Random::Range(0, total);
    for (const Item& item : list) {
        r -= weightOf(item);
        if (r <= 0) return item;
    }
    return list.front();  // only negative weights get here
}

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

/// A whole decimal number with an optional sign and surrounding spaces.
std::optional<int> ParseWhole(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus, so one plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses trailing characters, as in "5x", and numbers that do not fit an int.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The parts are views into `text`, which must outlive them. A text without the separator comes
// back as one part, and "3;" gives "3" and an empty part.
std::vector<std::string_view> Split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto end = text.find(at, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

// Follows pools until an id has no row, as a product may itself be a pool; the table's rows must
// therefore lead out to such an id.
std::int32_t ConfigUtil::GetElementProductResult(std::int32_t productId, bool isLevel) {
    while (const ConfELementProduct* row = ConfELementProduct::Get(productId)) {
        const std::pair<std::int32_t, float> products[kProductSlots] = {
            {row->Product1, row->ProductChance1}, {row->Product2, row->ProductChance2},
            {row->Product3, row->ProductChance3}, {row->Product4, row->ProductChance4},
            {row->Product5, row->ProductChance5},
        };
        std::int32_t next = row->DefaultProduct;
        // Slots are tried in order, each with its own draw, so a chance counts only once the
        // earlier slots have missed: with chances 0.5 and 0.5 the second product comes up in a
        // quarter of cases and DefaultProduct in another quarter.
        for (const auto& [product, chance] : products) {
            // The first slot without a positive id ends the row; later slots are not looked at.
            if (product <= 0) break;
            // A passed-over pool costs no draw. The starting id and DefaultProduct are not
            // checked.
            if (!isLevel)
                if (const ConfELementProduct* pool = ConfELementProduct::Get(product);
                    pool && pool->Type == ElementProductType::Level)
                    continue;
            if (GetRandom01() < chance) {
                next = product;
                break;
            }
        }
        productId = next;
    }
    return productId;
}

bool ConfigUtil::IsElementProductId(std::int32_t id) {
    return ConfELementProduct::Data.Contains(id);
}

float ConfigUtil::GetRandom01() {
    return Random::Range(0.0f, 1.0f);
}

// The result refers into `list`, so the caller's items must outlive it.
const ConfigProbCount& ConfigUtil::GetProbItem(std::span<const ConfigProbCount> list) {
    return PickWeighted(list, [](const ConfigProbCount& item) { return item.Weight; });
}

const ConfigIdCount& ConfigUtil::GetIdCount(std::span<const ConfigIdCount> list) {
    return PickWeighted(list, [](const ConfigIdCount& item) { return item.Count; });
}

int ConfigUtil::GetTotalWeight(std::span<const ConfigProbCount> list) {
    int total = 0;
    for (const auto& item : list) total += item.Weight;
    return total;
}

int ConfigUtil::GetTotalWeight(std::span<const ConfigIdCount> list) {
    int total = 0;
    for (const auto& item : list) total += item.Count;
    return total;
}

std::vector<ConfigProbCount> ConfigUtil::GetProbItemArrayRepeatable(std::span<const ConfigProbCount> list, int count) {
    std::vector<ConfigProbCount> picked;
    // A negative count would become a huge size in the cast, so it is raised to 0 first.
    picked.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) picked.push_back(GetProbItem(list));
    return picked;
}

std::vector<ConfigProbCount> ConfigUtil::GetProbItemArrayNoRepeat(std::span<const ConfigProbCount> list, int count) {
    std::vector<ConfigProbCount> picked;
    if (count <= 0) return picked;
    if (static_cast<std::size_t>(count) < list.size()) {
        // Indexes into the list, so that an item is removed by identity, not by equal value.
        std::vector<const ConfigProbCount*> working;
        for (const auto& item : list) working.push_back(&item);
        for (int i = 0; i < count; ++i) {
            // GetProbItem needs the values side by side, so the remaining items are copied afresh
            // each round; position i here matches position i in `working`.
            std::vector<ConfigProbCount> items;
            items.reserve(working.size());
            for (const auto* item : working) items.push_back(*item);
            const ConfigProbCount& pick = GetProbItem(items);
            // The pick refers into `items`, so its distance from the start is its position. With
            // weights 3, 2 and 5 a draw of 6 gives position 2, and the next round draws from a
            // total of 5.
            const std::size_t at = static_cast<std::size_t>(&pick - items.data());
            picked.push_back(*working[at]);
            working.erase(working.begin() + static_cast<std::ptrdiff_t>(at));
        }
        return picked;
    }
    // Keeps the remainder below from dividing by zero.
    if (list.empty()) throw std::out_of_range("picks without repeats from an empty list");
    for (int i = 0; i < count; ++i) picked.push_back(list[static_cast<std::size_t>(i) % list.size()]);
    return picked;
}

std::vector<ConfigIdCount> ConfigUtil::GetIdCountArrayNoRepeat(std::span<const ConfigProbCount> list, int count) {
    return ProbCountsToIdCounts(GetProbItemArrayNoRepeat(list, count));
}

const ConfigIdCount& ConfigUtil::GetRandomIdCount(std::span<const ConfigIdCount> list) {
    if (list.empty()) throw std::out_of_range("a random item from an empty list");
    return list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

ConfigIdCount ConfigUtil::ProbCountToIdCount(const ConfigProbCount& item) {
    return {item.Id, item.Count};
}

std::vector<ConfigIdCount> ConfigUtil::ProbCountsToIdCounts(std::span<const ConfigProbCount> items) {
    std::vector<ConfigIdCount> out;
    out.reserve(items.size());
    for (const auto& item : items) out.push_back(ProbCountToIdCount(item));
    return out;
}

std::array<int, 2> ConfigUtil::IdCountToIntArray(const ConfigIdCount& item) {
    return {item.Id, item.Count};
}

std::array<int, 2> ConfigUtil::ProbCountToIntArray(const ConfigProbCount& item) {
    return {item.Id, item.Count};
}

// Ids and counts alternate: (3, 5) and (7, 1) become 3, 5, 7, 1, the layout IntArrayToIdCounts
// reads.
std::vector<int> ConfigUtil::IdCountListToIntArray(std::span<const ConfigIdCount> items) {
    std::vector<int> out;
    out.reserve(items.size() * 2);
    for (const auto& item : items) {
        out.push_back(item.Id);
        out.push_back(item.Count);
    }
    return out;
}

std::vector<ConfigIdCount> ConfigUtil::IntArrayToIdCounts(std::span<const int> numbers) {
    std::vector<ConfigIdCount> out;
    // Comparing i + 1, rather than subtracting from the size, keeps an empty span from wrapping
    // around.
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) out.push_back({numbers[i], numbers[i + 1]});
    return out;
}

std::optional<std::vector<ConfigIdCount>> ConfigUtil::StringToIdCounts(std::string_view text) {
    if (IsBlank(text)) return std::nullopt;
    std::vector<ConfigIdCount> out;
    for (std::string_view part : Split(text, '|')) {
        // Tolerates stray bars, as in "3;5|"; a text of bars alone gives an empty list, not
        // nothing.
        if (IsBlank(part)) continue;
        const auto pieces = Split(part, ';');
        // Pieces after the second are ignored, so "3;5;9" reads as (3, 5).
        if (pieces.size() < 2) return std::nullopt;
        const auto id = ParseWhole(pieces[0]);
        const auto count = ParseWhole(pieces[1]);
        // One bad number rejects the whole text, including pairs already read.
        if (!id || !count) return std::nullopt;
        out.push_back({*id, *count});
    }
    return out;
}

// Writes the form StringToIdCounts reads, but an empty list becomes an empty text, which that
// method reads as nothing.
std::string ConfigUtil::IdCountsToString(std::span<const ConfigIdCount> items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += std::to_string(items[i].Id) + ";" + std::to_string(items[i].Count);
        if (i + 1 < items.size()) out += '|';
    }
    return out;
}

bool ConfigDataDebug::_WrapClassData(std::string_view className) {
    const auto tables = Configs::Tables();
    // The name must match exactly, including case.
    return std::any_of(tables.begin(), tables.end(), [&](const TableInfo& t) { return t.rowClass == className; });
}

std::vector<std::string_view> ConfigDataDebug::EnableConfDictionaryDebug() {
    std::vector<std::string_view> names;
    for (const TableInfo& table : Configs::Tables())
        if (table.rowClass.starts_with("Conf")) names.push_back(table.rowClass);
    return names;
}

}  // namespace torv::design_data

#pragma once
/// Enumerations that know their names, for templates, tables, saves and logs:
///   TORV_ENUM(GameStateType, int, None = 0, Loader = 1, PlayerData = 2, Main = 3)
/// Values are whole-number literals or follow the previous one.
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace torv {

namespace detail {
std::vector<std::pair<std::string_view, long long>> ParseEnumList(std::string_view list);
}

template <class E>
struct EnumEntry {
    std::string_view name;
    E value;
};

#define TORV_ENUM(Name, Type, ...)                                                                                    \
    enum class Name : Type { __VA_ARGS__ };                                                                           \
    [[maybe_unused]] inline std::span<const ::torv::EnumEntry<Name>> EnumEntriesOf(Name) {                            \
        static const auto entries = [] {                                                                              \
            std::vector<::torv::EnumEntry<Name>> out;                                                                 \
            for (auto [n, v] : ::torv::detail::ParseEnumList(#__VA_ARGS__)) out.push_back({n, static_cast<Name>(v)}); \
            return out;                                                                                               \
        }();                                                                                                          \
        return entries;                                                                                               \
    }

template <class E>
std::span<const EnumEntry<E>> EnumEntries() {
    return EnumEntriesOf(E{});
}

/// The name of a value, or an empty view for one without a name.
template <class E>
std::string_view EnumName(E value) {
    for (const auto& e : EnumEntries<E>())
        if (e.value == value) return e.name;
    return {};
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& e : EnumEntries<E>())
        if (e.name == name) return e.value;
    return std::nullopt;
}

}  // namespace torv

#pragma once
/// A statistics event described as a table row: its name, its property keys and, for each, the
/// kind of argument it takes and how that becomes a value. Calling the row sends the event:
///   inline static constexpr StatEvent<Int, IdText> FloatGet{"float_get", {"element_id", "element_count"}};
///   AnalyzerTD::Event::FloatGet(elementId, left);
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "sdk/statistics/stat_value.h"

namespace torv::sdk {

/// An enumeration of any area, passed by its number so that this catalogue needs none of their
/// headers.
struct EnumCode {
    int value = 0;
    constexpr EnumCode(int v) : value(v) {}  // NOLINT(google-explicit-constructor)
    template <class E>
        requires std::is_enum_v<E>
    constexpr EnumCode(E e) : value(static_cast<int>(e)) {}  // NOLINT(google-explicit-constructor)
};

/// A text known at compile time, usable as a template argument.
template <std::size_t N>
struct FixedText {
    char text[N]{};
    constexpr FixedText(const char (&s)[N]) { std::copy_n(s, N, text); }  // NOLINT(google-explicit-constructor)
    constexpr std::string_view View() const { return {text, N - 1}; }
};

namespace stat {

struct Int {
    using Arg = int;
    static StatValue Put(int v) { return std::int32_t{v}; }
};
struct Float {
    using Arg = float;
    static StatValue Put(float v) { return v; }
};
struct Bool {
    using Arg = bool;
    static StatValue Put(bool v) { return v; }
};
struct Text {
    using Arg = std::string_view;
    static StatValue Put(std::string_view v) { return std::string(v); }
};
/// An integer id sent as its decimal text.
struct IdText {
    using Arg = int;
    static StatValue Put(int v) { return std::to_string(v); }
};
struct Ints {
    using Arg = const std::vector<int>&;
    static StatValue Put(const std::vector<int>& v) { return v; }
};
struct Texts {
    using Arg = const std::vector<std::string>&;
    static StatValue Put(const std::vector<std::string>& v) { return v; }
};
/// A flag sent as one of two texts.
template <FixedText IfTrue, FixedText IfFalse>
struct Choice {
    using Arg = bool;
    static StatValue Put(bool v) { return std::string(v ? IfTrue.View() : IfFalse.View()); }
};
/// The origin of a placed item (`ItemFrom`) as its text; unnamed origins are the empty text.
struct Origin {
    using Arg = EnumCode;
    static StatValue Put(EnumCode v);
};
/// A currency of the resource events: Coin "coin", anything else "timber".
struct Resource {
    using Arg = EnumCode;
    static StatValue Put(EnumCode v);
};
/// A box type of the element table: "free", "diamond", "charge"; others the empty text.
struct BoxKind {
    using Arg = EnumCode;
    static StatValue Put(EnumCode v);
};
/// How an activity was entered: Alert (1) "alert", anything else "entrance".
struct EnterFrom {
    using Arg = EnumCode;
    static StatValue Put(EnumCode v);
};

}  // namespace stat

/// Hands a built event to the statistics service.
void SendStatEvent(std::string_view name, const StatProperties& properties);

template <class... Kinds>
struct StatEvent {
    std::string_view name;
    std::array<std::string_view, sizeof...(Kinds)> keys;

    void operator()(typename Kinds::Arg... args) const { Send(std::index_sequence_for<Kinds...>{}, args...); }

private:
    template <std::size_t... I>
    void Send(std::index_sequence<I...>, typename Kinds::Arg... args) const {
        StatProperties properties;
        properties.reserve(sizeof...(Kinds));
        (properties.emplace_back(std::string(keys[I]), Kinds::Put(args)), ...);
        SendStatEvent(name, properties);
    }
};

}  // namespace torv::sdk

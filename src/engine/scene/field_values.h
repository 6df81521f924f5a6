/*
 * Supplies, for each supported field type, the parser that fills it from template text and the
 * copier used in cloning. ComponentFields::Field picks a specialisation at compile time from the
 * member's type and wraps its two functions in a FieldInfo. Parse reports failure through its
 * returned text, and an empty text means success. Plain values ignore the resolver; Ref fields
 * need it to turn a path into a node when parsing and an original into its copy when cloning.
 */
#pragma once
/// Text forms of component fields in templates:
///   bool "true"/"false", numbers as written, vectors "x,y" or "x,y,z", colours "#rrggbb" or
///   "#rrggbbaa", enumerations by name, references as node paths inside the template
///   ("." is the node itself, "Frame/Title" a descendant, "" none).
#include <charconv>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/enum.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component_type.h"

namespace torv {

namespace detail {
std::string ParseFloats(std::string_view text, float* out, int count);
std::string ParseColor(std::string_view text, Color32& out);
}  // namespace detail

template <>
struct FieldValue<bool> {
    static constexpr const char* kTypeName = "bool";
    static std::string Parse(bool& v, std::string_view t, ReferenceResolver&) {
        if (t == "true")
            v = true;
        else if (t == "false")
            v = false;
        else
            return "expected true or false";
        return {};
    }
    static void Copy(bool& to, const bool& from, ReferenceResolver&) { to = from; }
};

// is_arithmetic_v also holds for bool, whose text form is a word, so the constraint leaves bool to
// the specialisation above.
template <class N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>)
struct FieldValue<N> {
    static constexpr const char* kTypeName = std::is_integral_v<N> ? "int" : "float";
    static std::string Parse(N& v, std::string_view t, ReferenceResolver&) {
        if constexpr (std::is_integral_v<N>) {
            auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
            // from_chars stops at the first character it cannot use, so "12px" is caught by the
            // end pointer, and a value too large for N by ec. Unlike in the float branch, spaces
            // around the number are refused.
            if (ec != std::errc() || p != t.data() + t.size()) return "expected a whole number";
        } else {
            float f = 0;
            if (auto e = detail::ParseFloats(t, &f, 1); !e.empty()) return e;
            v = static_cast<N>(f);
        }
        return {};
    }
    static void Copy(N& to, const N& from, ReferenceResolver&) { to = from; }
};

template <>
struct FieldValue<std::string> {
    static constexpr const char* kTypeName = "text";
    static std::string Parse(std::string& v, std::string_view t, ReferenceResolver&) {
        v = std::string(t);
        return {};
    }
    static void Copy(std::string& to, const std::string& from, ReferenceResolver&) { to = from; }
};

template <int N>
struct FieldValue<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static constexpr const char* kTypeName = N == 2 ? "vec2" : N == 3 ? "vec3" : "vec4";
    // ParseFloats writes N consecutive floats starting at v[0], so a failure part way leaves the
    // leading components changed.
    static std::string Parse(V& v, std::string_view t, ReferenceResolver&) { return detail::ParseFloats(t, &v[0], N); }
    static void Copy(V& to, const V& from, ReferenceResolver&) { to = from; }
};

template <>
struct FieldValue<Color32> {
    static constexpr const char* kTypeName = "color";
    static std::string Parse(Color32& v, std::string_view t, ReferenceResolver&) { return detail::ParseColor(t, v); }
    static void Copy(Color32& to, const Color32& from, ReferenceResolver&) { to = from; }
};

template <>
struct FieldValue<Color> {
    static constexpr const char* kTypeName = "color";
    static std::string Parse(Color& v, std::string_view t, ReferenceResolver&) {
        // Parsed into a local first, so v keeps its old value when the text is bad.
        Color32 c;
        auto error = detail::ParseColor(t, c);
        if (error.empty()) v = ToColor(c);
        return error;
    }
    static void Copy(Color& to, const Color& from, ReferenceResolver&) { to = from; }
};

template <class E>
    requires std::is_enum_v<E>
struct FieldValue<E> {
    static constexpr const char* kTypeName = "enum";
    static std::string Parse(E& v, std::string_view t, ReferenceResolver&) {
        if (auto e = ParseEnum<E>(t)) {
            v = *e;
            return {};
        }
        // The names are gathered only on failure, so that the error lists the accepted spellings,
        // as in "expected one of Left, Right".
        std::string names;
        for (const auto& entry : EnumEntries<E>()) names += (names.empty() ? "" : ", ") + std::string(entry.name);
        return "expected one of " + names;
    }
    static void Copy(E& to, const E& from, ReferenceResolver&) { to = from; }
};

template <>
struct FieldValue<Ref<Node>> {
    static constexpr const char* kTypeName = "node";
    static std::string Parse(Ref<Node>& v, std::string_view t, ReferenceResolver& r) {
        // Empty text is a valid way to say no reference and clears the field; a path that leads
        // nowhere is an error and leaves the field as it was.
        if (t.empty()) {
            v = {};
            return {};
        }
        Node* n = r.ResolvePath(t);
        if (!n) return "no node at this path";
        v = Ref<Node>(n);
        return {};
    }
    static void Copy(Ref<Node>& to, const Ref<Node>& from, ReferenceResolver& r) {
        Node* n = from.Get();
        // A reference that is empty or whose node was destroyed becomes an empty one, so Remap is
        // given a live node.
        to = n ? Ref<Node>(r.Remap(n)) : Ref<Node>();
    }
};

/// A reference to a component: the node path, and the first component of that type there.
template <class C>
    requires std::is_base_of_v<Component, C>
struct FieldValue<Ref<C>> {
    static constexpr const char* kTypeName = "component";
    static std::string Parse(Ref<C>& v, std::string_view t, ReferenceResolver& r) {
        if (t.empty()) {
            v = {};
            return {};
        }
        Node* n = r.ResolvePath(t);
        if (!n) return "no node at this path";
        C* c = n->TryGet<C>();
        // Reaching the node is not enough, it must also carry a C; the separate message tells the
        // two failures apart.
        if (!c) return "the node at this path has no such component";
        v = Ref<C>(c);
        return {};
    }
    static void Copy(Ref<C>& to, const Ref<C>& from, ReferenceResolver& r) {
        C* c = from.Get();
        // Remap returns the Component base, so the cast recovers C.
        to = c ? Ref<C>(dynamic_cast<C*>(r.Remap(c))) : Ref<C>();
    }
};

}  // namespace torv

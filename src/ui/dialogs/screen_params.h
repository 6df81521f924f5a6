#pragma once
/// Reading a screen's boxed parameters by position. An opener may box a text as `std::string`,
/// `std::string_view` or a literal, and a number as any arithmetic type; a missing or empty
/// element reads as the fallback.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "ui/core/screen_type.h"

namespace torv::ui::params {

inline const std::any* At(const UIParams& list, std::size_t index) {
    return index < list.size() && list[index].has_value() ? &list[index] : nullptr;
}

inline std::string Text(const UIParams& list, std::size_t index, std::string_view fallback = {}) {
    const std::any* value = At(list, index);
    if (!value) return std::string(fallback);
    if (const auto* s = std::any_cast<std::string>(value)) return *s;
    if (const auto* v = std::any_cast<std::string_view>(value)) return std::string(*v);
    if (const auto* c = std::any_cast<const char*>(value)) return *c ? std::string(*c) : std::string();
    return std::string(fallback);
}

template <class T>
    requires std::is_arithmetic_v<T>
T Number(const UIParams& list, std::size_t index, T fallback) {
    const std::any* value = At(list, index);
    if (!value) return fallback;
    if (const auto* v = std::any_cast<T>(value)) return *v;
    if (const auto* i = std::any_cast<int>(value)) return static_cast<T>(*i);
    if (const auto* f = std::any_cast<float>(value)) return static_cast<T>(*f);
    if (const auto* d = std::any_cast<double>(value)) return static_cast<T>(*d);
    if (const auto* b = std::any_cast<bool>(value)) return static_cast<T>(*b);
    return fallback;
}

/// A value of exactly this type, or the fallback.
template <class T>
T Value(const UIParams& list, std::size_t index, T fallback = {}) {
    const std::any* value = At(list, index);
    if (!value) return fallback;
    if (const auto* v = std::any_cast<T>(value)) return *v;
    return fallback;
}

/// A callback boxed as `std::function<void()>` or as a plain function pointer.
inline std::function<void()> Action(const UIParams& list, std::size_t index) {
    const std::any* value = At(list, index);
    if (!value) return {};
    if (const auto* f = std::any_cast<std::function<void()>>(value)) return *f;
    if (const auto* p = std::any_cast<void (*)()>(value)) return *p;
    return {};
}

}  // namespace torv::ui::params

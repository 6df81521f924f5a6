#pragma once
/// A screen class as a value: its short name, how to attach it to a template's root, and whether
/// it is a dialog or lives in the world. Screens are asked for by these values, and events carry
/// them (`OpenUIEvent::UIType`).
///
/// A screen's source registers its class with one line, beside the class, which also gives its
/// row in the registry (`UIRow`, ui/core/ui_configure.h): its template, how many may be open, and
/// its layer and depth index. A class left out of the registry on purpose registers its type alone,
/// so that it can still be found by name (the driver, the gallery, the registry's checks):
///
///   TORV_REGISTER_UI(MessageBoxUI, UIRow::Top(ResDefine::UiCommon::MessageBoxUI, 30))
///   TORV_REGISTER_UI(QuestUI)
///
/// The game is a static library whose objects are linked whole into every program (the build's
/// `TORV_WHOLE_GAME`): no code needs to name a screen's class for its registration to be there.
#include <any>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/enum.h"

namespace torv {
class Node;
}

namespace torv::ui {

class BaseUI;
class DialogUI;
class SceneUI;

/// The layer of a screen, which is also the base of its sorting order.
TORV_ENUM(UIDepthMode, std::int16_t, Bottom = 0, Normal = 5000, Top = 10000)

/// What a screen's `OnOpen` receives: boxed values, passed untouched from the opener.
using UIParams = std::vector<std::any>;

/// The parameter at `index` as a T; null when there is none or it holds another type.
template <class T>
const T* GetParam(const UIParams& params, std::size_t index) {
    return index < params.size() ? std::any_cast<T>(&params[index]) : nullptr;
}

/// Boxes one opener's value; text literals travel as `std::string`.
template <class A>
std::any BoxParam(A&& value) {
    if constexpr (std::is_convertible_v<A, const char*>)
        return std::any(std::string(value));
    else
        return std::any(std::forward<A>(value));
}

struct ScreenType {
    /// The class's short name, without namespace: "MessageBoxUI".
    std::string_view name;
    /// Adds a new instance of the class to a node and returns it.
    BaseUI* (*attach)(Node& root) = nullptr;
    /// Derives from `DialogUI`: gets the backdrop and hides the HUD.
    bool isDialog = false;
    /// Derives from `SceneUI`: lives in the world, never the target of the back key.
    bool isScene = false;
};

namespace detail {

/// The short name of a class, read from the compiler's name of this function.
template <class T>
constexpr std::string_view ShortTypeName() {
    std::string_view name = __PRETTY_FUNCTION__;  // "... ShortTypeName() [T = torv::ui::MessageBoxUI]"
    name = name.substr(name.rfind('=') + 2);
    name = name.substr(0, name.size() - 1);
    if (const auto colon = name.rfind("::"); colon != std::string_view::npos) name = name.substr(colon + 2);
    return name;
}

template <class T>
BaseUI* AttachScreen(Node& root);

}  // namespace detail

/// The one value for class T.
template <class T>
const ScreenType& ScreenTypeOf() {
    static_assert(std::is_base_of_v<BaseUI, T>, "a screen derives from BaseUI");
    static const ScreenType type{detail::ShortTypeName<T>(), &detail::AttachScreen<T>, std::is_base_of_v<DialogUI, T>,
                                 std::is_base_of_v<SceneUI, T>};
    return type;
}

/// Screen classes known by name.
class ScreenTypes {
public:
    /// Adds a class; a second class of the same name is refused. Returns true when added.
    static bool Register(const ScreenType& type);
    /// The class of that name, or null.
    static const ScreenType* Find(std::string_view name);
    /// Every registered class, in registration order.
    static std::span<const ScreenType* const> All();
};

/// Registers class T by name alone; the form of `TORV_REGISTER_UI` without a row.
template <class T>
bool RegisterScreen() {
    return ScreenTypes::Register(ScreenTypeOf<T>());
}

#define TORV_UI_JOIN2(a, b) a##b
#define TORV_UI_JOIN(a, b) TORV_UI_JOIN2(a, b)
/// Registers a screen class by name, and its row when one follows; written once, in the screen's
/// own source.
#define TORV_REGISTER_UI(Class, ...)                                                \
    [[maybe_unused]] static const bool TORV_UI_JOIN(kScreenRegistered_, __LINE__) = \
        ::torv::ui::RegisterScreen<Class>(__VA_ARGS__);

}  // namespace torv::ui

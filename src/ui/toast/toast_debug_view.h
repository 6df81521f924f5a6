#pragma once
/// The toasts' side of the driver's state: the big toasts on screen, with where their title's
/// letters stand.
#include <nlohmann/json_fwd.hpp>

namespace torv::ui {

class ToastDebugView {
public:
    /// "toasts": "big", one entry per open big toast in the order opened: its title and line
    /// under it, its alpha, and "title", the box of the title's drawn letters in screen pixels
    /// from the bottom left.
    static void Describe(nlohmann::json& state);
};

}  // namespace torv::ui

#pragma once
/// Keys the game reads, and polls of their state: held now, pressed or released this frame.
/// The window's events and the headless driver both feed them through `Input::Key`.
#include <cstdint>

#include "engine/core/enum.h"

namespace torv {

// clang-format off
TORV_ENUM(Key, std::uint8_t,
    None = 0, Escape, Enter, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End, PageUp, PageDown,
    Shift, Control, Alt,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Plus, Minus, RightShift,
    Count)
// clang-format on

class Keys {
public:
    static bool IsDown(Key key);
    /// Went down since the start of this frame.
    static bool WasPressed(Key key);
    /// Went up since the start of this frame.
    static bool WasReleased(Key key);
};

}  // namespace torv

#pragma once
/// The one way pointer and key input enters the game. The window's events and the headless driver
/// both feed it; the event system turns it into hits, clicks and drags once a frame.
#include <glm/vec2.hpp>
#include <string_view>

#include "engine/core/enum.h"

namespace torv {

TORV_ENUM(Key, int, None = 0, Escape, Enter, Backspace, Tab, Space, Left, Right, Up, Down, Delete, Home, End, A, B, C,
          D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Num0, Num1, Num2, Num3, Num4, Num5, Num6,
          Num7, Num8, Num9, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12)

class Input {
public:
    /// Positions are logical screen pixels, origin bottom left. The mouse is pointer 0.
    static void PointerDown(int id, glm::vec2 screenPos);
    static void PointerMove(int id, glm::vec2 screenPos);
    static void PointerUp(int id, glm::vec2 screenPos);
    /// Wheel steps, positive away from the player, at a screen point.
    static void Wheel(float delta, glm::vec2 screenPos);
    static void Key(Key key, bool down);
    static void TypeText(std::string_view utf8);

    /// Runs the input of this frame through the event system: hit tests and handlers.
    static void Dispatch();
};

}  // namespace torv

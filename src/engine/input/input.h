#pragma once
/// The one entry for raw input. The window turns its events into these calls, the headless
/// driver makes them itself; both land in the same pointer and key handling. Screen positions are
/// logical pixels with the origin at the bottom left. Pointer 0 is the mouse (or the first finger).
#include <glm/vec2.hpp>
#include <string_view>

#include "engine/input/keys.h"

namespace torv {

class Input {
public:
    static void PointerDown(int id, glm::vec2 screenPos);
    /// Moves a pointer; the mouse may move without being down (hover).
    static void PointerMove(int id, glm::vec2 screenPos);
    static void PointerUp(int id, glm::vec2 screenPos);
    /// Wheel steps (positive away from the player) at a screen position.
    static void Wheel(float delta, glm::vec2 screenPos);
    static void Key(torv::Key key, bool down);
    static void TypeText(std::string_view utf8);

    /// Starts a frame: clears what was pressed, released and typed during the last one.
    static void BeginFrame();
    /// Forgets every key and pointer (restart, or losing the window's focus).
    static void Reset();
};

}  // namespace torv

#pragma once
/// The one entry for raw input. The window turns its events into these calls, the headless
/// driver makes them itself; both land in the same pointer and key handling. Screen positions are
/// logical pixels with the origin at the bottom left. Pointer 0 is the mouse (or the first finger).
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/input/keys.h"

namespace torv {

class Input {
public:
    // --- Injection ------------------------------------------------------------------------------
    static void PointerDown(int id, glm::vec2 screenPos);
    /// Moves a pointer; the mouse may move without being down (hover).
    static void PointerMove(int id, glm::vec2 screenPos);
    static void PointerUp(int id, glm::vec2 screenPos);
    /// Wheel steps (positive away from the player) at a screen position.
    static void Wheel(float delta, glm::vec2 screenPos);
    static void Key(torv::Key key, bool down);
    static void TypeText(std::string_view utf8);

    enum class PointerPhase { Down, Move, Up, Wheel };
    /// Something drawn over the game (the developer windows) sees pointer events first and keeps
    /// those it returns true for: they then do not reach the game. The raw positions still update.
    using PointerFilter = std::function<bool(PointerPhase, int id, glm::vec2 screenPos, float wheel)>;
    static void SetPointerFilter(PointerFilter filter);

    /// Starts a frame: clears what was pressed, released and typed during the last one.
    static void BeginFrame();
    /// Forgets every key and pointer (restart, or losing the window's focus).
    static void Reset();

    // --- Polls ----------------------------------------------------------------------------------
    /// Text typed since the start of this frame, UTF-8.
    static const std::string& GetTypedText();
    /// A pointer went down since the start of this frame.
    static bool WasPointerPressed();
    /// The last known position of a pointer.
    static glm::vec2 GetPointerPosition(int id = 0);

    /// The wheel over something that is not a canvas graphic asks to zoom the board, as a pinch
    /// does: the factor (above 1 zooms in) and the screen point to zoom about.
    static Signal<float, glm::vec2>& OnZoom();
};

}  // namespace torv

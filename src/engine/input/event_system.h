#pragma once
/// Turns raw pointer input into events on objects: down, up, click (after up, on the object that
/// took the press), begin drag, drag and end drag (once the pointer moved past the threshold),
/// enter, exit, cancel and scroll. Hit tests go over canvases first (front first, honouring masks
/// and groups), then over world colliders. One switch turns all pointer input off.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/input/pointer_event.h"

namespace torv {

class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10;

    static bool IsEnabled() { return _enabled; }
    /// Off cancels every press in progress: its objects get a cancel, and no pointer stays tracked.
    static void SetEnabled(bool enabled);
    /// Pixels a pointer must move from where it went down before a drag begins.
    static float GetDragThreshold() { return _dragThreshold; }
    static void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    /// Every object under a screen point, front first: canvas graphics, then world colliders.
    static void RaycastAll(glm::vec2 screen, std::vector<RaycastHit>& out);
    static void RaycastCanvases(glm::vec2 screen, std::vector<RaycastHit>& out);
    static void RaycastWorld(glm::vec2 screen, std::vector<RaycastHit>& out);
    /// The front object under a screen point, or an empty hit.
    static RaycastHit Raycast(glm::vec2 screen);

    /// Whether a pointer is down and tracked.
    static bool IsPointerDown(int id);
    static int CountPointersDown();
    /// Whether the pointer is over a canvas graphic (so the board should leave it alone).
    static bool IsOverCanvas(glm::vec2 screen);

    /// Sends an event to the nearest node at or above `from` that handles it; returns that node.
    static Node* Send(Node* from, PointerEventKind kind, const PointerEvent& event);

    // Raw input, from `Input`.
    static void PointerDown(int id, glm::vec2 screen);
    static void PointerMove(int id, glm::vec2 screen);
    static void PointerUp(int id, glm::vec2 screen);
    /// A press that is down starts over on what now lies under the point where it went down, as
    /// if it had gone down there now: what took it gets a cancel, the new taker a down, and the
    /// release, the click and a drag go to the new one. For a taker that gives the press up to
    /// what it covered (it stops catching hits first).
    static void PressAgain(int id);
    /// True when something on a canvas took the wheel.
    static bool Wheel(float delta, glm::vec2 screen);
    /// Ends every press with a cancel and forgets every pointer (the game went to the background).
    /// The switch and the threshold stay as the game set them.
    static void Reset();

private:
    static inline bool _enabled = true;
    static inline float _dragThreshold = kDefaultDragThreshold;
};

}  // namespace torv

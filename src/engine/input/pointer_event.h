#pragma once
/// What pointer handlers receive: which pointer, where it is and was pressed, and what it hit.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/enum.h"
#include "engine/scene/node.h"

namespace torv {

TORV_ENUM(PointerEventKind, std::uint8_t, Down = 0, Up, Click, Enter, Exit, BeginDrag, Drag, EndDrag, Cancel, Scroll,
          Count)

/// One object under a screen point.
struct RaycastHit {
    Ref<Node> node;
    /// A canvas graphic (true) or a world collider.
    bool onCanvas = false;
    int sortingOrder = 0;
    glm::vec3 worldPosition{0};
    glm::vec2 screenPosition{0};
};

struct PointerEvent {
    /// 0 is the mouse or the first finger.
    int pointerId = 0;
    glm::vec2 position{0};
    /// Movement since the previous event of this pointer.
    glm::vec2 delta{0};
    glm::vec2 pressPosition{0};
    /// Real time of the press, in seconds since start.
    double pressTime = 0;
    /// The front object under the pointer now.
    RaycastHit hit;
    /// The front object under the pointer when it went down.
    Ref<Node> rawPressTarget;
    /// The object that took the press (its down or click handler).
    Ref<Node> pressTarget;
    /// The object that takes drags of this press.
    Ref<Node> dragTarget;
    bool dragging = false;
    /// Wheel steps, for scroll events.
    float scrollDelta = 0;
};

}  // namespace torv

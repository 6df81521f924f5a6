/*
 * Moves the hole and its four surrounding panels together, from one position and size.
 */
#include "tutorial/ui/guide_hole.h"

#include "engine/canvas/rect_transform.h"

namespace torv::tutorial {

void PlaceRect(const Ref<RectTransform>& rect, glm::vec2 position, glm::vec2 size) {
    if (!rect) return;
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
}

void HolePanels::Place(glm::vec2 position, glm::vec2 size) const {
    const float x = position.x, y = position.y, w = size.x, h = size.y;
    // A 200 by 80 hole at (100, 50) puts the side panels at x 0 and 200, the caps at y 90 and 10.
    PlaceRect(center, {x, y}, {w, h});
    PlaceRect(left, {x - w / 2, y}, kHoleSidePanelSize);
    PlaceRect(right, {x + w / 2, y}, kHoleSidePanelSize);
    PlaceRect(top, {x, y + h / 2}, {w, kHoleCapPanelHeight});
    PlaceRect(bottom, {x, y - h / 2}, {w, kHoleCapPanelHeight});
}

}  // namespace torv::tutorial

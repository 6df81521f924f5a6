#pragma once
/// What the mask and the hand share: their parts looked up by path in a template, and the four
/// panels placed round a hole.
#include <string_view>

#include <glm/vec2.hpp>

#include "core/framework/entity/template_child.h"
#include "engine/scene/node.h"

namespace torv {
class RectTransform;
}

namespace torv::tutorial {

/// The side panels' size and the top and bottom panels' height: wider than any screen.
inline constexpr glm::vec2 kHoleSidePanelSize{1000, 3840};
inline constexpr float kHoleCapPanelHeight = 2000;

/// The component T of the template child at `path`. A template that lacks the child is at fault
/// (reported); either way the handle is then empty.
template <class T>
Ref<T> FindPart(const Ref<Node>& root, std::string_view path) {
    const Ref<Node> node = core::FindTemplateChild(root, path);
    return node ? Ref<T>(node->TryGet<T>()) : Ref<T>();
}

/// Sets a rectangle's anchored position and size; nothing for none.
void PlaceRect(const Ref<RectTransform>& rect, glm::vec2 position, glm::vec2 size);

/// The hole at `position` with `size`, and the panels round it: each panel's pivot lies on its
/// edge that faces the hole; the side panels span the full height, the top and bottom ones are
/// as wide as the hole.
struct HolePanels {
    Ref<RectTransform> center, left, right, top, bottom;
    void Place(glm::vec2 position, glm::vec2 size) const;
};

}  // namespace torv::tutorial

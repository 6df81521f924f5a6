#pragma once
/// Screens that hang in the world, kept inside the screen and clear of the buttons down its right.
#include <glm/vec3.hpp>

namespace torv {
class Node;
}

namespace torv::screens {

/// How far, in pixels, such a screen stays from the screen's sides and from the buttons.
inline constexpr float kScreenMargin = 12;

/// The pixels from the screen's right edge that the camp's buttons down the right take beside the
/// rows the root's rectangle spans, margin included; only the margin where none stands beside it.
float RightColumnRoom(const Node& root);

/// Moves the root sideways from `rest`, its local position as opened, just enough to stand `left`
/// pixels from the screen's left and `right` from its right; one wider than that room stays put.
void KeepInside(Node& root, glm::vec3 rest, float left, float right);

}  // namespace torv::screens

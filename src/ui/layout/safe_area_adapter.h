#pragma once
/// The device's unsafe margins (notches, rounded corners) in units of the root canvas, for
/// screens that keep their bars clear of them.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/node.h"

namespace torv::ui {

class SafeAreaAdapter {
public:
    static float Top() { return _top; }
    static float Bottom() { return _bottom; }
    static float Left() { return _left; }
    static float Right() { return _right; }

    /// Reads the insets from the screen's safe area and the root canvas; the main logic calls it
    /// one frame after it set the canvas's reference size.
    static void Init();
    /// The insets of a safe area (pixels: x, y, width, height, origin bottom left) on a canvas of
    /// `canvasSize` units drawn `scale` pixels to the unit.
    static void Init(glm::vec4 safeArea, glm::vec2 canvasSize, float scale);

private:
    static inline float _top = 0, _bottom = 0, _left = 0, _right = 0;
};

/// Marks template nodes that sit under the top margin.
class SafeAreaAdapterTop : public Component {
public:
    static constexpr float TopOffset = -14;
    static void Describe(ComponentFields<SafeAreaAdapterTop>&) {}
};

/// Registers the layout components for templates.
void RegisterLayoutComponents();

}  // namespace torv::ui

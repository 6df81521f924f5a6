#pragma once
/// The application's side of the GUI: the pass that calls every `OnGUI` hook, and the drawing of
/// what they made over the scene.
#include <glm/vec2.hpp>

#include "engine/render/renderer.h"

namespace torv::gui {

class GuiPass {
public:
    /// Runs every `OnGUI` hook of the scene for a frame of `dt` seconds on a screen of `size`
    /// logical pixels. Cheap when nothing draws with the GUI.
    static void Run(float dt, glm::vec2 size);
    /// Draws the last pass over the game's `viewport` of the bound target, which shows `size`
    /// logical pixels. Needs a current GL context; does nothing when the last pass drew nothing.
    static void Render(const Viewport& viewport, glm::vec2 size);
    /// Frees the GUI's textures and state (the window closes).
    static void Shutdown();
};

}  // namespace torv::gui

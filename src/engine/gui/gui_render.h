#pragma once
/// Draws the GUI's triangle lists with OpenGL ES over the game's view. Only the GUI's own sources
/// include this.
#include <glm/vec2.hpp>

#include "engine/render/renderer.h"

struct ImDrawData;

namespace torv::gui {

class GuiRenderer {
public:
    /// The texture id of the font atlas in draw commands (the address of a tag of its own); any
    /// other id is a `Texture*` (pictures).
    static void* FontTexture() {
        static char tag;
        return &tag;
    }

    /// Draws `data` (logical pixels from the top left of a `size` screen) into `viewport`, with the
    /// font atlas as one channel of `atlasSize` texels, uploaded on first use and after each rebuild.
    static void Draw(const ImDrawData& data, const unsigned char* atlas, glm::ivec2 atlasSize, const Viewport& viewport,
                     glm::vec2 size);
    /// The atlas was built anew: the next draw uploads it again.
    static void InvalidateAtlas();
    /// Frees the GL objects (the context is about to go).
    static void Release();
};

}  // namespace torv::gui

#include "engine/render/renderer.h"

namespace torv {

Renderer& Renderer::Get() {
    static Renderer renderer;
    return renderer;
}

void Renderer::Render() {}  // TODO(render)

}  // namespace torv

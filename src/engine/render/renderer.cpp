#include "engine/render/renderer.h"

namespace torv {

Renderer* Renderer::Get() {
    return nullptr;
}  // TODO(render)

}  // namespace torv

/*
 * Hands the engine's render, animation and canvas component registrations to the packer as one
 * call.
 */
#include "pack/component_types.h"

#include "engine/anim/anim_components.h"
#include "engine/canvas/canvas_components.h"
#include "engine/render/sprite_renderer.h"

namespace torv::pack {

void RegisterComponentTypes() {
    RegisterRenderComponents();
    RegisterAnimComponents();
    RegisterCanvasComponents();
}

}  // namespace torv::pack

/*
 * Registers the render, canvas and animation components in one call, which App::Start makes before
 * the game starts.
 */
#include "engine/app/engine_components.h"

#include "engine/anim/anim_components.h"
#include "engine/canvas/canvas_components.h"
#include "engine/render/sprite_renderer.h"

namespace torv {

void RegisterEngineComponents() {
    RegisterRenderComponents();
    RegisterCanvasComponents();
    RegisterAnimComponents();
}

}  // namespace torv

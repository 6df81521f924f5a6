#include "world/npc/touch/npc_touch_controller.h"

namespace torv::world {

// TODO(world): the gestures.
NpcTouchController::NpcTouchController(NpcLayer* layer) : _layer(layer) {}
NpcTouchController::~NpcTouchController() = default;
void NpcTouchController::Dispose() {}

}  // namespace torv::world

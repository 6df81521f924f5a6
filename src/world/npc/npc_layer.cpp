#include "world/npc/npc_layer.h"

#include "world/core/game_world.h"
#include "world/npc/bullets/bullet_system.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/npc_matcher.h"
#include "world/npc/touch/npc_touch_controller.h"
#include "world/records/npc_records.h"

namespace torv::world {

struct NpcLayer::Listener : Object {};

// TODO(world): the creatures and their saved list.
NpcLayer::NpcLayer(GameWorld* world) : WorldBaseLayer(WorldLayerType::Npc, world), _info(world->GetNpcLayerInfo()) {}
NpcLayer::~NpcLayer() = default;
void NpcLayer::Tick(float deltaTime) {}
void NpcLayer::Dispose() {
    WorldBaseLayer::Dispose();
}
void NpcLayer::Generate() {}
bool NpcLayer::OnTileClick(core::Tile) {
    return false;
}
NpcPtr NpcLayer::PushNpc(std::shared_ptr<BaseNpcInfo>, bool, bool) {
    return nullptr;
}
NpcPtr NpcLayer::PushNpc(int, const std::string&, glm::vec2, bool, ItemFrom, const std::string&) {
    return nullptr;
}
bool NpcLayer::SetFocusNpc(const NpcPtr&) {
    return false;
}

}  // namespace torv::world

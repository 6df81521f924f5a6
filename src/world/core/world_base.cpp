/*
 * Gives layers their shared default behaviour: ticking and deleting the entities in the list, and
 * passing position and map queries on to the world.
 */
#include "world/core/world_base.h"

#include "world/core/game_world.h"
#include "world/factory/world_factory.h"
#include "world/map/map_entity.h"

namespace torv::world {

void WorldBaseLayer::Tick(float deltaTime) {
    for (const auto& entity : entityList.GetCurrent())
        if (entity) entity->Tick(deltaTime);
}

void WorldBaseLayer::Dispose() {
    // A snapshot: entities that leave the list while they go are still all disposed.
    const std::vector<std::shared_ptr<WorldBaseEntity>> entities = entityList.GetCurrent();
    for (const auto& entity : entities) WorldFactory::DeleteEntity(entity);
    // Drops the layer's references to entities that are still listed after the deletions.
    entityList.Clear();
}

bool WorldBaseLayer::IsValidPosition(int x, int y) const {
    return world && world->IsInMapRange(x, y);
}

// Needs a world: this and the two index lookups below use the pointer without a null test, while
// the validity check and the map getters answer false or null without one.
glm::vec2 WorldBaseLayer::GetWorldPosition(core::Tile tile) const {
    return world->GetTileWorldPosWithIndex(tile);
}

core::Tile WorldBaseLayer::GetTileIndexWithWorldPos(float x, float y) const {
    return world->GetTileIndexWithWorldPos(glm::vec3(x, y, 0));
}

core::Tile WorldBaseLayer::GetTileIndexWithScreenPos(float x, float y) const {
    return world->GetTileIndexWithScreenPos(x, y);
}

MapEntity* WorldBaseLayer::GetMap() const {
    return world ? world->GetMap() : nullptr;
}

Ref<Node> WorldBaseLayer::GetMapLayer(WorldLayerType type) const {
    return world ? world->GetMapLayer(type) : Ref<Node>();
}

}  // namespace torv::world

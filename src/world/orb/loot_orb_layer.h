#pragma once
/// The loot orbs lying on the map, each holding items that open onto free tiles.
#include "world/core/world_base.h"

namespace torv::world {

class LootOrbLayer : public WorldBaseLayer {
public:
    explicit LootOrbLayer(GameWorld* world) : WorldBaseLayer(WorldLayerType::LootOrb, world) {}

    // TODO(world): the orbs, their opening and touch.
    void Generate() override {}
    void Archive() override {}
};

}  // namespace torv::world

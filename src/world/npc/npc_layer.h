#pragma once
/// The creatures that walk the map.
#include "world/core/world_base.h"

namespace torv::world {

class NpcLayer : public WorldBaseLayer {
public:
    explicit NpcLayer(GameWorld* world) : WorldBaseLayer(WorldLayerType::Npc, world) {}

    // TODO(world): the creatures and their saved list.
    void Generate() override {}
    void Archive() override {}
};

}  // namespace torv::world

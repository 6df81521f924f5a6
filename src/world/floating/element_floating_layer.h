#pragma once
/// Elements that float above the board until they find a tile.
#include "world/core/world_base.h"

namespace torv::world {

class ElementFloatingLayer : public WorldBaseLayer {
public:
    explicit ElementFloatingLayer(GameWorld* world) : WorldBaseLayer(WorldLayerType::ElementFloating, world) {}

    // TODO(world): the floating elements.
    void Generate() override {}
    void Archive() override {}
};

}  // namespace torv::world

#pragma once
/// The land under the board: one stone entity per land tile, in its style and state.
#include "world/core/world_base.h"

namespace torv::world {

class StoneLayer : public WorldBaseLayer {
public:
    explicit StoneLayer(GameWorld* world) : WorldBaseLayer(WorldLayerType::Stone, world) {}

    // TODO(world): the stones, their styles and land states.
    void Generate() override {}
    void Archive() override {}
    /// Whether the tile is land (or land still under fog).
    bool HasData(int x, int y) const { return true; }
};

}  // namespace torv::world

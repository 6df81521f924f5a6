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
    /// Redraws a stone's grass and tint as healthy or locked land.
    void SetStoneUnlocked(core::Tile tile, bool unlocked) {}  // TODO(stone)
    /// Opens the dead-land tips over a tile.
    void ShowDeadTips(core::Tile tile, bool fromClick) {}  // TODO(stone)
};

}  // namespace torv::world

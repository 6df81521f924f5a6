#pragma once
/// Dead land and its healing: the grid of dead values, pollution and the blessing that heals.
#include "world/core/world_base.h"

namespace torv::world {

class UnlockSystem : public WorldBaseSystem {
public:
    explicit UnlockSystem(GameWorld* world) : WorldBaseSystem(world) {}

    // TODO(world): the dead-land grid, healing and pollution.
    void Generate() {}
    void Tick(float deltaTime) override {}
    void Dispose() override {}
    /// Whether the tile's land is alive.
    bool IsUnlockPosition(core::Tile tile) const { return true; }
    /// Heals the tile's dead land.
    void UnlockPosition(int x, int y) {}
    /// Sends `value` of blessing out from the tile over the dead land around it.
    void DeliverBlessing(core::Tile tile, int value) {}
};

}  // namespace torv::world

#pragma once
/// The fog over the map: fog tiles grouped in chunks that open tile by tile.
#include "world/core/world_base.h"

namespace torv::world {

class FogLayer : public WorldBaseLayer {
public:
    explicit FogLayer(GameWorld* world) : WorldBaseLayer(WorldLayerType::Fog, world) {}

    // TODO(world): the fog tiles, chunks and their opening.
    void Generate() override {}
    void Archive() override {}
    /// Whether no fog covers the tile any more.
    bool IsUnlockPosition(core::Tile tile) const { return true; }
    /// Whether the tile lies in a chunk that is bought rather than healed open.
    bool IsFogPaidPosition(core::Tile tile) const { return false; }
    /// Whether any chunk is still closed.
    bool HasLockedChunk() const { return false; }  // TODO(fog)
};

}  // namespace torv::world

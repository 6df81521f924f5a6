#pragma once
/// The merge board: every element on the map by tile, and the drag, drop and merge over them.
#include "world/core/world_base.h"

namespace torv::world {

class StoneLayer;

class ElementLayer : public WorldBaseLayer {
public:
    ElementLayer(GameWorld* world, StoneLayer* stoneLayer)
        : WorldBaseLayer(WorldLayerType::Element, world), _stoneLayer(stoneLayer) {}

    // TODO(world): the board, its elements, drag and merge.
    void Generate() override {}
    void Archive() override {}
    /// No drag, drop or merge under way.
    bool IsIdle() const { return true; }
    /// Producers catch up on the seconds spent away.
    void OnOffline(std::int64_t seconds) {}

private:
    StoneLayer* _stoneLayer;
};

}  // namespace torv::world

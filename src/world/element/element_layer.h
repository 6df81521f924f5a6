#pragma once
/// The merge board: every element on the map by tile, and the drag, drop and merge over them.
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "world/core/world_base.h"

namespace torv::world {

class StoneLayer;
class ElementMainEntity;
class ElementInfo;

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
    /// The main element whose footprint covers the tile, or null.
    std::shared_ptr<ElementMainEntity> GetMainElement(core::Tile tile) const { return nullptr; }  // TODO(element)
    /// Every element standing at the tile.
    std::vector<std::shared_ptr<ElementMainEntity>> GetElementsAt(core::Tile tile) const {
        return {};
    }  // TODO(element)
    /// The nearest free footprint of that size around `base`, within `distance` tiles.
    std::optional<core::Tile> FindEmptyLocation(core::Tile base, core::Tile size, int distance) const {
        return std::nullopt;  // TODO(element)
    }
    /// Places a new element of that record at `tile`, flying in from `flyFrom`; false when it failed.
    bool PushElementFrom(std::shared_ptr<ElementInfo> record, core::Tile tile, glm::vec2 flyFrom) {
        return false;  // TODO(element)
    }

private:
    [[maybe_unused]] StoneLayer* _stoneLayer;
};

}  // namespace torv::world

#pragma once
/// The merge board: every element on the map by tile, and the drag, drop and merge over them.
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "core/framework/geometry/world_location.h"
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
    /// Takes the element off the board and disposes it.
    virtual void PopElement(const std::shared_ptr<ElementMainEntity>& element) {}
    /// The same for an element merged away.
    virtual void MergePopElement(const std::shared_ptr<ElementMainEntity>& element) {}
    /// Every tile of the footprint is living land.
    virtual bool IsUnlockLocation(const core::WorldLocation& location) const { return true; }
    /// Places one new element of `elementId` on a free tile around the host's footprint (the
    /// host's own tiles too unless `excludeHost`) within `radius` (0: the search's default),
    /// flying in from the host; null when there is no room.
    virtual std::shared_ptr<ElementMainEntity> PushElementNear(const ElementMainEntity& host, int elementId,
                                                               bool excludeHost, int radius) {
        return nullptr;
    }
    /// Places a new element of `elementId` on the tile, else the nearest free tile, else in a loot
    /// orb; the element when one stands on the board.
    virtual std::shared_ptr<ElementMainEntity> PushElementAt(core::Tile tile, int elementId, int fromElementId) {
        return nullptr;
    }
    /// Whether an empty 1 x 1 tile lies within `radius` of the tile (0: the search's default).
    virtual bool HasEmptyTileNear(core::Tile tile, int radius) const { return false; }
    /// Places a new box of the box table's `boxId` on the tile (which must be empty), else the
    /// nearest free tile, else in a loot orb; the box when one stands on the board.
    virtual std::shared_ptr<ElementMainEntity> PushBoxAt(core::Tile tile, int boxId, int fromBoxId) { return nullptr; }

    /// The main element whose footprint covers the tile, or null.
    virtual std::shared_ptr<ElementMainEntity> GetMainElement(core::Tile tile) const {
        return nullptr;
    }  // TODO(element)
    /// Every element standing at the tile.
    virtual std::vector<std::shared_ptr<ElementMainEntity>> GetElementsAt(core::Tile tile) const {
        return {};  // TODO(element)
    }
    /// The nearest free footprint of that size around `base`, within `distance` tiles.
    virtual std::optional<core::Tile> FindEmptyLocation(core::Tile base, core::Tile size, int distance) const {
        return std::nullopt;  // TODO(element)
    }
    /// Places a new element of that record at `tile`, flying in from `flyFrom`; false when it failed.
    virtual bool PushElementFrom(std::shared_ptr<ElementInfo> record, core::Tile tile, glm::vec2 flyFrom) {
        return false;  // TODO(element)
    }

    StoneLayer* GetStoneLayer() const { return _stoneLayer; }

private:
    StoneLayer* _stoneLayer;
};

}  // namespace torv::world

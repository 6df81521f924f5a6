#pragma once
/// Elements that hover over the board in a layer of their own: dragged anywhere, producing when
/// tapped or over time, and turning into something else after a while.
#include <memory>

#include <glm/vec2.hpp>

#include "world/core/world_base.h"

namespace torv::world {

class ElementInfo;
class ElementFloatingEntity;
class ElementFloatingLayerInfo;
class ElementFloatingTouchController;

class ElementFloatingLayer : public WorldBaseLayer {
public:
    using FloatingRef = std::shared_ptr<ElementFloatingEntity>;
    /// How far from a tapped floater its board products may land.
    static constexpr int kClickSearchDistance = 50;
    /// How far a replacement that does not fit under the old element is carried.
    static constexpr int kReplacementSearchDistance = 20;

    explicit ElementFloatingLayer(GameWorld* world);
    ~ElementFloatingLayer() override;

    /// One entity for every saved record, in order.
    void Generate() override;
    /// Nothing: the record follows every move, birth and removal.
    void Archive() override {}
    /// A tap on the tile under a floater taps it.
    bool OnTileClick(core::Tile tilePos) override;
    void Dispose() override;

    /// Makes a floating element from a new record at its floating position, settling at
    /// `moveToPos`; the record joins the saved list. None for no record.
    FloatingRef CreateElementFloatingEntity(std::shared_ptr<ElementInfo> info, glm::vec2 moveToPos);
    void PopElement(const FloatingRef& entity);
    /// Replaces a floater by `newItemId`: another floater in its place, or a board element under
    /// it, on the nearest free tile when that one is taken, else in a loot orb. 0 makes nothing.
    void PopSelfAndPushNew(const FloatingRef& entity, int newItemId);
    /// Places a board product near `base`; false when it found no room (a tap says so).
    bool PushBoardElement(int id, core::Tile base, int searchDistance, glm::vec2 flyFrom, const std::string& detail,
                          bool showNoPlace);
    FloatingRef Find(const ElementFloatingEntity* entity) const;
    int GetCount() const { return entityList.Count(); }

private:
    FloatingRef InternalGenerateElement(const std::shared_ptr<ElementInfo>& info);

    ElementFloatingLayerInfo& _info;
    std::unique_ptr<ElementFloatingTouchController> _touchController;
};

}  // namespace torv::world

#pragma once
/// What one cell of the board grid holds: the footprint, the element's identity and its abilities.
/// Main elements and the slaves that fill the other cells of a large footprint derive from it.
#include <memory>
#include <string>

#include "core/framework/geometry/world_location.h"
#include "design_data/tables/table_enums.h"
#include "world/core/world_base.h"

namespace torv::design_data {
struct ConfElement;
}

namespace torv::world {

class ElementBaseEntity : public WorldBaseEntity, public std::enable_shared_from_this<ElementBaseEntity> {
public:
    /// Reads type and chain from the element table row; an unknown id leaves them at 0.
    ElementBaseEntity(std::string name, Ref<Node> trans, const core::WorldLocation& location, int elementId);

    /// The board attached the element (isNew: it enters the world now; fromMerge: a merge made it).
    virtual void OnPushLayer(bool isNew, bool fromMerge) {}
    /// The element leaves the board.
    virtual void OnPopLayer() {}
    /// The element leaves the board by being merged away.
    virtual void OnMergePopLayer() {}

    const core::WorldLocation& GetLocation() const { return *Location; }
    /// A new footprint (the board moves the element).
    void SetLocation(const core::WorldLocation& location) {
        Location = std::make_unique<core::WorldLocation>(location);
    }
    /// The row of the element id, or null for an id the table lacks.
    const design_data::ConfElement* GetConfig() const;

    void SetMergeAble(bool value) { IsMergeAble = value; }
    void SetMoveAble(bool value) { IsMoveAble = value; }
    void SetBeAttackByNpc(bool value) { IsBeAttackByNpc = value; }
    void SetBeAttackByEnemy(bool value) { IsBeAttackByEnemy = value; }
    void SetCollectAble(bool value) { IsCollectAble = value; }

    /// The footprint; its position is the main cell. Never null.
    std::unique_ptr<core::WorldLocation> Location;
    design_data::ElementType Type{};
    int ElementID = 0;
    int ChainID = 0;
    bool IsMergeAble = false;
    bool IsMoveAble = false;
    bool IsBeAttackByNpc = false;
    bool IsBeAttackByEnemy = false;
    bool IsCollectAble = false;
};

}  // namespace torv::world

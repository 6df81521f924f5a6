#pragma once
/// What one cell of the board grid holds: the footprint, the element's identity and its abilities.
/// Main elements and the slaves that fill the other cells of a large footprint derive from it.
#include <memory>
#include <string>

#include "core/framework/geometry/world_location.h"
#include "design_data/tables/element_tables.h"
#include "design_data/tables/table_enums.h"
#include "world/core/world_base.h"

namespace torv::world {

// TODO(world): the element entities; the board needs only what is declared here.
class ElementBaseEntity : public WorldBaseEntity, public std::enable_shared_from_this<ElementBaseEntity> {
public:
    ElementBaseEntity(std::string name, Ref<Node> trans, const core::WorldLocation& location, int elementId)
        : WorldBaseEntity(std::move(name), std::move(trans)),
          Location(std::make_unique<core::WorldLocation>(location)),
          ElementID(elementId) {
        if (const auto* row = design_data::ConfElement::Get(elementId)) {
            Type = row->Type;
            ChainID = row->Chain;
        }
    }

    void Tick(float) override {}
    virtual void OnPushLayer(bool isNew, bool fromMerge) {}
    virtual void OnPopLayer() {}
    virtual void OnMergePopLayer() {}

    const core::WorldLocation& GetLocation() const { return *Location; }
    void SetLocation(const core::WorldLocation& location) {
        Location = std::make_unique<core::WorldLocation>(location);
    }

    void SetMergeAble(bool value) { IsMergeAble = value; }
    void SetMoveAble(bool value) { IsMoveAble = value; }
    void SetBeAttackByNpc(bool value) { IsBeAttackByNpc = value; }
    void SetBeAttackByEnemy(bool value) { IsBeAttackByEnemy = value; }
    void SetCollectAble(bool value) { IsCollectAble = value; }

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

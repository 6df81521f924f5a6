/*
 * Builds the shared part of a board element by copying its footprint and looking up its id in the
 * element table.
 */
#include "world/element/entities/element_base_entity.h"

#include "design_data/tables/element_tables.h"

namespace torv::world {

ElementBaseEntity::ElementBaseEntity(std::string name, Ref<Node> trans, const core::WorldLocation& location,
                                     int elementId)
    : WorldBaseEntity(std::move(name), std::move(trans)),
      Location(std::make_unique<core::WorldLocation>(location)),
      ElementID(elementId) {
    // The lookup uses ElementID, so it has to run after the member initialisers.
    if (const auto* row = GetConfig()) {
        Type = row->Type;
        ChainID = row->Chain;
    }
}

const design_data::ConfElement* ElementBaseEntity::GetConfig() const {
    return design_data::ConfElement::Get(ElementID);
}

}  // namespace torv::world

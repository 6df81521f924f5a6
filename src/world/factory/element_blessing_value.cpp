/*
 * Looks up an element's blessing amount when constructed and hands it to the world's unlock system
 * on `Delivery`.
 */
#include "world/factory/element_blessing_value.h"

#include "design_data/tables/element_tables.h"
#include "world/core/game_world.h"
#include "world/unlock/unlock_system.h"

namespace torv::world {

ElementBlessingValue::ElementBlessingValue(int elementId, core::Tile position) : _position(position) {
    const auto* row = design_data::ConfElement::Get(elementId);
    if (row && row->Type == design_data::ElementType::BlessingValue) _blessingValue = row->Param;
}

void ElementBlessingValue::Delivery(GameWorld& world) const {
    // The amount stays 0 for a missing row or another element type, so those deliver nothing.
    if (_blessingValue <= 0) return;
    if (UnlockSystem* unlock = world.GetUnlockSys())
        unlock->DeliverBlessing(_position, world.GetTileWorldPosWithIndex(_position), _blessingValue, true);
}

}  // namespace torv::world

#pragma once
/// A main element of the board: the cell it stands on, its id and its element type.
#include <vector>

#include "core/framework/events/carried_types.h"
#include "core/framework/geometry/world_location.h"

namespace torv::world {

class ElementMainEntity;

/// The element id of the element's table row.
int GetElementId(const ElementMainEntity& element);
/// The element table's type of the element.
design_data::ElementType GetElementType(const ElementMainEntity& element);
/// The cells the element covers.
core::WorldLocation GetElementLocation(const ElementMainEntity& element);
/// Wakes (or puts to sleep) an element as its land heals (or dies).
void SetElementUnlockState(ElementMainEntity& element, bool isUnlock, bool isNew, bool fromMerge);
/// The rewards a loot element holds, as id, count pairs flattened.
std::vector<int> GetElementContainRewards(const ElementMainEntity& element);
/// Takes the element off the board.
void PopElement(ElementMainEntity& element);

}  // namespace torv::world

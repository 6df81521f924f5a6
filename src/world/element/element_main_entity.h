#pragma once
/// A main element of the board: the cell it stands on, its id and its element type.
#include "core/framework/events/carried_types.h"

namespace torv::world {

class ElementMainEntity;

/// The element id of the element's table row.
int GetElementId(const ElementMainEntity& element);
/// The element table's type of the element.
design_data::ElementType GetElementType(const ElementMainEntity& element);

}  // namespace torv::world

#pragma once
/// Builds the entity class of an element's table type; the world factory calls it.
#include <memory>
#include <string>

#include "world/element/entities/element_main_entity.h"

namespace torv::world {

/// The kind of the record's element: a box, a jar... or a plain element.
std::shared_ptr<ElementMainEntity> CreateElementEntity(std::string name, Ref<Node> trans, ElementLayer* layer,
                                                       std::shared_ptr<ElementInfo> info,
                                                       const core::WorldLocation& location);

}  // namespace torv::world

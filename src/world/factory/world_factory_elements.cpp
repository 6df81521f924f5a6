#include <string>

#include "design_data/tables/element_tables.h"
#include "engine/scene/node.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_main_entity.h"
#include "world/factory/world_factory.h"
#include "world/records/element_records.h"

namespace torv::world {

// TODO(world): the element kinds and their templates; a plain element without a view until then.
std::shared_ptr<ElementMainEntity> WorldFactory::CreateElementMain(ElementLayer& layer,
                                                                   std::shared_ptr<ElementInfo> info,
                                                                   const core::WorldLocation& location, bool isNew) {
    if (!info) return nullptr;
    const auto* row = design_data::ConfElement::Get(info->ElementId);
    if (!row || row->Type == design_data::ElementType::BlessingValue) return nullptr;
    const auto p = location.GetPosition();
    const std::string name =
        "Element<" + std::to_string(p.x) + "," + std::to_string(p.y) + ">[" + std::to_string(info->ElementId) + "]";
    return std::make_shared<ElementMainEntity>(name, Node::Create(name), &layer, std::move(info), location);
}

}  // namespace torv::world

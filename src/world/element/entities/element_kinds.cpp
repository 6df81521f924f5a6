#include "world/element/entities/element_kinds.h"

#include "design_data/tables/element_tables.h"
#include "world/element/entities/element_box_entity.h"
#include "world/records/element_records.h"

namespace torv::world {

std::shared_ptr<ElementMainEntity> CreateElementEntity(std::string name, Ref<Node> trans, ElementLayer* layer,
                                                       std::shared_ptr<ElementInfo> info,
                                                       const core::WorldLocation& location) {
    const auto* row = info ? design_data::ConfElement::Get(info->ElementId) : nullptr;
    const auto type = row ? row->Type : design_data::ElementType::Normal;
    switch (type) {
        case design_data::ElementType::Box:
            return std::make_shared<ElementBoxEntity>(std::move(name), std::move(trans), layer, std::move(info),
                                                      location);
        default:
            return std::make_shared<ElementMainEntity>(std::move(name), std::move(trans), layer, std::move(info),
                                                       location);
    }
}

}  // namespace torv::world

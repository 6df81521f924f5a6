#pragma once
/// Stands in a cell of a large footprint other than the main cell and points to its main element.
#include <memory>

#include "world/element/entities/element_base_entity.h"

namespace torv::world {

class ElementMainEntity;

class ElementSlaveEntity final : public ElementBaseEntity {
public:
    static constexpr const char* kName = "Salve";

    ElementSlaveEntity(std::string name, Ref<Node> trans, const core::WorldLocation& location, int elementId,
                       std::weak_ptr<ElementMainEntity> master)
        : ElementBaseEntity(std::move(name), std::move(trans), location, elementId), Master(std::move(master)) {}

    /// A slave does nothing of its own.
    void Tick(float) override {}

    std::weak_ptr<ElementMainEntity> Master;
};

}  // namespace torv::world

#pragma once
/// The one place where world entities are made and unmade.
#include <memory>

namespace torv::core {
class WorldLocation;
}

namespace torv::world {

class ElementLayer;
class ElementInfo;
class ElementMainEntity;
class WorldBaseEntity;

class WorldFactory {
public:
    /// The element of the record on the layer; none for a kind that never becomes an entity.
    static std::shared_ptr<ElementMainEntity> CreateElementMain(ElementLayer& layer, std::shared_ptr<ElementInfo> info,
                                                                const core::WorldLocation& location, bool isNew);
    /// Stones and fog go back to their pools; anything else is disposed.
    static void DeleteEntity(const std::shared_ptr<WorldBaseEntity>& entity);
};

}  // namespace torv::world

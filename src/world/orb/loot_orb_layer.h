#pragma once
/// The loot orbs lying on the map, each holding items that open onto free tiles.
#include <memory>
#include <span>
#include <string>

#include <glm/vec2.hpp>

#include "world/core/world_base.h"
#include "world/records/item_from.h"

namespace torv::world_overlays {
class LootOrbEntity;
}

namespace torv::world {

class ElementInfo;
class ElementMainEntity;

class LootOrbLayer : public WorldBaseLayer {
public:
    explicit LootOrbLayer(GameWorld* world) : WorldBaseLayer(WorldLayerType::LootOrb, world) {}

    // TODO(world): the orbs, their opening and touch.
    void Generate() override {}
    void Archive() override {}
    /// An orb at a world point holding (id, count) pairs.
    std::shared_ptr<world_overlays::LootOrbEntity> PushOrb(glm::vec2 worldPos, std::span<const int> items,
                                                           const std::string& nameKey, ItemFrom from,
                                                           const std::string& fromDetail, bool needRandomPos,
                                                           bool playSound) {
        return nullptr;
    }
    /// An orb holding one whole element record, sent off a little from the point.
    std::shared_ptr<world_overlays::LootOrbEntity> PushRecordOrb(glm::vec2 worldPos, std::shared_ptr<ElementInfo> info,
                                                                 const std::string& nameKey) {
        return nullptr;
    }
    /// An orb at the element's place holding the element itself.
    std::shared_ptr<world_overlays::LootOrbEntity> PushElementOrb(const std::shared_ptr<ElementMainEntity>& element,
                                                                  const std::string& nameKey) {
        return nullptr;
    }
    void SetFocusOrb(const std::shared_ptr<world_overlays::LootOrbEntity>& orb) {}
};

}  // namespace torv::world

#pragma once
/// The creatures that walk the map.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "world/core/world_base.h"
#include "world/records/item_from.h"

namespace torv::world {

class NpcLayer : public WorldBaseLayer {
public:
    explicit NpcLayer(GameWorld* world) : WorldBaseLayer(WorldLayerType::Npc, world) {}

    // TODO(world): the creatures and their saved list.
    void Generate() override {}
    void Archive() override {}
    /// Clears the focused creature (none given).
    void SetFocusNpc(const std::shared_ptr<BaseNpc>& npc) {}
    /// A new creature of the NPC id at a world point; false when none could be made.
    bool PushNpc(int npcId, glm::vec2 worldPos, bool isNew, ItemFrom from, const std::string& fromDetail) {
        return false;
    }
};

}  // namespace torv::world

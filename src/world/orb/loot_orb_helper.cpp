/*
 * Throws new orbs off by a random offset within the class's bounds.
 */
#include "world/orb/loot_orb_helper.h"

#include "world/query/world_helper.h"

namespace torv::world {

glm::vec2 LootOrbHelper::GetRandomOffset() {
    return WorldHelper::RandCircle(kMinThrow, kMaxThrow);
}

}  // namespace torv::world

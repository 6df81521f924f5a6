#pragma once
/// Small types every part of a world shares.
#include <cstdint>

namespace torv::world {

/// The layer transforms under the map root; every entity is placed under the one of its kind.
enum class WorldLayerType : std::uint8_t {
    Stone = 0,
    Fog = 1,
    ElementBack = 2,
    Element = 3,
    ElementFront = 4,
    LootOrb = 5,
    Blessing = 6,
    Npc = 7,
    Floating = 8,
    ElementFloating = 9,
};
inline constexpr int kWorldLayerCount = 10;

/// Which kind of map a world is: decides its starting missions and whether its record is checked.
enum class WorldType : std::int32_t { Camp = 0, NormalLevel = 1, ChallengeLevel = 2, Activity = 3 };

}  // namespace torv::world

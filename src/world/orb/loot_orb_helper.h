#pragma once
/// Where a new loot orb is thrown to.
#include <glm/vec2.hpp>

namespace torv::world {

class LootOrbHelper {
public:
    /// How far, in world units, an orb lands from where it was made.
    static constexpr float kMinThrow = 1.5f;
    static constexpr float kMaxThrow = 2.5f;

    /// A random offset of length in [kMinThrow, kMaxThrow] in a random whole-degree direction.
    static glm::vec2 GetRandomOffset();
};

}  // namespace torv::world

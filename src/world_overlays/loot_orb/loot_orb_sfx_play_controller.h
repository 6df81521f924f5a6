#pragma once

namespace torv::world_overlays {

/// Spaces out the sounds of loot orbs collected together.
class LootOrbSfxPlayController {
public:
    // TODO(world_overlays): the controller.
    static void Create() {}
    static void Shutdown() {}
};

}  // namespace torv::world_overlays

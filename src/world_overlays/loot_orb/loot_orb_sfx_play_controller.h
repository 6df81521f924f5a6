#pragma once

namespace torv::world_overlays {

/// Spaces out the sounds of loot orbs collected together.
class LootOrbSfxPlayController {
public:
    // TODO(world_overlays): the controller.
    static void Create() {}
    static void Shutdown() {}
    /// The queued effects of the loaded world's orbs play now.
    static void PlayAllOrbSfx() {}
};

}  // namespace torv::world_overlays

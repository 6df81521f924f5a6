#pragma once

namespace torv::world_overlays {

/// Greets an NPC the first time the player gains it.
class NpcFirstGainManager {
public:
    // TODO(world_overlays): the greeting.
    static void Create() {}
    static void Shutdown() {}
};

}  // namespace torv::world_overlays

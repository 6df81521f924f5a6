#pragma once
/// The worlds of the game and the one loaded now.
#include <cstdint>

namespace torv::world {

/// Loads, ticks and unloads the worlds: the camp and the levels.
class WorldManager {
public:
    // TODO(world): the worlds themselves.
    static void Startup() {}
    static void Tick(float) {}
    static void Shutdown() {}
    /// No world loaded, or the loaded world's merge state idle.
    static bool IsIdle() { return true; }
    /// Lets the loaded world write its live state into its record before a save.
    static void Archive() {}
    static bool HasWorld() { return false; }
    /// The paused flag of the loaded world; false with none.
    static bool IsWorldPaused() { return false; }
    static void SetWorldPaused(bool) {}
    /// The camp is the loaded world.
    static bool IsCampLoaded() { return false; }
    /// The loaded world's build containers and elements catch up on time spent away.
    static void ApplyOfflineTime(std::int64_t) {}
};

}  // namespace torv::world

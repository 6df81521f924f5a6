#pragma once
/// The buildings of the loaded world and their timers.
#include <cstdint>

namespace torv::world {

class BuildContainerManager {
public:
    // TODO(world): the building containers.
    void Tick(float deltaTime) {}
    void Dispose() {}
    /// Timers catch up on the seconds spent away.
    void OnOffline(std::int64_t seconds) {}
};

}  // namespace torv::world

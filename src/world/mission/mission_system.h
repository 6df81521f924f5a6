#pragma once
/// A world's main mission and its three sub-missions.
#include "world/core/world_base.h"

namespace torv::world {

class MissionSystem : public WorldBaseSystem {
public:
    explicit MissionSystem(GameWorld* world) : WorldBaseSystem(world) {}

    // TODO(world): the missions and their progress.
    /// Counts what a new world already holds towards its "have" missions.
    void HandleHaveTypeMission() {}
    void Tick(float deltaTime) override {}
    void Dispose() override {}
};

}  // namespace torv::world

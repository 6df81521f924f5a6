#pragma once
/// The short-lived tip bubbles that hang over world entities (health, dead land, super-dead land).
#include "world/core/world_base.h"

namespace torv::world {

class WorldTipsSystem : public WorldBaseSystem {
public:
    explicit WorldTipsSystem(GameWorld* world) : WorldBaseSystem(world) {}

    // TODO(world): the tip screens by master, their life time and closing.
    /// Ends the master's tip at the next tick.
    void CloseTips(const WorldBaseEntity* master) {}
    void Tick(float deltaTime) override {}
    void Dispose() override {}
};

}  // namespace torv::world

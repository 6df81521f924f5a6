#pragma once
/// The bubbles that drift over the map and drop elements when tapped.
#include "world/core/world_base.h"

namespace torv::world {

class FloatingSystem : public WorldBaseSystem {
public:
    explicit FloatingSystem(GameWorld* world) : WorldBaseSystem(world) {}

    // TODO(world): the bubbles, their timers and delivery.
    void Generate() {}
    /// Drops what a new world's rules deliver at once.
    void DeliverAtOnce() {}
    void Tick(float deltaTime) override {}
    void Dispose() override {}
};

}  // namespace torv::world

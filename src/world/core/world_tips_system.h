#pragma once
/// The short-lived tip bubbles that hang over world entities (health, dead land, super-dead land).
#include <glm/vec2.hpp>

#include "world/core/world_base.h"

namespace torv::world {

class WorldTipsSystem : public WorldBaseSystem {
public:
    explicit WorldTipsSystem(GameWorld* world) : WorldBaseSystem(world) {}

    // TODO(world): the tip screens by master, their life time and closing.
    /// Ends the master's tip at the next tick.
    void CloseTips(const WorldBaseEntity* master) {}
    /// The hp tip over a master at an offset from it, showing the fall from `before` to `now` of
    /// `maxHp`, for `lifeTime` seconds; whether one opened.
    bool OpenHpTips(const WorldBaseEntity* master, glm::vec2 offset, int before, int now, int maxHp, float lifeTime) {
        return false;
    }
    void Tick(float deltaTime) override {}
    void Dispose() override {}
};

}  // namespace torv::world

#pragma once
/// A world's main mission and its three sub-missions: while the world is loaded, every event
/// that can advance a mission goes to the mission rules.
#include "core/framework/events/subscriptions.h"
#include "world/core/world_base.h"

namespace torv::core {
class BaseEvent;
}

namespace torv::world {

class MissionSystemInfo;

class MissionSystem : public WorldBaseSystem {
public:
    explicit MissionSystem(GameWorld* world);
    ~MissionSystem() override;

    void OnMissionEvent(const core::BaseEvent& evt);
    /// Counts what a new world already holds towards its "have" missions.
    void HandleHaveTypeMission();
    void Tick(float deltaTime) override {}
    void Dispose() override { UnRegisterEvents(); }
    void UnRegisterEvents();

    MissionSystemInfo* GetInfo() const { return info; }

private:
    MissionSystemInfo* info = nullptr;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::world

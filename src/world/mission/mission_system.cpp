/*
 * Subscribes to the mission events on construction and passes each one received to
 * MissionDataHandler, which holds the rules; Dispose or destruction ends the subscriptions.
 */
#include "world/mission/mission_system.h"

#include "live_events/missions/mission_events_registry.h"
#include "player/missions/mission_data_handler.h"
#include "world/core/game_world.h"
#include "world/records/mission_info.h"

namespace torv::world {

using live_events::MissionEventsRegistry;

MissionSystem::MissionSystem(GameWorld* world) : WorldBaseSystem(world) {
    // info stays null without a world, so GetInfo can return null.
    if (world) info = &world->GetMissionSystemInfo();
    MissionEventsRegistry::RegisterEvents(_subscriptions, this, &MissionSystem::OnMissionEvent);
}

MissionSystem::~MissionSystem() {
    UnRegisterEvents();
}

void MissionSystem::OnMissionEvent(const core::BaseEvent& evt) {
    player::MissionDataHandler::HandleMissionEvent(evt);
}

void MissionSystem::HandleHaveTypeMission() {
    player::MissionDataHandler::HandleHaveTypeMission();
}

void MissionSystem::UnRegisterEvents() {
    _subscriptions.End();
}

}  // namespace torv::world

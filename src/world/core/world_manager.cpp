#include "world/core/world_manager.h"

#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "design_data/tables/activity_tables.h"
#include "world/core/game_world.h"
#include "world/map/map_data.h"
#include "world/map/map_entity.h"
#include "world/records/world_info.h"

namespace torv::world {

namespace {

std::unique_ptr<GameWorld> gWorld;
std::unique_ptr<MapEntity> gMap;
/// The camp's missions: three sub-missions, no main one.
constexpr std::array<int, 4> kCampMissions = {100000, 200000, 300000, 0};

}  // namespace

// TODO(world): the world factory's pools; the merge state's reset.
bool WorldManager::Startup() {
    if (!gMap) gMap = std::make_unique<MapEntity>();
    return true;
}

void WorldManager::Tick(float deltaTime) {
    if (gWorld) gWorld->Tick(deltaTime);
}

void WorldManager::Shutdown() {
    UnloadWorld();
    if (gMap) gMap->Dispose();
    gMap.reset();
}

// TODO(world): the record made effective for the map (reset, check, new-world set-up), the map
// file read by name, the status screen and the analytics scene.
bool WorldManager::LoadWorld(const std::string& name, WorldInfo* info, WorldType type, int levelId, bool& errorReset,
                             std::shared_ptr<const MapData> mapData) {
    errorReset = false;
    if (!info || !mapData) return false;
    const bool isNewWorld = info->WorldName != name;
    if (isNewWorld) info->Reset();
    info->WorldName = name;
    info->mapData = std::move(mapData);
    UnloadWorld();
    gWorld = std::make_unique<GameWorld>(*info, name);
    core::EventManager::Send(core::PreLoadWorldEvent(name));
    gWorld->Generate(isNewWorld);
    if (gMap) gMap->StartBackgroundMove();
    core::EventManager::Send(core::LoadWorldEvent(name));
    core::EventManager::Send(core::WorldStateChangedEvent(name));
    return isNewWorld;
}

void WorldManager::UnloadWorld() {
    if (!gWorld) return;
    const std::string name = gWorld->WorldName;
    core::EventManager::Send(core::PreUnloadWorldEvent(name));
    gWorld->Dispose();
    gWorld.reset();
    if (gMap) {
        gMap->StopShake();
        gMap->StopBackgroundMove();
    }
    core::EventManager::Send(core::UnloadWorldEvent(name));
    core::EventManager::Send(core::WorldStateChangedEvent(name));
}

void WorldManager::Archive() {
    if (gWorld) gWorld->Archive();
}

bool WorldManager::IsIdle() {
    return !gWorld || gWorld->IsIdle();
}

GameWorld* WorldManager::GetWorld() {
    return gWorld.get();
}

MapEntity* WorldManager::GetMap() {
    return gMap.get();
}

Ref<Node> WorldManager::GetMapLayer(WorldLayerType layerType) {
    return gWorld ? gWorld->GetMapLayer(layerType) : Ref<Node>();
}

std::string WorldManager::GetCurrentWorldName() {
    return gWorld ? gWorld->WorldName : std::string();
}

bool WorldManager::IsWorldPaused() {
    return gWorld && gWorld->IsPause();
}

void WorldManager::SetWorldPaused(bool paused) {
    if (gWorld) gWorld->Pause(paused);
}

bool WorldManager::IsCampLoaded() {
    return gWorld && gWorld->WorldName == kCampWorldName;
}

void WorldManager::ApplyOfflineTime(std::int64_t seconds) {
    if (gWorld) gWorld->ApplyOfflineTime(seconds);
}

std::array<int, 4> WorldManager::GetMissionsByType(WorldType type, int levelId) {
    switch (type) {
        case WorldType::Camp:
            return kCampMissions;
        case WorldType::NormalLevel:
            if (const auto* row = design_data::ConfLevel::Get(levelId))
                return {row->CommonMission1, row->CommonMission2, row->CommonMission3, row->FinishMission};
            break;
        case WorldType::ChallengeLevel:
            if (const auto* row = design_data::ConfLevel::Get(levelId)) return {0, 0, 0, row->FinishMission};
            break;
        case WorldType::Activity:
            if (const auto* row = design_data::ConfEvent::Get(levelId))
                return {row->Quest1, row->Quest2, row->Quest3, 0};
            break;
    }
    return {0, 0, 0, 0};
}

bool WorldManager::CheckValidWorldInfoWithMapMetaData(const WorldInfo& worldInfo, const MapData& mapData) {
    if (worldInfo.WorldName != mapData.MapName) return false;
    // TODO(world): the fog grid's size, the element layer's size and its elements on land.
    return true;
}

}  // namespace torv::world

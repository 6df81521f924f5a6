/*
 * Keeps the one loaded world and the shared map entity in file-level pointers and runs their life
 * cycle. A load first settles which record to use, restored or rebuilt from the map, and only then
 * unloads the old world, builds the new one and announces it through events. Startup must come
 * before a load for the map entity to exist, and Shutdown unloads the world before it lets go of
 * the map. The save system reaches the open world through two hooks registered here.
 */
#include "world/core/world_manager.h"

#include <fmt/format.h>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/activity_tables.h"
#include "save/storage/archive_system.h"
#include "sdk/events/analyzer.h"
#include "sdk/game_sdk_manager.h"
#include "ui/core/ui_manager.h"
#include "ui/toast/toast_helper.h"
#include "world/core/game_world.h"
#include "world/element/world_merging_state.h"
#include "world/factory/world_factory.h"
#include "world/map/camera_define.h"
#include "world/map/map_data.h"
#include "world/map/map_data_define.h"
#include "world/map/map_entity.h"
#include "world/records/world_info.h"

namespace torv::world {

namespace {

std::unique_ptr<GameWorld> gWorld;
/// The record of a world loaded with none of its own, and the one being prepared for the next load.
std::unique_ptr<WorldInfo> gOwnedRecord, gPendingRecord;
// Outlives the worlds: unloading one only stops the map's shake and background move.
std::unique_ptr<MapEntity> gMap;
/// The camp's missions: three sub-missions, no main one.
constexpr std::array<int, 4> kCampMissions = {100000, 200000, 300000, 0};

/// Every save first brings the open world into its record, and the game saves on its own only
/// while the world is idle.
[[maybe_unused]] const bool kRegisteredWithSave = [] {
    // Runs during static initialisation, so both hooks are in place before Startup. Both functions
    // therefore have to cope with no world being loaded.
    save::ArchiveSystem::AddFold(save::ArchiveSystem::Fold::World, &WorldManager::Archive);
    save::ArchiveSystem::SetQuietCheck(&WorldManager::IsIdle);
    return true;
}();

}  // namespace

bool WorldManager::Startup() {
    CameraDefine::Init();
    WorldFactory::Startup();
    if (!gMap) gMap = std::make_unique<MapEntity>();
    return true;
}

void WorldManager::Tick(float deltaTime) {
    if (gWorld) gWorld->Tick(deltaTime);
}

void WorldManager::Shutdown() {
    // Comes first because unloading still uses the map entity. The owned record goes last, once no
    // world built on it is left.
    UnloadWorld();
    if (gMap) gMap->Dispose();
    gMap.reset();
    WorldFactory::Shutdown();
    WorldMergingState::Reset();
    gOwnedRecord.reset();
}

WorldInfo* WorldManager::MakeWorldInfoEffective(const std::string& name, WorldInfo* info,
                                                std::shared_ptr<const MapData> mapData, WorldType type, int levelId,
                                                bool& isNewWorld, bool& errorReset) {
    errorReset = false;
    isNewWorld = false;
    if (!info) {
        // Kept apart from the owned record, which the world still running may be using: if the map
        // cannot be read, that world must keep its record.
        gPendingRecord = std::make_unique<WorldInfo>();
        info = gPendingRecord.get();
    }
    if (info->WorldName != name) info->Reset();
    if (!mapData) mapData = MapDataDefine::LoadMapData(name);
    if (!mapData) return nullptr;
    // An empty name marks a record with nothing saved for this world; it goes straight to the
    // rebuild with errorReset still false. A named record gets there only by failing the fit
    // check.
    if (!info->WorldName.empty()) {
        // A camp record is taken as saved, without comparing its size, fog or elements with the
        // map.
        if (type == WorldType::Camp || CheckValidWorldInfoWithMapMetaData(*info, *mapData)) {
            info->SetMapData(std::move(mapData));
            return info;
        }
        errorReset = true;
    }
    isNewWorld = true;
    // Wipes what a rejected record still holds before the map fills it again.
    info->Reset();
    const std::array<int, 4> missions = GetMissionsByType(type, levelId);
    info->InitWithMapData(std::move(mapData), missions);
    return info;
}

bool WorldManager::LoadWorld(const std::string& name, WorldInfo* info, WorldType type, int levelId, bool& errorReset,
                             std::shared_ptr<const MapData> mapData) {
    bool isNewWorld = false;
    WorldInfo* effective =
        MakeWorldInfoEffective(name, info, std::move(mapData), type, levelId, isNewWorld, errorReset);
    // A map that cannot be read leaves the loaded world as it is.
    if (!effective) return false;
    UnloadWorld();
    // Must follow the unload, since this frees the record the previous world may have been built
    // on. Moving the pointer leaves the record at its address, so effective stays valid.
    if (gPendingRecord) gOwnedRecord = std::move(gPendingRecord);
    gWorld = std::make_unique<GameWorld>(*effective, name);
    // Sent when GetWorld already returns the new world but nothing in it has been generated;
    // handlers that need its contents belong on the load event below.
    core::EventManager::Send(core::PreLoadWorldEvent(name));
    gWorld->Generate(isNewWorld);
    if (gMap) gMap->StartBackgroundMove();
    ui::UIManager::OpenUI("WorldStatusUI");
    if (sdk::GameSDKManager::IsStartuped()) sdk::GameSDKManager::SetUserProperty("scene", name);
    sdk::Analyzer::Scene = fmt::format("{}", levelId);
    core::EventManager::Send(core::LoadWorldEvent(name));
    core::EventManager::Send(core::WorldStateChangedEvent(name));
    // False for a restored record as well as for an unreadable map, so the result says whether the
    // world is new, not whether the load succeeded.
    return isNewWorld;
}

void WorldManager::UnloadWorld() {
    if (!gWorld) return;
    // A copy, because the last two events need the name after the world is destroyed.
    const std::string name = gWorld->WorldName;
    core::EventManager::Send(core::PreUnloadWorldEvent(name));
    ui::ToastHelper::Clear();
    if (const auto status = ui::UIManager::FindUI("WorldStatusUI")) ui::UIManager::CloseUI(status);
    // Runs while gWorld is still set, so code called during disposal can reach the world through
    // GetWorld. Once it is reset, the events below find none.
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
    return gWorld && gWorld->WorldName == design_data::Configure::Map::CampMapName;
}

void WorldManager::ApplyOfflineTime(std::int64_t seconds) {
    if (gWorld) gWorld->ApplyOfflineTime(seconds);
}

// A slot without a mission holds 0. A challenge level whose finish mission is 7 yields {0, 0, 0,
// 7}, while an activity fills the first three slots and leaves the last at 0. An id with no table
// row ends in four zeros.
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
    const auto& fog = worldInfo.FogInfo.FogValueList;
    // A record without fog data passes; otherwise the list is indexed by x first, so a map 30 wide
    // and 20 high needs 30 columns of 20 values.
    if (!fog.empty()) {
        if (static_cast<int>(fog.size()) != mapData.Width) return false;
        for (const auto& column : fog)
            if (static_cast<int>(column.size()) != mapData.Height) return false;
    }
    const ElementLayerInfo& board = worldInfo.ElementInfo;
    // Has to precede the loop, which reads the board at every coordinate of the map and relies on
    // both having the same size.
    if (board.MapSize != glm::ivec2(mapData.Width, mapData.Height)) return false;
    // A saved element on a tile whose StoneData is below 1 rejects the whole record; tiles without
    // an element are not tested.
    for (int x = 0; x < mapData.Width; ++x)
        for (int y = 0; y < mapData.Height; ++y)
            if (board.GetElementInfo(x, y) && mapData.TileDatas[x][y].StoneData < 1) return false;
    return true;
}

}  // namespace torv::world

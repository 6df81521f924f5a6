#pragma once
/// The one entry point through which the game loads, unloads, ticks and saves a world: at most one
/// is loaded at a time (the camp, a level map or an activity map), over the one map entity that is
/// made at start-up and shared by every world.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/ref.h"
#include "world/core/world_types.h"

namespace torv {
class Node;
}

namespace torv::world {

class GameWorld;
class MapData;
class MapEntity;
class WorldInfo;

class WorldManager {
public:
    /// Starts the world factory and makes the map entity; no world is loaded yet.
    static bool Startup();
    static void Tick(float deltaTime);
    /// Unloads the world, disposes the map entity, stops the factory, resets the merge state.
    static void Shutdown();

    /// Loads a world over `info` (a fresh record when null). True when it was built new from its map;
    /// `errorReset` tells that a record saved for this world no longer fitted its map. False with no
    /// world loaded when the map cannot be read: the previous world then stays.
    static bool LoadWorld(const std::string& name, WorldInfo* info, WorldType type, int levelId, bool& errorReset,
                          std::shared_ptr<const MapData> mapData = nullptr);
    static void UnloadWorld();
    /// Lets the loaded world write its live state into its record before a save.
    static void Archive();
    /// No world loaded, or the loaded world's merge state idle.
    static bool IsIdle();

    static GameWorld* GetWorld();
    static bool HasWorld() { return GetWorld() != nullptr; }
    static MapEntity* GetMap();
    static Ref<Node> GetMapLayer(WorldLayerType layerType);
    /// The loaded world's name, empty with none.
    static std::string GetCurrentWorldName();
    /// The paused flag of the loaded world; false with none.
    static bool IsWorldPaused();
    static void SetWorldPaused(bool paused);
    /// The camp is the loaded world.
    static bool IsCampLoaded();
    /// The loaded world's build containers and elements catch up on time spent away.
    static void ApplyOfflineTime(std::int64_t seconds);

    /// The record the world will be built from: `info` as saved when it still fits the map, else made
    /// new from the map. Null when the map cannot be read (a record of another world is reset all the same).
    static WorldInfo* MakeWorldInfoEffective(const std::string& name, WorldInfo* info,
                                             std::shared_ptr<const MapData> mapData, WorldType type, int levelId,
                                             bool& isNewWorld, bool& errorReset);
    /// The starting missions of a new world: sub-missions 1-3, then the main mission.
    static std::array<int, 4> GetMissionsByType(WorldType type, int levelId);
    /// Whether a saved record still fits the map.
    static bool CheckValidWorldInfoWithMapMetaData(const WorldInfo& worldInfo, const MapData& mapData);
};

}  // namespace torv::world

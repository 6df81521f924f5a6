#pragma once
/// Repairs a saved camp when the shipped camp layout changed under it: the archive is backed up,
/// the fog is rebuilt from the new map keeping every chunk the player opened, elements left under
/// fog or unknown to the tables go, and the dead land is counted again.
#include <vector>

namespace torv::world {
class WorldInfo;
class MapData;
}  // namespace torv::world

namespace torv::world_overlays {

class CampMapFix {
public:
    /// Repairs the player's camp record; nothing for a camp never built.
    static void Fix();
    /// Repairs `camp` against the new camp map (the backup is `Fix`'s).
    static void Repair(world::WorldInfo& camp, const world::MapData& map);
    /// The free chunks (1..71) and then the paid ones that the saved fog no longer holds.
    static std::vector<int> GetUnlockedFogIndices(const world::WorldInfo& campWorldInfo);
    /// The map's tiles that get a land node in a new world.
    static int GetTotalDeadStoneCount(const world::MapData& mapData);
};

}  // namespace torv::world_overlays

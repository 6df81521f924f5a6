/*
 * Rebuilds the map-dependent parts of a saved camp from a freshly loaded map. Fix writes a backup,
 * loads the map and passes it with the camp record to Repair, which edits the record in place.
 * Repair first sorts out the elements by the old fog, then lists the opened chunks, builds the new
 * fog and derives the land nodes from old and new fog together. The record's own fog is replaced
 * only near the end, because the list of opened chunks is read from it.
 */
#include "world_overlays/camp/camp_map_fix.h"

#include <fmt/format.h>
#include <algorithm>
#include <filesystem>
#include <set>

#include "catalog/camp_map_define.h"
#include "core/host/user_time_stamp.h"
#include "core/util/path_helper.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/log.h"
#include "player/player_manager.h"
#include "save/records/home_records.h"
#include "save/storage/archive_system.h"
#include "world/map/map_data.h"
#include "world/map/map_data_define.h"
#include "world/records/world_info.h"

namespace torv::world_overlays {

namespace {

constexpr const char* kBackupFolder = "campupdate";

// Normal overrides the dead value and SuperDead needs none: a Normal tile with DeadValue 5 gets no
// node, a SuperDead tile with 0 does.
bool GetsNode(const world::MapTileData& tile) {
    if (tile.State == world::UnlockState::Normal) return false;
    return tile.State == world::UnlockState::SuperDead || tile.DeadValue > 0;
}

/// The saved value of a tile; 0 where the old grid does not reach (it was smaller).
int OldFog(const save::Grid<std::int32_t>& grid, int x, int y) {
    if (x < 0 || x >= static_cast<int>(grid.size())) return 0;
    // Each column is measured on its own, so columns of unequal length are read within their
    // bounds.
    if (y < 0 || y >= static_cast<int>(grid[x].size())) return 0;
    return grid[x][y];
}

}  // namespace

// A chunk counts as opened when its number stands on no saved tile, so a single tile left keeps it
// closed. An empty grid gives back every chunk.
std::vector<int> CampMapFix::GetUnlockedFogIndices(const world::WorldInfo& campWorldInfo) {
    std::set<int> present;
    for (const auto& column : campWorldInfo.FogInfo.FogValueList)
        for (const int v : column) present.insert(v);
    std::vector<int> opened;
    for (int v = 1; v <= catalog::CampMapDefine::FreeFogChunkCount; ++v)
        if (!present.contains(v)) opened.push_back(v);
    for (const int v : catalog::CampMapDefine::PaidFogChunkFogValue)
        if (!present.contains(v)) opened.push_back(v);
    return opened;
}

int CampMapFix::GetTotalDeadStoneCount(const world::MapData& mapData) {
    int count = 0;
    for (const auto& column : mapData.TileDatas)
        for (const auto& tile : column) count += GetsNode(tile);
    return count;
}

void CampMapFix::Repair(world::WorldInfo& camp, const world::MapData& map) {
    // A copy, so the per-tile tests below can compare the fog before and after the repair.
    const save::Grid<std::int32_t> oldFog = camp.FogInfo.FogValueList;
    // Elements under the old fog, or unknown to the tables, go; the others start producing anew.
    world::ElementLayerInfo& board = camp.ElementInfo;
    for (int x = 0; x < map.Width; ++x)
        for (int y = 0; y < map.Height; ++y) {
            const auto info = board.GetElementInfo(x, y);
            if (!info) continue;
            if (design_data::ConfElement::Get(info->ElementId) && OldFog(oldFog, x, y) < 1)
                info->ResetProduceInfo();
            else
                board.SetElementInfo(x, y, nullptr);
        }
    // The board takes the new map's size, also when it was saved smaller.
    board.MapSize = {map.Width, map.Height};

    const std::vector<int> openedList = GetUnlockedFogIndices(camp);
    const std::set<int> opened(openedList.begin(), openedList.end());
    save::Grid<std::int32_t> fog(static_cast<std::size_t>(map.Width), std::vector<std::int32_t>(map.Height));
    for (int x = 0; x < map.Width; ++x)
        for (int y = 0; y < map.Height; ++y) {
            const int value = map.TileDatas[x][y].FogIndex;
            // Opening goes by chunk number, not by tile: if no saved tile holds 5, a new tile of
            // chunk 5 gets 0, even where chunk 7 lay before.
            fog[x][y] = opened.contains(value) ? 0 : value;
        }

    // Land nodes, worked in the saved grid grown to the new map where it was smaller.
    world::UnlockSystemInfo& land = camp.UnlockSysInfo;
    world::UnlockSystemInfo::NodeGrid nodes = land.GetUnlockStoneList();
    // Cells added here hold no node; on clear ground where the map wants one, the count below
    // takes them as healed.
    if (static_cast<int>(nodes.size()) < map.Width) nodes.resize(map.Width);
    for (auto& column : nodes)
        if (static_cast<int>(column.size()) < map.Height) column.resize(map.Height);
    int healed = 0;
    for (int x = 0; x < map.Width; ++x)
        for (int y = 0; y < map.Height; ++y) {
            const world::MapTileData& tile = map.TileDatas[x][y];
            auto& node = nodes[x][y];
            if (fog[x][y] > 0) {
                // Under fog the map decides, and a saved node is replaced. A tile clear in both
                // grids enters neither branch and so keeps its saved progress.
                node = GetsNode(tile) ? std::make_shared<world::UnlockNodeInfo>(tile.State, tile.DeadValue) : nullptr;
            } else if (OldFog(oldFog, x, y) > 0) {
                node = nullptr;  // revealed by the repair: healthy, whatever the map says
            }
            // Healed means the map gives the tile a node and none is left. With 10 such tiles, 4
            // of them fogged and 2 of the clear ones without a node, the total is 10 and the
            // unlock count 2.
            if (GetsNode(tile) && !node) ++healed;
        }
    camp.FogInfo.SetFogValueList(std::move(fog));
    land.SetUnlockStoneList(std::move(nodes));
    land.SetTotalCount(GetTotalDeadStoneCount(map));
    land.SetUnlockCount(healed);
}

void CampMapFix::Fix() {
    world::WorldInfo& camp = player::PlayerManager::GetHomeInfo().MainWorldInfo;
    if (camp.WorldName.empty()) return;
    const std::filesystem::path folder =
        std::filesystem::path(core::PathHelper::GetPersistentDataPath()) / kBackupFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Has to come before Repair, which overwrites the record in memory. The seconds in the file
    // name keep the copies of separate runs apart.
    if (save::ArchiveSystem* archive = player::PlayerManager::ArchiveSys())
        archive->SaveArchiveToPath(folder / fmt::format("arc{}.fix.ld", core::UserTimeStamp::currentTimeSeconds()));
    const auto map = world::MapDataDefine::LoadMapData(design_data::Configure::Map::CampMapName);
    if (!map) {
        Log::Error("The camp map cannot be read; the saved camp is left as it is");
        return;
    }
    Repair(camp, *map);
}

}  // namespace torv::world_overlays

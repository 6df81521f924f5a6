#pragma once
/// Small authored maps compiled as the packer does, for the map, world and fog tests.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "pack/map_stage.h"
#include "world/core/world_manager.h"
#include "world/map/map_data.h"
#include "world/map/map_data_define.h"
#include "world/records/world_info.h"

namespace torv::world::test {

/// A 4 x 3 map: land in two styles, one super-dead tile, a dead tile, fog chunks 3 and 7, and
/// four elements (plain, box, orb, mask).
inline constexpr std::string_view kSmallMap = R"(size 4 3
enter 1 1
scale 9.5
land . none
land g Normal0
land w Water1
land x Dark0 superdead
element p 101
element b 150 box 150000
element o 102 orb 2 101:1:300 102:2:300 103:1:300
element m 103 mask
floating 101 1 2 1 3 30 60 5
[land]
g g w .
g x w g
g g g g
[fog]
. . 7 7
. . 3 .
. . 7 .
[dead]
. . . .
4 . . .
. . . .
[elements]
p . m .
. . . .
b o . .
)";

inline pack::CompiledMap Compile(std::string_view source, std::set<std::int32_t> fogRows = {0, 3, 7}) {
    return pack::CompileMap(source, "maps/Test.map", fogRows);
}

inline std::shared_ptr<const MapData> LoadSmallMap(std::string name = "Map_Small") {
    const pack::CompiledMap compiled = Compile(kSmallMap);
    EXPECT_TRUE(compiled.errors.empty());
    return MapDataDefine::LoadMapData(compiled.bytes, std::move(name));
}

/// Loads a `size` x `size` world of healthy land with no fog into `info`, a level unless told otherwise.
inline void LoadOpenLand(const std::string& name, int size, std::unique_ptr<WorldInfo>& info,
                         WorldType type = WorldType::NormalLevel) {
    auto map = std::make_shared<MapData>();
    map->MapName = name;
    map->Width = map->Height = size;
    map->TileDatas.assign(size, std::vector<MapTileData>(size));
    for (auto& column : map->TileDatas)
        for (auto& tile : column) tile.StoneData = 1;
    info = std::make_unique<WorldInfo>(name);
    bool reset = false;
    WorldManager::LoadWorld(name, info.get(), type, 0, reset, map);
}

}  // namespace torv::world::test

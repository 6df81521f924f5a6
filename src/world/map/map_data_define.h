#pragma once
/// Reading map files: the bytes of "data/map/<name>.ld" into plain transfer records, and those into
/// the map data a world is built from. A file that is missing, empty or cut short gives no map.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/framework/geometry/tile.h"
#include "design_data/tables/config_values.h"
#include "world/map/map_data.h"

namespace torv::world {

/// The records of a map file, field for field.
struct TileDto {
    core::Tile Position;
    std::int32_t FogIndex = 0, DeadValue = 0;
    StoneStyle Style = StoneStyle::Normal0;
    StoneType Type = StoneType::None;
};
struct WeightItemDto {
    std::int32_t ElementId = 0, Count = 0, Wight = 0, BoxId = 0;
};
struct ElementDto {
    std::int32_t ElementId = 0;
    MapElementType Type = MapElementType::Normal;
    std::vector<core::Tile> PositionList;
    std::int32_t BoxId = 0, OrbItemCount = 0;
    std::vector<WeightItemDto> ItemListMsg;
    std::int32_t FogIndex = 0;
};
struct FloatingDto {
    std::int32_t ElementId = 0, MinCount = 0, MaxCount = 0, MinGroup = 0, MaxGroup = 0;
    float MinInterval = 0, MaxInterval = 0, FirstAppearTime = 0;
};
struct MapDto {
    std::int32_t XLength = 0, YLength = 0, CrossFlag = 0;
    core::Tile MapDefaultEnterPos;
    float MapScale = 0;
    std::vector<TileDto> TileInfos;
    std::vector<ElementDto> ElementInfos;
    std::vector<FloatingDto> FloatingInfos;
    std::string HashID;
};

class MapDataDefine {
public:
    static constexpr std::string_view kBundle = "data/map";
    static constexpr std::string_view kExtension = ".ld";

    /// Loads the map file of a world by name; null when it is missing, empty or damaged (logged).
    static std::shared_ptr<const MapData> LoadMapData(std::string_view mapName);
    /// Null for no bytes or bytes that do not hold a whole map.
    static std::shared_ptr<const MapData> LoadMapData(std::span<const std::uint8_t> data, std::string mapName);
    /// Reads the format; nothing when the bytes end early or hold impossible counts.
    static std::optional<MapDto> MapBinToMapDto(std::span<const std::uint8_t> buff);
    /// A box item counts as its box id, any other item as its element id.
    static std::vector<design_data::ConfigProbCount> MapWeightItemListToProbCountArray(
        std::span<const MapWeightItemData> list);
    /// The dead value of a tile of the loaded world's map; 0 outside it or with no world.
    static int GetUnlockValueByPos(int x, int y);
    static int GetUnlockValueByPos(core::Tile tile) { return GetUnlockValueByPos(tile.x, tile.y); }
    /// The offer that buys a chunk of the loaded world's map; 0 for an unknown chunk.
    static int GetFogChunkChargeBundleId(int fogIndex);
};

}  // namespace torv::world

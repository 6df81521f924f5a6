#pragma once
/// The static layout of one map, read from its map file: the grid with every tile's land and fog,
/// the elements that stand there at the start, the fog chunks and the bubble rules. Built once per
/// load, attached to the world's record, never saved.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/framework/geometry/tile.h"
#include "world/records/unlock_records.h"  // UnlockState

namespace torv::world {

enum class StoneStyle : std::int32_t {
    Normal0 = 0,
    Normal1,
    Paid0,
    Paid1,
    Dark0,
    Dark1,
    Earth0,
    Earth1,
    Fire0,
    Fire1,
    Water0,
    Water1,
    Light0,
    Light1,
};
inline constexpr int kStoneStyleCount = 14;
enum class StoneType : std::int32_t { None = 0, NormalLand = 1, SuperDeadLand = 2 };
enum class MapElementType : std::int32_t { Normal = 0, Box = 1, Orb = 2, Mask = 3 };

struct MapTileData {
    core::Tile Location;
    int StoneData = 0;  ///< 1 on land
    StoneStyle Style = StoneStyle::Normal0;
    int DeadValue = 0;
    UnlockState State = UnlockState::Normal;
    int FogIndex = 0;
};

struct MapWeightItemData {
    int ElementId = 0, Count = 0, Wight = 0, BoxId = 0;
};

struct MapElementData {
    int ElementId = 0;
    std::int32_t Position = 0;  ///< the tile key of the footprint's lowest corner
    core::Tile Size{1, 1};
    MapElementType Type = MapElementType::Normal;
    int BoxId = 0;
    int OrbItemCount = 0;
    std::vector<MapWeightItemData> ItemListMsg;
    int FogIndex = 0;
    int GetPosX() const { return core::SInt::X(Position); }
    int GetPosY() const { return core::SInt::Y(Position); }
    bool IsLocateAtPosition(std::int32_t key) const { return key == Position; }
};

struct MapFloatingData {
    int ElementId = 0, MinCount = 0, MaxCount = 0, MinGroup = 0, MaxGroup = 0;
    float MinInterval = 0, MaxInterval = 0, FirstAppearTime = 0;
};

struct MapFogChunkData {
    std::vector<int> ShowNext;
    core::Tile ShowPosition;
    int UnlockPower = 0;
    bool IsChargedFog = false;
    bool IsMaskFog = false;
    int ChargeBundle = 0;
    int FogElementId = 0;
};

struct MapDto;

class MapData {
public:
    MapData() = default;
    /// Builds the grid, the element and bubble lists and the fog chunks of a read file.
    MapData(const MapDto& dto, std::string mapName);

    std::string MapName;
    int Width = 0, Height = 0;
    core::Tile EnterPosition;
    float Scale = 1;
    /// [x][y]
    std::vector<std::vector<MapTileData>> TileDatas;
    std::vector<MapElementData> ElementDatas;
    std::vector<MapFloatingData> FloatingDatas;
    std::map<int, MapFogChunkData> FogChunkDatas;
    std::string HashID;

    const MapTileData* GetTile(int x, int y) const {
        if (x < 0 || y < 0 || x >= Width || y >= Height) return nullptr;
        return &TileDatas[x][y];
    }
    /// The first element standing at (x, y), or null.
    const MapElementData* Find(int positionX, int positionY) const {
        const std::int32_t key = core::SInt::Position2Int(positionX, positionY);
        for (const auto& e : ElementDatas)
            if (e.Position == key) return &e;
        return nullptr;
    }
};

}  // namespace torv::world

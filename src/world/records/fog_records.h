#pragma once
/// The saved fog of one world: the fog value (chunk number) of every tile still covered.
#include <cstdint>

#include <glm/vec2.hpp>

#include "save/archive/archive_decoder.h"

namespace torv::world {

enum class FogChunkType : std::uint8_t { Normal = 0, Paid = 1, Mask = 2 };

/// The camp's fog chunks, which the camp's progress counts report against.
struct CampFogChunks {
    static constexpr int TotalFogChunkCount = 75;
    static constexpr int FreeFogChunkCount = 71;
    static constexpr int UnlockFreeFogChunkCount = 1;
    static constexpr std::int32_t PaidFogChunkFogValue[] = {280, 281, 282};
    static constexpr int PaidFogChunkCount = 3;
};

class MapData;

class FogLayerInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.World.FogLayerInfo")

    /// Width x Height, cell [x][y]; 0 where clear. Empty until the world is made from its map.
    save::Grid<std::int32_t> FogValueList;

    /// A new grid holding every tile's fog chunk from the map.
    void SetMapData(const MapData& data);
    void SetFogValueList(save::Grid<std::int32_t> grid) { FogValueList = std::move(grid); }
    /// Clears the tile; a tile outside the grid is ignored.
    void ClearFogValue(glm::ivec2 tile);

    static int GetTotalFogChunkCount() { return CampFogChunks::TotalFogChunkCount; }
    static int GetFreeFogChunkCount() { return CampFogChunks::FreeFogChunkCount; }
    static int GetTotalFreeFogChunkCount() { return CampFogChunks::UnlockFreeFogChunkCount; }
    static int GetUnlockPaidFogChunkCount();
    /// One more than the free chunks fully opened: how many of the values 0..FreeFogChunkCount
    /// the grid no longer holds. 0 without a grid.
    int GetUnlockedFreeChunkCount() const;

    void Encode(save::ArchiveEncoder& encoder) const override;
    void Decode(const save::ArchiveDecoder& decoder) override;
};

}  // namespace torv::world

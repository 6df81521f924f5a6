/*
 * Fills a world's fog grid from its map, zeroes single tiles and saves the grid. No count of
 * opened chunks is stored: it is worked out from the values left, so a chunk counts as open once
 * its last tile is cleared.
 */
#include "world/records/fog_records.h"

#include <iterator>
#include <vector>

#include "world/map/map_data.h"

namespace torv::world {

void FogLayerInfo::SetMapData(const MapData& data) {
    FogValueList.assign(static_cast<std::size_t>(data.Width),
                        std::vector<std::int32_t>(static_cast<std::size_t>(data.Height)));
    for (int x = 0; x < data.Width; ++x)
        for (int y = 0; y < data.Height; ++y) FogValueList[x][y] = data.TileDatas[x][y].FogIndex;
}

void FogLayerInfo::ClearFogValue(glm::ivec2 tile) {
    // Negatives are refused before the casts to size_t, which would turn -1 into a huge index. An
    // empty grid has size 0, so it refuses every tile.
    if (tile.x < 0 || tile.y < 0 || tile.x >= static_cast<int>(FogValueList.size())) return;
    auto& column = FogValueList[static_cast<std::size_t>(tile.x)];
    if (tile.y >= static_cast<int>(column.size())) return;
    column[static_cast<std::size_t>(tile.y)] = 0;
}

int FogLayerInfo::GetUnlockPaidFogChunkCount() {
    return static_cast<int>(std::size(CampFogChunks::PaidFogChunkFogValue)) - CampFogChunks::PaidFogChunkCount;
}

int FogLayerInfo::GetUnlockedFreeChunkCount() const {
    if (FogValueList.empty()) return 0;
    constexpr int kFree = CampFogChunks::FreeFogChunkCount;
    // Slot 0 is never marked, so a grid still holding all of 1 to 71 gives 1; without chunks 5 and
    // 9 it gives 3.
    std::vector<bool> present(kFree + 1, false);
    for (const auto& column : FogValueList)
        for (std::int32_t v : column)
            if (v >= 1 && v <= kFree) present[static_cast<std::size_t>(v)] = true;
    int absent = 0;
    for (bool p : present) absent += !p;
    return absent;
}

void FogLayerInfo::Encode(save::ArchiveEncoder& encoder) const {
    // A world not yet made from its map has no grid, and nothing is stored for it.
    if (!FogValueList.empty()) encoder.WriteArray2("FogValueList", FogValueList);
}

void FogLayerInfo::Decode(const save::ArchiveDecoder& decoder) {
    FogValueList = decoder.ReadArray2("FogValueList", FogValueList);
}

}  // namespace torv::world

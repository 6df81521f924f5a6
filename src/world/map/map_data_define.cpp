/*
 * Turns the bytes of a map file into a shared, read-only MapData in two steps: the bytes are
 * decoded into a plain MapDto, and the MapData constructor then builds the grid, bubble rules, fog
 * chunks and elements from it. Loading by name finds the asset and hands its bytes to the other
 * overload. A missing, unreadable or damaged file gives a null pointer, not a partly filled map.
 * The lookups at the end ask the current world's map and fall back to 0.
 */
#include "world/map/map_data_define.h"

#include <bit>
#include <cstring>

#include "core/assets/asset_kinds.h"
#include "core/assets/asset_manager.h"
#include "core/assets/asset_uri.h"
#include "core/util/md5_helpter.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/log.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/factory/world_factory.h"

namespace torv::world {

namespace {

/// A reader over the file's bytes that remembers when it ran past the end.
class ByteReader {
public:
    // Keeps a view, not a copy, so the bytes must outlive the reader.
    explicit ByteReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::int32_t Int() { return std::bit_cast<std::int32_t>(Raw()); }
    float Float() { return std::bit_cast<float>(Raw()); }
    /// A count of records that each take at least `recordBytes`: more than the rest can hold fails.
    std::int32_t Count(std::size_t recordBytes) {
        // With 100 bytes left and records of 24, a count of 4 passes (96) and 5 fails (120). The
        // position is capped at the size so that the unsigned subtraction cannot wrap.
        const std::int32_t n = Int();
        if (n < 0 || static_cast<std::size_t>(n) * recordBytes > _bytes.size() - std::min(_pos, _bytes.size()))
            _failed = true;
        // After a failure the count is 0, so the caller's loop and reserve do nothing with a
        // damaged number.
        return _failed ? 0 : n;
    }
    bool Failed() const { return _failed; }

private:
    // The failure sticks: each later read gives 0 without moving on, which lets the decoder read
    // whole records and check once at the end.
    std::uint32_t Raw() {
        if (_failed || _pos + 4 > _bytes.size()) {
            _failed = true;
            return 0;
        }
        std::uint32_t v = 0;
        // The lowest byte comes first, whatever the machine's own order: 01 02 00 00 reads as 1 +
        // 2 * 256 = 513.
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(_bytes[_pos + i]) << (8 * i);
        _pos += 4;
        return v;
    }

    std::span<const std::uint8_t> _bytes;
    std::size_t _pos = 0;
    bool _failed = false;
};

// Position x and y, fog index, dead value, style and type; this must match what the tile loop
// reads.
constexpr std::size_t kTileBytes = std::size_t{6} * 4;
/// An element with no positions and no weight items: id, type, two counts, box id, orb count, fog.
constexpr std::size_t kElementMinBytes = std::size_t{7} * 4;
constexpr std::size_t kPositionBytes = std::size_t{2} * 4;
constexpr std::size_t kWeightItemBytes = std::size_t{4} * 4;
// Five integers and three floats.
constexpr std::size_t kFloatingBytes = std::size_t{8} * 4;
/// The most cells a map's grid may have: its size alone allocates the grid, whatever the file holds.
constexpr std::int64_t kMostCells = std::int64_t{1} << 20;

// The super-dead type wins over the dead value, so such a tile is SuperDead even with a value of
// 0.
UnlockState StateOf(const TileDto& tile) {
    if (tile.Type == StoneType::SuperDeadLand) return UnlockState::SuperDead;
    return tile.DeadValue != 0 ? UnlockState::Dead : UnlockState::Normal;
}

// An index without a table row still gets a chunk, with the default values.
MapFogChunkData ChunkOf(int fogIndex) {
    MapFogChunkData chunk;
    if (const auto* row = design_data::ConfFog::Get(fogIndex)) {
        chunk.ShowNext = row->ShowNext;
        if (row->ShowPosition.size() == 2) chunk.ShowPosition = {row->ShowPosition[0], row->ShowPosition[1]};
        chunk.UnlockPower = row->UnlockPower;
        chunk.IsChargedFog = row->Charge;
        chunk.ChargeBundle = row->ChargeBundle;
    }
    return chunk;
}

}  // namespace

// Width and height must not be negative, as they are cast to unsigned sizes here; MapBinToMapDto
// refuses such files.
MapData::MapData(const MapDto& dto, std::string mapName)
    : MapName(std::move(mapName)),
      Width(dto.XLength),
      Height(dto.YLength),
      EnterPosition(dto.MapDefaultEnterPos),
      Scale(dto.MapScale),
      HashID(dto.HashID) {
    // Each cell exists and knows its location even if the file has no record for it; such a cell
    // keeps the defaults and counts as no land.
    TileDatas.assign(static_cast<std::size_t>(Width), std::vector<MapTileData>(static_cast<std::size_t>(Height)));
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < Height; ++y) TileDatas[x][y].Location = {x, y};
    std::vector<int> fogIndices;
    for (const TileDto& t : dto.TileInfos) {
        // A record outside the grid is dropped before its fog index is collected, so it creates no
        // chunk either.
        if (t.Position.x < 0 || t.Position.y < 0 || t.Position.x >= Width || t.Position.y >= Height) continue;
        MapTileData& tile = TileDatas[t.Position.x][t.Position.y];
        tile.StoneData = t.Type != StoneType::None ? 1 : 0;
        tile.Style = t.Style;
        tile.DeadValue = t.DeadValue;
        tile.State = StateOf(t);
        tile.FogIndex = t.FogIndex;
        if (std::find(fogIndices.begin(), fogIndices.end(), t.FogIndex) == fogIndices.end())
            fogIndices.push_back(t.FogIndex);
    }
    for (const FloatingDto& f : dto.FloatingInfos)
        FloatingDatas.push_back({f.ElementId, f.MinCount, f.MaxCount, f.MinGroup, f.MaxGroup, f.MinInterval,
                                 f.MaxInterval, f.FirstAppearTime});
    std::sort(fogIndices.begin(), fogIndices.end());
    // The chunks must exist before the elements are read, because mask elements write into them.
    for (int index : fogIndices) FogChunkDatas.emplace(index, ChunkOf(index));
    for (const ElementDto& e : dto.ElementInfos) {
        if (e.PositionList.empty()) continue;  // a record with no tile stands nowhere
        MapElementData data;
        data.ElementId = e.ElementId;
        // Only the first listed position is kept; the footprint comes from the element table, or
        // stays 1 by 1 without a row.
        data.Position = core::SInt::Vector2IntToPos(e.PositionList.front());
        if (const auto* row = design_data::ConfElement::Get(e.ElementId)) data.Size = {row->Width, row->Height};
        data.Type = e.Type;
        data.BoxId = e.BoxId;
        data.OrbItemCount = e.OrbItemCount;
        for (const WeightItemDto& w : e.ItemListMsg)
            data.ItemListMsg.push_back({w.ElementId, w.Count, w.Wight, w.BoxId});
        data.FogIndex = e.FogIndex;
        if (e.Type == MapElementType::Mask)
            if (const auto it = FogChunkDatas.find(e.FogIndex); it != FogChunkDatas.end()) {
                // The mask's own tile replaces the position taken from the fog table. If several
                // masks share a fog index, the last one sets the position and the element.
                it->second.IsMaskFog = true;
                it->second.ShowPosition = e.PositionList.front();
                it->second.FogElementId = e.ElementId;
            }
        ElementDatas.push_back(std::move(data));
    }
}

std::optional<MapDto> MapDataDefine::MapBinToMapDto(std::span<const std::uint8_t> buff) {
    MapDto dto;
    // Taken over the whole file, so a change in the bytes shows in the hash even where the decoded
    // values are not used.
    dto.HashID = core::MD5Helpter::GetMD5Hash(std::as_bytes(buff));
    ByteReader r(buff);
    dto.XLength = r.Int();
    dto.YLength = r.Int();
    // Braces evaluate from left to right, so x is read before y; the same calls as function
    // arguments would have no fixed order. The lists below rely on this too.
    dto.MapDefaultEnterPos = {r.Int(), r.Int()};
    dto.MapScale = r.Float();
    if (dto.XLength < 0 || dto.YLength < 0 || dto.XLength > 32767 || dto.YLength > 32767) return std::nullopt;
    // Multiplied in 64 bits, since two sides within the limit can exceed the cell cap: 1024 by
    // 1024 just fits, 1024 by 1025 does not.
    if (std::int64_t{dto.XLength} * dto.YLength > kMostCells) return std::nullopt;
    const std::int32_t tiles = r.Count(kTileBytes);
    dto.TileInfos.reserve(static_cast<std::size_t>(tiles));
    for (std::int32_t i = 0; i < tiles; ++i) {
        TileDto t;
        t.Position = {r.Int(), r.Int()};
        t.FogIndex = r.Int();
        t.DeadValue = r.Int();
        t.Style = static_cast<StoneStyle>(r.Int());
        t.Type = static_cast<StoneType>(r.Int());
        dto.TileInfos.push_back(t);
    }
    const std::int32_t elements = r.Count(kElementMinBytes);
    // Elements vary in length, so Count only checks their minimum and the loop must also watch for
    // failure. One with two positions and one weight item takes 28 + 16 + 16 = 60 bytes.
    for (std::int32_t i = 0; i < elements && !r.Failed(); ++i) {
        ElementDto e;
        e.ElementId = r.Int();
        e.Type = static_cast<MapElementType>(r.Int());
        const std::int32_t positions = r.Count(kPositionBytes);
        for (std::int32_t p = 0; p < positions; ++p) e.PositionList.push_back({r.Int(), r.Int()});
        e.BoxId = r.Int();
        e.OrbItemCount = r.Int();
        const std::int32_t items = r.Count(kWeightItemBytes);
        for (std::int32_t w = 0; w < items; ++w) e.ItemListMsg.push_back({r.Int(), r.Int(), r.Int(), r.Int()});
        e.FogIndex = r.Int();
        dto.ElementInfos.push_back(std::move(e));
    }
    const std::int32_t floatings = r.Count(kFloatingBytes);
    for (std::int32_t i = 0; i < floatings; ++i) {
        FloatingDto f;
        f.ElementId = r.Int();
        f.MinCount = r.Int();
        f.MaxCount = r.Int();
        f.MinGroup = r.Int();
        f.MaxGroup = r.Int();
        f.MinInterval = r.Float();
        f.MaxInterval = r.Float();
        f.FirstAppearTime = r.Float();
        dto.FloatingInfos.push_back(f);
    }
    // The single check for the reads above; bytes left over after the last bubble record are not
    // an error.
    if (r.Failed()) return std::nullopt;
    return dto;
}

std::shared_ptr<const MapData> MapDataDefine::LoadMapData(std::span<const std::uint8_t> data, std::string mapName) {
    if (data.empty()) return nullptr;
    const std::optional<MapDto> dto = MapBinToMapDto(data);
    if (!dto) {
        Log::Error("The map file of {} is damaged or cut short", mapName);
        return nullptr;
    }
    return std::make_shared<const MapData>(*dto, std::move(mapName));
}

std::shared_ptr<const MapData> MapDataDefine::LoadMapData(std::string_view mapName) {
    const core::AssetUri uri(kBundle, std::string(mapName) + std::string(kExtension));
    std::shared_ptr<const core::TextAsset> asset;
    try {
        // Asked by name first, so that a world with no map file is an error of its own, not a missing asset.
        if (!WorldFactory::HasAsset(uri.AssetPackName(), uri.AssetName())) {
            Log::Error("There is no map file for the world {}", mapName);
            return nullptr;
        }
        const auto handle = core::AssetManager::GetInstance().LoadAsset<core::TextAsset>(uri, false);
        // A handle that did not load leaves the asset null, which ends in a null result below.
        if (handle->IsLoaded()) asset = handle->CreateAssetInstance();
    } catch (const std::exception& e) {
        Log::Error("The map file of {} cannot be read: {}", mapName, e.what());
        return nullptr;
    }
    if (!asset) return nullptr;
    // The local asset keeps the bytes alive during the call, and the finished map holds no view of
    // them.
    return LoadMapData(asset->bytes, std::string(mapName));
}

// Keeps the order of the list. A box entry is passed on by its box id: element 500 of type Box
// with box id 12 gives 12, while another type, or an element without a row, gives 500.
std::vector<design_data::ConfigProbCount> MapDataDefine::MapWeightItemListToProbCountArray(
    std::span<const MapWeightItemData> list) {
    std::vector<design_data::ConfigProbCount> out;
    out.reserve(list.size());
    for (const MapWeightItemData& item : list) {
        const auto* row = design_data::ConfElement::Get(item.ElementId);
        const bool isBox = row && row->Type == design_data::ElementType::Box;
        out.push_back({isBox ? item.BoxId : item.ElementId, item.Count, item.Wight});
    }
    return out;
}

// A result of 0 can mean a tile without a dead value, a point outside the grid, or no world or map
// at present.
int MapDataDefine::GetUnlockValueByPos(int x, int y) {
    const GameWorld* world = WorldManager::GetWorld();
    const MapData* map = world ? world->GetMapData() : nullptr;
    const MapTileData* tile = map ? map->GetTile(x, y) : nullptr;
    return tile ? tile->DeadValue : 0;
}

// Also 0 for a chunk that had no row in the fog table, since its bundle kept the default.
int MapDataDefine::GetFogChunkChargeBundleId(int fogIndex) {
    const GameWorld* world = WorldManager::GetWorld();
    const MapData* map = world ? world->GetMapData() : nullptr;
    if (!map) return 0;
    const auto it = map->FogChunkDatas.find(fogIndex);
    return it != map->FogChunkDatas.end() ? it->second.ChargeBundle : 0;
}

}  // namespace torv::world

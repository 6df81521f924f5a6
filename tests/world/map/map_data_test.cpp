/*
 * Compiles small authored maps from text into bytes and reads them back through MapDataDefine,
 * checking the tiles, fog chunks and elements that come out. The middle tests feed the loader
 * bytes that are cut short, inflated or written by hand, where a refusal shows as a null map or an
 * empty optional. The last test stays on the packer's side and checks that broken source gives an
 * error with its line and no bytes. LoadSmallMap and Compile come from the shared fixture, so a
 * change to kSmallMap shifts the expected numbers here.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "world/map/map_fixture.h"
#include "world/map/map_data.h"

namespace torv::world {
namespace {

using test::Compile;
using test::LoadSmallMap;

// The expected values are read off kSmallMap: a column in the text is x and a row is y, both
// counted from 0 at the top left.
TEST(MapData, ACompiledMapReadsBackTileByTile) {
    const auto map = LoadSmallMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->MapName, "Map_Small");
    EXPECT_EQ(map->Width, 4);
    EXPECT_EQ(map->Height, 3);
    EXPECT_EQ(map->EnterPosition, (core::Tile{1, 1}));
    EXPECT_FLOAT_EQ(map->Scale, 9.5f);
    EXPECT_EQ(map->HashID.size(), 32u);

    // Each row joins several sections of the source for one tile. Tile (2, 0) is `w` in the land
    // section, hence Water1, and 7 in the fog section. Tile (0, 1) is ordinary `g` land, and its
    // Dead state comes from the 4 in the dead section.
    const struct {
        core::Tile tile;
        int stoneData;
        StoneStyle style;
        UnlockState state;
        int fog;
    } cases[] = {
        {{0, 0}, 1, StoneStyle::Normal0, UnlockState::Normal, 0},
        {{2, 0}, 1, StoneStyle::Water1, UnlockState::Normal, 7},
        {{3, 0}, 0, StoneStyle::Normal0, UnlockState::Normal, 7},  // fog over no land
        {{1, 1}, 1, StoneStyle::Dark0, UnlockState::SuperDead, 0},
        {{0, 1}, 1, StoneStyle::Normal0, UnlockState::Dead, 0},
    };
    for (const auto& c : cases) {
        // The grid is stored by column, so x is the outer index; swapping the two would run past
        // the end on this 4 x 3 map for x = 3.
        const MapTileData& t = map->TileDatas[c.tile.x][c.tile.y];
        EXPECT_EQ(t.Location, c.tile);
        EXPECT_EQ(t.StoneData, c.stoneData) << c.tile.x << "," << c.tile.y;
        EXPECT_EQ(t.Style, c.style) << c.tile.x << "," << c.tile.y;
        EXPECT_EQ(t.State, c.state) << c.tile.x << "," << c.tile.y;
        EXPECT_EQ(t.FogIndex, c.fog) << c.tile.x << "," << c.tile.y;
    }
    EXPECT_EQ(map->TileDatas[0][1].DeadValue, 4);
}

// The mask in kSmallMap gives no fog number, so it takes the chunk of the tile it stands on: (2,
// 0) has fog 7.
TEST(MapData, FogChunksAreSortedAndAMaskElementMarksItsChunk) {
    const auto map = LoadSmallMap();
    ASSERT_NE(map, nullptr);
    std::vector<int> ids;
    for (const auto& [id, chunk] : map->FogChunkDatas) ids.push_back(id);
    // Key 0 stands for the tiles written `.` in the fog section, so code that walks the chunks
    // meets it along with the real mists.
    EXPECT_EQ(ids, (std::vector<int>{0, 3, 7}));
    const MapFogChunkData& masked = map->FogChunkDatas.at(7);
    EXPECT_TRUE(masked.IsMaskFog);
    EXPECT_EQ(masked.FogElementId, 103);
    EXPECT_EQ(masked.ShowPosition, (core::Tile{2, 0}));
    EXPECT_FALSE(map->FogChunkDatas.at(3).IsMaskFog);
}

TEST(MapData, AMaskElementOutsideItsChunkNamesItAndStandsOnClearLand) {
    // The key tile lies beside the sealed mist, so its panel can show while the mist is closed.
    const pack::CompiledMap compiled =
        Compile("size 3 1\nland g Normal0\nelement m 103 mask 7\n[land]\ng g g\n[fog]\n. 7 7\n[elements]\nm . .\n");
    ASSERT_TRUE(compiled.errors.empty()) << compiled.errors[0].reason;
    const auto map = MapDataDefine::LoadMapData(compiled.bytes, "Map_Beside");
    ASSERT_NE(map, nullptr);
    // Here the number comes from `mask 7` in the source. The element stands at (0, 0), whose own
    // fog is 0, so the tile alone could not name the chunk.
    const MapFogChunkData& masked = map->FogChunkDatas.at(7);
    EXPECT_TRUE(masked.IsMaskFog);
    EXPECT_EQ(masked.FogElementId, 103);
    EXPECT_EQ(masked.ShowPosition, (core::Tile{0, 0}));
    EXPECT_EQ(map->TileDatas[0][0].FogIndex, 0);
}

TEST(MapData, ElementsKeepTheirKindsAndContents) {
    const auto map = LoadSmallMap();
    ASSERT_NE(map, nullptr);
    // The letters p, m, b and o give four elements; the `floating` line is no element and lands in
    // FloatingDatas.
    ASSERT_EQ(map->ElementDatas.size(), 4u);
    const MapElementData* box = map->Find(0, 2);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Type, MapElementType::Box);
    EXPECT_EQ(box->BoxId, 150000);
    const MapElementData* orb = map->Find(1, 2);
    ASSERT_NE(orb, nullptr);
    EXPECT_EQ(orb->Type, MapElementType::Orb);
    // The orb's 2 is how many items it lets out, while its list holds three entries to choose
    // from. In the second entry, 102:2:300, the middle number is the Count.
    EXPECT_EQ(orb->OrbItemCount, 2);
    ASSERT_EQ(orb->ItemListMsg.size(), 3u);
    EXPECT_EQ(orb->ItemListMsg[1].Count, 2);
    EXPECT_EQ(map->Find(2, 0)->FogIndex, 7);
    // Tile (3, 2) is land with nothing on it, and Find answers null for that.
    EXPECT_EQ(map->Find(3, 2), nullptr);
    ASSERT_EQ(map->FloatingDatas.size(), 1u);
    EXPECT_EQ(map->FloatingDatas[0].MaxGroup, 3);
    EXPECT_FLOAT_EQ(map->FloatingDatas[0].FirstAppearTime, 5);
}

// The hash depends on the content and not on the name passed in, so a renamed map keeps its hash.
TEST(MapData, TheSameBytesGiveTheSameHashUnderAnyName) {
    EXPECT_EQ(LoadSmallMap("A")->HashID, LoadSmallMap("B")->HashID);
}

TEST(MapData, AFileCutShortOrEmptyGivesNoMap) {
    const auto bytes = Compile(test::kSmallMap).bytes;
    ASSERT_GT(bytes.size(), 40u);
    EXPECT_EQ(MapDataDefine::LoadMapData(std::span<const std::uint8_t>(), "Map_Small"), nullptr);
    // The cuts fall inside the first four-byte field, after the first five fields, halfway
    // through, and one byte before the end.
    for (const std::size_t cut : {std::size_t{3}, std::size_t{20}, bytes.size() / 2, bytes.size() - 1}) {
        const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(MapDataDefine::LoadMapData(part, "Map_Small"), nullptr) << "cut at " << cut;
    }
    // A count far beyond the bytes is refused before anything is allocated for it.
    std::vector<std::uint8_t> huge(bytes.begin(), bytes.begin() + 20);
    // Written low byte first, these four bytes read as 2147483647, the largest count a signed
    // 32-bit field can hold.
    huge.insert(huge.end(), {0xFF, 0xFF, 0xFF, 0x7F});
    EXPECT_EQ(MapDataDefine::LoadMapData(huge, "Map_Small"), nullptr);
    // So is a size whose grid alone would take gigabytes, in a file of a few bytes.
    std::vector<std::uint8_t> wide = bytes;
    // Width is at byte 0 and height at byte 4. Both become 0x7FFF, or 32767, which asks for
    // 1073676289 tiles; that product still fits a signed 32-bit number, so a check for overflow
    // alone would let it through.
    for (const std::size_t at : {std::size_t{0}, std::size_t{4}}) {
        wide[at] = 0xFF;
        wide[at + 1] = 0x7F;
        wide[at + 2] = wide[at + 3] = 0;
    }
    EXPECT_EQ(MapDataDefine::LoadMapData(wide, "Map_Small"), nullptr);
}

TEST(MapData, ElementsWithoutPositionsOrWeightsTakeTheirTwentyEightBytes) {
    // A 1 x 1 map written field by field: one tile, two bare elements, no floating records.
    std::vector<std::uint8_t> bytes;
    // Appends a value as four bytes, low byte first: 101 becomes 0x65, 0, 0, 0. The cast to
    // unsigned comes before the shift so that a sign bit is not dragged along.
    const auto put = [&](std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    };
    for (const std::int32_t v : {1, 1, 0, 0, 0x3F800000 /* scale 1.0 */, 1, 0, 0, 0, 0, 0, 1}) put(v);
    put(2);
    // Seven values of four bytes make the 28 bytes of one element. An empty list still takes up
    // its zero count.
    for (const std::int32_t id : {101, 102})
        for (const std::int32_t v : {id, 0, 0 /* positions */, 0, 0, 0 /* weight items */, 0}) put(v);
    put(0);

    const std::optional<MapDto> dto = MapDataDefine::MapBinToMapDto(bytes);
    ASSERT_TRUE(dto.has_value());
    ASSERT_EQ(dto->ElementInfos.size(), 2u);
    // The second id reads as 102 if the first element consumed exactly 28 bytes; any other length
    // would start the second one at the wrong field.
    EXPECT_EQ(dto->ElementInfos[1].ElementId, 102);
    EXPECT_TRUE(dto->ElementInfos[1].PositionList.empty());
    EXPECT_NE(MapDataDefine::LoadMapData(bytes, "Map_Bare"), nullptr);
    // This cuts into the last four-byte value, the zero count of floating records, so even an
    // empty closing list must be whole.
    bytes.pop_back();
    EXPECT_EQ(MapDataDefine::LoadMapData(bytes, "Map_Bare"), nullptr) << "one byte short";
}

TEST(MapSource, ThePackerRefusesBrokenMapsNamingTheLine) {
    const struct {
        std::string_view source;
        int line;
        std::string_view says;
    } cases[] = {
        {"enter 0 0\n[land]\ng\n", 3, "size"},
        {"size 2 1\nland g Normal0\n[land]\ng\n[fog]\n. .\n", 4, "1 tiles"},
        {"size 1 1\nland g Normal0\n[land]\nq\n[fog]\n.\n", 4, "'q'"},
        {"size 2 1\nland g Normal0\nland . none\nelement e 101\n[land]\ng .\n[fog]\n. .\n[elements]\n. e\n", 10,
         "off the land"},
        {"size 1 1\nland g Normal0\n[land]\ng\n[fog]\n12\n", 6, "fog table"},
        {"size 1 1\nland g Mossy0\n", 2, "Mossy0"},
        {"size 1 1\nland g Normal0\nelement m 103 mask 12\n", 3, "fog table"},
    };
    for (const auto& c : cases) {
        const auto compiled = Compile(c.source);
        ASSERT_FALSE(compiled.errors.empty()) << c.source;
        EXPECT_TRUE(compiled.bytes.empty());
        // The first error is the one compared, so a source that goes wrong early may report more
        // after it.
        EXPECT_EQ(compiled.errors[0].line, c.line) << c.source;
        EXPECT_NE(compiled.errors[0].reason.find(c.says), std::string::npos) << compiled.errors[0].reason;
    }
}

}  // namespace
}  // namespace torv::world

/*
 * Checks how a pair of tile coordinates packs into one integer key, and how a rectangular
 * footprint walks, tests and compares its tiles.
 */
#include <gtest/gtest.h>

#include "core/framework/geometry/world_location.h"

namespace torv::core {
namespace {

TEST(SInt, KeysKeepBothSigns) {
    // The key holds x in its upper 16 bits and y in its lower 16, and reading extends the sign of
    // each half. So 40000 is stored as 0x9C40 and comes back as 40000 - 65536 = -25536.
    const struct {
        int x, y;
        std::int32_t key;
        int readX, readY;
    } cases[] = {
        {1, -1, 0x0001FFFF, 1, -1},
        {-1, 2, static_cast<std::int32_t>(0xFFFF0002), -1, 2},
        {-32768, 32767, static_cast<std::int32_t>(0x80007FFF), -32768, 32767},
        {0, 40000, 40000 & 0xFFFF, 0, -25536},  // out of range: does not survive
    };
    for (const auto& [x, y, key, readX, readY] : cases) {
        EXPECT_EQ(SInt::Position2Int(x, y), key) << x << "," << y;
        EXPECT_EQ(SInt::PosToVector2Int(key), (Tile{readX, readY})) << x << "," << y;
    }
}

TEST(WorldLocation, AFootprintWalksItsTilesXMajor) {
    // Position (5, 7) with size 2 x 3 covers x 5 to 6 and y 7 to 9; the tile at 5 + 2 = 7 is
    // already outside.
    const WorldLocation location({5, 7}, {2, 3});
    std::vector<Tile> visited;
    location.Foreach([&](int x, int y) { visited.push_back({x, y}); });
    EXPECT_EQ(visited, (std::vector<Tile>{{5, 7}, {5, 8}, {5, 9}, {6, 7}, {6, 8}, {6, 9}}));
    EXPECT_TRUE(location.Contains(6, 9));
    EXPECT_FALSE(location.Contains(7, 7));
    EXPECT_EQ(location.ToString(), "(5,7)-(2x3)");

    int asked = 0;
    EXPECT_TRUE(location.ForeachTrue([&](int, int y) { return ++asked, y == 8; }));
    EXPECT_EQ(asked, 2);  // stops at the tile that decides
    // ForeachFalse returns true only if no tile fails the predicate. Here the tiles with x = 6
    // fail.
    EXPECT_FALSE(location.ForeachFalse([](int x, int) { return x == 5; }));
    EXPECT_TRUE(location.ForeachFalse([](int x, int) { return x >= 5; }));
}

TEST(WorldLocation, FootprintsAreEqualOnlyToThemselves) {
    const WorldLocation a({1, 1}), b({1, 1});
    // A copy takes an ID of its own, so it is not equal to its source although both cover the same
    // tile.
    const WorldLocation copy(a);
    EXPECT_EQ(a, a);
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a == copy);
    EXPECT_NE(copy.GetID(), a.GetID());
    EXPECT_TRUE(WorldLocation::Same(nullptr, nullptr));
    EXPECT_FALSE(WorldLocation::Same(&a, nullptr));
    EXPECT_TRUE(a.IsSingle());
    EXPECT_FALSE(a.NewPos({3, 3}).Contains(1, 1));
}

}  // namespace
}  // namespace torv::core

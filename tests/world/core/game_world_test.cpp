/*
 * Checks the board's tile geometry, the bounds and points of a world, and how worlds are loaded
 * and unloaded. Some tests build a GameWorld directly over a small hand-made map, others go
 * through WorldManager, whose state is static and is therefore started and shut down around each
 * fixture test. Point changes are observed through the event manager, with a listener that has to
 * be registered before the points are added.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "engine/scene/ref.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/map/map_data.h"
#include "world/map/matrix_util.h"
#include "world/records/world_info.h"

namespace torv::world {
namespace {

// One step in x moves by (1.84, 0.48) and one in y by (0.92, -0.96). Tile (3, 2) is thus at 3 *
// 1.84 + 2 * 0.92 = 7.36 and 3 * 0.48 - 2 * 0.96 = -0.48.
TEST(MatrixUtil, TilesAndWorldPointsConvertBothWays) {
    const struct {
        core::Tile tile;
        glm::vec2 world;
    } cases[] = {{{0, 0}, {0, 0}}, {{1, 0}, {1.84f, 0.48f}}, {{0, 1}, {0.92f, -0.96f}}, {{3, 2}, {7.36f, -0.48f}}};
    for (const auto& c : cases) {
        const glm::vec2 w = MatrixUtil::TileIndexToWorldPos(c.tile);
        EXPECT_NEAR(w.x, c.world.x, 1e-5f);
        EXPECT_NEAR(w.y, c.world.y, 1e-5f);
        EXPECT_EQ(MatrixUtil::WorldToTileIndex(w), c.tile);
    }
    // The corner shared by four tiles belongs to (0, 0); a little to its left, to (-1, -1).
    EXPECT_EQ(MatrixUtil::WorldToTileIndex(-1.38f, 0.24f), (core::Tile{0, 0}));
    // The corner lies at (-0.5, -0.5) in tile units and rounds up to (0, 0). Moving 0.02 left
    // gives about (-0.509, -0.504), which rounds down on both axes.
    EXPECT_EQ(MatrixUtil::WorldToTileIndex(-1.40f, 0.24f), (core::Tile{-1, -1}));
}

/// A map of width x height tiles; land on the given tiles only.
std::shared_ptr<MapData> Map(int width, int height, const std::vector<core::Tile>& land) {
    // TileDatas is indexed by x first, then y, so the outer vector has width entries. The land
    // tiles must lie inside the map, as the indexing is unchecked.
    auto map = std::make_shared<MapData>();
    map->MapName = "Map_Test";
    map->Width = width;
    map->Height = height;
    map->TileDatas.assign(width, std::vector<MapTileData>(height));
    for (core::Tile t : land) map->TileDatas[t.x][t.y].StoneData = 1;
    return map;
}

struct PointListener : Object {
    std::vector<int> changes;
    void OnPoint(const core::WorldPointChangedEvent& e) { changes.push_back(e.ChangeValue); }
};

class GameWorldTest : public testing::Test {
protected:
    void SetUp() override { WorldManager::Startup(); }
    void TearDown() override { WorldManager::Shutdown(); }
};

TEST_F(GameWorldTest, StoneRangeSpansTheWorldPointsOfTheLandNotTheTileCount) {
    WorldInfo info("Map_Test");
    // The land centres are (0, 0) and (3.68, 0.96), so the range is 3.68 wide and 0.96 high
    // however large the map around them is.
    info.mapData = Map(4, 4, {{0, 0}, {2, 0}});
    GameWorld world(info, "Map_Test");
    const glm::vec4 range = world.GetStoneRange();
    EXPECT_NEAR(range.x, 0, 1e-5f);
    EXPECT_NEAR(range.z, 2 * 1.84f, 1e-5f);  // width between the extreme tile centres
    EXPECT_NEAR(range.w, 2 * 0.48f, 1e-5f);
}

TEST_F(GameWorldTest, PointsAnnounceEveryChangeButZero) {
    WorldInfo info("Map_Test");
    info.mapData = Map(2, 2, {{0, 0}});
    GameWorld world(info, "Map_Test");
    PointListener listener;
    // The listener is a local, so it is unregistered again before it goes out of scope.
    core::EventManager::Register(&listener, &PointListener::OnPoint);
    // Adding zero sends no event, so the list starts with 5; the loss arrives as a signed -2 and
    // leaves 5 - 2 = 3 points.
    world.AddPoint(0);
    world.AddPoint(5);
    world.AddPoint(-2);
    EXPECT_EQ(listener.changes, (std::vector<int>{5, -2}));
    EXPECT_EQ(world.GetPoint(), 3);
    core::EventManager::UnRegister(&listener, &PointListener::OnPoint);
}

TEST_F(GameWorldTest, LoadingOverALoadedWorldUnloadsItFirstAndDisposedLayersAreGone) {
    WorldInfo first, second;
    // Starts as true so that the check below proves LoadWorld wrote to it.
    bool errorReset = true;
    // The result tells whether the record is new. `first` has no map name yet, so it counts as new
    // here; loaded again further down, it no longer does.
    EXPECT_TRUE(WorldManager::LoadWorld("Map_Test", &first, WorldType::Camp, 0, errorReset, Map(3, 3, {{1, 1}})));
    EXPECT_FALSE(errorReset);
    GameWorld* loaded = WorldManager::GetWorld();
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded->GetElementLayer(), nullptr);
    EXPECT_EQ(WorldManager::GetCurrentWorldName(), "Map_Test");
    WorldManager::UnloadWorld();
    EXPECT_EQ(WorldManager::GetWorld(), nullptr);
    EXPECT_EQ(WorldManager::GetCurrentWorldName(), "");
    EXPECT_TRUE(WorldManager::IsIdle());
    // A record saved for the world it is loaded into is not new.
    EXPECT_FALSE(WorldManager::LoadWorld("Map_Test", &first, WorldType::Camp, 0, errorReset, Map(3, 3, {{1, 1}})));
    // No UnloadWorld comes before this call: the world loaded just above is still open and has to
    // give way. `second` is a blank record, hence new.
    EXPECT_TRUE(WorldManager::LoadWorld("Map_Test", &second, WorldType::Camp, 0, errorReset, Map(3, 3, {{1, 1}})));
}

TEST(WorldManagerMissions, DependOnTheWorldType) {
    // Runs without the fixture, so the lookup has to work with no world manager started.
    EXPECT_EQ(WorldManager::GetMissionsByType(WorldType::Camp, 42), (std::array<int, 4>{100000, 200000, 300000, 0}));
    EXPECT_EQ(WorldManager::GetMissionsByType(WorldType::NormalLevel, -1), (std::array<int, 4>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace torv::world

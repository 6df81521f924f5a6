/*
 * Checks how a blessing given around a footprint reaches the tiles along its sides. The handler
 * works on the world that WorldManager has loaded, lowers what each tile still needs in the unlock
 * system, and an event names every tile that took some. The fixture records those events, so the
 * tests can compare both the set of tiles and their order, and then ask the unlock system what is
 * left. The listener is registered in SetUp, ahead of the Load that each test calls itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "design_data/tables/element_tables.h"
#include "support/engine_test.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/rules/element_up_data_handler.h"
#include "world/map/map_data.h"
#include "world/records/world_info.h"
#include "world/unlock/unlock_system.h"

namespace torv::world {
namespace {

/// Every tile of the map needs this much blessing to heal.
constexpr int kNeed = 10;

// Keeps the tiles in order of arrival and does not filter repeats, so a tile blessed twice would
// show up twice.
struct BlessedTiles : Object {
    std::vector<core::Tile> tiles;
    void OnChanged(const core::UnlockStoneBlessingChangedEvent& e) { tiles.push_back(e.Position); }
};

/// A loaded 5 x 4 world of dead land, with super-dead tiles where asked.
class BlessingRingTest : public torv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WorldManager::Startup();
        design_data::ConfRuleLandPoints row;
        row.ID = 1;
        row.HealingLandPoints = 5;
        row.DeadValue = {0, 1000};
        design_data::ConfRuleLandPoints::Data.Reset(1);
        design_data::ConfRuleLandPoints::Data.Add(row);
        core::EventManager::Register(&blessed, &BlessedTiles::OnChanged);
    }
    void TearDown() override {
        core::EventManager::UnRegister(&blessed, &BlessedTiles::OnChanged);
        WorldManager::Shutdown();
        design_data::ConfRuleLandPoints::Data.Reset(0);
        EngineTest::TearDown();
    }
    void Load(const std::vector<core::Tile>& superDead = {}) {
        auto map = std::make_shared<MapData>();
        map->MapName = "Map_Ring";
        map->Width = 5;
        map->Height = 4;
        map->TileDatas.assign(5, std::vector<MapTileData>(4));
        for (auto& column : map->TileDatas)
            for (MapTileData& tile : column) {
                tile.StoneData = 1;
                tile.State = UnlockState::Dead;
                tile.DeadValue = kNeed;
            }
        // Only the state changes; the need stays at kNeed. A super-dead tile therefore takes
        // nothing because of its state, not because it needs nothing.
        for (core::Tile t : superDead) map->TileDatas[t.x][t.y].State = UnlockState::SuperDead;
        // LoadWorld is handed a plain pointer, so the record is kept in the fixture and not in
        // this function.
        info = std::make_unique<WorldInfo>("Map_Ring");
        bool reset = false;
        ASSERT_TRUE(WorldManager::LoadWorld("Map_Ring", info.get(), WorldType::NormalLevel, 0, reset, map));
    }
    static UnlockSystem& Unlock() { return *WorldManager::GetWorld()->GetUnlockSys(); }

    std::unique_ptr<WorldInfo> info;
    BlessedTiles blessed;
};

TEST_F(BlessingRingTest, TheSidesOfTheFootprintAreBlessedInOrderAndNeitherCornersNorTheFootprint) {
    Load();
    // The footprint covers (1, 1) to (2, 2), so each of its four sides has two neighbours: eight
    // tiles, each taking 3 and left needing 10 - 3 = 7.
    ElementBlessingWellDataHandler::Blessing({1, 1}, 2, 2, 3);
    // Below and above each column, then left and right of each row.
    const std::vector<core::Tile> ring = {{1, 0}, {1, 3}, {2, 0}, {2, 3}, {0, 1}, {3, 1}, {0, 2}, {3, 2}};
    EXPECT_EQ(blessed.tiles, ring);
    for (core::Tile tile : ring) EXPECT_EQ(Unlock().GetNeedBlessing(tile), kNeed - 3);
    // The four corners, two tiles of the footprint and one tile farther off all keep their full
    // need.
    for (core::Tile untouched : {core::Tile{0, 0}, {3, 0}, {0, 3}, {3, 3}, {1, 1}, {2, 2}, {4, 1}})
        EXPECT_EQ(Unlock().GetNeedBlessing(untouched), kNeed);
}

TEST_F(BlessingRingTest, TilesOffTheMapOrSuperDeadTakeNothingAndEnoughBlessingHeals) {
    Load({{1, 0}});
    // At the map's corner: two sides fall off the map, one is super-dead.
    ElementBlessingWellDataHandler::Blessing({0, 0}, 1, 1, kNeed);
    // Of the four neighbours, (0, -1) and (-1, 0) are off the map and (1, 0) is super-dead, which
    // leaves (0, 1). It takes its whole need at once and heals.
    EXPECT_EQ(blessed.tiles, (std::vector<core::Tile>{{0, 1}}));
    EXPECT_TRUE(Unlock().IsUnlockPosition({0, 1}));
    EXPECT_EQ(Unlock().GetUnlockState({1, 0}), UnlockState::SuperDead);
    // Healthy land takes no more.
    blessed.tiles.clear();
    // The neighbours of (0, 2) are (0, 1), healed above, (-1, 2) off the map, and the two dead
    // tiles that do take the blessing.
    ElementBlessingWellDataHandler::Blessing({0, 2}, 1, 1, 1);
    EXPECT_EQ(blessed.tiles, (std::vector<core::Tile>{{0, 3}, {1, 2}}));
}

TEST(BlessingRing, WithoutALoadedWorldNothingHappens) {
    WorldManager::Startup();
    // The manager is started but has no world, so the handler has to return early; the test passes
    // by getting through the call.
    ElementBlessingWellDataHandler::Blessing({1, 1}, 1, 1, 5);
    WorldManager::Shutdown();
}

}  // namespace
}  // namespace torv::world

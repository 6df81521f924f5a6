/*
 * Checks what becomes of rewards in a world: blessing heals dead land or turns into points, loot
 * orbs hold items until there is room, and floaters and bubbles change, take taps or burst. The
 * world tests share a fixture that turns a list of dead tiles into a one-row map and builds a
 * world over it; time passes only through Tick, so each step can be checked between ticks.
 * Assertions compare live layers with the saved WorldInfo, since an entity and its record must
 * come and go together. Design tables are static state shared by all tests, so rows are filled
 * before use and cleared or scoped afterwards.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "core/input/event_system_listener.h"
#include "core/input/touch_entity.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "design_data/tables/table_enums.h"
#include "engine/canvas/text.h"
#include "engine/input/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/ref.h"
#include "player/player_fixture.h"
#include "save/records/guide_records.h"
#include "save/records/record_enums.h"
#include "support/engine_test.h"
#include "world/blessing/unlock_blessing_layer.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_main_entity.h"
#include "world/floating/element_floating_entity.h"
#include "world/floating/element_floating_layer.h"
#include "world/floating/floating_entity.h"
#include "world/floating/floating_system.h"
#include "world/map/map_data.h"
#include "world/orb/loot_orb_data_handler.h"
#include "world/orb/loot_orb_entity.h"
#include "world/orb/loot_orb_layer.h"
#include "world/records/element_records.h"
#include "world/records/floating_records.h"
#include "world/records/world_info.h"
#include "world/records/records_archive.h"
#include "world/talent/talent_helper.h"
#include "world/unlock/unlock_system.h"
#include "world_overlays/loot_orb/loot_orb_sfx_play_controller.h"

namespace torv::world {
namespace {

/// A land row of `width` tiles at y 0; each listed tile is dead with that value (0 with SuperDead).
struct DeadTile {
    core::Tile tile;
    UnlockState state;
    int deadValue;
};

std::shared_ptr<MapData> LandRow(int width, const std::vector<DeadTile>& dead) {
    auto map = std::make_shared<MapData>();
    map->MapName = "Map_Test";
    map->Width = width;
    map->Height = 1;
    // The tiles are stored column first, as [x][y], so the outer vector has one entry per tile of
    // width and each inner one holds the single row.
    map->TileDatas.assign(width, std::vector<MapTileData>(1));
    for (auto& column : map->TileDatas) column[0].StoneData = 1;
    // Applied after every tile has been given its stone, so a listed tile differs from its
    // neighbours only in state and value. The index is not checked: x must be below the width and
    // y must be 0.
    for (const DeadTile& d : dead) {
        map->TileDatas[d.tile.x][d.tile.y].State = d.state;
        map->TileDatas[d.tile.x][d.tile.y].DeadValue = d.deadValue;
    }
    return map;
}

// Builds one row of the healing table: a dead value between low and high earns the given points.
design_data::ConfRuleLandPoints LandPoints(int id, int points, int low, int high) {
    design_data::ConfRuleLandPoints row;
    row.ID = id;
    row.HealingLandPoints = points;
    row.DeadValue = {low, high};
    return row;
}

// Keeps healed tiles in the order they were announced, so a test can tell no healing, one healing
// and a repeated one apart.
struct HealListener : Object {
    std::vector<core::Tile> healed;
    void OnHealed(const core::UnlockStoneEvent& e) { healed.push_back(e.Position); }
};

/// A loaded world over a row of land, with points for healing of 5 (dead value up to 100) or 9.
class OrbsWorldTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        WorldManager::Startup();
        auto& rows = design_data::ConfRuleLandPoints::Data;
        // Reset is given the number of rows that are then added; the other table set-ups here
        // follow the same pattern.
        rows.Reset(2);
        rows.Add(LandPoints(1, 5, 0, 100));
        rows.Add(LandPoints(2, 9, 101, 1000));
        core::EventManager::Register(&listener, &HealListener::OnHealed);
    }
    void TearDown() override {
        // Undoes the set-up in reverse. The listener is a member of the fixture, so it has to
        // leave the event manager before the fixture is destroyed, and the world goes before the
        // tables and the manager it was started under.
        core::EventManager::UnRegister(&listener, &HealListener::OnHealed);
        world.reset();
        design_data::ConfRuleLandPoints::Data.Reset(0);
        WorldManager::Shutdown();
        test::EngineTest::TearDown();
    }
    void Load(int width, const std::vector<DeadTile>& dead) {
        info.mapData = LandRow(width, dead);
        // The unlock record takes in the map before the world is built, so the world starts with
        // its dead tiles known.
        info.UnlockSysInfo.SetMapData(*info.mapData);
        world = std::make_unique<GameWorld>(info, "Map_Test");
        world->Generate(true);
    }
    // Dereferences the world, so Load has to run first.
    UnlockSystem& Unlock() { return *world->GetUnlockSys(); }
    /// Ticks the world until no particle flies, at most `seconds`.
    void Fly(float seconds = 20) {
        // Steps of 0.05 s make about 400 ticks at the default limit. Running out of time is not
        // reported, so callers check afterwards that the particles arrived or the tile was healed.
        for (float t = 0; t < seconds && Unlock().GetBlessingLayer()->GetParticleCount() > 0; t += 0.05f)
            world->Tick(0.05f);
    }

    // Declared before the world, so if both are destroyed with the fixture the world goes first
    // and the record it was built on outlives it.
    WorldInfo info{"Map_Test"};
    std::unique_ptr<GameWorld> world;
    HealListener listener;
};

TEST(OrbPlacing, AnOrbLandingOnAnotherStepsToTheNearestClearPlace) {
    using world::WorldLootOrbDataHandler;
    constexpr float dx = WorldLootOrbDataHandler::kApartX, dy = WorldLootOrbDataHandler::kApartY;
    const glm::vec2 at{10, -20};
    // Two orbs are clear of each other when the gap on either axis is wide enough, so dx across
    // passes with only 0.2 up. An orb right on another moves by a full dy downwards first, from
    // (10, -20) to (10, -20 - dy). With the centre, below, above and left taken, the place to the
    // right is what remains.
    const struct {
        const char* what;
        std::vector<glm::vec2> others;
        glm::vec2 expected;
    } cases[] = {
        {"alone", {}, at},
        {"far enough across", {at + glm::vec2(dx, 0.2f)}, at},
        {"far enough up", {at + glm::vec2(0.5f, -dy)}, at},
        {"on another", {at + glm::vec2(0.4f, 0.3f)}, at + glm::vec2(0, -dy)},
        {"first ring taken but one",
         {at, at + glm::vec2(0, -dy), at + glm::vec2(0, dy), at + glm::vec2(-dx, 0)},
         at + glm::vec2(dx, 0)},
    };
    for (const auto& c : cases) {
        const glm::vec2 placed = WorldLootOrbDataHandler::PlaceApart(at, c.others);
        EXPECT_NEAR(placed.x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(placed.y, c.expected.y, 1e-4f) << c.what;
    }
}

TEST(OrbPlacing, RewardsArrivingAtOnePointAllStandApart) {
    using world::WorldLootOrbDataHandler;
    std::vector<glm::vec2> placed;
    // Each call is given all the places chosen so far, and the result joins them afterwards, so
    // the five orbs are placed one after another as real arrivals would be.
    for (int i = 0; i < 5; ++i) placed.push_back(WorldLootOrbDataHandler::PlaceApart({0, 0}, placed));
    // Compares each pair once, ten pairs for five orbs. One axis with enough distance is
    // sufficient, less a small allowance for rounding.
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_TRUE(std::abs(placed[i].x - placed[j].x) >= WorldLootOrbDataHandler::kApartX - 1e-4f ||
                        std::abs(placed[i].y - placed[j].y) >= WorldLootOrbDataHandler::kApartY - 1e-4f)
                << "orbs " << i << " and " << j;
}

TEST(BlessingSplit, ValuesBreakIntoTheUnitsOfTheirLevels) {
    // Larger units are taken first and ones fill the rest: 100 takes 32 three times, which makes
    // 96, and the remaining 4 become four ones. 301 takes 300 and leaves a single 1. Nothing to
    // split gives an empty list, not a particle of 0.
    const struct {
        int value;
        std::vector<int> parts;
    } cases[] = {
        {0, {}}, {3, {1, 1, 1}}, {17, {17}}, {100, {32, 32, 32, 1, 1, 1, 1}}, {301, {300, 1}}, {65001, {65001}},
    };
    for (const auto& c : cases) EXPECT_EQ(UnlockBlessingLayer::SplitBlessingValues(c.value), c.parts) << c.value;
}

TEST_F(OrbsWorldTest, TheMapMarksDeadLandAndOnlyUncoveredLockedTilesAreListed) {
    Load(4, {{{1, 0}, UnlockState::Dead, 10}, {{2, 0}, UnlockState::SuperDead, 0}, {{3, 0}, UnlockState::Dead, 0}});
    // A Dead tile without a dead value is healthy land.
    EXPECT_EQ(info.UnlockSysInfo.GetTotalCount(), 2);
    EXPECT_EQ(Unlock().GetAllDeadList(), (std::vector<core::Tile>{{1, 0}, {2, 0}}));
    EXPECT_TRUE(Unlock().IsUnlockPosition(0, 0));
    EXPECT_TRUE(Unlock().IsUnlockPosition(3, 0));
    EXPECT_FALSE(Unlock().IsUnlockPosition(1, 0));
    EXPECT_FALSE(Unlock().IsUnlockPosition(4, 0));  // outside the map
    // SuperDead land reports a special constant in place of an amount, so its stored dead value of
    // 0 is not mistaken for a need already met.
    EXPECT_EQ(Unlock().GetNeedBlessing({2, 0}), UnlockSystem::kNoBlessingHeals);
    EXPECT_EQ(Unlock().GetAllNormalList(), (std::vector<core::Tile>{{0, 0}, {3, 0}}));
}

TEST_F(OrbsWorldTest, BlessingHealsOnceTheNeedIsMetAndSuperDeadLandRefusesIt) {
    Load(3, {{{1, 0}, UnlockState::Dead, 10}, {{2, 0}, UnlockState::SuperDead, 0}});
    EXPECT_TRUE(Unlock().AppendBlessingInPosition({1, 0}, 4));
    // The need is what remains: 10 less the 4 given leaves 6, and nothing is announced yet.
    EXPECT_EQ(Unlock().GetNeedBlessing({1, 0}), 6);
    EXPECT_TRUE(listener.healed.empty());
    EXPECT_TRUE(Unlock().AppendBlessingInPosition({1, 0}, 50));  // beyond the need: clamped, then healed
    EXPECT_EQ(listener.healed, (std::vector<core::Tile>{{1, 0}}));
    // The tile's dead value of 10 falls in the fixture's 0 to 100 row, which pays 5. The surplus
    // of the 50 adds nothing here.
    EXPECT_EQ(world->GetPoint(), 5);
    EXPECT_FALSE(Unlock().AppendBlessingInPosition({1, 0}, 1));  // healthy now
    // Even 1000 is refused, and the state and the dead list checked below show that the attempt
    // left no trace.
    EXPECT_FALSE(Unlock().AppendBlessingInPosition({2, 0}, 1000));
    EXPECT_EQ(Unlock().GetUnlockState({2, 0}), UnlockState::SuperDead);
    EXPECT_EQ(Unlock().GetAllDeadList(), (std::vector<core::Tile>{{2, 0}}));
}

TEST_F(OrbsWorldTest, HealingPointsTakeTheLastMatchingRow) {
    auto& rows = design_data::ConfRuleLandPoints::Data;
    // Replaces the two rows of the fixture, whose TearDown empties the table whatever it holds.
    rows.Reset(3);
    rows.Add(LandPoints(1, 5, 0, 100));
    rows.Add(LandPoints(2, 9, 101, 1000));
    rows.Add(LandPoints(3, 12, 500, 600));
    EXPECT_EQ(UnlockSystem::GetCureDeadPoint(50), 5);
    EXPECT_EQ(UnlockSystem::GetCureDeadPoint(200), 9);
    // 550 lies in both 101 to 1000 and 500 to 600; the later row wins and gives 12 where the
    // earlier one would give 9.
    EXPECT_EQ(UnlockSystem::GetCureDeadPoint(550), 12);
    EXPECT_EQ(UnlockSystem::GetCureDeadPoint(5000), 5);  // no row: the first row's points
}

TEST_F(OrbsWorldTest, ATilePollutedTwiceIsListedOnceAndHealsOnce) {
    Load(3, {});
    // Pollutes healthy land twice by 1. The amounts add up to a need of 2 while the list keeps a
    // single entry; a second entry would make the tile count twice as dead.
    Unlock().SetStoneLock({1, 0}, 1);
    Unlock().SetStoneLock({1, 0}, 1);
    EXPECT_EQ(Unlock().GetAllDeadList(), (std::vector<core::Tile>{{1, 0}}));
    EXPECT_EQ(Unlock().GetNeedBlessing({1, 0}), 2);
    Unlock().UnlockPosition(1, 0);
    EXPECT_TRUE(Unlock().GetAllDeadList().empty());
    // Healed land that was never dead on the map still counts: the count may pass the total.
    EXPECT_EQ(info.UnlockSysInfo.GetUnlockCount(), 1);
    // The map has no dead land, so the total is 0 against a count of 1; a test for equality would
    // fail here.
    EXPECT_TRUE(info.UnlockSysInfo.AllIsUnlock());
}

TEST_F(OrbsWorldTest, BlessingWithNothingDeadBecomesPointsAtOnce) {
    Load(3, {});
    Unlock().DeliverBlessing({0, 0}, {0, 0}, 100, false);
    // Read before any tick: with no target the points are paid inside the call itself, and no
    // particle is left over for the tick that follows.
    EXPECT_EQ(world->GetPoint(), 100);
    world->Tick(0.05f);
    EXPECT_EQ(Unlock().GetBlessingLayer()->GetParticleCount(), 0);
}

TEST_F(OrbsWorldTest, ParticlesFlyToTheDeadTileAndHealIt) {
    Load(4, {{{3, 0}, UnlockState::Dead, 40}});
    Unlock().DeliverBlessing({0, 0}, world->GetTileWorldPosWithIndex({0, 0}), 100, false);
    // 100 splits into three particles of 32 and four of 1.
    EXPECT_EQ(Unlock().GetBlessingLayer()->GetParticleCount(), 7);
    EXPECT_EQ(world->GetPoint(), 0);  // all in flight
    Fly();
    EXPECT_EQ(Unlock().GetBlessingLayer()->GetParticleCount(), 0);
    EXPECT_EQ(listener.healed, (std::vector<core::Tile>{{3, 0}}));
    // 40 healed the tile for 5 points. What arrived beyond the need flew on, found nothing dead
    // and became points; particles still on their way when it healed had nowhere to go.
    EXPECT_GT(world->GetPoint(), 5);
    // Of the 100 delivered, 40 went into the tile, so at most 60 can come back as points on top of
    // the 5 for healing.
    EXPECT_LE(world->GetPoint(), 5 + 60);
}

TEST_F(OrbsWorldTest, ABlessingPutOnTheBoardFliesFromItsTileAndNeverStands) {
    constexpr int kBlessingDrop = 1950301;
    design_data::ConfElement drop;
    drop.ID = kBlessingDrop;
    drop.Type = design_data::ElementType::BlessingValue;
    drop.Width = drop.Height = 1;
    // For this element type Param is the amount of blessing released.
    drop.Param = 100;
    const records_test::ScopedRows<design_data::ConfElement> rows{{drop}};
    Load(4, {{{3, 0}, UnlockState::Dead, 40}});
    ElementLayer& board = *world->GetElementLayer();
    const auto placed =
        board.PushElementAbsolute(std::make_shared<ElementInfo>(kBlessingDrop, ItemFrom::None, "", true), {0, 0}, true,
                                  false, std::nullopt, true);
    // Null does not mean failure here: the drop turned into particles in place of an entity, which
    // is why the tile stays empty while seven particles fly.
    EXPECT_EQ(placed, nullptr);
    EXPECT_EQ(board.GetMainElement({0, 0}), nullptr);
    EXPECT_EQ(Unlock().GetBlessingLayer()->GetParticleCount(), 7);  // 100 as three of 32 and four of 1
    Fly();
    EXPECT_EQ(listener.healed, (std::vector<core::Tile>{{3, 0}}));
}

TEST_F(OrbsWorldTest, ANewBlessingWellStartsAFifthFullAndOneReadBackKeepsItsTimer) {
    constexpr int kWell = 1950201;
    design_data::ConfElement well;
    well.ID = kWell;
    well.Type = design_data::ElementType::BlessingWell;
    well.Width = well.Height = 1;
    // Equal bounds fix the interval at 100, so the timer can be compared with an exact number.
    well.AutoProductTimeMin = well.AutoProductTimeMax = 100;
    const records_test::ScopedRows<design_data::ConfElement> rows{{well}};
    Load(3, {});
    ElementLayer& board = *world->GetElementLayer();
    const auto fresh = board.PushElementAbsolute(std::make_shared<ElementInfo>(kWell, ItemFrom::None, "", true), {0, 0},
                                                 true, false, std::nullopt, true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FLOAT_EQ(fresh->Info->AutoProduceInterval, 100);
    // A fifth of the interval: 100 / 5 = 20.
    EXPECT_FLOAT_EQ(fresh->Info->AutoProduceTimer, 20);
    auto saved = std::make_shared<ElementInfo>(kWell, ItemFrom::None, "", true);
    saved->AutoProduceTimer = 55;
    // Pushed with false where the new well had true, and the saved timer of 55 is kept instead of
    // being set to 20.
    const auto restored = board.PushElementAbsolute(saved, {2, 0}, false, false, std::nullopt, true);
    ASSERT_NE(restored, nullptr);
    EXPECT_FLOAT_EQ(restored->Info->AutoProduceTimer, 55);
}

TEST_F(OrbsWorldTest, PreferredTargetsTakeEveryParticle) {
    // Both needs are far above the 40 delivered, so neither tile heals and the blessing each one
    // received can still be read at the end.
    Load(5, {{{1, 0}, UnlockState::Dead, 1000}, {{4, 0}, UnlockState::Dead, 1000}});
    const std::vector<core::Tile> preferred{{4, 0}};
    Unlock().SetHighProPositions(preferred);
    // The blessing starts on the dead tile {1, 0} itself, so distance alone would favour that
    // tile. All 40 landing on {4, 0} shows that the preferred list decides.
    Unlock().DeliverBlessing({1, 0}, world->GetTileWorldPosWithIndex({1, 0}), 40, false);
    Fly();
    EXPECT_EQ(Unlock().GetCurrentBlessing({4, 0}), 40);
    EXPECT_EQ(Unlock().GetCurrentBlessing({1, 0}), 0);
}

/// Releases the items it is handed while it has room; remembers what it released.
struct Board {
    int room = 0;
    std::vector<int> released;
    // Stands in for the board when an orb is opened. The id is tested before the room, so a failed
    // item uses no room and is reported as Dropped even when the board is full. Each released item
    // takes one place.
    DispatchResult operator()(const LootOrbItemInfo& item) {
        if (item.Id == 0) return DispatchResult::Dropped;
        if (room == 0) return DispatchResult::NoRoom;
        --room;
        released.push_back(item.Id);
        return DispatchResult::Released;
    }
};

// Builds an orb record holding one item per id in the given order. Only the ids are set, so a test
// adds a name or a target world itself where it needs one.
std::shared_ptr<LootOrbInfo> OrbOf(const std::vector<int>& ids) {
    auto orb = std::make_shared<LootOrbInfo>();
    for (int id : ids) {
        auto item = std::make_shared<LootOrbItemInfo>();
        item->Id = id;
        orb->ItemList.push_back(item);
    }
    return orb;
}

std::vector<int> IdsOf(const LootOrbInfo& orb) {
    std::vector<int> ids;
    for (const auto& item : orb.ItemList) ids.push_back(item->Id);
    return ids;
}

TEST_F(OrbsWorldTest, AnOrbOfFiveWithRoomForTwoReleasesTheLastTwoAndKeepsThree) {
    Load(3, {});
    auto orb = world->GetLootOrbLayer()->PushOrb(OrbOf({11, 12, 13, 14, 15}));
    Board board{2, {}};
    // std::ref hands over this very board, so the room it uses up and the ids it releases can be
    // read here and do not end up in a copy.
    EXPECT_EQ(orb->OpenItems(std::ref(board)), 2);
    // Items leave from the back of the list: 15 and 14 take the two places, and the next one meets
    // NoRoom, which keeps 11, 12 and 13 in their order.
    EXPECT_EQ(board.released, (std::vector<int>{15, 14}));
    EXPECT_EQ(IdsOf(*orb->GetInfo()), (std::vector<int>{11, 12, 13}));
    // An orb that still holds items must go on showing one of them; -1 would mean nothing on
    // display.
    EXPECT_NE(orb->GetCurrentDisplayId(), -1);
    world->Tick(0.05f);
    // The tick takes away emptied orbs, so one with three items left has to survive it, both on
    // the layer and in the record.
    EXPECT_EQ(world->GetLootOrbLayer()->GetLootOrbList().size(), 1u);
    EXPECT_EQ(info.LootOrbInfo.LootOrbInfoList.size(), 1u);

    // More room than the three items left, so this opening ends because the orb runs out and not
    // because the board is full.
    board.room = 5;
    EXPECT_EQ(orb->OpenItems(std::ref(board)), 3);
    world->Tick(0.05f);  // emptied: gone with its record
    EXPECT_TRUE(world->GetLootOrbLayer()->GetLootOrbList().empty());
    EXPECT_TRUE(info.LootOrbInfo.LootOrbInfoList.empty());
}

TEST_F(OrbsWorldTest, AnOrbWhoseItemsAllFailOpensNothingAndGoesWhenEmpty) {
    Load(3, {});
    auto orb = world->GetLootOrbLayer()->PushOrb(OrbOf({0, 0}));
    Board board{5, {}};
    // Dropped items are not counted as opened, yet they leave the list. The orb therefore becomes
    // empty without releasing anything, and the next tick removes it instead of leaving it there
    // for good.
    EXPECT_EQ(orb->OpenItems(std::ref(board)), 0);
    EXPECT_TRUE(orb->GetInfo()->ItemList.empty());
    world->Tick(0.05f);
    EXPECT_TRUE(world->GetLootOrbLayer()->GetLootOrbList().empty());
}

// Notes both kinds of focus event, so one test can follow the focus as it passes from an element
// to an orb. A null entry records that the orb focus was cleared.
struct FocusListener : Object {
    std::vector<core::LootOrbRef> orbs;
    int elementEvents = 0;
    void OnOrb(const core::LootOrbFocusEvent& e) { orbs.push_back(e.Master); }
    void OnElement(const core::ElementFocusEvent&) { ++elementEvents; }
};

TEST_F(OrbsWorldTest, AFocusedOrbTakesTheFocusFromTheElementAndEveryChangeIsAnnounced) {
    constexpr int kElement = 1000000;
    std::vector<design_data::ConfElement> elementRows(1);
    elementRows[0].ID = kElement;
    elementRows[0].Width = elementRows[0].Height = 1;
    const records_test::ScopedRows<design_data::ConfElement> rows{elementRows};
    Load(3, {});
    const auto element = world->GetElementLayer()->PushElementAbsolute(
        std::make_shared<ElementInfo>(kElement, ItemFrom::None, std::string(), true), {0, 0}, true, false, std::nullopt,
        true);
    ASSERT_TRUE(element);
    LootOrbLayer& layer = *world->GetLootOrbLayer();
    const auto orb = layer.PushOrb(OrbOf({11}));
    FocusListener listener;
    core::EventManager::Register(&listener, &FocusListener::OnOrb);
    core::EventManager::Register(&listener, &FocusListener::OnElement);
    world->GetElementLayer()->SetFocusElement(element, false);
    // The listener is already registered when the element gets its focus, so the counter is set
    // back to 0. The 1 expected below is then the element's loss of focus alone.
    listener.elementEvents = 0;

    EXPECT_TRUE(layer.SetFocusOrb(orb));
    EXPECT_FALSE(world->GetElementLayer()->GetFocusElement()) << "focus is exclusive";
    EXPECT_EQ(listener.elementEvents, 1);
    EXPECT_FALSE(layer.SetFocusOrb(orb)) << "no change, no announcement";
    layer.PopLootOrb(orb);
    EXPECT_FALSE(layer.GetFocusOrb());
    // Three calls lead to two entries: the repeated focus adds none, and removing the orb adds the
    // null.
    EXPECT_EQ(listener.orbs, (std::vector<core::LootOrbRef>{orb, nullptr})) << "taken away: the focus is cleared";
    // The listener lives on the stack, so it must be unregistered before the test returns, or the
    // event manager would be left with a pointer to a dead object.
    core::EventManager::UnRegister(&listener, &FocusListener::OnOrb);
    core::EventManager::UnRegister(&listener, &FocusListener::OnElement);
}

struct OrbFocusListener : Object {
    std::vector<LootOrbLayer::OrbRef> focused;
    void OnFocus(const core::LootOrbFocusEvent& e) { focused.push_back(e.Master); }
};

TEST_F(OrbsWorldTest, OrbFocusChangesAreAnnouncedOnceEach) {
    Load(3, {});
    LootOrbLayer& orbs = *world->GetLootOrbLayer();
    auto first = orbs.PushOrb(OrbOf({11}));
    auto second = orbs.PushOrb(OrbOf({12}));
    OrbFocusListener listener;
    core::EventManager::Register(&listener, &OrbFocusListener::OnFocus);

    EXPECT_TRUE(orbs.SetFocusOrb(first));
    EXPECT_FALSE(orbs.SetFocusOrb(first)) << "the same orb again changes nothing";
    EXPECT_TRUE(orbs.SetFocusOrb(second));
    // The focused orb leaving clears the focus, and says so.
    orbs.PopLootOrb(second);
    EXPECT_EQ(orbs.GetFocusOrb(), nullptr);
    // Moving from the first orb to the second makes one entry, with no null in between; null
    // appears once, when the focused orb is removed.
    EXPECT_EQ(listener.focused, (std::vector<LootOrbLayer::OrbRef>{first, second, nullptr}));
    core::EventManager::UnRegister(&listener, &OrbFocusListener::OnFocus);
}

/// The orb model's parts, as the template lays them out.
Ref<Node> OrbModel() {
    // The orb entity looks its parts up by path, such as "ball/npc" or "Canvas/Name", so names and
    // nesting here have to match those paths. The name node also needs a Text for the label to be
    // written into.
    Ref<Node> root = Node::Create("lootorb");
    Node::Create("shadow", root);
    Node::Create("highlight", root);
    Ref<Node> ball = Node::Create("ball", root);
    Node::Create("element", ball);
    Node::Create("npc", ball);
    Ref<Node> canvas = Node::Create("Canvas", root);
    Node::Create("Name", canvas)->Add<Text>();
    return root;
}

TEST_F(OrbsWorldTest, TheBubbleShowsItsNameAndItsItemsInTurn) {
    auto& elements = design_data::ConfElement::Data;
    elements.Reset(2);
    // Three kinds of content are set up: a plain element, a blessing element that has no picture
    // in the ball, and a creature whose id is in the creature table instead.
    design_data::ConfElement plain, blessing;
    plain.ID = 11;
    blessing.ID = 12;
    blessing.Type = design_data::ElementType::BlessingValue;
    elements.Add(plain);
    elements.Add(blessing);
    auto& npcs = design_data::ConfNpc::Data;
    npcs.Reset(1);
    design_data::ConfNpc creature;
    creature.ID = 500;
    npcs.Add(creature);

    auto record = OrbOf({11, 500, 12});
    record->OrbNameKey = "Element_LootOrb_ComboBonus";
    const Ref<Node> model = OrbModel();
    world_overlays::LootOrbEntity orb(model, nullptr, record);
    // Reads a node's own switch and not whether its parents are on, so each part is judged by
    // itself. The path must exist, because the result of Find is used unchecked.
    const auto active = [&](std::string_view path) { return model->Find(path)->IsActiveSelf(); };

    EXPECT_TRUE(active("Canvas"));
    EXPECT_EQ(model->Find("Canvas/Name")->Get<Text>()->GetText(), design_data::Lang::Get("Element_LootOrb_ComboBonus"));
    EXPECT_FALSE(active("highlight"));
    EXPECT_TRUE(active("shadow"));
    // Highlight and shadow trade places: focus turns one on and the other off.
    orb.Focus(true);
    EXPECT_TRUE(active("highlight"));
    EXPECT_FALSE(active("shadow"));

    // In item order (equal qualities): an element, a creature, then a blessing that shows nothing.
    const struct {
        int id;
        bool element, npc;
    } turns[] = {{11, true, false}, {500, false, true}, {12, false, false}, {11, true, false}};
    // Each turn is checked before the tick that ends it. One full interval moves on by one item,
    // so after three ticks the fourth turn has wrapped round to 11.
    for (const auto& turn : turns) {
        EXPECT_EQ(orb.GetCurrentDisplayId(), turn.id);
        EXPECT_EQ(active("ball/element"), turn.element) << turn.id;
        EXPECT_EQ(active("ball/npc"), turn.npc) << turn.id;
        orb.Tick(world_overlays::LootOrbEntity::kItemChangeInterval);
    }

    // An unnamed orb shows no label.
    const Ref<Node> unnamed = OrbModel();
    world_overlays::LootOrbEntity plainOrb(unnamed, nullptr, OrbOf({11}));
    EXPECT_FALSE(unnamed->Find("Canvas")->IsActiveSelf());
    // This test fills the element and creature tables directly, without a scope, so it has to
    // empty them itself.
    elements.Reset(0);
    npcs.Reset(0);
}

TEST_F(OrbsWorldTest, QueuedOrbEffectsPlayOnlyInTheOrbsOwnWorld) {
    Load(3, {});
    using world_overlays::LootOrbSfxPlayController;
    LootOrbSfxPlayController::Create();
    auto queued = [&](std::string worldName) {
        // Works on a record of its own, with a target world and one effect queued before the orb
        // is pushed onto the layer.
        auto record = std::make_shared<LootOrbInfo>(*OrbOf({11}));
        record->ToWorldName = std::move(worldName);
        record->AddLootOrbSfx(LootOrbSfxEnum::EffOrbBeam);
        record->AddLootOrbSfx(LootOrbSfxEnum::EffOrbBeam);  // a kind already queued adds nothing
        return world->GetLootOrbLayer()->PushOrb(record);
    };
    // The name is asked of the manager and not written out, so this orb belongs to the current
    // world whatever its name is, while Map_9999 does not.
    auto here = queued(WorldManager::GetCurrentWorldName());
    auto elsewhere = queued("Map_9999");
    ASSERT_TRUE(here && elsewhere);
    EXPECT_EQ(here->GetInfo()->SfxEnums.size(), 1u);

    LootOrbSfxPlayController::PlayAllOrbSfx();
    // An effect leaves the queue once it has been played. The orb for the other world keeps its
    // entry, so the effect is not used up where it does not belong.
    EXPECT_TRUE(here->GetInfo()->SfxEnums.empty());
    EXPECT_EQ(elsewhere->GetInfo()->SfxEnums, std::vector<LootOrbSfxEnum>{LootOrbSfxEnum::EffOrbBeam});
    LootOrbSfxPlayController::PlayAllOrbSfx();  // the other world's effect keeps waiting
    EXPECT_EQ(elsewhere->GetInfo()->SfxEnums.size(), 1u);
    LootOrbSfxPlayController::Shutdown();
}

TEST(LootOrbItems, AJarIdRunsTheJarsCampTimeAndShowsItsElement) {
    // No fixture stands behind this test, so it fills the two tables itself and empties them at
    // the end.
    auto& elements = design_data::ConfElement::Data;
    auto& jars = design_data::ConfElementJar::Data;
    elements.Reset(1);
    design_data::ConfElement element;
    element.ID = 10001;
    elements.Add(element);
    jars.Reset(1);
    design_data::ConfElementJar jar;
    jar.ID = 1002210;
    jar.ElementID = 10001;
    jar.CampTime = 3600;
    jar.CampPrice = 7;
    jars.Add(jar);

    const auto item = WorldLootOrbDataHandler::CreateItem(1002210, ItemFrom::LandGain, "Map_0000");
    // The item takes the id of the element it shows, 10001. The jar's own id would be lost with
    // that, so it is kept in the jar information along with the time.
    EXPECT_EQ(item->Id, 10001);
    ASSERT_TRUE(item->ElementInfo);
    EXPECT_EQ(item->ElementInfo->JarInfo.JarId, 1002210);
    // A new jar starts with its full camp time of 3600.
    EXPECT_FLOAT_EQ(item->ElementInfo->JarInfo.Time, 3600.0f);
    // An id found in neither table still gives an item, since the result is dereferenced here;
    // what it lacks is the element state.
    EXPECT_FALSE(WorldLootOrbDataHandler::CreateItem(424242, ItemFrom::None, "")->ElementInfo);
    elements.Reset(0);
    jars.Reset(0);
}

TEST(LootOrbItems, ABoxIdShowsItsElementAndCarriesANewBoxsStateWithItsQuest) {
    auto& elements = design_data::ConfElement::Data;
    auto& boxes = design_data::ConfElementBox::Data;
    elements.Reset(1);
    design_data::ConfElement element;
    element.ID = 1950003;
    element.Type = design_data::ElementType::Box;
    elements.Add(element);
    boxes.Reset(2);
    design_data::ConfElementBox quest;
    quest.ID = 1950003000;
    quest.ElementID = 1950003;
    quest.Type = design_data::BoxType::Quest;
    quest.Quest = 100002;
    quest.ChargeId = 12;
    boxes.Add(quest);
    // A copy of the quest box that differs only in id and type, so the different lock state at the
    // end comes from the type. The copied quest number stays in the row.
    design_data::ConfElementBox normal = quest;
    normal.ID = 1950003001;
    normal.Type = design_data::BoxType::Normal;
    boxes.Add(normal);

    // A quest box that overflowed into an orb can still be done once it is back on the board.
    const auto item = WorldLootOrbDataHandler::CreateItem(1950003000, ItemFrom::LandGain, "Map_0000");
    EXPECT_EQ(item->Id, 1950003);
    ASSERT_TRUE(item->ElementInfo);
    // As with jars, the item shows the element id while the box id travels in the element state,
    // together with the quest and the charge id.
    EXPECT_EQ(item->ElementInfo->BoxId, 1950003000);
    EXPECT_EQ(item->ElementInfo->BoxMissionInfo.ID, 100002);
    EXPECT_EQ(item->ElementInfo->BoxChargeId, 12);
    // A new quest box starts locked; a normal one is open from the start.
    EXPECT_FALSE(item->ElementInfo->BoxIsUnlock);
    EXPECT_TRUE(WorldLootOrbDataHandler::CreateItem(1950003001, ItemFrom::None, "")->ElementInfo->BoxIsUnlock);
    elements.Reset(0);
    boxes.Reset(0);
}

}  // namespace
}  // namespace torv::world

namespace torv::world {
namespace {

// Gives the row a size of one tile, so that each such element takes up exactly one place on the
// board.
design_data::ConfElement ElementRow(int id, design_data::ElementType type) {
    design_data::ConfElement row;
    row.ID = id;
    row.Type = type;
    row.Width = row.Height = 1;
    return row;
}

/// A floater that changes at once into the given id.
class FloatingChangeTest : public OrbsWorldTest {
protected:
    void SetUp() override {
        OrbsWorldTest::SetUp();
        auto& rows = design_data::ConfElement::Data;
        rows.Reset(4);
        auto floater = ElementRow(kFloater, design_data::ElementType::Floating);
        floater.isAutoChange = true;
        // A single candidate leaves nothing to chance, so the outcome of the change can be checked
        // by id.
        floater.AutoChangeNextProbID = {design_data::ConfigIdCount{kReplacement, 1}};
        rows.Add(floater);
        auto gone = ElementRow(kVanishing, design_data::ElementType::Floating);
        // Changes by itself like the first floater but has no next id, which makes it the case of
        // a change into nothing.
        gone.isAutoChange = true;
        rows.Add(gone);
        rows.Add(ElementRow(kReplacement, design_data::ElementType::Normal));
        // A caught bubble: one tap lets out what it carries, and it is gone.
        auto caught = ElementRow(kCaught, design_data::ElementType::Floating);
        caught.isClick = true;
        // Equal bounds make it exactly one tap. Automatic change is not switched on for this row,
        // so ticks alone must leave it floating.
        caught.ClickCountMin = caught.ClickCountMax = 1;
        caught.ClickProductList = {design_data::ConfigIdCount{kReplacement, 1}};
        caught.ClickChangeType = design_data::ClickChangeType::ItemChange;
        rows.Add(caught);
    }
    void TearDown() override {
        design_data::ConfElement::Data.Reset(0);
        OrbsWorldTest::TearDown();
    }
    void Spawn(int id) {
        auto record = std::make_shared<ElementInfo>(id, ItemFrom::None, "", true);
        // A timer at 0 makes an automatic change due on the very next tick.
        record->AutoChangeTimer = 0;
        world->GetElementFloatingLayer()->CreateElementFloatingEntity(record, {0, 0});
    }
    static constexpr int kFloater = 1002210, kVanishing = 1002211, kCaught = 1002212, kReplacement = 10001;
};

TEST_F(FloatingChangeTest, AFloaterFollowsTheFingerOnlyWhileHeldAndItsRecordKeepsUp) {
    Load(3, {});
    // Built by hand because the test needs both the record and the entity. No tick runs in this
    // test, so the automatic change of this id cannot get in the way.
    auto record = std::make_shared<ElementInfo>(kVanishing, ItemFrom::None, "", true);
    auto floater = world->GetElementFloatingLayer()->CreateElementFloatingEntity(record, {0, 0});
    ASSERT_TRUE(floater);
    const auto touch = floater->RegisterTouch();
    ASSERT_TRUE(touch) << "the layer registered it";
    EXPECT_EQ(floater->RegisterTouch(), touch) << "made once";

    const auto at = [](float x, float y) { return core::EventSystemData(0, {}, {x, y}, {0, 0}); };
    const glm::vec2 start = floater->GetPosition();
    // Pressing starts the hold and the drag then moves the floater. The position is copied into
    // the record during the drag, so it is already there before the finger is lifted.
    touch->PointerDown.Emit(at(100, 100));
    touch->Drag.Emit(at(160, 130));
    const glm::vec2 moved = floater->GetPosition();
    EXPECT_NE(moved, start);
    EXPECT_EQ(glm::vec2(record->FloatingX, record->FloatingY), moved) << "every step is saved";
    touch->PointerUp.Emit(at(160, 130));
    // A long drag after release must change nothing; without that rule any later movement would
    // pull the floater along.
    touch->Drag.Emit(at(300, 300));
    EXPECT_EQ(floater->GetPosition(), moved) << "let go, it stays";

    world->GetElementFloatingLayer()->PopElement(floater);
    // Taking the floater off the layer has to remove its record too, or it would come back on the
    // next load.
    EXPECT_TRUE(world->GetElementFloatingInfo().FloatingElementInfos.empty());
}

TEST_F(FloatingChangeTest, AReplacementWithNoRoomOnTheBoardWaitsInAnOrb) {
    Load(3, {});
    for (int x = 0; x < 3; ++x)  // the whole row taken
        ASSERT_TRUE(world->GetElementLayer()->PushElementFrom(
            std::make_shared<ElementInfo>(kReplacement, ItemFrom::None, "", true), {x, 0}, {0, 0}));
    Spawn(kFloater);
    ASSERT_EQ(info.ElementFloatingInfo.FloatingElementInfos.size(), 1u);
    // The change falls due in this tick. The floater goes with its record, and because all three
    // tiles are taken the replacement lands in a new orb.
    world->Tick(0.05f);
    EXPECT_EQ(world->GetElementFloatingLayer()->GetCount(), 0);
    EXPECT_TRUE(info.ElementFloatingInfo.FloatingElementInfos.empty());
    ASSERT_EQ(info.LootOrbInfo.LootOrbInfoList.size(), 1u);
    // The orb holds the id of the replacement, 10001, and not that of the floater that turned into
    // it.
    EXPECT_EQ(IdsOf(*info.LootOrbInfo.LootOrbInfoList[0]), (std::vector<int>{kReplacement}));
}

TEST_F(FloatingChangeTest, ACaughtBubbleShowsItsLookTakesTapsAndPopsIntoWhatItCarries) {
    Load(3, {});
    Spawn(kCaught);
    ASSERT_EQ(world->GetElementFloatingLayer()->GetCount(), 1);
    const auto floater = world->GetElementFloatingLayer()->Entities().front();
    // It takes taps on its own node, ahead of the board under it.
    EXPECT_NE(floater->GetTransform()->TryGet<Collider2D>(), nullptr);
    world->Tick(0.05f);
    EXPECT_EQ(world->GetElementFloatingLayer()->GetCount(), 1);  // it waits for the tap
    floater->OnClick();
    // The tap does its work inside the call: the floater is gone without another tick.
    EXPECT_EQ(world->GetElementFloatingLayer()->GetCount(), 0);
    EXPECT_TRUE(info.ElementFloatingInfo.FloatingElementInfos.empty());
    int made = 0;
    // Looks beyond the single row of land as well; a tile without an element returns null and adds
    // nothing. A total of 1 means the content came out once.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            if (const auto element = world->GetElementLayer()->GetMainElement(core::Tile{x, y}))
                made += element->ElementID == kReplacement;
    EXPECT_EQ(made, 1);
}

TEST_F(FloatingChangeTest, AChangeToNothingRemovesTheFloaterAndMakesNothing) {
    Load(3, {});
    Spawn(kVanishing);
    world->Tick(0.05f);
    EXPECT_EQ(world->GetElementFloatingLayer()->GetCount(), 0);
    // An empty orb list shows that a missing next id is not turned into an empty or invalid item.
    EXPECT_TRUE(info.LootOrbInfo.LootOrbInfoList.empty());
}

}  // namespace
}  // namespace torv::world

namespace torv::world {
namespace {

struct BubbleListener : Object {
    int pushed = 0;
    void OnPushed(const core::PushFloatingEvent&) { ++pushed; }
};

/// A started player whose bubble gate is open, for as long as it lives.
struct FloatingGateOpen : test::PlayerTest {
    // Uses the player fixture as a scoped helper: the constructor sets it up and the destructor
    // tears it down, without gtest running it. The gate is opened after SetUp, since the player
    // data it belongs to is started there.
    FloatingGateOpen() {
        SetUp();
        player::PlayerManager::GetFeatureOpenInfo().IsFloatingOpen = true;
    }
    ~FloatingGateOpen() override { TearDown(); }
    // Pure virtual in gtest's Test class, so it needs a body before an object can be created by
    // hand.
    void TestBody() override {}
};

TEST_F(OrbsWorldTest, BubblesAreReleasedKeepWhatFindsNoRoomAndBurstPastTheRightEdge) {
    FloatingGateOpen gate;
    // The test's own element rows, whatever tables are loaded: the bubble's element and a stone
    // that covers the land, so that a tap really finds no room.
    constexpr int kBubbleElement = 1000000, kStone = 1000009;
    std::vector<design_data::ConfElement> elementRows(2);
    elementRows[0].ID = kBubbleElement;
    elementRows[1].ID = kStone;
    for (auto& row : elementRows) row.Width = row.Height = 1;
    const records_test::ScopedRows<design_data::ConfElement> rows{elementRows};
    // Loaded as the game loads a world: what a tap puts on the board is placed in the loaded world.
    bool reset = false;
    WorldManager::LoadWorld("Map_Test", &info, WorldType::NormalLevel, 0, reset, LandRow(6, {}));
    // Hides the fixture's member of the same name, which stays null because this test goes through
    // the manager and does not call Load.
    GameWorld* world = WorldManager::GetWorld();
    ASSERT_TRUE(world);
    for (int x = 0; x < 6; ++x)
        ASSERT_TRUE(world->GetElementLayer()->PushElementAbsolute(
            std::make_shared<ElementInfo>(kStone, ItemFrom::None, std::string(), true), {x, 0}, true, false,
            std::nullopt, true));
    BubbleListener bubbles;
    core::EventManager::Register(&bubbles, &BubbleListener::OnPushed);
    FloatingSystem& floating = *world->GetFloatingSys();
    // One bubble of three per release, the first after 100 s.
    floating.AppendFloating({kBubbleElement, 3, 4, 1, 2, 30, 30, 100});
    world->Tick(1);
    // Only one of the 100 seconds has passed, so nothing may be released yet.
    EXPECT_TRUE(floating.GetBubbles().empty());
    // Cuts the waiting time short; the bubble itself appears in the tick that follows, which is
    // kept tiny so that it hardly moves.
    floating.DeliverAtOnce();
    world->Tick(0.01f);
    ASSERT_EQ(floating.GetBubbles().size(), 1u);
    EXPECT_EQ(bubbles.pushed, 1);
    // Holds its own reference, so the bubble can still be used whatever happens to the system's
    // list.
    const auto bubble = floating.GetBubbles()[0];
    EXPECT_EQ(bubble->GetElementCount(), 3);
    // It takes taps on its own node, ahead of the board under it.
    EXPECT_NE(bubble->GetTransform()->TryGet<Collider2D>(), nullptr);

    const glm::vec2 start = bubble->GetPosition();
    world->Tick(1);
    // One second of ticking moves it to the right by kMoveSpeed units.
    EXPECT_NEAR(bubble->GetPosition().x - start.x, world_overlays::FloatingNormalEntity::kMoveSpeed, 1e-4f);

    bubble->OnClick();  // nothing free on the board: it keeps all three
    EXPECT_EQ(bubble->GetElementCount(), 3);
    // A tile made free takes one of them at the next tap.
    world->GetElementLayer()->PopElement(world->GetElementLayer()->GetMainElement(core::Tile{3, 0}));
    bubble->OnClick();
    EXPECT_EQ(bubble->GetElementCount(), 2);
    // Ticks until the bubble has crossed the right edge, with a limit of 40 seconds so that one
    // that never bursts fails the check below and does not loop for ever.
    for (int i = 0; i < 40 && !floating.GetBubbles().empty(); ++i) world->Tick(1);
    EXPECT_TRUE(floating.GetBubbles().empty());
    core::EventManager::UnRegister(&bubbles, &BubbleListener::OnPushed);
}

}  // namespace
}  // namespace torv::world

namespace torv::world {
namespace {

TEST(TalentHelper, ValueTextsAndDefaultFactors) {
    // Percent talents are stored in hundredths of a percent: 12000 reads as 120.0% and 500 as
    // 05.0%, padded to two digits before the point. Count talents show the plain number with a
    // plus sign.
    EXPECT_EQ(TalentHelper::GetTalentValueString(player::TalentType::BlessingValuePercent, 12000), "x120.0%");
    EXPECT_EQ(TalentHelper::GetTalentValueString(player::TalentType::CoinGetPercent, 500), "x05.0%");
    EXPECT_EQ(TalentHelper::GetTalentValueString(player::TalentType::NpcEnduranceMaxValueCount, 3), "+3");
    // Without a player every factor is one; times keep their floor of a second.
    EXPECT_EQ(TalentHelper::CalculateBlessingValue(29), 29);
    // Half a second is below the floor, so it is raised to 1; the blessing above passes through a
    // factor of one as 29.
    EXPECT_FLOAT_EQ(TalentHelper::CalculateNpcCollectTime(0.5f), 1.0f);
}

}  // namespace
}  // namespace torv::world

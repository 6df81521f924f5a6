#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/input/touch_entity.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/emissions.h"
#include "engine/render/camera.h"
#include "player/camp/home_manager.h"
#include "save/records/home_records.h"
#include "support/engine_test.h"
#include "world/core/game_world.h"
#include "world/core/hud_cover.h"
#include "world/core/world_manager.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_layer.h"
#include "world/element/element_locater.h"
#include "world/element/element_merge_controller.h"
#include "world/element/element_push.h"
#include "world/element/element_touch_controller.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/rules/element_produce_handler.h"
#include "world/element/world_merging_state.h"
#include "world/floating/element_floating_layer.h"
#include "world/map/map_data.h"
#include "world/map/matrix_util.h"
#include "world/orb/loot_orb_data_handler.h"
#include "world/records/element_records.h"
#include "world/records/loot_orb_records.h"
#include "world/records/records_archive.h"
#include "world/records/world_info.h"
#include "world/unlock/unlock_system.h"

namespace torv::world {
namespace {

using core::Tile;

/// Three levels of one chain (1 -> 2 -> 3), a 2 x 2 rock that moves but never merges, and a fixed stump.
constexpr int kSeed = 1, kSprout = 2, kTree = 3, kRock = 10, kStump = 20, kBush = 30;
constexpr int kSproutPoints = 5;

design_data::ConfElement Row(int id, int size, bool merge, bool move, int product = 0, int points = 0) {
    design_data::ConfElement row;
    row.ID = id;
    row.Width = row.Height = size;
    row.isMerge = merge;
    row.isMove = move;
    row.MergePoint = points;
    if (product) row.MergeProduct = {design_data::ConfigIdCount{product, 1}};
    return row;
}

/// A fixed bush of two taps that each give a seed; a spent tap comes back after five seconds.
design_data::ConfElement BushRow() {
    design_data::ConfElement row = Row(kBush, 1, false, false);
    row.isClick = true;
    row.ClickCountMin = row.ClickCountMax = 2;
    row.ClickResumeTimeMin = row.ClickResumeTimeMax = 5;
    row.ClickProduct = kSeed;
    row.ClickProductNumMin = row.ClickProductNumMax = 1;
    return row;
}

struct MergeListener : Object {
    std::vector<int> depths;
    std::vector<core::IntList> results;
    void OnMerge(const core::MergeElementEvent& e) {
        depths.push_back(e.DepthIndex);
        results.push_back(e.MergeResultList);
    }
};

class BoardTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        WorldManager::Startup();
        Load(BoardMap());
        core::EventManager::Register(&merges, &MergeListener::OnMerge);
    }
    void TearDown() override {
        core::EventManager::UnRegister(&merges, &MergeListener::OnMerge);
        WorldManager::Shutdown();
        WorldMergingState::ForceIdle();
        test::EngineTest::TearDown();
    }

    /// A square of healthy land with nothing on it.
    static std::shared_ptr<MapData> BoardMap() {
        auto map = std::make_shared<MapData>();
        map->MapName = "Map_Board";
        map->Width = map->Height = kSize;
        map->TileDatas.assign(kSize, std::vector<MapTileData>(kSize));
        for (auto& column : map->TileDatas)
            for (auto& tile : column) tile.StoneData = 1;
        return map;
    }
    /// The square of healthy land but for one dead tile, which holds a seed of the map.
    static std::shared_ptr<MapData> SeedOnDeadLand(Tile tile) {
        auto map = BoardMap();
        map->TileDatas[tile.x][tile.y].State = UnlockState::Dead;
        map->TileDatas[tile.x][tile.y].DeadValue = 5;
        MapElementData onDeadLand;
        onDeadLand.ElementId = kSeed;
        onDeadLand.Position = core::SInt::Vector2IntToPos(tile);
        map->ElementDatas.push_back(onDeadLand);
        return map;
    }
    /// Loads `map` as a new world, in place of the one loaded before.
    void Load(std::shared_ptr<MapData> map) {
        if (WorldManager::GetWorld()) WorldManager::UnloadWorld();
        bool reset = false;
        info = std::make_unique<WorldInfo>("Map_Board");
        WorldManager::LoadWorld("Map_Board", info.get(), WorldType::NormalLevel, 0, reset, std::move(map));
    }

    static ElementLayer& Layer() { return *WorldManager::GetWorld()->GetElementLayer(); }
    static ElementPtr Put(int id, Tile tile) {
        return ElementPush::Builder(Layer(), id, ItemFrom::None, "")
            ->TargetPosition(tile, true, false)
            .Push(ItemFrom::None, "", false);
    }
    static int IdAt(Tile tile) {
        const auto element = Layer().GetMainElement(tile);
        return element ? element->ElementID : 0;
    }
    /// What the saved board holds, by tile.
    std::vector<std::pair<Tile, int>> Saved() {
        std::vector<std::pair<Tile, int>> saved;
        for (const auto& [key, record] : WorldManager::GetWorld()->GetElementLayerInfo().GetElementInfoList())
            if (record) saved.emplace_back(core::SInt::PosToVector2Int(key), record->ElementId);
        std::ranges::sort(saved, [](const auto& a, const auto& b) {
            return std::tie(a.first.x, a.first.y) < std::tie(b.first.x, b.first.y);
        });
        return saved;
    }
    /// Lets flights end: the world's tick moves the views, the frames run the waits.
    static void Settle() {
        for (int i = 0; i < 30; ++i) {
            WorldManager::Tick(0.05f);
            test::RunFrame(0.05);
        }
    }
    /// A finger on the tile, as the touch system reports it.
    static glm::vec2 Finger(Tile tile) { return MatrixUtil::TileIndexToWorldPos(tile); }

    static constexpr int kSize = 6;
    records_test::ScopedRows<design_data::ConfElement> rows{{
        Row(kSeed, 1, true, true, kSprout),
        Row(kSprout, 1, true, true, kTree, kSproutPoints),
        Row(kTree, 1, true, true),
        Row(kRock, 2, false, true),
        Row(kStump, 1, false, false),
        BushRow(),
    }};
    std::unique_ptr<WorldInfo> info;
    MergeListener merges;
};

TEST_F(BoardTest, GroupsOfThreeFourAndFiveYieldTheirProductsAtTheDropTile) {
    const struct {
        std::vector<Tile> group;  // the first is the dropped element
        Tile drop;
        std::vector<std::pair<Tile, int>> after;
    } cases[] = {
        // An L of three: one sprout where the seed was dropped.
        {{{4, 4}, {1, 1}, {1, 2}}, {2, 1}, {{{2, 1}, kSprout}}},
        // Four: one sprout and one seed back, on the nearest free tile.
        {{{4, 4}, {1, 1}, {1, 2}, {3, 1}}, {2, 1}, {{{2, 1}, kSprout}, {{2, 2}, kSeed}}},
        // Five: two sprouts.
        {{{4, 4}, {1, 1}, {1, 2}, {3, 1}, {3, 2}}, {2, 1}, {{{2, 1}, kSprout}, {{2, 2}, kSprout}}},
    };
    for (const auto& c : cases) {
        TearDown();  // each case on a fresh world
        SetUp();
        std::vector<ElementPtr> group;
        for (Tile t : c.group) group.push_back(Put(kSeed, t));
        EXPECT_TRUE(Layer().MergeController().MergeEntity(group, c.drop, 1));
        for (const auto& merged : group) EXPECT_FALSE(merged->IsAttachLayer);
        EXPECT_TRUE(Saved().empty());  // in flight for 0.3 s
        WorldManager::Tick(0.2f);
        EXPECT_TRUE(Saved().empty());
        Settle();
        EXPECT_EQ(Saved(), c.after) << c.group.size();
        EXPECT_TRUE(WorldMergingState::IsIdle());
    }
}

TEST_F(BoardTest, AGapBreaksTheGroupAndTwoAreNoMerge) {
    const auto seed = Put(kSeed, {0, 0});
    Put(kSeed, {2, 1});
    Put(kSeed, {3, 1});
    // (1, 1) touches (2, 1), which touches (3, 1): a group.
    EXPECT_EQ(Layer().MergeController().GetMergeList(seed, {1, 1}, false).size(), 2u);
    // (1, 0) touches nothing: the row has a gap.
    EXPECT_TRUE(Layer().MergeController().GetMergeList(seed, {1, 0}, false).empty());
    EXPECT_FALSE(Layer().MergeController().CheckMerge(seed, {1, 2}, 1, false));
}

TEST_F(BoardTest, AProductThatCompletesAGroupMergesOnAndPointsCountOnlyNewElements) {
    Put(kSprout, {2, 1});
    Put(kSprout, {3, 1});
    std::vector<ElementPtr> seeds{Put(kSeed, {5, 5}), Put(kSeed, {0, 1}), Put(kSeed, {1, 0})};
    const int before = WorldManager::GetWorld()->GetPoint();
    ASSERT_TRUE(Layer().MergeController().MergeEntity(seeds, {1, 1}, 1));
    Settle();
    // The sprout made at (1, 1) meets the two sprouts: a tree at (1, 1), as the second step.
    EXPECT_EQ(merges.depths, (std::vector<int>{1, 2}));
    EXPECT_EQ(Saved(), (std::vector<std::pair<Tile, int>>{{{1, 1}, kTree}}));
    // Seeds into a sprout score the sprout's points; sprouts into a tree score nothing (no points row).
    EXPECT_EQ(WorldManager::GetWorld()->GetPoint() - before, kSproutPoints);
}

TEST_F(BoardTest, ADropOntoARockThatFindsNoRoomIsRefused) {
    Put(kSeed, {3, 3});
    // Fill the board: the rock has nowhere to go when the seed is dropped onto it. (A free tile at
    // the edge would do, since a footprint hanging over the edge counts as fitting.)
    const auto rock = Put(kRock, {0, 0});
    ASSERT_TRUE(rock);
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y)
            if (Layer().IsEmptyPosition(x, y)) Put(kStump, {x, y});
    const auto mover = Layer().GetMainElement(Tile{3, 3});
    EXPECT_FALSE(Layer().CheckIsMakeOrb(mover, {1, 1}, {}));
    EXPECT_EQ(IdAt({1, 1}), kRock);
    EXPECT_EQ(IdAt({3, 3}), kSeed);
}

TEST_F(BoardTest, DraggingNextToTwoEqualsMergesOnReleaseAndOffTheTilesForgetsThePreview) {
    auto& touch = Layer().TouchController();
    const auto seed = Put(kSeed, {5, 0});
    Put(kSeed, {1, 1});
    Put(kSeed, {1, 2});

    touch.OnPointerDown(seed, Finger({5, 0}));
    EXPECT_FALSE(seed->IsAttachLayer);
    touch.OnDrag(seed, Finger({2, 1}));
    EXPECT_EQ(touch.GetMergeList().size(), 2u);
    touch.OnDrag(seed, Finger({20, 20}));  // off the map
    EXPECT_TRUE(touch.IsOutOfTiles());
    EXPECT_TRUE(touch.GetMergeList().empty());
    touch.OnPointerUp(seed);
    EXPECT_TRUE(merges.depths.empty());
    EXPECT_EQ(IdAt({5, 0}), kSeed);  // back at its place

    touch.OnPointerDown(seed, Finger({5, 0}));
    touch.OnDrag(seed, Finger({2, 1}));
    touch.OnPointerUp(seed);
    Settle();
    EXPECT_EQ(merges.depths, (std::vector<int>{1}));
    EXPECT_EQ(Saved(), (std::vector<std::pair<Tile, int>>{{{2, 1}, kSprout}}));
}

TEST_F(BoardTest, ThePiecesTouchEventsDriveTheDragAndAReleaseOnAnotherElementMovesItAside) {
    const auto seed = Put(kSeed, {0, 0});
    Put(kTree, {3, 3});
    const auto touch = seed->GetTouchEntity();
    ASSERT_TRUE(touch);  // a living element takes touches as soon as it stands on the board
    const auto at = [](Tile t) { return core::EventSystemData(0, {}, Finger(t), {}); };
    touch->PointerDown.Emit(at({0, 0}));
    touch->Drag.Emit(at({3, 3}));
    EXPECT_TRUE(Layer().TouchController().IsDragging());
    touch->PointerUp.Emit(at({3, 3}));
    Settle();
    EXPECT_EQ(IdAt({3, 3}), kSeed);
    EXPECT_EQ(IdAt({3, 4}), kTree);
    EXPECT_EQ(Saved().size(), 2u);
}

TEST_F(BoardTest, APieceOfTheMapOnDeadLandIsPickedUpOnceItsLandHeals) {
    Load(SeedOnDeadLand({2, 2}));
    const auto seed = Layer().GetMainElement({2, 2});
    ASSERT_TRUE(seed);
    EXPECT_FALSE(seed->IsUnlocked);

    WorldManager::GetWorld()->GetUnlockSys()->UnlockPosition(2, 2);
    ASSERT_TRUE(seed->IsUnlocked);
    const auto touch = seed->GetTouchEntity();
    ASSERT_TRUE(touch);
    const auto at = [](Tile t) { return core::EventSystemData(0, {}, Finger(t), {}); };
    touch->PointerDown.Emit(at({2, 2}));
    touch->Drag.Emit(at({4, 4}));
    touch->PointerUp.Emit(at({4, 4}));
    Settle();
    EXPECT_EQ(IdAt({4, 4}), kSeed);
    EXPECT_EQ(IdAt({2, 2}), 0);
}

TEST_F(BoardTest, SeedsMergedWithOneFromDeadLandAnnounceOnlyTheirProductAsNew) {
    // The seeds stood on the board from the start, so the book has none; the dead one wakes as it merges.
    const auto chained = [](design_data::ConfElement row) {
        row.Chain = 1;
        return row;
    };
    records_test::ScopedRows<design_data::ConfElement> chainRows{{chained(Row(kSeed, 1, true, true, kSprout)),
                                                                  chained(Row(kSprout, 1, true, true, kTree)),
                                                                  Row(kTree, 1, true, true)}};
    auto& found = player::HomeManager::GetHomeInfo().Chain.UnlockedList;
    found.clear();
    Load(SeedOnDeadLand({1, 3}));
    const auto dead = Layer().GetMainElement({1, 3});
    ASSERT_TRUE(dead && !dead->IsUnlocked);

    std::vector<std::string> announced;
    Emissions::Watch([&](EmissionKind, std::string_view name) {
        if (name == "item_get") announced.emplace_back(name);
    });
    struct Unwatch {
        ~Unwatch() { Emissions::Watch({}); }
    } unwatch;
    std::vector<ElementPtr> seeds{Put(kSeed, {1, 1}), Put(kSeed, {1, 2}), dead};
    ASSERT_TRUE(Layer().MergeController().MergeEntity(seeds, {1, 1}, 1));
    Settle();
    EXPECT_EQ(IdAt({1, 1}), kSprout);
    EXPECT_EQ(announced.size(), 1u) << "the sprout is new; the seed the player merged is not";
    EXPECT_EQ(found, (std::vector<int>{kSeed, kSprout})) << "the merged seed is in the book all the same";
    found.clear();
}

TEST_F(BoardTest, ASaveInMidDragPutsTheHeldElementBackInTheRecord) {
    auto& touch = Layer().TouchController();
    const auto seed = Put(kSeed, {2, 2});
    touch.OnPointerDown(seed, Finger({2, 2}));
    touch.OnDrag(seed, Finger({4, 4}));
    EXPECT_TRUE(Saved().empty());  // held: out of the grid and the record
    WorldManager::Archive();
    EXPECT_EQ(Saved(), (std::vector<std::pair<Tile, int>>{{{2, 2}, kSeed}}));
    EXPECT_FALSE(touch.IsHolding());
    EXPECT_TRUE(Layer().IsIdle());
    // The release that follows changes nothing.
    touch.OnPointerUp(seed);
    EXPECT_EQ(IdAt({2, 2}), kSeed);
}

TEST_F(BoardTest, ASaveOrAnUnloadInMidMergeLandsTheMergeAndLeavesTheBoardIdle) {
    std::vector<ElementPtr> seeds{Put(kSeed, {4, 4}), Put(kSeed, {1, 1}), Put(kSeed, {1, 2})};
    ASSERT_TRUE(Layer().MergeController().MergeEntity(seeds, {2, 1}, 1));
    EXPECT_TRUE(Saved().empty());  // the seeds are on their way
    EXPECT_FALSE(Layer().IsIdle());

    WorldManager::Archive();
    EXPECT_EQ(Saved(), (std::vector<std::pair<Tile, int>>{{{2, 1}, kSprout}}));
    EXPECT_EQ(merges.depths, (std::vector<int>{1}));

    int waited = 0;
    WorldMergingState::AddMergeIdleEvent([&] { ++waited; });
    WorldManager::UnloadWorld();
    EXPECT_TRUE(WorldMergingState::IsIdle());
    EXPECT_EQ(WorldMergingState::GetMergingCount(), 0);
    EXPECT_EQ(waited, 1);
    EXPECT_EQ(merges.depths.size(), 1u);  // the flights that end later change nothing
}

TEST_F(BoardTest, BuildersPlaceByTargetOrNearestRoomAndAListSkipsToTheNextIdWhenOneFindsNone) {
    // No place given: the corner tile.
    EXPECT_EQ(ElementPush::Builder(Layer(), kSeed, ItemFrom::None, "")
                  ->Push(ItemFrom::None, "", true)
                  ->GetLocation()
                  .GetPosition(),
              (Tile{0, 0}));
    // A target that must be empty refuses a taken tile; a test position finds the nearest free one.
    EXPECT_FALSE(Put(kTree, {0, 0}));
    auto near = ElementPush::Builder(Layer(), kTree, ItemFrom::None, "");
    near->TestPosition({0, 0}, 0);
    EXPECT_EQ(near->Push(ItemFrom::None, "", true)->GetLocation().GetPosition(), (Tile{0, 1}));

    // Leave a 2 x 2 block and one lone tile; then two rocks and two seeds: one rock fits, the
    // second finds no room, and the list goes on with the seeds, of which one fits.
    const auto keepFree = [](int x, int y) { return (x >= 4 && y >= 4) || (x == 0 && y == 5); };
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y)
            if (Layer().IsEmptyPosition(x, y) && !keepFree(x, y)) Put(kStump, {x, y});
    auto list = ElementPush::Builder(Layer(), kSeed, ItemFrom::None, "");
    list->TestPosition({5, 5}, 0).CanOrb("");
    const std::vector<int> pairs{kRock, 2, kSeed, 2};
    const auto placed = list->PushList(pairs, ItemFrom::None, "", true);
    std::vector<int> ids;
    for (const auto& e : placed) ids.push_back(e->ElementID);
    EXPECT_EQ(ids, (std::vector<int>{kRock, kSeed}));
    EXPECT_FALSE(Layer().HasEmptyTileNear({5, 5}, 0));
}

/// What a push finds room for near a point lands in sight: a place that the HUD covers gives way
/// to the nearest free one that shows whole and clear of it, and stays where none is free.
TEST_F(BoardTest, APlaceUnderTheHudGivesWayToTheNearestFreeOneInSight) {
    // The board's middle at the screen's middle, at 50 pixels to the unit.
    auto eye = Node::Create("Main Camera");
    eye->SetLocalPosition(glm::vec3(MatrixUtil::TileIndexToWorldPos({2, 2}), -10));
    eye->Add<Camera>()->SetOrthographicSize(12.8f);
    struct Forget {
        ~Forget() { HudCover::Clear(); }
    } forget;
    const auto pushNear = [](Tile tile) {
        auto builder = ElementPush::Builder(Layer(), kSeed, ItemFrom::None, "");
        builder->TestPosition(tile, 0);
        const auto placed = builder->Push(ItemFrom::None, "", true);
        return placed ? placed->GetLocation().GetPosition() : Tile{-1, -1};
    };

    // With nothing covered a free tile is its own place.
    EXPECT_EQ(pushNear({2, 2}), (Tile{2, 2}));
    // A column over the place of (2, 3): the seed lands next to it, in sight.
    const ScreenBox column = HudSight().BoxOf({2, 3}, {1, 1});
    HudCover::SetSource([column](std::vector<ScreenBox>& boxes) { boxes.push_back(column); });
    const Tile landed = pushNear({2, 3});
    EXPECT_NE(landed, (Tile{2, 3}));
    EXPECT_TRUE(HudSight().Clear(landed, {1, 1}));
    EXPECT_LE(std::abs(landed.x - 2) + std::abs(landed.y - 3), 3) << landed.x << "," << landed.y;
    // A free place in sight, away from the column, is kept.
    EXPECT_EQ(pushNear({4, 4}), (Tile{4, 4}));
    // With the whole screen covered there is nothing better: the place the search found.
    HudCover::SetSource([](std::vector<ScreenBox>& boxes) { boxes.push_back({{-1e4f, -1e4f}, {1e4f, 1e4f}}); });
    EXPECT_EQ(pushNear({0, 5}), (Tile{0, 5}));
}

/// A floating product takes to the air, whatever the tiles hold; a box comes only where its whole
/// footprint fits within the producer's range.
TEST_F(BoardTest, AFloatingProductTakesNoTileAndABoxMustFitWithinTheProducersRange) {
    constexpr int kCloud = 40, kCrate = 41, kSpring = 42, kNest = 43, kCrateBox = 4100;
    auto cloud = Row(kCloud, 1, false, true);
    cloud.Type = design_data::ElementType::Floating;
    auto crate = Row(kCrate, 2, false, true);
    crate.Type = design_data::ElementType::Box;
    auto spring = BushRow();
    spring.ID = kSpring;
    spring.ClickProduct = kCloud;
    auto nest = Row(kNest, 1, false, false);
    nest.isAutoProduct = true;
    nest.AutoProduct = kCrateBox;
    nest.AutoProductNumMin = nest.AutoProductNumMax = 1;
    nest.AutoProductRange = 1;
    nest.AutoProductTimeMin = nest.AutoProductTimeMax = 60;
    for (const auto& row : {cloud, crate, spring, nest}) design_data::ConfElement::Data.Add(row);
    design_data::ConfElementBox box;
    box.ID = kCrateBox;
    box.ElementID = kCrate;
    box.Type = design_data::BoxType::Normal;
    records_test::ScopedRows<design_data::ConfElementBox> boxes{{box}};

    const ElementPtr source = Put(kSpring, {3, 3});
    ASSERT_TRUE(ElementProduceHandler::ClickProduce(*source));
    EXPECT_EQ(Saved(), (std::vector<std::pair<Tile, int>>{{{3, 3}, kSpring}}));
    EXPECT_EQ(WorldManager::GetWorld()->GetElementFloatingLayer()->GetCount(), 1);
    EXPECT_EQ(source->Info->ClickProduceRemainCount, 1);
    Layer().PopElement(source);

    // A nest in the corner, range 1: with (1, 1) taken no 2 x 2 place is that near, though (1, 0)
    // and (0, 1) are free and farther places are too.
    const ElementPtr producer = Put(kNest, {0, 0});
    const ElementPtr blocker = Put(kStump, {1, 1});
    producer->Info->AutoProduceTimer = 0;
    EXPECT_FALSE(ElementProduceHandler::AutoProduce(*producer));
    EXPECT_EQ(Saved().size(), 2u);
    EXPECT_EQ(producer->Info->AutoProduceTimer, 60) << "a production that placed nothing still waits";

    Layer().PopElement(blocker);
    producer->Info->AutoProduceTimer = 0;
    ASSERT_TRUE(ElementProduceHandler::AutoProduce(*producer));
    const auto saved = Saved();
    ASSERT_EQ(saved.size(), 2u);
    const auto [corner, id] = saved.back();
    EXPECT_EQ(id, kCrate);
    EXPECT_LE(std::max(corner.x, corner.y), 1) << corner.x << "," << corner.y;
}

/// What an orb releases stands on the board with a record of its own: a jar taken off the board
/// goes on with the time it had left, and an item whose record names no element is made anew.
TEST_F(BoardTest, AReleasedItemKeepsItsRecordAndOneWithARecordOfNoElementIsMadeFromItsId) {
    constexpr int kJarElement = 50, kJarRow = 7;
    auto jarElement = Row(kJarElement, 1, false, true);
    jarElement.Type = design_data::ElementType::Jar;
    design_data::ConfElement::Data.Add(jarElement);
    design_data::ConfElementJar jarRow;
    jarRow.ID = kJarRow;
    jarRow.ElementID = kJarElement;
    jarRow.CampTime = 3600;
    records_test::ScopedRows<design_data::ConfElementJar> jars{{jarRow}};
    GameWorld& world = *WorldManager::GetWorld();

    auto jar = std::make_shared<ElementInfo>(kJarElement, ItemFrom::Merge, "", false);
    jar->JarInfo = ElementJarInfo(kJarRow, 42.5f, 9);
    ASSERT_EQ(WorldLootOrbDataHandler::DispatchItem(world, {0, 0}, LootOrbItemInfo(jar), {0, 0}),
              DispatchResult::Released);
    const auto placedJar = Layer().GetMainElement({0, 0});
    ASSERT_TRUE(placedJar);
    EXPECT_FLOAT_EQ(placedJar->Info->JarInfo.Time, 42.5f);
    EXPECT_NE(placedJar->Info, jar);

    LootOrbItemInfo blank;
    blank.Id = kSeed;
    blank.ElementInfo = std::make_shared<ElementInfo>();  // as read from a save that held no element
    ASSERT_EQ(WorldLootOrbDataHandler::DispatchItem(world, {3, 3}, blank, {0, 0}), DispatchResult::Released);
    EXPECT_EQ(IdAt({3, 3}), kSeed);
}

/// A bush with every tap back has nothing to tick and is left out; a tap brings it back into the
/// tick, so that the taps return on time, and once they are all back it rests again.
TEST_F(BoardTest, ABushWithAllItsTapsRestsAndATapStartsTheirReturn) {
    const ElementPtr bush = Put(kBush, {0, 0});
    ASSERT_EQ(bush->Info->ClickProduceRemainCount, 2);
    for (int i = 0; i < 20; ++i) WorldManager::Tick(1);
    EXPECT_EQ(bush->Info->ClickProduceRemainCount, 2);
    EXPECT_EQ(bush->Info->ClickProduceTimer, 5) << "a full bush's clock waits";

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(ElementProduceHandler::ClickProduce(*bush)) << round;
        ASSERT_TRUE(ElementProduceHandler::ClickProduce(*bush)) << round;
        EXPECT_EQ(bush->Info->ClickProduceRemainCount, 0);
        WorldManager::Tick(4.5f);
        EXPECT_EQ(bush->Info->ClickProduceRemainCount, 0) << round;
        WorldManager::Tick(0.5f);
        EXPECT_EQ(bush->Info->ClickProduceRemainCount, 1) << round;
        for (int i = 0; i < 10; ++i) WorldManager::Tick(1);
        EXPECT_EQ(bush->Info->ClickProduceRemainCount, 2) << round;
        // Seeds were placed around it; take them off for the next round.
        for (int x = 0; x < kSize; ++x)
            for (int y = 0; y < kSize; ++y)
                if (IdAt({x, y}) == kSeed) Layer().PopElement(Layer().GetMainElement({x, y}));
    }
}

TEST_F(BoardTest, IdleElementsSetMovingStartInTheTickTheyWouldHaveBefore) {
    // Stumps have nothing to do in a tick: the layer leaves them out until one is set moving.
    const ElementPtr first = Put(kStump, {0, 0});
    const ElementPtr second = Put(kStump, {3, 3});
    const ElementPtr third = Put(kStump, {5, 0});
    for (int i = 0; i < 3; ++i) WorldManager::Tick(0.05f);
    const glm::vec2 firstStart = first->GetPosition(), thirdStart = third->GetPosition();
    const auto at = [](const ElementPtr& e, glm::vec2 p) { return glm::distance(e->GetPosition(), p) < 1e-4f; };

    // The second arrives within the tick and sends the third, which the tick reaches after it, and
    // the first, which the tick has passed and which starts from the next one.
    second->GetActor()->MoveTo(Finger({3, 4}), 0.1f, [&] {
        third->GetActor()->MoveTo(Finger({5, 1}), 1.0f, {});
        first->GetActor()->MoveTo(Finger({1, 1}), 1.0f, {});
    });
    WorldManager::Tick(0.1f);
    EXPECT_TRUE(at(second, Finger({3, 4})));
    EXPECT_FALSE(at(third, thirdStart)) << "set moving ahead of the tick: moved in it";
    EXPECT_TRUE(at(first, firstStart)) << "set moving behind the tick: waits for the next one";
    WorldManager::Tick(0.1f);
    EXPECT_FALSE(at(first, firstStart));
    for (int i = 0; i < 12; ++i) WorldManager::Tick(0.1f);
    EXPECT_TRUE(at(first, Finger({1, 1})));
    EXPECT_TRUE(at(third, Finger({5, 1})));

    // A board that changed counts its elements again: a new one rests, the old ones still move.
    Put(kStump, {2, 0});
    first->GetActor()->MoveTo(Finger({0, 0}), 0.2f, {});
    for (int i = 0; i < 3; ++i) WorldManager::Tick(0.1f);
    EXPECT_TRUE(at(first, Finger({0, 0})));
}

TEST_F(BoardTest, RecordsComeBackAsElementsAndUnknownIdsAreDropped) {
    auto& saved = WorldManager::GetWorld()->GetElementLayerInfo();
    saved.SetElementInfo(1, 1, std::make_shared<ElementInfo>(kSprout, ItemFrom::None, "", false));
    saved.SetElementInfo(2, 2, std::make_shared<ElementInfo>(999, ItemFrom::None, "", false));
    bool reset = false;
    auto map = WorldManager::GetWorld()->GetWorldInfo().mapData;
    WorldManager::LoadWorld("Map_Board", info.get(), WorldType::NormalLevel, 0, reset, map);
    EXPECT_EQ(IdAt({1, 1}), kSprout);
    EXPECT_EQ(Saved(), (std::vector<std::pair<Tile, int>>{{{1, 1}, kSprout}}));
}

}  // namespace
}  // namespace torv::world

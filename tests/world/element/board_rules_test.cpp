/*
 * Pins down the board's rules for finding free tiles, counting merges, choosing merge products,
 * waiting for merges to end and moving entities. The search and merge calculations are static
 * calls, so those tests pass in a predicate or a count and check the result. Product tests also
 * need config rows, which scoped row holders supply. The merging state is static and would carry
 * over from test to test, so its fixture forces it idle at teardown. Tests of timed behaviour step
 * time by hand, through frames, controller ticks or tween updates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/framework/entity/game_entity.h"
#include "design_data/tables/config_values.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/tween.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"
#include "world/element/element_locater.h"
#include "world/element/element_merge_controller.h"
#include "world/element/world_merging_state.h"
#include "world/motion/inertial_move_controller.h"
#include "world/motion/none_linear_move_controller.h"
#include "world/records/item_from.h"
#include "world/records/records_archive.h"

namespace torv::world {
namespace {

using core::Tile;

TEST(BoardRingSearch, OneTileBaseTriesItselfThenTheNearestEdgeOfTheFirstRing) {
    std::vector<Tile> tried;
    const auto found = ElementLocater::CalcuPositionByDistance({0, 0}, false, {1, 1}, 1, [&](int dx, int dy) {
        tried.push_back({dx, dy});
        // Refusing the base itself forces the search out to the first ring; accepting it would end
        // the search at (0, 0).
        return !(dx == 0 && dy == 0);
    });
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (Tile{0, 1}));
    // The base, then the ring from the top row down; the corners, farther than (0, 1), are skipped
    // once (0, 1) is the best, and so are the later edge tiles that tie with it.
    EXPECT_EQ(tried, (std::vector<Tile>{{0, 0}, {-1, 1}, {0, 1}}));
}

TEST(BoardRingSearch, RejectedTilesGiveWayToTheNextNearestAndTheRadiusEndsTheSearch) {
    const auto onlyCorner = ElementLocater::CalcuPositionByDistance({0, 0}, false, {1, 1}, 1,
                                                                    [](int dx, int dy) { return dx == 1 && dy == -1; });
    ASSERT_TRUE(onlyCorner);
    EXPECT_EQ(*onlyCorner, (Tile{1, -1}));

    // With radius 1 the offsets run from -1 to 1, so a tile with dx equal to 2 is never offered
    // and the result is empty. The next case accepts (2, 0) under radius 3.
    const auto beyond =
        ElementLocater::CalcuPositionByDistance({0, 0}, false, {1, 1}, 1, [](int dx, int) { return dx == 2; });
    EXPECT_FALSE(beyond);

    const auto farther = ElementLocater::CalcuPositionByDistance({0, 0}, false, {1, 1}, 3,
                                                                 [](int dx, int dy) { return dx == 2 && dy == 0; });
    ASSERT_TRUE(farther);
    EXPECT_EQ(*farther, (Tile{2, 0}));
}

TEST(BoardRingSearch, AnExcludedHostIsNeverReturnedAndItsFirstRingIsTriedFirst) {
    std::vector<Tile> tried;
    // A 2 by 2 base covers offsets 0 to 1 on both axes, so its first ring spans -1 to 2. The
    // predicate accepts everything, which means the result must lie on that ring although radius 2
    // would allow farther tiles.
    const auto found = ElementLocater::CalcuPositionByDistance({2, 2}, true, {1, 1}, 2, [&](int dx, int dy) {
        tried.push_back({dx, dy});
        return true;
    });
    ASSERT_TRUE(found);
    for (const Tile t : tried) EXPECT_FALSE(t.x >= 0 && t.x < 2 && t.y >= 0 && t.y < 2) << t.x << "," << t.y;
    EXPECT_GE(found->x, -1);
    EXPECT_LE(found->x, 2);
    EXPECT_GE(found->y, -1);
    EXPECT_LE(found->y, 2);
    // Nothing is searched with no radius around an excluded base.
    EXPECT_FALSE(ElementLocater::CalcuPositionByDistance({1, 1}, true, {1, 1}, 0, {}));
}

TEST(BoardMergeCounts, GroupsReturnedAndBonusLabelsFollowTheMergedCount) {
    // The counts fit groups of five giving two products each and groups of three giving one, with
    // a spare element handed back. Eight is 5 + 3: three products, one bonus. Eleven is 5 + 3 + 3:
    // four products, still one bonus, because the bonus follows the fives. Nine is 5 + 3 with one
    // returned.
    const struct {
        int n;
        MergeGroupCount count;
        int bonus;
    } cases[] = {{3, {1, 0}, 0}, {4, {1, 1}, 0},  {5, {2, 0}, 1},  {6, {2, 0}, 0},  {7, {2, 1}, 0},  {8, {3, 0}, 1},
                 {9, {3, 1}, 1}, {10, {4, 0}, 2}, {11, {4, 0}, 1}, {12, {4, 1}, 1}, {13, {5, 0}, 2}, {15, {6, 0}, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(ElementMergeController::CalculateMergeGroupCount(c.n), c.count) << c.n;
        EXPECT_EQ(ElementMergeController::CalculateBoundsCount(c.n), c.bonus) << c.n;
    }
}

class BoardMergeProducts : public testing::Test {
protected:
    static design_data::ConfElement Row(int id, std::vector<std::optional<design_data::ConfigIdCount>> products,
                                        std::vector<std::optional<design_data::ConfigProbCount>> byProducts = {}) {
        design_data::ConfElement row;
        row.ID = id;
        row.Width = row.Height = 1;
        row.isMerge = true;
        row.MergeProduct = std::move(products);
        row.MergeByProductProb = std::move(byProducts);
        return row;
    }
    // Element 100 merges into 101 and has 200 as its by-product. 101 has no products, which makes
    // it the case where a merge yields an empty list.
    records_test::ScopedRows<design_data::ConfElement> rows{{
        Row(100, {design_data::ConfigIdCount{101, 1}}, {design_data::ConfigProbCount{200, 2, 1}}),
        Row(101, {}),
        Row(200, {}),
    }};
};

TEST_F(BoardMergeProducts, MainProductsThenByProductsThenTheReturnedElement) {
    // Four elements make one group with one left over: one 101, two of by-product 200, then the
    // spare 100. The spare is marked Merge like the main product; the by-products alone are marked
    // MergeBonus.
    const auto items = ElementMergeController::CalculateMergeElementResultList(100, 4, false);
    std::vector<int> ids;
    std::vector<ItemFrom> from;
    for (const auto& item : items) {
        ids.push_back(item.ElementId);
        from.push_back(item.From);
        EXPECT_EQ(item.BoxId, -1);
    }
    EXPECT_EQ(ids, (std::vector<int>{101, 200, 200, 100}));
    EXPECT_EQ(from,
              (std::vector<ItemFrom>{ItemFrom::Merge, ItemFrom::MergeBonus, ItemFrom::MergeBonus, ItemFrom::Merge}));
    // An element without products gives nothing at all, not even the returned one.
    EXPECT_TRUE(ElementMergeController::CalculateMergeElementResultList(101, 4, false).empty());
}

TEST_F(BoardMergeProducts, APooledProductIsPlacedAsWhatItResolvedToButKeepsItsListedKind) {
    design_data::ConfELementProduct pool;
    pool.ID = 900;
    pool.DefaultProduct = 501;  // a pool whose only outcome is a box
    records_test::ScopedRows<design_data::ConfELementProduct> pools{{pool}};
    design_data::ConfElementBox box;
    box.ID = 501;
    box.ElementID = 200;
    records_test::ScopedRows<design_data::ConfElementBox> boxes{{box}};

    // The id is followed through two tables: pool 900 falls to its default 501, and box 501 stands
    // on the board as element 200. IdType keeps the kind of the listed id, while ResolvedType,
    // ElementId and BoxId describe the end of the chain.
    const MergeResultItem item(900, false, ItemFrom::Merge);
    EXPECT_EQ(item.IdType, design_data::IDType::ElementProduct);  // so the merge scores no points
    EXPECT_EQ(item.ResolvedType, design_data::IDType::Box);
    EXPECT_EQ(item.ElementId, 200);
    EXPECT_EQ(item.BoxId, 501);
}

class BoardMergingState : public test::EngineTest {
protected:
    void TearDown() override {
        // Runs before the base teardown, so a test that stops midway leaves no open merge count
        // for the next one.
        WorldMergingState::ForceIdle();
        test::EngineTest::TearDown();
    }
};

TEST_F(BoardMergingState, IdleComesHalfASecondAfterTheLastMergeAndRunsQueuedActions) {
    int ran = 0;
    WorldMergingState::AddMergeIdleEvent([&] { ++ran; });
    EXPECT_EQ(ran, 1);  // nothing merges: at once

    WorldMergingState::SetMerging(true);
    WorldMergingState::AddMergeIdleEvent([&] { ++ran; });
    // The returned id is the handle for taking the action back. Had the removal failed, the final
    // total would be 102 instead of 2.
    const int removed = WorldMergingState::AddMergeIdleEvent([&] { ran += 100; });
    WorldMergingState::RemoveMergeIdleEvent(removed);
    // Merges are counted, not flagged: two starts need two ends before the idle wait can begin.
    WorldMergingState::SetMerging(true);  // a chain step inside the first
    WorldMergingState::SetMerging(false);
    // 0.6 seconds is longer than the idle wait, so staying busy here shows that the open merge
    // holds it back, not the clock.
    test::RunFrame(0.6);
    EXPECT_FALSE(WorldMergingState::IsIdle());  // one merge still runs
    WorldMergingState::SetMerging(false);
    test::RunFrame(0.2);
    EXPECT_FALSE(WorldMergingState::IsIdle());
    EXPECT_EQ(ran, 1);
    // The 0.2 seconds already run are short of the half second; these frames carry the wait past
    // it, and the remaining queued action runs once.
    test::RunFrames(40);
    EXPECT_TRUE(WorldMergingState::IsIdle());
    EXPECT_EQ(ran, 2);
}

TEST_F(BoardMergingState, TheBoardGoingAwayMakesItIdleAndKeepsQueuedActions) {
    int ran = 0;
    WorldMergingState::SetMerging(true);
    WorldMergingState::AddMergeIdleEvent([&] { ++ran; });
    // No matching SetMerging(false) is needed: the count drops to zero, and the queued action runs
    // within this call without the half-second wait.
    WorldMergingState::ForceIdle();
    EXPECT_TRUE(WorldMergingState::IsIdle());
    EXPECT_EQ(WorldMergingState::GetMergingCount(), 0);
    EXPECT_EQ(ran, 1);
    // A wait begun before stays harmless.
    test::RunFrames(40);
    EXPECT_TRUE(WorldMergingState::IsIdle());
}

// The empty Tick leaves the entity still by itself, so every change of position in these tests
// comes from a controller or from the test.
struct Mover final : core::GameEntity {
    using core::GameEntity::GameEntity;
    void Tick(float) override {}
};

class BoardMoveControllers : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        entity = std::make_shared<Mover>("Mover", Node::Create("Mover"));
    }
    std::shared_ptr<core::GameEntity> entity;
};

TEST_F(BoardMoveControllers, AGlideDecaysInsideItsLimitAndEndsOnce) {
    int ended = 0;
    // The limit reads as lowest x and y, then highest x and y. Starting at x = 5, the entity is
    // brought back to 1 by the first tick.
    InertialMoveController glide(entity, {-1, -1, 1, 1}, [&] { ++ended; });
    entity->SetPosition({5, 0});
    glide.Apply({10, 0});
    glide.OnTick(0.016f);
    EXPECT_FLOAT_EQ(entity->GetPosition().x, 1.0f);  // pulled onto the limit at the first step
    // The cap of 200 ticks, 3.2 seconds of glide, keeps the test from hanging if the speed never
    // decays.
    for (int i = 0; i < 200 && glide.IsMoving(); ++i) glide.OnTick(0.016f);
    EXPECT_FALSE(glide.IsMoving());
    EXPECT_EQ(ended, 1);

    glide.Apply({0.5f, 0});  // slower than a unit a second: over at the next tick, unmoved
    const glm::vec2 before = entity->GetPosition();
    glide.OnTick(0.016f);
    EXPECT_EQ(entity->GetPosition(), before);
    EXPECT_EQ(ended, 2);
}

TEST_F(BoardMoveControllers, AReplacedMoveReportsFalseAndASnapCompletesAtOnce) {
    NoneLinearMoveController mover(entity, Ease::OutQuad);
    std::vector<bool> reports;
    mover.MoveTo({4, 0}, 0.3f, [&](bool arrived) { reports.push_back(arrived); });
    // Starting a second move ends the first, whose callback gets false inside this call, before
    // any tween update.
    mover.MoveTo({0, 4}, 0.3f, [&](bool arrived) { reports.push_back(arrived); });
    EXPECT_EQ(reports, (std::vector<bool>{false}));
    // Thirty steps of 0.016 make 0.48 seconds, enough for the 0.3 second move to arrive and report
    // true.
    for (int i = 0; i < 30; ++i) Tweens::Update(0.016f, 0.016f);
    EXPECT_EQ(reports, (std::vector<bool>{false, true}));
    EXPECT_NEAR(entity->GetPosition().y, 4.0f, 1e-4f);
    EXPECT_FALSE(mover.IsMoving);

    // The target is the current position, so there is nothing to animate and the callback runs
    // synchronously. Callers must be ready for it before MoveTo returns.
    mover.MoveTo(entity->GetPosition(), 0.3f, [&](bool arrived) { reports.push_back(arrived); });
    EXPECT_EQ(reports.back(), true);  // before MoveTo returned
    EXPECT_EQ(reports.size(), 3u);

    mover.MoveTo({9, 9}, 0.3f, [&](bool arrived) { reports.push_back(arrived); });
    // Stop differs from replacement: a replaced move reports false, a stopped one drops its
    // callback. Code that waits for the report must not rely on it after Stop.
    mover.Stop();
    for (int i = 0; i < 30; ++i) Tweens::Update(0.016f, 0.016f);
    EXPECT_EQ(reports.size(), 3u);  // a stopped move never reports
}

}  // namespace
}  // namespace torv::world

#include <gtest/gtest.h>

#include <memory>

#include "debug/hacker/auto_merge_system.h"
#include "design_data/tables/element_tables.h"
#include "engine/storage/preferences.h"
#include "save/storage/preference_key.h"
#include "support/engine_test.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/world_merging_state.h"
#include "world/map/map_fixture.h"
#include "world/records/records_archive.h"
#include "world/records/world_info.h"

namespace torv::debug::hacker {
namespace {

using core::Tile;
using world::ElementPtr;

/// Two ids that merge (with nothing to merge into) and a rock that moves but never merges.
constexpr int kBerry = 1, kPlum = 2, kRock = 10;

design_data::ConfElement Row(int id, bool merge) {
    design_data::ConfElement row;
    row.ID = id;
    row.Width = row.Height = 1;
    row.isMerge = merge;
    row.isMove = true;
    return row;
}

class AutoMergeTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        Preferences::Main().DeleteKey(save::PreferenceKey::KeyOverlay);
        world::WorldManager::Startup();
        world::test::LoadOpenLand("Map_Gather", kSize, info);
    }
    void TearDown() override {
        world::WorldManager::Shutdown();
        world::WorldMergingState::ForceIdle();
        Preferences::Main().DeleteKey(save::PreferenceKey::KeyOverlay);
        test::EngineTest::TearDown();
    }
    static world::ElementLayer& Layer() { return *world::WorldManager::GetWorld()->GetElementLayer(); }
    static ElementPtr Put(int id, Tile tile) {
        return world::ElementPush::Builder(Layer(), id, world::ItemFrom::None, "")
            ->TargetPosition(tile, true, false)
            .Push(world::ItemFrom::None, "", false);
    }
    static ElementPtr At(Tile tile) { return Layer().GetMainElement(tile); }

    static constexpr int kSize = 8;
    records_test::ScopedRows<design_data::ConfElement> rows{{Row(kBerry, true), Row(kPlum, true), Row(kRock, false)}};
    std::unique_ptr<world::WorldInfo> info;
};

TEST_F(AutoMergeTest, OthersFillTheAnchorsNeighboursUpRightDownLeft) {
    const ElementPtr anchor = Put(kBerry, {2, 2});
    const ElementPtr others[] = {Put(kBerry, {6, 0}), Put(kBerry, {6, 2}), Put(kBerry, {6, 4}), Put(kBerry, {6, 6})};
    const ElementPtr single = Put(kPlum, {4, 7});
    AutoMergeSystem::AutoMerge();
    EXPECT_EQ(At({2, 2}), anchor);
    EXPECT_EQ(At({2, 3}), others[0]);
    EXPECT_EQ(At({3, 2}), others[1]);
    EXPECT_EQ(At({2, 1}), others[2]);
    EXPECT_EQ(At({1, 2}), others[3]);
    EXPECT_EQ(At({4, 7}), single) << "an id with one element is left alone";
}

TEST_F(AutoMergeTest, ALockedNeighbourKeepsItsTileAndANonMergeableOneIsPushedAside) {
    const ElementPtr anchor = Put(kBerry, {3, 3});
    const ElementPtr locked = Put(kPlum, {3, 4});
    locked->IsUnlocked = false;
    const ElementPtr rock = Put(kRock, {4, 3});
    const ElementPtr other = Put(kBerry, {7, 7});
    AutoMergeSystem::AutoMerge();
    EXPECT_EQ(At({3, 4}), locked);
    EXPECT_EQ(At({4, 3}), other) << "the rock's tile is the first candidate";
    ASSERT_TRUE(rock->Location);
    EXPECT_NE(rock->GetLocation().GetPosition(), (Tile{4, 3}));
    EXPECT_EQ(At(rock->GetLocation().GetPosition()), rock) << "pushed to a free place, still on the board";
    EXPECT_EQ(At({3, 3}), anchor);
}

TEST_F(AutoMergeTest, TooFewCandidatesWidenTheSearchAroundTheOldestOne) {
    // In the corner only (0, 1) and (1, 0) are neighbours; the search widens around (0, 1).
    Put(kBerry, {0, 0});
    const ElementPtr others[] = {Put(kBerry, {5, 0}), Put(kBerry, {5, 2}), Put(kBerry, {5, 4}), Put(kBerry, {5, 6})};
    AutoMergeSystem::AutoMerge();
    EXPECT_EQ(At({0, 1}), others[0]);
    EXPECT_EQ(At({1, 0}), others[1]);
    EXPECT_EQ(At({0, 2}), others[2]);
    EXPECT_EQ(At({1, 1}), others[3]);
}

TEST_F(AutoMergeTest, TheOverlaySettingEndsAsThePlayerHadIt) {
    const struct {
        std::optional<int> before;
        int after;
    } cases[] = {{std::nullopt, 0}, {0, 0}, {1, 1}};
    for (const auto& [before, after] : cases) {
        Preferences::Main().DeleteKey(save::PreferenceKey::KeyOverlay);
        if (before) Preferences::Main().SetInt(save::PreferenceKey::KeyOverlay, *before);
        AutoMergeSystem::AutoMerge();
        EXPECT_EQ(Preferences::Main().GetInt(save::PreferenceKey::KeyOverlay, -1), after);
    }
}

TEST_F(AutoMergeTest, WithoutAWorldNothingHappensAndTheSettingIsRestored) {
    world::WorldManager::Shutdown();
    Preferences::Main().SetInt(save::PreferenceKey::KeyOverlay, 1);
    AutoMergeSystem::AutoMerge();
    EXPECT_EQ(Preferences::Main().GetInt(save::PreferenceKey::KeyOverlay, -1), 1);
}

}  // namespace
}  // namespace torv::debug::hacker

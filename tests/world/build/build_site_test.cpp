// Build sites: when their progress meets the need and nobody builds any more they turn into their
// finished building, on their own cell, else nearby, else in an orb.
#include <gtest/gtest.h>

#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "world/build/build_container_manager.h"
#include "world/build/build_fixture.h"
#include "world/build/build_site_entity.h"
#include "world/orb/loot_orb_layer.h"

namespace torv::world::test {
namespace {

struct DoneListener : Object {
    int done = 0;
    void OnDone(const core::ElementBuildDoneEvent&) { ++done; }
};

class BuildSite : public BuildTest {
protected:
    void SetUp() override {
        BuildTest::SetUp();
        core::EventManager::Register(&listener, &DoneListener::OnDone);
    }
    void TearDown() override {
        core::EventManager::UnRegister(&listener, &DoneListener::OnDone);
        BuildTest::TearDown();
    }
    /// Progress at `speed` a second for `steps` eighths of a second, as the builders' task adds it
    /// each frame (an eighth sums without rounding).
    static void Build(BuildSiteEntity& site, float speed, int steps) {
        site.BuildProduceValue = speed;
        for (int i = 0; i < steps; ++i) site.AddProgress(0.125f);
    }
    DoneListener listener;
};

TEST_F(BuildSite, TwoBuildersOfSpeedOneFinishANeedOfTenInFiveSeconds) {
    auto site = Put<BuildSiteEntity>(kSite, {2, 2});
    ASSERT_TRUE(site);
    EXPECT_EQ(World().GetBuildSys()->SiteContainer.FindUnlockedSite(), site);
    Build(*site, 2, 39);
    WorldManager::Tick(0.016f);
    EXPECT_EQ(IdAt({2, 2}), kSite) << "not yet done before 5 s";
    Build(*site, 2, 1);
    EXPECT_NEAR(site->Info->CollectProgress, kBuildNeed, 1e-3f) << "the progress is kept in the record";
    WorldManager::Tick(0.016f);
    EXPECT_EQ(listener.done, 1);
    EXPECT_EQ(IdAt({2, 2}), kCoinStore);
    EXPECT_EQ(World().GetBuildSys()->SiteContainer.FindUnlockedSite(), nullptr);
}

TEST_F(BuildSite, AFinishedBuildingThatDoesNotFitGoesToTheNearestRoomThenIntoAnOrb) {
    // The finished building of this site takes 2 x 2 tiles; the site's corner is hemmed in.
    auto& row = const_cast<design_data::ConfElement&>(*design_data::ConfElement::Get(kSite));
    row.CollectChangeID = kBigStore;
    auto site = Put<BuildSiteEntity>(kSite, {5, 5});
    site->CurrentValue = kBuildNeed;
    WorldManager::Tick(0.016f);
    const auto stores = Layer().Matcher().WithID(kBigStore, true);
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_NE(stores.front()->GetLocation().GetPosition(), (core::Tile{5, 5}));

    // A board with no room left at all: the building waits in an orb.
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y)
            if (!Layer().GetMainElement({x, y})) Put(kStone, {x, y});
    Layer().GetMainElement({0, 0})->PopSelf();
    auto last = Put<BuildSiteEntity>(kSite, {0, 0});
    ASSERT_TRUE(last);
    const auto orbsBefore = World().GetLootOrbLayer()->GetLootOrbList().size();
    last->CurrentValue = kBuildNeed;
    WorldManager::Tick(0.016f);
    EXPECT_EQ(Layer().Matcher().WithID(kBigStore, true).size(), 1u);
    EXPECT_EQ(World().GetLootOrbLayer()->GetLootOrbList().size(), orbsBefore + 1);
}

TEST_F(BuildSite, ALockedSiteIsNeverHandedOut) {
    auto site = Put<BuildSiteEntity>(kSite, {1, 1});
    site->SetUnlockState(false, false, false);
    EXPECT_EQ(World().GetBuildSys()->SiteContainer.GetBuildList().size(), 1u) << "a locked site stays listed";
    EXPECT_EQ(World().GetBuildSys()->SiteContainer.FindUnlockedSite(), nullptr);
}

}  // namespace
}  // namespace torv::world::test

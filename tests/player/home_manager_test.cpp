// Rewards that reach the camp as orbs while it is not the loaded world, and the camp's day test.
#include "player/camp/home_manager.h"

#include "catalog/res_define.h"
#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "design_data/tables/config_values.h"
#include "design_data/tables/element_tables.h"
#include "engine/input/event_system.h"
#include "player/camp/element_focus_system.h"
#include "player_fixture.h"
#include "save/records/camp_records.h"
#include "save/records/home_records.h"
#include "world/element/entities/element_main_entity.h"
#include "world/records/element_records.h"
#include "world/records/loot_orb_records.h"
#include "world/records/world_info.h"
#include "world/records/records_archive.h"

namespace torv::test {
namespace {
using player::HomeManager;
using world::ItemFrom;

// No camp is loaded in these tests, so pushed orbs land in the saved camp's list. `SavedOrbs`
// returns that live list.
class HomeManagerTest : public PlayerTest {
protected:
    const std::vector<std::shared_ptr<world::LootOrbInfo>>& SavedOrbs() {
        return HomeManager::GetWorldInfo().LootOrbInfo.LootOrbInfoList;
    }
};

TEST_F(HomeManagerTest, RewardsWaitInTheSavedCampAtTheLastScreenCentre) {
    // A push without a position uses this saved map position. Its x and y become the orb's place
    // and z is dropped.
    HomeManager::GetWorldInfo().MapInfo.Position = {12, -7, 0};
    constexpr world::LootOrbSfxEnum kSfx[] = {world::LootOrbSfxEnum::EffOrbBeam, world::LootOrbSfxEnum::EffOrbBeam};
    // A count of 3 becomes three separate items in one orb, each carrying the source and its
    // detail. The same effect is passed twice to show that the orb keeps one.
    HomeManager::PushOrb(1910001, 3, "Survey_Alert_Title", ItemFrom::Survey, "detail", false, kSfx);
    ASSERT_EQ(SavedOrbs().size(), 1u);
    const world::LootOrbInfo& orb = *SavedOrbs()[0];
    EXPECT_EQ(orb.Position, glm::vec2(12, -7));
    EXPECT_EQ(orb.OrbNameKey, "Survey_Alert_Title");
    EXPECT_EQ(orb.ToWorldName, "Map_0000");
    ASSERT_EQ(orb.ItemList.size(), 3u);
    EXPECT_EQ(orb.ItemList[0]->From, ItemFrom::Survey);
    EXPECT_EQ(orb.ItemList[0]->FromDetail, "detail");
    EXPECT_EQ(orb.SfxEnums.size(), 1u) << "each effect kind is queued once";

    // A random position stays within a unit of the centre.
    HomeManager::PushOrb(glm::vec2(2, 2), 1910001, 1, "", ItemFrom::None, "", true);
    ASSERT_EQ(SavedOrbs().size(), 2u);
    // The scatter is bounded on each axis, not by distance, so an orb in the corner, one unit off
    // in both x and y, is still allowed.
    EXPECT_LE(std::abs(SavedOrbs()[1]->Position.x - 2), 1.0f);
    EXPECT_LE(std::abs(SavedOrbs()[1]->Position.y - 2), 1.0f);
}

TEST_F(HomeManagerTest, PairListsThatHoldNothingMakeNoOrb) {
    const struct {
        std::vector<int> pairs;
        // The expected number of items; 0 means that no orb may be made at all, not an orb that is
        // empty.
        std::size_t items;
    } cases[] = {
        {{}, 0}, {{1910001}, 0}, {{1910001, 2, 5}, 0}, {{1910001, 0}, 0}, {{1910001, -1, 1910002, 2}, 2},
    };
    for (const auto& c : cases) {
        // Orbs pile up in the saved list, so it is emptied before each case to keep the size
        // checks about that case alone.
        HomeManager::GetWorldInfo().LootOrbInfo.LootOrbInfoList.clear();
        HomeManager::PushOrb(c.pairs, "", ItemFrom::None, "", false);
        if (c.items == 0) {
            EXPECT_TRUE(SavedOrbs().empty()) << c.pairs.size() << " numbers";
        } else {
            ASSERT_EQ(SavedOrbs().size(), 1u);
            EXPECT_EQ(SavedOrbs()[0]->ItemList.size(), c.items);
        }
    }
    const design_data::ConfigIdCount list[] = {{1910001, 1}, {1910002, 2}};
    HomeManager::GetWorldInfo().LootOrbInfo.LootOrbInfoList.clear();
    HomeManager::PushOrb(list, "", ItemFrom::None, "", false);
    ASSERT_EQ(SavedOrbs().size(), 1u);
    // 1 + 2 = 3 items in list order, so index 2 is the second copy of 1910002.
    ASSERT_EQ(SavedOrbs()[0]->ItemList.size(), 3u);
    EXPECT_EQ(SavedOrbs()[0]->ItemList[2]->Id, 1910002);
}

TEST_F(HomeManagerTest, TheFirstSecondOfANewPlayerIsANewDayAndTheNextIsNot) {
    // Registers in its constructor and unregisters in its destructor, so the bus is not left with
    // a pointer to a local that is gone.
    struct Days final : Object {
        int count = 0;
        Days() { core::EventManager::Register(this, &Days::On); }
        ~Days() override { core::EventManager::UnRegister(this, &Days::On); }
        void On(const core::DayChangedEvent&) { ++count; }
    } days;
    // -1 is the day of a player who has none stored yet. It differs from any real day, which is
    // why the first check counts as a new one.
    ASSERT_EQ(HomeManager::GetHomeInfo().CurrentDay, -1);
    // Longer than a second, so that the day is looked at within this one tick. The second tick is
    // as long, and finds the day already stored.
    HomeManager::Tick(1.2f);
    EXPECT_EQ(days.count, 1);
    EXPECT_NE(HomeManager::GetHomeInfo().CurrentDay, -1);
    HomeManager::Tick(1.2f);
    EXPECT_EQ(days.count, 1);
}

TEST_F(HomeManagerTest, AnOrbSentWhileTheCampIsAwayIsStillThereAfterARestart) {
    HomeManager::PushOrb(glm::vec2(5, -3), 1910001, 2, "Element_LootOrb_EventReward", ItemFrom::EventReward, "", false);
    // The orb exists only in the save at this point, so the restart has to bring back its
    // position, its items and their source.
    Restart();
    ASSERT_EQ(SavedOrbs().size(), 1u);
    EXPECT_EQ(SavedOrbs()[0]->Position, glm::vec2(5, -3));
    EXPECT_EQ(SavedOrbs()[0]->ItemList.size(), 2u);
    EXPECT_EQ(SavedOrbs()[0]->ItemList[0]->From, ItemFrom::EventReward);
}

TEST_F(HomeManagerTest, TheCampMusicFollowsTheDragonPowerAtItsBounds) {
    const struct {
        // The bounds belong to the lower track: 1000 still plays 1 and 1001 is the first to play
        // 2, and likewise at 10000 and 10001.
        int power, music;
    } cases[] = {{0, 1}, {1000, 1}, {1001, 2}, {10000, 2}, {10001, 3}};
    for (const auto& [power, music] : cases) EXPECT_EQ(HomeManager::MusicIndexFor(power), music) << power;
}

TEST_F(HomeManagerTest, ADeliveredBundleMarksItsFogRowPaidOnce) {
    design_data::ConfFog free, paid;
    free.ID = 3;
    paid.ID = 281;
    paid.Charge = true;
    paid.ChargeBundle = 41;
    // The rows are in place before `Startup`, and the free row is there to show that a row without
    // a charge is never marked.
    const records_test::ScopedRows<design_data::ConfFog> rows({free, paid});
    HomeManager::Startup();
    // The bundle matches but the purchase failed, so the fog row stays unpaid.
    core::EventManager::Send(core::IAPPurchasesEvent("land", 41, false, 1.99, "cancelled"));
    EXPECT_FALSE(HomeManager::IsPaidFogChunk(281));
    // The same bundle is delivered twice; the list below must hold 281 once, not twice.
    for (int delivery = 0; delivery < 2; ++delivery)
        core::EventManager::Send(core::IAPPurchasesEvent("land", 41, true, 1.99, ""));
    // A successful purchase of a bundle that no fog row names adds nothing to the list.
    core::EventManager::Send(core::IAPPurchasesEvent("gems", 7, true, 4.99, ""));
    EXPECT_EQ(HomeManager::GetHomeInfo().PaidFogChunks, std::vector{281});
    HomeManager::Shutdown();
}

TEST_F(HomeManagerTest, OfflineTimeIsIgnoredUntilTheCampHasStarted) {
    // Power starts at zero so that anything regenerated shows as a rise.
    HomeManager::GetUserPowerInfo().SetPower(0);
    HomeManager::OnOffline(3600);
    EXPECT_EQ(HomeManager::GetUserPower(), 0);
    HomeManager::Startup();
    // The same 3600 seconds that did nothing before `Startup` count now, and stop counting again
    // after `Shutdown`.
    HomeManager::OnOffline(3600);
    HomeManager::Shutdown();
    EXPECT_GT(HomeManager::GetUserPower(), 0);
    const int regenerated = HomeManager::GetUserPower();
    HomeManager::OnOffline(3600);
    EXPECT_EQ(HomeManager::GetUserPower(), regenerated) << "nothing once shut down";
}

TEST_F(HomeManagerTest, TheCloseUpGivesTheInputBackWhenItCannotPlay) {
    // Checked first, since the same check at the end would mean nothing if input had been off all
    // along.
    ASSERT_TRUE(EventSystem::IsEnabled());
    player::ElementFocusSystem focus;
    auto info = std::make_shared<world::ElementInfo>(1000001, ItemFrom::Element, "", false);
    const auto element =
        std::make_shared<world::ElementMainEntity>("Rare", Ref<Node>(), nullptr, info, core::WorldLocation({0, 0}));
    // No node to look at, and no camera to move: either way the close-up ends at once.
    focus.FocusOnElement(element, catalog::ResDefine::SfxCommon::EffRareBanner2.Uri());
    // The first call has an element without a node, this one has no element. Both must end within
    // the call, as no frame is run here that could give the input back.
    focus.FocusOnElement(nullptr, catalog::ResDefine::SfxCommon::EffRareBanner2.Uri());
    EXPECT_EQ(player::ElementFocusSystem::ActiveFocusCount(), 0);
    EXPECT_TRUE(EventSystem::IsEnabled());
}

}  // namespace
}  // namespace torv::test

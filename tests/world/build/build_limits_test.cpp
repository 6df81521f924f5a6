// Storage buildings and the wood and coin limits they raise, measured on a loaded camp.
#include <gtest/gtest.h>

#include "core/framework/events/progress_events.h"
#include "player/player_manager.h"
#include "player/systems/talent_system.h"
#include "save/records/record_enums.h"
#include "ui/helpers/currency_helper.h"
#include "world/build/build_container_data_handler.h"
#include "world/build/build_container_manager.h"
#include "world/build/build_currency_entity.h"
#include "world/build/build_fixture.h"
#include "world/element/entities/element_kind_entities.h"

namespace torv::world::test {
namespace {

using core::CurrencyType;
using player::PlayerManager;

int Wood() {
    return PlayerManager::GetCurrency(CurrencyType::Wood);
}
int WoodLimit() {
    return PlayerManager::GetCurrencyLimit(CurrencyType::Wood);
}
/// The wood left lying on the board in piles.
int PiledWood() {
    // Sums over however many piles there are, so the total alone cannot tell one pile from two.
    // Tests that care about the number check the size of the match as well.
    int total = 0;
    for (const auto& element : BuildTest::Layer().Matcher().WithID(kWoodPile, true))
        if (auto pile = std::dynamic_pointer_cast<ElementPileEntity>(element)) total += pile->GetRemainValue();
    return total;
}
void FillWood() {
    // Adds exactly what is missing, so the counter lands on the limit and the filling itself
    // leaves no surplus that could blur a later check of the piles.
    PlayerManager::AddCurrency(player::CurrencySourceType::Get_ClickElement, CurrencyType::Wood, WoodLimit() - Wood(),
                               false);
}

using BuildLimits = BuildTest;

TEST_F(BuildLimits, StoresAddTheirRoomAndASoldOneLeavesTheSurplusAsAPile) {
    auto first = Put<BuildCurrencyEntity>(kWoodStore, {1, 1});
    auto second = Put<BuildCurrencyEntity>(kWoodStore, {3, 3});
    ASSERT_TRUE(first && second);
    // The base limit is 100 and a store adds 50, so two stores give 200.
    EXPECT_EQ(WoodLimit(), kBaseLimit + 2 * kStoreRoom);
    EXPECT_EQ(World().GetBuildSys()->WoodContainer.GetBuildList().size(), 2u);
    EXPECT_EQ(PlayerManager::GetCurrencyLimit(CurrencyType::Coin), kBaseLimit) << "wood stores leave coin alone";

    FillWood();
    ASSERT_EQ(Wood(), 200);
    // The sale takes 50 off the limit while 200 wood is held. The counter is cut to 150 and the
    // other 50 must turn up on the board, so counter and piles together still hold 200.
    first->PopSelf();  // sold
    EXPECT_EQ(WoodLimit(), 150);
    EXPECT_EQ(Wood(), 150);
    EXPECT_EQ(PiledWood(), kStoreRoom) << "nothing the player held is lost";
}

TEST_F(BuildLimits, ASoldStoreWithRoomToSpareMakesNoPile) {
    auto store = Put<BuildCurrencyEntity>(kWoodStore, {1, 1});
    PlayerManager::AddCurrency(player::CurrencySourceType::Get_ClickElement, CurrencyType::Wood, 120, false);
    // 120 wood was held under a limit of 150. The sale brings the limit back to 100, so 20 are
    // over and go to a pile. The pile takes the surplus, not the whole 50 of the store's room.
    store->PopSelf();
    EXPECT_EQ(WoodLimit(), kBaseLimit);
    EXPECT_EQ(Wood(), kBaseLimit);
    EXPECT_EQ(PiledWood(), 20);
    // A second sale adds to the pile already lying there.
    auto again = Put<BuildCurrencyEntity>(kWoodStore, {4, 4});
    // The new store lifts the limit to 150, the counter is filled to it, and selling the store
    // frees 50 more. Together with the 20 already lying there the pile holds 70.
    FillWood();
    again->PopSelf();
    EXPECT_EQ(PiledWood(), 20 + kStoreRoom);
    EXPECT_EQ(BuildTest::Layer().Matcher().WithID(kWoodPile, true).size(), 1u);
}

TEST_F(BuildLimits, AStoreMergedAwayNeverMakesAPile) {
    auto store = Put<BuildCurrencyEntity>(kWoodStore, {1, 1});
    FillWood();
    // The store is as full as in a sale, but this way off the board lowers the limit without
    // putting the surplus down as a pile.
    store->MergePopSelf();
    EXPECT_EQ(WoodLimit(), kBaseLimit);
    EXPECT_EQ(PiledWood(), 0);
    EXPECT_TRUE(World().GetBuildSys()->WoodContainer.GetBuildList().empty());
}

TEST_F(BuildLimits, WoodTakenFromTheBoardBeyondTheLimitComesDownFromTheCounterAsAPile) {
    PlayerManager::AddCurrency(player::CurrencySourceType::Get_ClickElement, CurrencyType::Wood, 70, false);
    int before = 0, after = 0;
    // 70 are held and the limit is 100, so of the 50 gained 30 fit. The call returns those 30, and
    // the remaining 20 become the pile.
    EXPECT_EQ(World().AddCurrencyFromWorld({2, 2}, player::CurrencySourceType::Get_ClickElement, CurrencyType::Wood, 50,
                                           before, after, false),
              30);
    EXPECT_EQ(Wood(), kBaseLimit);
    const auto piles = Layer().Matcher().WithID(kWoodPile, true);
    ASSERT_EQ(piles.size(), 1u);
    const auto pile = std::dynamic_pointer_cast<ElementPileEntity>(piles.front());
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(pile->GetRemainValue(), 20);
    const core::Tile tile = pile->GetLocation().GetPosition();
    EXPECT_NE(tile, (core::Tile{2, 2})) << "the pile lies beside the tile the wood came from";
    // Out of sight at the wood counter first, then down to its tile.
    EXPECT_FALSE(pile->GetTransform()->IsActiveSelf());
    const glm::vec2 counter = ui::CurrencyHelper::GetResIconWorldPosition(CurrencyType::Wood);
    EXPECT_NEAR(pile->GetPosition().x, counter.x, 1e-4f);
    EXPECT_NEAR(pile->GetPosition().y, counter.y, 1e-4f);
    // The two waits bracket the pile's appearance: still hidden at 0.45 seconds, visible and at
    // rest on its tile at 0.95.
    Play(0.45f);
    EXPECT_FALSE(pile->GetTransform()->IsActiveSelf());
    Play(0.5f);
    EXPECT_TRUE(pile->GetTransform()->IsActiveSelf());
    const glm::vec2 down = World().GetTileWorldPosWithIndex(tile);
    EXPECT_NEAR(pile->GetPosition().x, down.x, 1e-4f);
    EXPECT_NEAR(pile->GetPosition().y, down.y, 1e-4f);
}

TEST_F(BuildLimits, StorageTalentsRaiseTheSum) {
    Put(kWoodStore, {1, 1});
    // Talent factors are in ten-thousandths. The factor applies to base and stores together: (100
    // + 50) x 1.5 is 225, whereas scaling the base alone would give 200.
    PlayerManager::TalentSys()->MulValue(player::TalentType::WoodLimitPercent, 15000);  // x 1.5
    EXPECT_EQ(WoodLimit(), 225);
    EXPECT_EQ(PlayerManager::GetCurrencyLimit(CurrencyType::Coin), kBaseLimit);
}

TEST_F(BuildLimits, OnlyTheCampSetsTheLimitsSoALevelCannotCutWhatThePlayerHolds) {
    Put(kWoodStore, {1, 1});
    Put(kWoodStore, {3, 3});
    FillWood();
    LoadWorld("Map_Level");
    ASSERT_EQ(BuildContainerDataHandler::CampContainers(), nullptr);
    // A factor of 1 leaves the limit's value alone but is still a talent change made inside a
    // level. Worked out again from the level's single store, the limit would drop to 150 and cut
    // the 200 held.
    PlayerManager::TalentSys()->MulValue(player::TalentType::WoodLimitPercent, 10000);
    Put(kWoodStore, {2, 2});
    // Gains in the level are clamped to the stored limit, which still counts the camp's stores.
    PlayerManager::AddCurrency(player::CurrencySourceType::Get_ClickElement, CurrencyType::Wood, 0, false);
    // 200 is the camp's 100 + 2 x 50. The store placed in the level neither adds its own 50 nor
    // takes the place of the camp's two.
    EXPECT_EQ(WoodLimit(), 200);
    EXPECT_EQ(Wood(), 200);
}

TEST_F(BuildLimits, ATalentGainedAwayCountsOnceTheCampIsBack) {
    LoadWorld("Map_Level");
    PlayerManager::TalentSys()->MulValue(player::TalentType::WoodLimitPercent, 20000);  // x 2
    // The talent is already held, yet the limit stays at 100 until the camp is loaded and the sum
    // is made again.
    EXPECT_EQ(WoodLimit(), kBaseLimit);
    LoadWorld(WorldHelperCampName());
    EXPECT_EQ(WoodLimit(), 2 * kBaseLimit);
}

}  // namespace
}  // namespace torv::world::test

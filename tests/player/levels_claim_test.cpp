// A challenge reward is paid from the player's gems when doubled, and a level start spends the
// camp's user power.
#include <gtest/gtest.h>

#include "design_data/tables/activity_tables.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_manager.h"
#include "player/player_fixture.h"
#include "save/records/currency_records.h"
#include "save/records/home_records.h"
#include "save/records/level_records.h"
#include "save/records/record_enums.h"

namespace torv::player::test {
namespace {

// Plays the claim rules on one challenge row of its own and on a record held by the fixture,
// without starting the level rules.
class LevelClaimTest : public torv::test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The level table is static and outlives the test, so it is copied before the reset and
        // put back in TearDown.
        _savedLevels = design_data::ConfLevel::Data;
        design_data::ConfLevel row;
        row.ID = 3000;
        row.Challenge = true;
        row.ChallengeReward = {design_data::ConfigIdCount{501, 10}, design_data::ConfigIdCount{502, 20},
                               design_data::ConfigIdCount{0, 0}};
        design_data::ConfLevel::Data.Reset(1);
        design_data::ConfLevel::Data.Add(row);
        item.SetLevelId(3000);
        item.PassCount = 2;
    }
    void TearDown() override {
        design_data::ConfLevel::Data = _savedLevels;
        PlayerTest::TearDown();
    }
    static int Gems() { return PlayerManager::GetCurrency(core::CurrencyType::Gem); }

    save::LevelMapItemInfo item;
    design_data::ConfigStore<design_data::ConfLevel> _savedLevels;
};

TEST_F(LevelClaimTest, ADoubledRewardNeedsItsGemPrice) {
    ASSERT_EQ(Gems(), 10);
    // Ten gems do not cover the doubled claim. It must fail before anything is charged, while the
    // plain claim below works at no cost.
    EXPECT_FALSE(LevelManager::ClaimChallengeLevelReward(item, true));
    EXPECT_EQ(Gems(), 10);
    EXPECT_TRUE(LevelManager::ClaimChallengeLevelReward(item, false));
    EXPECT_EQ(Gems(), 10);

    // 10 + 15 = 25 gems, and 5 are left after the doubled claim, so doubling costs 20 here.
    PlayerManager::GetCurrencyInfo().AddValue(CurrencySourceType::Get_IAP, core::CurrencyType::Gem, 15);
    EXPECT_TRUE(LevelManager::ClaimChallengeLevelReward(item, true));
    EXPECT_EQ(Gems(), 5);
    // Claiming leaves the pass count alone; that is why the same record can be claimed repeatedly
    // above.
    EXPECT_EQ(item.PassCount, 2);

    item.ChallengeFinish = true;  // the last stage's reward is none
    EXPECT_FALSE(LevelManager::ClaimChallengeLevelReward(item, false));
}

TEST_F(LevelClaimTest, AStartSpendsTheCampsUserPower) {
    // Held by reference, so the checks read the balance that CostUserPower changes.
    auto& power = PlayerManager::GetHomeInfo().UserPower;
    power.Power = 30;
    HomeManager::CostUserPower(12);
    EXPECT_EQ(power.Power, 18);
    // 18 - 40 would be -22; the power stops at zero.
    HomeManager::CostUserPower(40);
    EXPECT_EQ(power.Power, 0);
}

}  // namespace
}  // namespace torv::player::test

// A challenge reward is paid from the player's gems when doubled, and a level start spends the
// camp's user power.
#include <gtest/gtest.h>

#include "design_data/tables/activity_tables.h"
#include "player/player_fixture.h"
#include "save/records/currency_records.h"
#include "save/records/home_records.h"
#include "save/records/level_records.h"
#include "save/records/record_enums.h"

namespace torv::save::test {
namespace {

// Each test starts with a level table of a single challenge level and an item that has passed two
// of its stages.
class LevelClaimTest : public torv::test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The level table is static and shared by the whole process, so the old rows are kept here
        // and put back in TearDown.
        _savedLevels = design_data::ConfLevel::Data;
        design_data::ConfLevel row;
        row.ID = 3000;
        row.Challenge = true;
        row.ChallengeReward = {design_data::ConfigIdCount{501, 10}, design_data::ConfigIdCount{502, 20},
                               design_data::ConfigIdCount{0, 0}};
        design_data::ConfLevel::Data.Reset(1);
        design_data::ConfLevel::Data.Add(row);
        item.SetLevelId(3000);
        // The reward belongs to the stage passed last: two passes select the second entry, {502,
        // 20}, and its 20 is the gem price of doubling.
        item.PassCount = 2;
    }
    void TearDown() override {
        design_data::ConfLevel::Data = _savedLevels;
        PlayerTest::TearDown();
    }
    static int Gems() { return player::PlayerManager::GetCurrency(core::CurrencyType::Gem); }

    LevelMapItemInfo item;
    design_data::ConfigStore<design_data::ConfLevel> _savedLevels;
};

TEST_F(LevelClaimTest, ADoubledRewardNeedsItsGemPrice) {
    ASSERT_EQ(Gems(), 10);
    // The price of 20 is more than the 10 gems held, so the claim is refused and nothing is taken.
    EXPECT_FALSE(item.ClaimChallengeLevelReward(true));
    EXPECT_EQ(Gems(), 10);
    EXPECT_TRUE(item.ClaimChallengeLevelReward(false));
    EXPECT_EQ(Gems(), 10);

    player::PlayerManager::GetCurrencyInfo().AddValue(player::CurrencySourceType::Get_IAP, core::CurrencyType::Gem, 15);
    // 10 and 15 gems make 25, which covers the price and leaves 5.
    EXPECT_TRUE(item.ClaimChallengeLevelReward(true));
    EXPECT_EQ(Gems(), 5);
    // Claiming does not move the stage on; only a pass does.
    EXPECT_EQ(item.PassCount, 2);

    item.ChallengeFinish = true;  // the last stage's reward is none
    EXPECT_FALSE(item.ClaimChallengeLevelReward(false));
}

TEST_F(LevelClaimTest, AStartSpendsTheCampsUserPower) {
    // Held by reference, so the checks below see what the static call changes in the player's own
    // record.
    auto& power = player::PlayerManager::GetHomeInfo().UserPower;
    power.Power = 30;
    LevelMapItemInfo::SpendActionPower(12);
    EXPECT_EQ(power.Power, 18);
    // 40 is more than the 18 left: the power stops at 0 and does not go negative.
    LevelMapItemInfo::SpendActionPower(40);
    EXPECT_EQ(power.Power, 0);
}

}  // namespace
}  // namespace torv::save::test

// The panel's actions on the player's records, over a started player manager.
#include <gtest/gtest.h>

#include "core/host/user_time_stamp.h"
#include "debug/hacker/hacker.h"
#include "player/player_fixture.h"
#include "player/systems/talent_system.h"
#include "save/records/currency_records.h"
#include "save/records/level_records.h"
#include "save/records/player_info.h"
#include "save/records/version_info.h"

namespace torv::debug::hacker {
namespace {

using core::CurrencyType;
using player::PlayerManager;

class HackerActionsTest : public test::PlayerTest {};

TEST_F(HackerActionsTest, AddingToAllCurrenciesRaisesTheLimitsOfCoinAndWoodFirst) {
    const int coin = PlayerManager::GetCurrency(CurrencyType::Coin);
    const int wood = PlayerManager::GetCurrency(CurrencyType::Wood);
    const int gem = PlayerManager::GetCurrency(CurrencyType::Gem);
    Hacker::OnAddAllCurrency(10000);
    EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Coin), coin + 10000);
    EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Wood), wood + 10000);
    EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Gem), gem + 10000);
    EXPECT_EQ(PlayerManager::GetCurrencyLimit(CurrencyType::Coin), coin + 10000);

    Hacker::OnClearCurrency();
    for (const auto type : {CurrencyType::Coin, CurrencyType::Wood, CurrencyType::Gem})
        EXPECT_EQ(PlayerManager::GetCurrency(type), 0);
}

TEST_F(HackerActionsTest, BonusRowsIgnoreADivisorOfZeroAndTypesOutsideTheTable) {
    auto& talents = PlayerManager::GetTalentInfo();
    const auto coinGet = player::TalentType::CoinGetPercent;
    Hacker::OnTalent(Hacker::TalentOp::Mul, static_cast<int>(coinGet), 20000);
    EXPECT_FLOAT_EQ(talents.GetPercentValue(coinGet), 2.0f);
    Hacker::OnTalent(Hacker::TalentOp::Div, static_cast<int>(coinGet), 0);
    EXPECT_FLOAT_EQ(talents.GetPercentValue(coinGet), 2.0f);
    Hacker::OnTalent(Hacker::TalentOp::Div, static_cast<int>(coinGet), 40000);
    EXPECT_FLOAT_EQ(talents.GetPercentValue(coinGet), 0.5f);
    for (const int type : {-1, player::kTalentCount, 99}) Hacker::OnTalent(Hacker::TalentOp::Add, type, 5);
    Hacker::OnResetTalent();
    EXPECT_FLOAT_EQ(talents.GetPercentValue(coinGet), 1.0f);
}

TEST_F(HackerActionsTest, InstallTimeMovesByWholeDaysBeyondThirtyTwoBits) {
    auto& version = PlayerManager::GetVersionInfo();
    version.InstallTime = 1'700'000'000'000;
    Hacker::OnChangeInstallTime(30);
    EXPECT_EQ(version.InstallTime, 1'700'000'000'000 + 30LL * 86'400'000);
    Hacker::OnChangeInstallTime(-31);
    EXPECT_EQ(version.InstallTime, 1'700'000'000'000 - 86'400'000);
}

TEST_F(HackerActionsTest, OnlyAChestThatIsUnlockingTakesANewRemainingTime) {
    using Status = save::LevelChestItemInfo::LevelChestStatus;
    auto& slots = PlayerManager::GetLevelInfo().LevelChestInfo.ChestItems;
    ASSERT_EQ(slots.size(), 3u);
    slots[0].Status = Status::Locked;
    slots[1].Status = Status::InProgress;
    slots[2].Status = Status::Empty;
    for (auto& slot : slots) slot.TimeStamp = 7;
    for (int slot = -1; slot <= 3; ++slot) Hacker::OnSetLevelChestRemainTime(slot, 10);
    EXPECT_EQ(slots[0].TimeStamp, 7);
    EXPECT_EQ(slots[1].TimeStamp, core::UserTimeStamp::currentTimeSeconds() + 10);
    EXPECT_EQ(slots[2].TimeStamp, 7);
}

TEST_F(HackerActionsTest, TheConversionLineShowsValuePaymentAndFog) {
    auto& conversion = PlayerManager::GetInfo().ConversionInfo;
    conversion.Value = 12;
    conversion.UnlockedMaxFogIndex = 5;
    const auto lines = Hacker::GetConversionInfo();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "cs value:12,payment:0.00,fog:5");
}

TEST(HackerActions, WithoutPlayerDataTheInformationRowsSaySo) {
    ASSERT_FALSE(PlayerManager::IsInited());
    EXPECT_EQ(Hacker::GetConversionInfo(), std::vector<std::string>{"PlayerManger not inited"});
    EXPECT_EQ(Hacker::GetFloatingBundleInformation(), std::vector<std::string>{"PlayerManger not inited"});
    // Actions on records that are not there do nothing.
    Hacker::OnAddAllCurrency(5);
    Hacker::OnChangeInstallTime(1);
    Hacker::OnSetLevelChestRemainTime(0, 1);
    Hacker::OnTalent(Hacker::TalentOp::Div, 8, 0);
}

}  // namespace
}  // namespace torv::debug::hacker

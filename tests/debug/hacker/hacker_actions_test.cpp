// The panel's actions on the player's records, over a started player manager.
#include <gtest/gtest.h>

#include "core/host/torv_manager.h"
#include "core/host/user_time_stamp.h"
#include "debug/hacker/hacker.h"
#include "debug/hacker/hacker_entities.h"
#include "design_data/tables/economy_tables.h"
#include "engine/core/random.h"
#include "live_events/floating/floating_bundle_manager.h"
#include "player/player_fixture.h"
#include "player/systems/talent_system.h"
#include "save/records/currency_records.h"
#include "save/records/level_records.h"
#include "save/records/player_info.h"
#include "save/records/shop_records.h"
#include "save/records/version_info.h"
#include "sdk/abtest/ab_test_manager.h"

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

TEST_F(HackerActionsTest, TheExpandedPanelLeavesTheGamesNextRollsAsTheyWere) {
    using design_data::ConfFloatingAd;
    using design_data::ConfParachuteCharge;
    using live_events::FloatingBundleManager;
    // A band of three bundles and an advert already sent once: both lines are rules that roll.
    const auto bands = ConfParachuteCharge::Data;
    const auto adverts = ConfFloatingAd::Data;
    ConfParachuteCharge band;
    band.ID = 4;
    band.ChargeBundle = {50, 51, 52};
    ConfParachuteCharge::Data.Reset(1);
    ConfParachuteCharge::Data.Add(band);
    ConfFloatingAd advert;
    advert.ID = 9;
    advert.LoadDayMin = advert.LoadDayMax = advert.ChargeNumMin = advert.ChargeNumMax = -1;
    advert.TimeCountMin = 100;
    advert.TimeCountMax = 200;
    ConfFloatingAd::Data.Reset(1);
    ConfFloatingAd::Data.Add(advert);
    save::FloatingBundleInfo bundleRecord;
    save::FloatingAdInfo advertRecord;
    advertRecord.DispatchTimeDic[9] = core::UserTimeStamp::currentTimeSeconds() - 500;
    FloatingBundleManager::Startup(&bundleRecord, &advertRecord);

    const auto rolls = [] {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) out.push_back(Random::Range(0, 1'000'000));
        return out;
    };
    // The A/B group is not settled yet, as when the panel is made at start-up.
    sdk::ABTestManager::ResetForTests();
    Random::Seed(5);
    const std::vector<int> untouched = rolls();

    Random::Seed(5);
    Hacker::Show();
    Hacker::_SwitchToNormalWindow(true);
    Hacker* panel = core::TorvManager::GetHost().TryGet<Hacker>();
    ASSERT_NE(panel, nullptr);
    std::vector<std::vector<std::string>> shown;
    for (int frame = 0; frame < 30; ++frame) {
        shown.clear();
        for (const auto& row : panel->Entities())
            if (const auto* information = dynamic_cast<const InformationEntity*>(row.get()))
                shown.push_back(information->Lines());
    }
    EXPECT_EQ(rolls(), untouched);
    // Settled later by the start-up, the group becomes the A/B row's default at the next expansion.
    const auto* abRow = dynamic_cast<const InputHacker1Entity*>(panel->FindEntity(Hacker::kABTestRow));
    ASSERT_NE(abRow, nullptr);
    EXPECT_EQ(abRow->Value(0), "");
    const int group = sdk::ABTestManager::GetPlayerId();
    Hacker::_SwitchToNormalWindow(false);
    Hacker::_SwitchToNormalWindow(true);
    EXPECT_EQ(abRow->Value(0), std::to_string(group));

    ASSERT_EQ(shown.size(), 3u);
    ASSERT_EQ(shown[1].size(), 5u);
    EXPECT_EQ(shown[1][2], "当前金额匹配的配置表ID:4") << "the band that the amount matches";
    ASSERT_EQ(shown[2].size(), 6u);
    EXPECT_EQ(shown[2][5], "当前满足的配置表ID：9,") << "any cool-down it draws has passed";
    Hacker::_SwitchToNormalWindow(false);
    Hacker::Close();
    sdk::ABTestManager::ResetForTests();
    FloatingBundleManager::Shutdown();
    ConfParachuteCharge::Data = bands;
    ConfFloatingAd::Data = adverts;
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

// Gains, spends and limits of the three currencies, and that they last.
#include <limits>

#include "player/player_manager.h"
#include "player_fixture.h"
#include "save/records/currency_records.h"
#include "save/records/record_enums.h"

namespace torv::test {
namespace {
using core::CurrencyType;
using player::CurrencySourceType;
using player::PlayerManager;

using CurrencyTest = PlayerTest;

// The starting amounts here are what the later tests count from: 950 wood under a limit of 1000
// leaves room for 50, and 4 coins make a price of 5 too high.
TEST_F(CurrencyTest, ANewPlayerStartsWithRowOne) {
    EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Wood), 950);
    EXPECT_EQ(PlayerManager::GetCurrencyLimit(CurrencyType::Wood), 1000);
    EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Coin), 4);
    EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Gem), 10);
}

TEST_F(CurrencyTest, WoodStopsAtItsLimitAndSaysSo) {
    PlayerEvents events;
    int origin = 0, now = 0;
    // 950 + 100 would be 1050, so the amount stops at 1000 and the other 50 are lost. `origin` and
    // `now` return the amounts before and after the clamp, the same pair that the change event
    // carries.
    PlayerManager::AddCurrency(CurrencySourceType::Get_SellElement, CurrencyType::Wood, 100, origin, now);
    EXPECT_EQ(origin, 950);
    EXPECT_EQ(now, 1000);
    EXPECT_EQ(events.changed, (std::vector<std::pair<int, int>>{{950, 1000}}));
    EXPECT_EQ(events.limitReached, 1);
    const auto& info = PlayerManager::GetCurrencyInfo();
    // The totals count what was asked for, 100, and not the 50 that fitted. One gain is booked
    // twice, under its own source and under `Total`.
    EXPECT_EQ(info.GetTotal(CurrencySourceType::Get_SellElement, CurrencyType::Wood), 100);
    EXPECT_EQ(info.GetTotal(CurrencySourceType::Total, CurrencyType::Wood), 100);
    // Already full: the change is still announced, with equal values, and so is the limit.
    PlayerManager::AddCurrency(CurrencySourceType::Get_SellElement, CurrencyType::Wood, 1);
    EXPECT_EQ(events.changed.back(), (std::pair{1000, 1000}));
    EXPECT_EQ(events.limitReached, 2);
}

TEST_F(CurrencyTest, GemsHaveNoLimit) {
    PlayerEvents events;
    PlayerManager::AddCurrency(CurrencySourceType::Get_IAP, CurrencyType::Gem, 20);
    EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Gem), 30);
    // For gems the limit follows the amount held, 10 + 20 = 30, so limit minus amount says nothing
    // about free room. Code that needs the room has to ask `GetCurrencyCapacity`.
    EXPECT_EQ(PlayerManager::GetCurrencyLimit(CurrencyType::Gem), 30);
    EXPECT_EQ(PlayerManager::GetCurrencyCapacity(CurrencyType::Gem), std::numeric_limits<int>::max());
    EXPECT_EQ(events.limitReached, 0);
}

TEST_F(CurrencyTest, SpendingMoreThanHeldChangesNothing) {
    PlayerEvents events;
    // A spend is all or nothing: 5 against 4 held returns false, takes nothing and sends no change
    // event. The exact amount is accepted and leaves zero.
    EXPECT_FALSE(PlayerManager::CostCurrency(CurrencyType::Coin, 5));
    EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Coin), 4);
    EXPECT_TRUE(events.changed.empty());
    EXPECT_TRUE(PlayerManager::CostCurrency(CurrencyType::Coin, 4));
    EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Coin), 0);
    EXPECT_EQ(events.changed, (std::vector<std::pair<int, int>>{{4, 0}}));
}

TEST_F(CurrencyTest, LimitsClampAndHugeSumsSaturate) {
    // A negative limit is stored as zero.
    PlayerManager::SetCurrencyLimit(CurrencyType::Coin, -5);
    EXPECT_EQ(PlayerManager::GetCurrencyLimit(CurrencyType::Coin), 0);
    // A lower limit leaves the amount: nothing fits any more, but what is held can be spent.
    PlayerManager::SetCurrencyLimit(CurrencyType::Wood, 100);
    EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Wood), 950);
    // 100 - 950 would be -850; the room is reported as 0 and never goes negative.
    EXPECT_EQ(PlayerManager::GetCurrencyCapacity(CurrencyType::Wood), 0);
    EXPECT_TRUE(PlayerManager::CheckCurrencyEnough(CurrencyType::Wood, 950));

    constexpr int kMax = std::numeric_limits<int>::max();
    // 10 + `kMax` does not fit an int, so the first gain already reaches the ceiling and the
    // second must stay there. The running total meets the same problem one step later, at `kMax` +
    // `kMax`, and has to saturate as well instead of wrapping to a negative number.
    PlayerManager::AddCurrency(CurrencySourceType::Get_IAP, CurrencyType::Gem, kMax);
    PlayerManager::AddCurrency(CurrencySourceType::Get_IAP, CurrencyType::Gem, kMax);
    EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Gem), kMax);
    EXPECT_EQ(PlayerManager::GetCurrencyInfo().GetTotal(CurrencySourceType::Total, CurrencyType::Gem), kMax);
}

TEST_F(CurrencyTest, AmountsSurviveARestart) {
    PlayerManager::AddCurrency(CurrencySourceType::Get_SellElement, CurrencyType::Wood, 100);
    PlayerManager::AddCurrency(CurrencySourceType::Get_IAP, CurrencyType::Gem, 20);
    // The refused spend sits between the gains and the restart to show that it leaves no trace in
    // the save: 4 coins come back.
    EXPECT_FALSE(PlayerManager::CostCurrency(CurrencyType::Coin, 5));
    Restart();
    EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Wood), 1000);
    EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Gem), 30);
    EXPECT_EQ(PlayerManager::GetCurrencyLimit(CurrencyType::Gem), 30);
    EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Coin), 4);
}

TEST(CurrencyConvert, UnknownPriceKindsAreGems) {
    using design_data::ShopPriceType;
    using player::CurrencyTypeConvertHelper;
    EXPECT_EQ(CurrencyTypeConvertHelper::PriceTypeToCurrencyType(ShopPriceType::Wood), CurrencyType::Wood);
    EXPECT_EQ(CurrencyTypeConvertHelper::PriceTypeToCurrencyType(ShopPriceType::Coin), CurrencyType::Coin);
    // 7 stands for a price kind the converter has no case for; it falls back to gems instead of
    // failing.
    EXPECT_EQ(CurrencyTypeConvertHelper::PriceTypeToCurrencyType(static_cast<ShopPriceType>(7)), CurrencyType::Gem);
}

}  // namespace
}  // namespace torv::test

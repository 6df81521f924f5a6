// The offer bookkeeping: what a delivered bundle grants and how its balance moves, which offers the
// gem shop lists, the month card's daily claims, the shop advert's offer, and the store front that
// turns each finished transaction into exactly one delivery.
#include <gtest/gtest.h>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "design_data/tables/economy_tables.h"
#include "player/iap/iap_data_handler.h"
#include "player/iap/iap_system.h"
#include "player/iap/store_front.h"
#include "player/player_fixture.h"
#include "save/records/iap_records.h"
#include "save/records/record_enums.h"

namespace torv::test {
namespace {

using design_data::ChargeClassification;
using design_data::ConfShopAd;
using design_data::ConfShopCharge;
using player::IapDataHandler;
using player::PlayerManager;

// The first three are ordinary bundles, `kCard` is a month card and `kGems` a gem offer; the
// fixture's table below gives each its limit and order.
constexpr int kLimited = 11, kUnlimited = 12, kUnlisted = 13, kCard = 20, kGems = 30;
constexpr int kCardGems = 50, kBundleGems = 100;
constexpr double kDay = 86400;

// A limit of 0 means no limit, and the balance then reads -1. An order of 0 keeps the row out of
// the shop's list.
ConfShopCharge Charge(int id, ChargeClassification kind, int limit, int order, int gems) {
    ConfShopCharge row;
    row.ID = id;
    row.Classfication = kind;
    row.Limit = limit;
    row.Order = order;
    row.RewardGem = gems;
    row.Price = 1.99f;
    return row;
}

// The tests give both adverts the band from -1 to 5, which includes a player who has bought
// nothing, so both match from the start.
ConfShopAd Ad(int id, float min, float max, int interval) {
    ConfShopAd row;
    row.ID = id;
    row.ChargeNumMin = min;
    row.ChargeNumMax = max;
    row.IntervalTime = interval;
    row.AdRewardId = {design_data::ConfigIdCount{1910103, 2}};
    return row;
}

/// Purchases as the bus announces them.
struct Purchases final : Object {
    // Two lists in order of arrival, as a finished transaction is announced by two events and the
    // tests compare both sequences.
    std::vector<std::pair<int, bool>> seen, delayed;
    // One listener registered twice, once for each event type; the destructor has to undo both
    // before the object goes.
    Purchases() {
        core::EventManager::Register(this, &Purchases::OnPurchase);
        core::EventManager::Register(this, &Purchases::OnDelayed);
    }
    ~Purchases() override {
        core::EventManager::UnRegister(this, &Purchases::OnPurchase);
        core::EventManager::UnRegister(this, &Purchases::OnDelayed);
    }
    void OnPurchase(const core::IAPPurchasesEvent& e) { seen.emplace_back(e.ChargeID, e.Success); }
    void OnDelayed(const core::IAPPurchasesDelayedEvent& e) { delayed.emplace_back(e.ChargeID, e.Success); }
};

// Swaps the shop tables for small ones of its own. `Deliver` goes straight to the granting step,
// so repeated calls each count; only the tests that go through `StoreFront` meet the check on
// transaction ids.
class IapTest : public PlayerTest {
protected:
    void SetUp() override {
        // The tables are shared by the whole process, so the real rows are copied here and put
        // back in `TearDown`.
        _charges = ConfShopCharge::Data;
        _ads = ConfShopAd::Data;
        ConfShopCharge::Data.Reset(5);
        // In table order; the gem shop sorts by `Order`.
        ConfShopCharge::Data.Add(Charge(kUnlimited, ChargeClassification::Cost, 0, 2, kBundleGems));
        ConfShopCharge::Data.Add(Charge(kLimited, ChargeClassification::Cost, 3, 1, kBundleGems));
        // Priced like the other bundles, but with order 0, so it must be missing from the sorted
        // list.
        ConfShopCharge::Data.Add(Charge(kUnlisted, ChargeClassification::Cost, 0, 0, kBundleGems));
        ConfShopCharge::Data.Add(Charge(kCard, ChargeClassification::Subs, 0, 1, kCardGems));
        ConfShopCharge::Data.Add(Charge(kGems, ChargeClassification::Gem, 0, 1, kBundleGems));
        ConfShopAd::Data.Reset(2);
        ConfShopAd::Data.Add(Ad(4, -1, 5, 3600));
        ConfShopAd::Data.Add(Ad(7, -1, 5, 600));
        // The player starts after the tables are filled, because a new player is given a first
        // advert from them during the start.
        PlayerTest::SetUp();
    }
    void TearDown() override {
        // The player goes first, while the test rows are still there, and only then do the real
        // tables return.
        PlayerTest::TearDown();
        ConfShopCharge::Data = _charges;
        ConfShopAd::Data = _ads;
    }
    static int Gems() { return PlayerManager::GetCurrency(core::CurrencyType::Gem); }
    static void Deliver(int chargeId) { PlayerManager::IapSys()->NormalReceiveReward(chargeId); }

    design_data::ConfigStore<ConfShopCharge> _charges;
    design_data::ConfigStore<ConfShopAd> _ads;
};

TEST_F(IapTest, ALimitedBundleCountsDownAndLeavesTheListWhenSoldOut) {
    // The order is 1 then 2, the reverse of the table, which shows that the list is sorted and not
    // just copied.
    EXPECT_EQ(IapDataHandler::GetSortBundleItemIds(), (std::vector<int>{kLimited, kUnlimited}));
    EXPECT_EQ(IapDataHandler::GetIapItemInfo(kLimited)->Balance, 3);
    const int before = Gems();
    for (int left : {2, 1, 0}) {
        Deliver(kLimited);
        EXPECT_EQ(IapDataHandler::GetIapItemInfo(kLimited)->Balance, left);
    }
    EXPECT_EQ(Gems(), before + 3 * kBundleGems);
    EXPECT_EQ(IapDataHandler::GetIapItemInfo(kLimited)->BuyCount, 3);
    // At balance 0 the bundle leaves the list, but its record stays and still knows its 3
    // purchases.
    EXPECT_EQ(IapDataHandler::GetSortBundleItemIds(), (std::vector<int>{kUnlimited}));

    Deliver(kUnlimited);
    Deliver(kUnlimited);
    // Without a limit there is nothing to count down: the balance stays -1 after two purchases and
    // the bundle stays listed.
    EXPECT_EQ(IapDataHandler::GetIapItemInfo(kUnlimited)->Balance, -1);
    EXPECT_EQ(IapDataHandler::GetSortBundleItemIds(), (std::vector<int>{kUnlimited}));
    EXPECT_EQ(IapDataHandler::GetMonthCardItemId(), (std::vector<int>{kCard}));
    EXPECT_EQ(IapDataHandler::GetSortGemItemIds(), (std::vector<int>{kGems}));
}

TEST_F(IapTest, DeliveriesAndTheirBalanceSurviveARestart) {
    Deliver(kLimited);
    Restart();
    // 3 - 1 = 2: the saved balance is used, not a fresh one taken from the row's limit.
    EXPECT_EQ(IapDataHandler::GetIapItemInfo(kLimited)->Balance, 2);
    EXPECT_EQ(IapDataHandler::GetIapItemInfo(kLimited)->BuyCount, 1);
}

TEST_F(IapTest, AChargeWithoutARowGrantsNothing) {
    const int before = Gems();
    Deliver(999);
    EXPECT_EQ(Gems(), before);
    EXPECT_EQ(IapDataHandler::GetIapItemInfo(999), nullptr);
    // `kLimited` has a row, but not as a month card, so the month card lookup returns null and
    // callers have to check for it.
    EXPECT_EQ(IapDataHandler::GetIapMonthItemInfo(kLimited), nullptr);
}

TEST_F(IapTest, AMonthCardPaysOnceADayOnlyWhileBought) {
    // Not bought: a claim pays nothing.
    const int start = Gems();
    IapDataHandler::ClaimMonthCard(kCard);
    EXPECT_EQ(Gems(), start);
    EXPECT_FALSE(PlayerManager::IapSys()->IsAnyCanClaim());

    // The delivery pays and makes the first day's claim; a second claim that day pays nothing.
    Deliver(kCard);
    // The delivery adds the card's gems once, 50 and not 100, although it both delivers the card
    // and claims its first day.
    EXPECT_EQ(Gems(), start + kCardGems);
    IapDataHandler::ClaimMonthCard(kCard);
    EXPECT_EQ(Gems(), start + kCardGems);
    EXPECT_FALSE(PlayerManager::IapSys()->IsAnyCanClaim());

    // Each new local day pays once, 30 claims in all; then the card is over.
    for (int day = 2; day <= 30; ++day) {
        Clock::Skip(kDay);
        EXPECT_TRUE(PlayerManager::IapSys()->IsAnyCanClaim()) << "day " << day;
        IapDataHandler::ClaimMonthCard(kCard);
        IapDataHandler::ClaimMonthCard(kCard);
    }
    EXPECT_EQ(Gems(), start + 30 * kCardGems);
    // The last claim ends the card, so the day after brings nothing to claim until it is bought
    // again.
    EXPECT_FALSE(IapDataHandler::GetIapMonthItemInfo(kCard)->IsBuy());
    Clock::Skip(kDay);
    EXPECT_FALSE(PlayerManager::IapSys()->IsAnyCanClaim());
    IapDataHandler::ClaimMonthCard(kCard);
    EXPECT_EQ(Gems(), start + 30 * kCardGems);
}

TEST_F(IapTest, LocalMidnightIsAnnouncedOnceWhenMonthCardsOpenAgain) {
    // The listener unregisters in its destructor, so it can live on the test's stack.
    struct Days final : Object {
        int count = 0;
        Days() { core::EventManager::Register(this, &Days::On); }
        ~Days() override { core::EventManager::UnRegister(this, &Days::On); }
        void On(const core::IAPNewDayEvent&) { ++count; }
    } days;
    // The first tick after the start must stay silent: no midnight has passed yet.
    PlayerManager::IapSys()->Tick(0);
    EXPECT_EQ(days.count, 0);
    // Two midnights while away merge into one announcement.
    Clock::Skip(2 * kDay);
    PlayerManager::IapSys()->Tick(0);
    // A repeat at the same moment, to show that the announcement is not sent again while the day
    // stays the same.
    PlayerManager::IapSys()->Tick(0);
    EXPECT_EQ(days.count, 1);
}

TEST_F(IapTest, TheShopAdvertWaitsItsIntervalAndMovesThroughTheBand) {
    // A new player is offered the band's first advert at once.
    save::IapInfo& iap = PlayerManager::GetIAPInfo();
    EXPECT_EQ(iap.CurrentIapAdId, 4);
    EXPECT_EQ(IapDataHandler::GetAllMatchedIapAdConfigIds(), (std::vector<int>{4, 7}));
    // One second is let pass so that the clock is beyond the advert's time stamp.
    Clock::Skip(1);
    ASSERT_TRUE(IapDataHandler::IsAdRewardReady());
    IapDataHandler::ClaimAdRewards();
    EXPECT_EQ(iap.CurrentIapAdId, 7);
    EXPECT_FALSE(IapDataHandler::IsAdRewardReady());
    // Not ready: a claim changes nothing.
    IapDataHandler::ClaimAdRewards();
    EXPECT_EQ(iap.CurrentIapAdId, 7);
    // The wait is that of the advert now on offer: 7 asks for 600 seconds, so 601 are enough
    // although advert 4, just claimed, asks for 3600.
    Clock::Skip(601);
    EXPECT_TRUE(IapDataHandler::IsAdRewardReady());
    IapDataHandler::ClaimAdRewards();
    // After the last advert of the band the offer goes round to the first.
    EXPECT_EQ(iap.CurrentIapAdId, 4);
}

TEST_F(IapTest, ASavedAdvertWhoseRowIsGoneIsDrawnAnew) {
    // No row has the id 55. Kept as it is, the offer would have no reward to show; the restart
    // replaces it with the first match, 4, whose row holds one reward.
    PlayerManager::GetIAPInfo().CurrentIapAdId = 55;
    PlayerManager::GetIAPInfo().AdRewardTimeStamp = 0;
    Restart();
    EXPECT_EQ(PlayerManager::GetIAPInfo().CurrentIapAdId, 4);
    ASSERT_TRUE(IapDataHandler::GetAdRewards());
    EXPECT_EQ(IapDataHandler::GetAdRewards()->size(), 1u);
}

TEST_F(IapTest, ATransactionDeliversOnceAndACancelOnlyReports) {
    Purchases bus;
    const int before = Gems();
    player::StoreFront::OnPurchaseResult(kLimited, true, "t-1", 1.99, "");
    // The same transaction id again. It grants nothing, adds nothing to the price total and is not
    // announced either, so four calls leave three entries on the bus.
    player::StoreFront::OnPurchaseResult(kLimited, true, "t-1", 1.99, "");
    EXPECT_EQ(Gems(), before + kBundleGems);
    EXPECT_EQ(IapDataHandler::GetIapItemInfo(kLimited)->BuyCount, 1);
    EXPECT_FLOAT_EQ(PlayerManager::GetIAPInfo().TotalPrice, 1.99f);

    player::StoreFront::OnPurchaseResult(kLimited, false, "t-2", 1.99, "cancelled");
    // A charge the tables do not know is never delivered.
    player::StoreFront::OnPurchaseResult(999, true, "t-3", 1.99, "");
    EXPECT_EQ(IapDataHandler::GetIapItemInfo(kLimited)->BuyCount, 1);
    // 999 was reported as paid but is announced as failed, because nothing could be delivered for
    // it. The flag therefore tells whether a delivery took place, not what the store said.
    const std::vector<std::pair<int, bool>> want{{kLimited, true}, {kLimited, false}, {999, false}};
    EXPECT_EQ(bus.seen, want);
    EXPECT_EQ(bus.delayed, want);
}

}  // namespace
}  // namespace torv::test

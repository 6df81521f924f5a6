// The continuous bundle: a bought bundle pays its first day at once and each next day after the
// 08:00 UTC that follows the claim before it; the next bundle of the chain comes `NeedDay` whole
// days after the last day is claimed.
#include "live_events/charge/continuous_charge_manager.h"

#include <gtest/gtest.h>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "design_data/tables/economy_tables.h"
#include "live_events/records/continuous_charge_info.h"
#include "player/camp/home_manager.h"
#include "player/player_fixture.h"
#include "save/records/guide_records.h"
#include "save/records/player_info.h"
#include "world/records/loot_orb_records.h"
#include "world/records/world_info.h"

namespace torv::test {
namespace {

using design_data::ConfContinuousCharge;
using live_events::ContinuousChargeManager;
using State = ContinuousChargeManager::DayState;

// Charges of the first bundle and of the one that follows it in the chain; buying the second must
// do nothing while the first is current.
constexpr int kCharge = 40, kNextCharge = 41;
// kStart is 08:00:00 UTC.
constexpr double kHour = 3600;

// The three rewards belong to the three days in order. The second day has two items, which still
// end up in one orb.
ConfContinuousCharge Bundle(int id, int needBundle, int needDay, int charge) {
    ConfContinuousCharge row;
    row.ID = id;
    row.NeedBundle = needBundle;
    row.NeedDay = needDay;
    row.ChargeBundle = charge;
    row.Reward1 = {design_data::ConfigIdCount{1910103, 2}};
    row.Reward2 = {design_data::ConfigIdCount{1910202, 1}, design_data::ConfigIdCount{1910301, 1}};
    row.Reward3 = {design_data::ConfigIdCount{1910002, 1}};
    return row;
}

class ContinuousChargeTest : public PlayerTest {
protected:
    // The table rows are in place before the player is set up, and the record holds a bundle
    // before the manager starts. `OnGenerateBundle` puts the first bundle there directly, without
    // waiting for the feature to open.
    void SetUp() override {
        _rows = ConfContinuousCharge::Data;
        ConfContinuousCharge::Data.Reset(2);
        ConfContinuousCharge::Data.Add(Bundle(1, 0, 0, kCharge));
        // Follows bundle 1 after two days.
        ConfContinuousCharge::Data.Add(Bundle(2, 1, 2, kNextCharge));
        PlayerTest::SetUp();
        Info().OnGenerateBundle(1);
        Manager().Startup();
    }
    // Undoes the setup in reverse: the manager stops while the player still exists, and the tables
    // return last.
    void TearDown() override {
        Manager().Shutdown();
        PlayerTest::TearDown();
        ConfContinuousCharge::Data = _rows;
    }
    static ContinuousChargeManager& Manager() { return ContinuousChargeManager::Instance(); }
    static live_events::ContinuousChargeInfo& Info() { return player::PlayerManager::GetInfo().ContinuousChargeInfo; }
    // Gives the state alone and drops the seconds until the day opens; a test that needs them
    // calls the manager itself.
    static State Day(int index) {
        std::int64_t seconds = 0;
        return Manager().GetDayRewardState(index, seconds);
    }
    // Sends the purchase over the event bus, so the manager hears it only between its startup and
    // shutdown.
    static void Buy(int chargeId, bool success = true) {
        core::EventManager::Send(core::IAPPurchasesEvent("t", chargeId, success, 2.99, ""));
    }
    static std::size_t Orbs() { return player::HomeManager::GetWorldInfo().LootOrbInfo.LootOrbInfoList.size(); }

    design_data::ConfigStore<ConfContinuousCharge> _rows;
};

TEST_F(ContinuousChargeTest, OnlyThePurchaseOfItsOwnChargeStartsTheDays) {
    EXPECT_EQ(Manager().GetBundleChargeId(), kCharge);
    EXPECT_EQ(Manager().GetStateCount(State::Waiting), 3);
    // A failed purchase of the right charge and a successful one of the wrong charge; neither may
    // start the days.
    Buy(kCharge, false);
    Buy(kNextCharge);
    EXPECT_FALSE(Manager().IsThisBundleBought());
    Buy(kCharge);
    EXPECT_TRUE(Manager().IsThisBundleBought());
    EXPECT_EQ(Day(0), State::Claimable);
    EXPECT_EQ(Manager().IsBundleRedDotShow(), 1);
    // The second day's timer starts only with the first day's claim.
    std::int64_t seconds = 0;
    EXPECT_EQ(Manager().GetDayRewardState(1, seconds), State::Waiting);
    // A value of -1 means that no timer runs. The variable starts at 0, so the call must have
    // written it.
    EXPECT_EQ(seconds, -1);
}

// The day opens one second after 08:00, not on it. Claimed at 07:59:59, the next day still waits
// at 08:00:00 and opens at 08:00:01. Claimed at 10:00, it opens 22 hours and a second later.
TEST_F(ContinuousChargeTest, TheNextDayOpensAfterTheNextMorningReset) {
    const struct {
        double claimAt;  // seconds after 08:00:00 UTC
        double opensIn;  // seconds after the claim until the next day opens
    } cases[] = {
        {-1, 2},              // 07:59:59: a second after 08:00:00 the same morning
        {0, 24 * kHour + 1},  // 08:00:00: the next morning
        {2 * kHour, 22 * kHour + 1},
    };
    for (const auto& c : cases) {
        // Generating the bundle again clears the purchase and the claims of the case before, so
        // each case starts with an unbought bundle.
        Info().OnGenerateBundle(1);
        Clock::Reset(kStart + c.claimAt, 0);
        Buy(kCharge);
        Manager().ClaimReward(0);
        EXPECT_EQ(Day(1), State::Waiting) << c.claimAt;
        Clock::Skip(c.opensIn - 1);
        EXPECT_EQ(Day(1), State::Waiting) << c.claimAt;
        Clock::Skip(1);
        EXPECT_EQ(Day(1), State::Claimable) << c.claimAt;
    }
}

// Each day is claimed twice, and the totals of three orbs and three events show that the second
// claim has no effect.
TEST_F(ContinuousChargeTest, EachDayPaysOnceAndTheLastFinishesTheBundle) {
    struct Finished final : Object {
        int claimed = 0, finished = 0;
        Finished() {
            core::EventManager::Register(this, &Finished::OnClaim);
            core::EventManager::Register(this, &Finished::OnFinish);
        }
        ~Finished() override {
            core::EventManager::UnRegister(this, &Finished::OnClaim);
            core::EventManager::UnRegister(this, &Finished::OnFinish);
        }
        void OnClaim(const core::ContinuousBundleClaimedRewardEvent&) { ++claimed; }
        void OnFinish(const core::ContinuousBundleFinishedEvent&) { ++finished; }
    } bus;
    Buy(kCharge);
    for (int day = 0; day < 3; ++day) {
        ASSERT_EQ(Day(day), State::Claimable) << day;
        Manager().ClaimReward(day);
        Manager().ClaimReward(day);
        EXPECT_EQ(Day(day), State::Claimed);
        // The next 08:00 is at most 24 hours after any claim, so a day and a second always gets
        // past it.
        Clock::Skip(24 * kHour + 1);
    }
    EXPECT_EQ(Orbs(), 3u);
    EXPECT_EQ(bus.claimed, 3);
    EXPECT_EQ(bus.finished, 1);
    EXPECT_TRUE(Info().IsThisBundleFinished());
}

TEST_F(ContinuousChargeTest, TheNextBundleWaitsItsWholeDaysAfterTheFinish) {
    Buy(kCharge);
    for (int day = 0; day < 3; ++day) {
        Manager().ClaimReward(day);
        Clock::Skip(24 * kHour + 1);
    }
    // The gate is closed in a new record: nothing moves on.
    Manager().OnTick();
    EXPECT_EQ(Info().ContinuousBundleId, 1);
    player::PlayerManager::GetFeatureOpenInfo().IsContinuousBundleOpened = true;
    // The loop has already moved the clock a day beyond the last claim. Setting the finish to the
    // present makes the two days count from here, so the boundary can be hit to the second.
    Info().FinishTimeStamp = static_cast<std::int64_t>(Clock::UtcNow());
    // Two whole days are 172800 seconds. One second short keeps the old bundle, and the exact
    // moment is enough, unlike the daily opening, which needs a second more.
    Clock::Skip(2 * 24 * kHour - 1);
    Manager().OnTick();
    EXPECT_EQ(Info().ContinuousBundleId, 1);
    Clock::Skip(1);
    // The bundle changes on a tick, so moving the clock alone isn't enough.
    Manager().OnTick();
    EXPECT_EQ(Info().ContinuousBundleId, 2);
    EXPECT_EQ(Manager().GetBundleChargeId(), kNextCharge);
    // The new bundle must not inherit the purchase of the old one.
    EXPECT_FALSE(Manager().IsThisBundleBought());
    EXPECT_TRUE(Manager().IsBundleEntryShow());
}

}  // namespace
}  // namespace torv::test

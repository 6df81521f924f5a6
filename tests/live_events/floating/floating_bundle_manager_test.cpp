// The offers of the bubbles: which bundle a spending band carries, which adverts may come, and the
// daily bookkeeping that falls back at 08:00 UTC.
#include "live_events/floating/floating_bundle_manager.h"

#include <gtest/gtest.h>

#include "design_data/tables/economy_tables.h"
#include "player/player_fixture.h"
#include "save/records/shop_records.h"

namespace torv::test {
namespace {

using design_data::ConfFloatingAd;
using design_data::ConfParachuteCharge;
using live_events::FloatingBundleManager;

// Runs the bubble offers over three spending bands and two adverts put into the shared tables,
// with a clock moved by hand. The manager works directly on the two save records of the fixture,
// so the tests both set and read its state there. Play moves the clock and the manager together,
// while Clock::Skip alone lets time pass without counting play. A band includes both its ends, and
// a maximum of 0 with a minimum above 0 leaves it open upwards.
ConfParachuteCharge Band(int id, std::vector<int> bundles, float min, float max) {
    ConfParachuteCharge row;
    row.ID = id;
    row.ChargeBundle = std::move(bundles);
    row.NeedChargeMin = min;
    row.NeedChargeMax = max;
    return row;
}

// The day and charge limits are set to -1, which leaves them out, so only play time and cool-down
// decide.
ConfFloatingAd Advert(int id, int firstAfter, int coolMin, int coolMax, bool advanced = false) {
    ConfFloatingAd row;
    row.ID = id;
    row.LoadDayMin = row.LoadDayMax = -1;
    row.ChargeNumMin = row.ChargeNumMax = -1;
    row.FloatingAdTime = firstAfter;
    row.TimeCountMin = coolMin;
    row.TimeCountMax = coolMax;
    row.IsAdvanced = advanced;
    return row;
}

class FloatingBundleManagerTest : public PlayerTest {
protected:
    void SetUp() override {
        // The tables are static and shared with other tests, so they are kept here and put back in
        // TearDown. The new rows are in place before the manager starts.
        _bands = ConfParachuteCharge::Data;
        _adverts = ConfFloatingAd::Data;
        ConfParachuteCharge::Data.Reset(3);
        ConfParachuteCharge::Data.Add(Band(1, {50}, 0, 0));
        ConfParachuteCharge::Data.Add(Band(2, {51}, 0.01f, 5));
        ConfParachuteCharge::Data.Add(Band(3, {52}, 5, 0));
        ConfFloatingAd::Data.Reset(2);
        ConfFloatingAd::Data.Add(Advert(1, 60, 300, 301));
        ConfFloatingAd::Data.Add(Advert(2, 600, 300, 301));
        PlayerTest::SetUp();
        FloatingBundleManager::Startup(&_bundle, &_advert);
    }
    void TearDown() override {
        FloatingBundleManager::Shutdown();
        PlayerTest::TearDown();
        ConfParachuteCharge::Data = _bands;
        ConfFloatingAd::Data = _adverts;
    }
    /// Whole seconds of play, as the main state's frames bring them.
    static void Play(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // The clock moves before the tick, so the manager sees the new second.
            Clock::Skip(1);
            FloatingBundleManager::Tick(1.001f);
        }
    }

    save::FloatingBundleInfo _bundle;
    save::FloatingAdInfo _advert;
    design_data::ConfigStore<ConfParachuteCharge> _bands;
    design_data::ConfigStore<ConfFloatingAd> _adverts;
};

// A spending of 5 lies in bands 2 and 3, and the earlier one wins. -1 fits no band, which gives
// charge -1 and writes band 0 over the -7.
TEST_F(FloatingBundleManagerTest, TheFirstBandThatHoldsTheSpendingChoosesTheBundle) {
    const struct {
        float spent;
        int band, charge;
    } cases[] = {{0, 1, 50}, {0.01f, 2, 51}, {5, 2, 51}, {5.01f, 3, 52}, {900, 3, 52}, {-1, 0, -1}};
    for (const auto& c : cases) {
        int band = -7;
        EXPECT_EQ(FloatingBundleManager::GetMatchedFloatingBundleChargeID(c.spent, band), c.charge) << c.spent;
        EXPECT_EQ(band, c.band) << c.spent;
    }
}

TEST_F(FloatingBundleManagerTest, AnAdvertWaitsForTodaysPlayThenForItsCoolDown) {
    Play(2);  // the first second resets the new record
    // Set only after the reset, which would wipe it. Play must exceed the 60 of advert 1, so 61 is
    // the first value that passes; advert 2 still waits for its 600.
    _bundle.GameTimeToday = 60;
    EXPECT_TRUE(FloatingBundleManager::GetAllMatchedFloatingAdConfigIds().empty());
    _bundle.GameTimeToday = 61;
    EXPECT_EQ(FloatingBundleManager::GetAllMatchedFloatingAdConfigIds(), (std::vector<int>{1}));
    // Starts the cool-down of advert 1 from the present second. After 300 seconds it is still held
    // back, and at 301 it may come again.
    FloatingBundleManager::UpdateFloatingAdDispatchTime(1);
    Clock::Skip(300);
    EXPECT_TRUE(FloatingBundleManager::GetAllMatchedFloatingAdConfigIds().empty());
    Clock::Skip(1);
    EXPECT_EQ(FloatingBundleManager::GetAllMatchedFloatingAdConfigIds(), (std::vector<int>{1}));
}

TEST_F(FloatingBundleManagerTest, ABundleSeenLongEnoughWaitsForTheNextMorning) {
    Play(2);
    // 20 seconds in view are not enough; the added second makes 21 and marks the bundle as seen.
    FloatingBundleManager::AddInViewTimeBundle(20);
    EXPECT_FALSE(FloatingBundleManager::IsBundleReviewedToday());
    FloatingBundleManager::AddInViewTimeBundle(1);
    EXPECT_TRUE(FloatingBundleManager::IsBundleReviewedToday());
    // Leaves an entry in the advert record, so that the reset has something to clear.
    FloatingBundleManager::UpdateFloatingAdDispatchTime(2);
    // kStart is 08:00:00 UTC: the next reset is tomorrow at 08:00.
    EXPECT_EQ(FloatingBundleManager::GetUpdateTimeStamp(), static_cast<std::int64_t>(kStart) + 86400);
    // Two seconds have been played, so this leads to 86399 seconds after the start. The next Play
    // lands exactly on the reset at 86400, and the one after it passes the reset.
    Clock::Skip(86400 - 3);
    Play(1);  // 08:00:00: not yet past the reset
    EXPECT_TRUE(FloatingBundleManager::IsBundleReviewedToday());
    Play(1);
    EXPECT_FALSE(FloatingBundleManager::IsBundleReviewedToday());
    EXPECT_EQ(FloatingBundleManager::GetGameTime(), 0);
    EXPECT_TRUE(_advert.DispatchTimeDic.empty());
    EXPECT_EQ(_advert.CurrentID, -1);
}

}  // namespace
}  // namespace torv::test

// The launch records: first launch, the day counters and version upgrades.
#include <gtest/gtest.h>

#include <chrono>

#include "core/host/user_time_stamp.h"
#include "engine/core/clock.h"
#include "engine/storage/preferences.h"

namespace torv::core {
namespace {

constexpr double kStart = 1'800'000'000.0;
constexpr double kHour = 3600;

class UserTimeStampTest : public ::testing::Test {
protected:
    void SetUp() override { UserTimeStamp::SetStore(&store); }
    void TearDown() override {
        UserTimeStamp::SetStore(nullptr);
        Clock::Reset(kStart, 0);
    }
    /// One launch at `hoursAfterStart`.
    static bool Launch(double hoursAfterStart) {
        Clock::Reset(kStart + hoursAfterStart * kHour, 0);
        const bool first = UserTimeStamp::markAppOnCreate();
        UserTimeStamp::onStart();
        return first;
    }
    Preferences store;
};

TEST_F(UserTimeStampTest, FirstLaunchRecordsTimeAndVersion) {
    EXPECT_TRUE(Launch(0));
    EXPECT_EQ(UserTimeStamp::getAppFirstOnCreate(), static_cast<std::int64_t>(kStart * 1000));
    EXPECT_EQ(UserTimeStamp::getAppFirstOnCreateVersion(), kAppVersion);
    EXPECT_EQ(UserTimeStamp::getTodayLaunchTimes(), 1);
    EXPECT_EQ(UserTimeStamp::getCountinueLaunchDays(), 1);
    EXPECT_EQ(UserTimeStamp::getRealUseDays(), 1);
    EXPECT_FALSE(Launch(1));
}

TEST_F(UserTimeStampTest, DaysCountByWholeDaysBetweenLaunches) {
    Launch(0);
    Launch(23);  // the same day: one more launch today
    EXPECT_EQ(UserTimeStamp::getTodayLaunchTimes(), 2);
    EXPECT_EQ(UserTimeStamp::getCountinueLaunchDays(), 1);
    Launch(48);  // 25 hours later: the next day
    EXPECT_EQ(UserTimeStamp::getTodayLaunchTimes(), 1);
    EXPECT_EQ(UserTimeStamp::getCountinueLaunchDays(), 2);
    EXPECT_EQ(UserTimeStamp::getRealUseDays(), 2);
    Launch(48 + 72);  // a gap breaks the run but still counts as a day of use
    EXPECT_EQ(UserTimeStamp::getCountinueLaunchDays(), 1);
    EXPECT_EQ(UserTimeStamp::getRealUseDays(), 3);
    EXPECT_EQ(UserTimeStamp::getLastLaunchTime(), static_cast<std::int64_t>((kStart + 48 * kHour) * 1000));
    EXPECT_EQ(UserTimeStamp::getUserDayCount(), 5);
}

TEST_F(UserTimeStampTest, AnUpgradeRemembersWhereItCameFrom) {
    store.SetString(UserTimeStamp::APP_CUR_VERSION, "1.8.2");
    store.SetInt(UserTimeStamp::VERSION_REAL_USE_DAY, 7);
    UserTimeStamp::markAppOnCreate();
    EXPECT_EQ(UserTimeStamp::getFromVersion(), "1.8.2");
    EXPECT_EQ(UserTimeStamp::getLastLaunchVersion(), "1.8.2");
    EXPECT_EQ(UserTimeStamp::getCurLaunchVersion(), kAppVersion);
    EXPECT_EQ(UserTimeStamp::getVersionRealUseDays(), 0);
}

// Stored times come back as date-times to the whole second, in UTC or in the device's local time,
// and as the local "yyyyMMddHHmmss" text of the error report.
TEST_F(UserTimeStampTest, StoredTimesTurnIntoDatesToTheWholeSecond) {
    using std::chrono::seconds;
    constexpr std::int64_t kDay = 86'400;
    EXPECT_EQ(UserTimeStamp::fromMillions(1999, false), UserTimeStamp::DateTime1970 + seconds(1));
    EXPECT_EQ(UserTimeStamp::fromMillions(-1999, false), UserTimeStamp::DateTime1970 - seconds(1))
        << "the milliseconds below a second are dropped toward 1970";
    EXPECT_EQ(UserTimeStamp::GetDateTimeFromSeconds(kDay, false), UserTimeStamp::DateTime1970 + seconds(kDay));

    Launch(0);
    Clock::Reset(kStart, -5 * 3600);  // five hours behind UTC
    EXPECT_EQ(UserTimeStamp::GetDateTimeFromSeconds(kDay, true),
              UserTimeStamp::DateTime1970 + seconds(kDay - 5 * 3600));
    // 2027-01-15 03:04:05.678 UTC is still the 14th in that zone.
    constexpr std::int64_t kMillis = 1'800'000'000'000 - (4 * 3600 + 55 * 60 + 55) * 1000 + 678;
    EXPECT_EQ(UserTimeStamp::getDisplayTimeSec(kMillis), "20270114220405");
    EXPECT_EQ(UserTimeStamp::getDisplayTimeSec(0), "19691231190000");
    EXPECT_EQ(UserTimeStamp::getFirstLaunchTimeSec(), "20270115030000");
}

TEST(VersionCompareTest, ComparesPartsAsNumbers) {
    struct Case {
        const char *a, *b;
        int expected;
    };
    const Case cases[] = {
        {"1.9.0", "1.10.0", -1}, {"1.9", "1.9.0", 0},  {"2.0", "1.99.99", 1}, {"1.x.1", "1.0.1", 0}, {"", "0", 0},
        {"1.2.", "1.2", 0},      {"1..3", "1.0.3", 0}, {"1.2.0.1", "1.2", 1}, {".5", "0.4", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(VersionCompare::compare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

}  // namespace
}  // namespace torv::core

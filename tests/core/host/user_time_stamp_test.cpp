// The launch records: first launch, the day counters and version upgrades.
#include <gtest/gtest.h>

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

// The reminders' daily rotation: which messages are left out, their ids and hours, and the day
// the rotation starts from.
#include "player/notifications/notification_system.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/storage/preferences.h"
#include "support/engine_test.h"

namespace torv::player {
namespace {

/// 2027-01-04 13:00:00 UTC, with the local zone at UTC.
constexpr double kOnePm = 1'799'067'600.0;
constexpr std::int64_t kDayMillis = 86'400'000;

class DailyReminders : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Clock::Reset(kOnePm, 0);
        Preferences::Main().DeleteKey(DailyNotificationHelper::kFirstDateKey);
    }
    void TearDown() override {
        Preferences::Main().DeleteKey(DailyNotificationHelper::kFirstDateKey);
        EngineTest::TearDown();
    }
};

TEST_F(DailyReminders, EightMessagesAtTwoHoursRepeatingEveryFourDays) {
    const auto list = DailyNotificationHelper::GetDailyNotifications();
    ASSERT_EQ(list.size(), 8u);
    const std::int64_t todayNoon = (static_cast<std::int64_t>(kOnePm) - 3600 + 1) * 1000;
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(list[j].ID(), j);
        EXPECT_EQ(list[j].FireDate(), todayNoon + j * kDayMillis);
        EXPECT_EQ(list[4 + j].FireDate(), todayNoon + 7 * 3600 * 1000 + j * kDayMillis);
        EXPECT_EQ(list[j].Interval(), 4 * kDayMillis);
    }
    EXPECT_EQ(list[0].GroupName(), "group_12_1") << "the first day starts the rotation";
    EXPECT_LT(list[0].FireDate(), NotificationSystem::NowTimeStamp()) << "today's noon has passed: left out";
    EXPECT_GT(list[4].FireDate(), NotificationSystem::NowTimeStamp());
}

TEST_F(DailyReminders, EachLaterDayStartsOneMessageFurther) {
    DailyNotificationHelper::GetFirstPushDate();
    Clock::Reset(kOnePm + 86400 * 2, 0);
    EXPECT_EQ(DailyNotificationHelper::GetNtfContinueIndex(4), 2);
    EXPECT_EQ(DailyNotificationHelper::GetDailyNotifications()[0].GroupName(), "group_12_3");
    Clock::Reset(kOnePm - 86400 * 3, 0);
    EXPECT_EQ(DailyNotificationHelper::GetNtfContinueIndex(4), 0) << "a clock set back gives the first message";

    Preferences::Main().SetString(DailyNotificationHelper::kFirstDateKey, "not a date");
    Clock::Reset(kOnePm, 0);
    EXPECT_EQ(DailyNotificationHelper::GetNtfContinueIndex(4), 0) << "an unreadable date counts as missing";
    EXPECT_NE(Preferences::Main().GetString(DailyNotificationHelper::kFirstDateKey), "not a date");
}

TEST(DailyReminderNumbers, DivisorAndMultipleAreOneForValuesBelowOne) {
    struct Case {
        int a, b, gcd, lcm;
    };
    for (const Case c : {Case{4, 6, 2, 12}, Case{7, 7, 7, 7}, Case{1, 9, 1, 9}, Case{0, 6, 1, 1}, Case{6, -2, 1, 1}}) {
        EXPECT_EQ(DailyNotificationHelper::GCD(c.a, c.b), c.gcd) << c.a << ", " << c.b;
        EXPECT_EQ(DailyNotificationHelper::LCM(c.a, c.b), c.lcm) << c.a << ", " << c.b;
    }
}

}  // namespace
}  // namespace torv::player

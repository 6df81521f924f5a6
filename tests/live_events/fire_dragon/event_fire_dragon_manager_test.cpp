// The fire dragon opens at 04:00 by the device's clock on the day after the trigger's UTC date.
#include "live_events/fire_dragon/event_fire_dragon_manager.h"

#include <gtest/gtest.h>

namespace torv::live_events {
namespace {

TEST(FireDragonOpenTime, FourInTheMorningOfTheNextDay) {
    constexpr std::int64_t kDay = 1798502400;  // 2026-12-29 00:00 UTC
    constexpr std::int64_t kHour = 3600;
    const struct {
        std::int64_t trigger;
        int offset;
        std::int64_t open;
    } cases[] = {
        {kDay + 23 * kHour + 1800, 0, kDay + 28 * kHour},  // 4 h 30 min later
        {kDay + 1800, 0, kDay + 28 * kHour},               // 27 h 30 min later
        // Eight hours east, 07:00 local is 23:00 UTC the day before: the opening has passed.
        {kDay + 23 * kHour, 8 * 3600, kDay + 20 * kHour},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EventFireDragonManager::ComputeEventOpenTimeStamp(c.trigger, c.offset), c.open) << c.trigger;
}

TEST(FireDragonOpenTime, NothingRemainsBeforeTheTrigger) {
    EXPECT_EQ(EventFireDragonManager::GetStatus(), EventFireDragonStatus::NotTrigger);
    EXPECT_EQ(EventFireDragonManager::GetEventOpenRemainTime(), 0);
}

}  // namespace
}  // namespace torv::live_events

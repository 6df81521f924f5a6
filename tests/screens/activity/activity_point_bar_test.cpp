// How fast the festival's point bar runs towards new points: a prize tier a second while tiers lie
// between the shown points and the target, then the tail of the last one, sped up when it is short.
#include <gtest/gtest.h>

#include "design_data/tables/activity_tables.h"
#include "player/player_fixture.h"
#include "player/player_manager.h"
#include "save/records/player_info.h"
#include "screens/activity/activity_point_progress_ui.h"
#include "world/records/records_archive.h"

namespace torv::test {
namespace {

using screens::ActivityPointProgressUI;

constexpr int kActivity = 7;

design_data::ConfEvent FestivalRow() {
    design_data::ConfEvent row;
    row.ID = kActivity;
    row.isOpen = true;
    row.RewardPoint = {50, 100};
    row.RewardElement = {101, 102};
    return row;
}

class ActivityPointBar : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        player::PlayerManager::GetInfo().Activity.ActivityId = kActivity;
    }

    records_test::ScopedRows<design_data::ConfEvent> events{{FestivalRow()}};
};

TEST_F(ActivityPointBar, RunsATierASecondThenCoversAShortTailInAFifthOfASecond) {
    const struct {
        float shown;
        int target;
        float speed;
    } cases[] = {
        {40, 45, 25},     // 5 of 50 left inside the tier: covered in 0.2 s
        {20, 40, 50},     // 20 of 50 left: no short tail, a tier a second
        {45.6f, 48, 15},  // the shown points count by their whole part: 3 left
        {45, 50, 50},     // reaching the tier's end is a crossing: a tier a second
        {40, 60, 50},     // a boundary lies between: the first tier's pace
        {60, 150, 100},   // the last tier to its end: that tier's pace
        {140, 145, 25},   // 5 of 100 left: 5 in 0.2 s
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ActivityPointProgressUI::BarSpeed(c.shown, c.target), c.speed)
            << c.shown << " towards " << c.target;
}

}  // namespace
}  // namespace torv::test

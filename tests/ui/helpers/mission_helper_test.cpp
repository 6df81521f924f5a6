// Quest chains as the mission screens read them.
#include <gtest/gtest.h>

#include <vector>

#include "design_data/tables/activity_tables.h"
#include "ui/helpers/mission_helper.h"
#include "world/records/records_archive.h"

namespace torv::ui {
namespace {

design_data::ConfQuest Quest(int id, int next) {
    design_data::ConfQuest row;
    row.ID = id;
    row.NextID = next;
    return row;
}

TEST(MissionHelper, AChainRunsThroughItsSuccessorsToTheFirstMissingRow) {
    records_test::ScopedRows<design_data::ConfQuest> quests{
        {Quest(10, 11), Quest(11, 12), Quest(12, 0), Quest(20, 21), Quest(21, 20)}};
    EXPECT_EQ(MissionHelper::GetMissionListFrom(10), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(MissionHelper::GetMissionPosition(10, 12), 2);
    EXPECT_EQ(MissionHelper::GetMissionPosition(11, 10), -1);
    EXPECT_TRUE(MissionHelper::GetMissionListFrom(5).empty());
    EXPECT_EQ(MissionHelper::GetMissionPosition(5, 5), -1);
    // A chain that leads back to itself ends before it repeats.
    EXPECT_EQ(MissionHelper::GetMissionListFrom(20), (std::vector<int>{20, 21}));
}

}  // namespace
}  // namespace torv::ui

// The stars the game can award, as the star dialog counts them.
#include <gtest/gtest.h>

#include <vector>

#include "design_data/tables/activity_tables.h"
#include "screens/mission/task_star_dialog.h"
#include "world/records/records_archive.h"

namespace torv::screens {
namespace {

// A `next` of 0 is what both kinds of row get here, so the count under test sees quests that name
// no follower.
design_data::ConfQuest Quest(int id, bool star, int next = 0) {
    design_data::ConfQuest row;
    row.ID = id;
    row.isStar = star;
    row.NextID = next;
    return row;
}

TEST(MissionScreens, ThreeStarsForEachChallengeLevelAndOneForEachStarQuest) {
    std::vector<design_data::ConfLevel> levels;
    for (int id = 1; id <= 5; ++id) {
        design_data::ConfLevel level;
        level.ID = id;
        // Levels 1 to 3 are challenges and 4 and 5 are not: 3 * 3 = 9 stars.
        level.Challenge = id <= 3;
        levels.push_back(level);
    }
    std::vector<design_data::ConfQuest> quests;
    // Quests 1 to 10 carry the star flag, 11 and 12 do not: ten more stars, 19 in all.
    for (int id = 1; id <= 12; ++id) quests.push_back(Quest(id, id <= 10));
    records_test::ScopedRows<design_data::ConfLevel> levelRows{levels};
    records_test::ScopedRows<design_data::ConfQuest> questRows{quests};
    EXPECT_EQ(TaskStarDialog::GetTotalStarCount(), 19);
}

}  // namespace
}  // namespace torv::screens

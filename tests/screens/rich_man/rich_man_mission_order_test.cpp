#include <gtest/gtest.h>

#include <vector>

#include "screens/rich_man/rich_man_dialogs.h"
#include "world/records/mission_info.h"

namespace torv::screens {
namespace {

/// A mission of `max` steps at `count`, rewarded or not.
world::MissionInfo Mission(int count, int max, bool rewarded = false) {
    world::MissionInfo m;
    m.ID = 1;
    m.Count = count;
    m.MaxCount = max;
    m.IsRewarded = rewarded;
    return m;
}

TEST(RichManMissionOrder, ClaimableThenRunningThenClaimedEachInTheModelsOrder) {
    struct Case {
        const char* name;
        std::vector<world::MissionInfo> missions;
        std::vector<int> order;
    };
    const std::vector<Case> cases = {
        {"none", {}, {}},
        {"already in order", {Mission(3, 3), Mission(1, 3), Mission(3, 3, true)}, {0, 1, 2}},
        {"claimed first in the list goes last",
         {Mission(3, 3, true), Mission(0, 2), Mission(2, 2), Mission(5, 5), Mission(1, 4)},
         {2, 3, 1, 4, 0}},
        // A count past the goal is done all the same.
        {"over the goal is claimable", {Mission(0, 1), Mission(7, 5)}, {1, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichManMissionUI::GetSortMission(c.missions), c.order) << c.name;
}

}  // namespace
}  // namespace torv::screens

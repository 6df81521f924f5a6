// The order in which the reward tray shows its rewards.
#include <gtest/gtest.h>

#include <vector>

#include "ui/rewards/reward_orb_overlay_ui.h"

namespace torv::ui {
namespace {

TEST(RewardTray, DisplayedSlotsAreOverwrittenInTurn) {
    std::vector<int> ids;
    std::vector<int> slots;
    for (int id : {1, 2, 3, 4, 5, 6, 7}) slots.push_back(RewardOrbOverlayUI::InsertToRewardList(ids, id));
    EXPECT_EQ(slots, (std::vector<int>{0, 0, 0, 0, 1, 2, 0}));
    // The displayed three are the newest; the ones they replaced wait behind, latest first.
    EXPECT_EQ(ids, (std::vector<int>{7, 5, 6, 4, 3, 2, 1}));
}

TEST(RewardTray, TheFourthRewardTakesTheFirstSlot) {
    std::vector<int> ids;
    for (int id : {10, 20, 30, 40}) RewardOrbOverlayUI::InsertToRewardList(ids, id);
    EXPECT_EQ(ids, (std::vector<int>{40, 20, 30, 10}));
}

}  // namespace
}  // namespace torv::ui

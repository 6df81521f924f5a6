// What the level chest screens show of a slot: its state at a moment, its buttons, its timer's share
// and the entrance's summary.
#include <gtest/gtest.h>

#include "screens/level_entry/level_chest_view.h"
#include "screens/level_entry/level_detail_ui.h"

namespace torv::screens {
namespace {

using Status = save::LevelChestItemInfo::LevelChestStatus;
// A fixed moment handed to the functions under test, so no result depends on the real clock.
constexpr std::int64_t kNow = 1'800'000'000;

// The opening time itself counts as ready, not the second after it. The time matters only for a
// chest in progress: a locked one with a past time stays locked, and an empty slot with a future
// one stays empty.
TEST(LevelChestView, AnOpeningChestIsReadyFromItsTimeOn) {
    EXPECT_EQ(ChestSlotStateOf(Status::InProgress, kNow + 1, kNow), ChestSlotState::Unlocking);
    EXPECT_EQ(ChestSlotStateOf(Status::InProgress, kNow, kNow), ChestSlotState::Ready);
    EXPECT_EQ(ChestSlotStateOf(Status::InProgress, kNow - 60, kNow), ChestSlotState::Ready);
    EXPECT_EQ(ChestSlotStateOf(Status::Locked, kNow - 60, kNow), ChestSlotState::Locked);
    EXPECT_EQ(ChestSlotStateOf(Status::Empty, kNow + 60, kNow), ChestSlotState::Empty);
}

TEST(LevelChestView, OnlyOneChestRunsItsTimer) {
    const struct {
        ChestSlotState state;
        bool anotherUnlocking;
        ChestItemLook look;
    } cases[] = {
        {ChestSlotState::Empty, false, {}},
        {ChestSlotState::Locked, false, {.normal = true, .unlock = true}},
        // A second locked chest may only be bought, at its full price.
        {ChestSlotState::Locked, true, {.normal = true, .buy = true}},
        {ChestSlotState::Unlocking, false, {.normal = true, .progress = true, .buy = true}},
        {ChestSlotState::Ready, true, {.normal = true, .collect = true}},
    };
    // Parts not named in a look are false, so a button that shows without being listed fails the
    // case as well. Ready is tried with another chest unlocking, since collecting must not wait
    // for that one.
    for (const auto& c : cases)
        EXPECT_EQ(ChestItemLookFor(c.state, c.anotherUnlocking), c.look)
            << "state " << static_cast<int>(c.state) << ", another unlocking " << c.anotherUnlocking;
}

// The share is 1 - left / duration held between 0 and 1: 1800 of 3600 seconds give 0.5, and 7200
// of 3600 would give -1 and show as 0. A duration of 0 has to be answered without the division.
TEST(LevelChestView, TheTimerNeverRunsBackwardsOrPastItsEnd) {
    constexpr int kHour = 3600;
    const struct {
        std::int64_t left;
        int duration;
        float share;
    } cases[] = {{kHour, kHour, 0},
                 {kHour / 2, kHour, 0.5f},
                 {1, kHour, 1 - 1.0f / kHour},
                 {0, kHour, 1},
                 // Time added to a chest (a saved time further off than its box's time) shows as not begun.
                 {2 * kHour, kHour, 0},
                 // A box without a time is done.
                 {kHour, 0, 1}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ChestUnlockShare(c.left, c.duration), c.share) << c.left << " s of " << c.duration;
    // The time left stops at 0 once the moment has passed.
    EXPECT_EQ(ChestTimeLeft(kNow + 90, kNow), 90);
    EXPECT_EQ(ChestTimeLeft(kNow - 90, kNow), 0);
}

// A running timer goes before a ready chest, and a ready chest before a locked one, wherever they
// sit: the timer in the third slot wins over the ready chest in the first. Without any chest the
// label keeps its default.
TEST(LevelChestView, TheEntranceNamesTheRunningTimerFirst) {
    using Kind = ChestEntranceLabel::Kind;
    constexpr ChestSlotMoment kEmpty{}, kLocked{ChestSlotState::Locked, 0}, kReady{ChestSlotState::Ready, 0};
    const ChestSlotMoment unlocking{ChestSlotState::Unlocking, 1234};
    const struct {
        std::array<ChestSlotMoment, 3> slots;
        ChestEntranceLabel label;
    } cases[] = {
        {{kEmpty, kEmpty, kEmpty}, {}},
        {{kEmpty, kLocked, kEmpty}, {Kind::New, 0}},
        {{kLocked, kReady, kEmpty}, {Kind::Claim, 0}},
        {{kReady, kLocked, unlocking}, {Kind::Timer, 1234}},
    };
    for (const auto& c : cases) EXPECT_EQ(ChestEntranceLabelFor(c.slots), c.label);
}

// The stage is held inside the list at both ends, so 3 reads the entry of 2 and -1 reads that of
// 0. An empty list has no last entry and gives 0.
TEST(LevelEntry, AChallengeStageReadsItsOwnEntryAndTheLastOneBeyond) {
    const std::vector<std::int32_t> costs{5, 8, 12};
    EXPECT_EQ(ChallengeStageValue(costs, 0), 5);
    EXPECT_EQ(ChallengeStageValue(costs, 2), 12);
    EXPECT_EQ(ChallengeStageValue(costs, 3), 12);
    EXPECT_EQ(ChallengeStageValue(costs, -1), 5);
    EXPECT_EQ(ChallengeStageValue({}, 1), 0);
}

}  // namespace
}  // namespace torv::screens

// The picture puzzle over a small event of four pictures (2 x 2, 2 x 3, 3 x 3 and 2 x 2): its
// clock by install age, the record a new player gets, the missions that count only once the
// event has opened, and the claims, each of which pays once.
#include <gtest/gtest.h>

#include "core/framework/events/live_event_events.h"
#include "design_data/tables/activity_tables.h"
#include "live_events/missions/mission_events_registry.h"
#include "live_events/puzzle/puzzle_event_manager.h"
#include "live_events/puzzle/puzzle_mission_manager.h"
#include "player/camp/home_manager.h"
#include "player/player_fixture.h"
#include "save/records/player_info.h"
#include "save/records/record_enums.h"
#include "world/records/loot_orb_records.h"
#include "world/records/world_info.h"
#include "world/records/records_archive.h"

namespace torv::live_events {
namespace {

using design_data::ConfEventPuzzleFragement;
using design_data::ConfEventPuzzleGroup;
using design_data::ConfEventPuzzlePic;
using design_data::ConfQuest;
using player::PlayerManager;
using records_test::ScopedRows;
using Handler = PuzzleEventDataHandler;

// Install ages are in milliseconds, while the remaining times the handler returns are in seconds;
// hence kHourMs for the one and 3600 for the other below.
constexpr std::int64_t kDayMs = 86'400'000, kHourMs = 3'600'000;
constexpr int kDiceQuest = 7100001;
constexpr int kSkipPrice = 5;
/// Pictures 201..204; fragment f of picture p is p * 100 + f.
constexpr int kPics[] = {201, 202, 203, 204};
constexpr std::pair<int, int> kGrids[] = {{2, 2}, {2, 3}, {3, 3}, {2, 2}};  // (columns, rows)

// A single quest for all fragments: two uses of the dice finish it, or a skip for kSkipPrice gems.
std::vector<ConfQuest> Quests() {
    ConfQuest q;
    q.ID = kDiceQuest;
    q.Type = design_data::QuestType::UseTheDice;
    q.RequireCount = 2;
    q.Skip = kSkipPrice;
    return {q};
}

std::vector<ConfEventPuzzlePic> Pictures() {
    std::vector<ConfEventPuzzlePic> rows;
    for (int i = 0; i < 4; ++i) {
        ConfEventPuzzlePic row;
        row.ID = kPics[i];
        // The table's PicSplitRow takes the number of columns and PicSplitCol the number of rows.
        // Picture 202 is 2 columns by 3 rows, and only such an uneven grid would reveal the two
        // being swapped.
        row.PicSplitRow = kGrids[i].first;
        row.PicSplitCol = kGrids[i].second;
        // Numbers start at 1, so the fragment at index i has the id picture * 100 + i + 1: picture
        // 201 holds 20101 to 20104.
        for (int f = 1; f <= kGrids[i].first * kGrids[i].second; ++f) row.FragmentID.push_back(kPics[i] * 100 + f);
        row.PicResource = "pic";
        row.PicShowResource = "piece";
        row.RewardFinish = {design_data::ConfigIdCount{900, 1}, design_data::ConfigIdCount{901, 2}};
        // RewardRow gets one entry per column and RewardCol one per row, following the same naming
        // as the split fields above.
        for (int c = 0; c < kGrids[i].first; ++c) row.RewardRow.emplace_back(design_data::ConfigIdCount{910 + c, 1});
        for (int r = 0; r < kGrids[i].second; ++r) row.RewardCol.emplace_back(design_data::ConfigIdCount{920 + r, 1});
        rows.push_back(row);
    }
    return rows;
}

std::vector<ConfEventPuzzleFragement> Fragments() {
    std::vector<ConfEventPuzzleFragement> rows;
    // Built from Pictures() so that every fragment id a picture names has a row of its own.
    for (const auto& pic : Pictures())
        for (int id : pic.FragmentID) {
            ConfEventPuzzleFragement row;
            row.ID = id;
            row.Quest = kDiceQuest;  // every fragment of a picture has the same quest, each its own mission
            rows.push_back(row);
        }
    return rows;
}

std::vector<ConfEventPuzzleGroup> Groups() {
    ConfEventPuzzleGroup row;
    row.ID = 1;
    row.PicID.assign(std::begin(kPics), std::end(kPics));
    // One wait per picture, in hours: the first opens without waiting, and the second is expected
    // to show 24 * 3600 seconds once it is its turn.
    row.WaitTime = {0, 24, 24, 24};
    row.Reward = {design_data::ConfigIdCount{950, 1}};
    return {row};
}

// Puts the four tables in place while the fixture is constructed, before SetUp prepares and starts
// the player, so the event record is created from these rows. Tests then change the install time
// or the record and tick the manager by hand.
class PuzzleTest : public test::PlayerTest {
protected:
    void SetUp() override {
        Prepare();
        Start();
        // Well above the 100 gems that the skip test puts into the purse.
        PlayerManager::SetCurrencyLimit(core::CurrencyType::Gem, 100'000);
        player::HomeManager::GetWorldInfo().LootOrbInfo.LootOrbInfoList.clear();
    }
    // Rewards land as loot orbs in the camp, one per payout, so this size counts payouts once
    // SetUp has emptied the list.
    static std::size_t Orbs() { return player::HomeManager::GetWorldInfo().LootOrbInfo.LootOrbInfoList.size(); }
    /// The install lies that long ago; the manager starts again over the same record.
    static void InstalledAgo(std::int64_t ms) {
        // InstallTime is stored in milliseconds, so the clock's seconds are multiplied by 1000
        // before the age is taken off. The manager is then created anew and ticked once, so that
        // its state follows from the new age.
        PlayerManager::GetVersionInfo().InstallTime = static_cast<std::int64_t>(Clock::UtcNow() * 1000) - ms;
        PuzzleEventManager::Shutdown();
        PuzzleEventManager::Create();
        PuzzleEventManager::Tick();
    }
    // Takes the index 0 to 3, not the picture id, and returns the live record, so assigning
    // through it forces a state without going through the handler.
    static PuzzlePicInfo& Pic(int index) { return *PuzzleEventManager::EditPuzzleInfo()->PuzzlePicInfos[index]; }
    static void Dice(int times) {
        // Sends the event directly to the missions, so no dice game has to run.
        for (int i = 0; i < times; ++i) MissionEventsRegistry::OnMissionEvent(core::RichManUseDiceEvent{});
    }
    /// Every fragment of the picture earned and claimed.
    static void ClaimAllFragments(int index) {
        // Walks over a copy, because the handler changes the record's fragments during the loop. A
        // fragment is first marked as earned and then claimed, as only an earned one can be
        // claimed.
        for (const auto& frag : std::vector(Pic(index).PuzzleFragInfos)) {
            Handler::OnPuzzleFragFinish(kPics[index], frag.PuzzleFragId);
            Handler::OnPuzzleFragDone(kPics[index], frag.PuzzleFragId);
        }
    }

    ScopedRows<ConfQuest> _quests{Quests()};
    ScopedRows<ConfEventPuzzlePic> _pictures{Pictures()};
    ScopedRows<ConfEventPuzzleFragement> _fragments{Fragments()};
    ScopedRows<ConfEventPuzzleGroup> _groups{Groups()};
};

TEST(PuzzleClock, WholeDaysSinceInstall) {
    // Only whole days count: 5 days and 23 hours is still None, day 6 is the warm-up, and one
    // millisecond short of 7 days remains warm-up. A finished event turns Open into End but leaves
    // the warm-up as it is, and an install time in the future gives None.
    const struct {
        std::int64_t age;
        bool done;
        PuzzleEventState state;
    } cases[] = {
        {-kHourMs, false, PuzzleEventState::None},     {5 * kDayMs + 23 * kHourMs, false, PuzzleEventState::None},
        {6 * kDayMs, false, PuzzleEventState::WarmUp}, {7 * kDayMs - 1, false, PuzzleEventState::WarmUp},
        {7 * kDayMs, false, PuzzleEventState::Open},   {40 * kDayMs, false, PuzzleEventState::Open},
        {7 * kDayMs, true, PuzzleEventState::End},     {6 * kDayMs, true, PuzzleEventState::WarmUp},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Handler::StateForAge(c.age, c.done), c.state) << c.age << " ms, done " << c.done;
}

TEST_F(PuzzleTest, ANewPlayerGetsTheRecordWithTheFirstPictureOpen) {
    ASSERT_NE(PuzzleEventManager::GetPuzzleInfo(), nullptr);
    // An hour-old install already has its record, although the event itself is not yet in any
    // state.
    InstalledAgo(kHourMs);
    EXPECT_EQ(PuzzleEventManager::GetState(), PuzzleEventState::None);
    EXPECT_EQ(Pic(0).PuzzlePicState, PuzzlePicState::Progress);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(Pic(i).PuzzlePicState, PuzzlePicState::Locked) << i;
    EXPECT_EQ(Pic(1).ColCount, 2);
    EXPECT_EQ(Pic(1).RowCount, 3);
    EXPECT_EQ(Pic(2).PuzzleFragInfos.size(), 9u);
    // The record is kept, not made again.
    Restart();
    // A record made again at the restart would show up as a second entry.
    EXPECT_EQ(PlayerManager::GetInfo().PuzzleInfos.size(), 1u);
    EXPECT_EQ(PuzzleEventManager::GetPuzzleInfo()->PuzzlePicInfos[0]->PuzzlePicState, PuzzlePicState::Progress);
}

TEST_F(PuzzleTest, MissionsCountOnlyOnceTheEventHasOpened) {
    InstalledAgo(6 * kDayMs + kHourMs);
    ASSERT_EQ(PuzzleEventManager::GetState(), PuzzleEventState::WarmUp);
    // 7 days less the age of 6 days and 1 hour leaves 23 hours.
    EXPECT_EQ(Handler::GetPuzzleEventOpenRemainTime(), 23 * 3600);
    // Three uses are more than the two the quest needs, so a mission that listened during the
    // warm-up would already be done.
    Dice(3);
    const int first = kPics[0] * 100 + 1;
    EXPECT_EQ(PuzzleMissionManager::GetMissionInfo(kPics[0], first)->Count, 0);
    // The clock moves on while the game runs: the event opens and from then on the dice count.
    PlayerManager::GetVersionInfo().InstallTime -= kDayMs;
    PuzzleEventManager::Tick();
    ASSERT_EQ(PuzzleEventManager::GetState(), PuzzleEventState::Open);
    EXPECT_EQ(Handler::GetPuzzleEventOpenRemainTime(), 0);
    Dice(2);
    EXPECT_TRUE(PuzzleMissionManager::GetMissionInfo(kPics[0], first)->IsDone());
    EXPECT_EQ(Pic(0).PuzzleFragInfos[0].PuzzleFragState, PuzzleFragState::Finished);
    // Each fragment has its own mission on the shared quest, so the same two dice finish the first
    // and the fourth fragment alike.
    EXPECT_EQ(Pic(0).PuzzleFragInfos[3].PuzzleFragState, PuzzleFragState::Finished);  // two missions, one quest
    // The next picture's missions wait for their picture.
    EXPECT_EQ(PuzzleMissionManager::GetMissionInfo(kPics[1], kPics[1] * 100 + 1)->Count, 0);
}

TEST_F(PuzzleTest, AClockJumpStraightToTheOpeningJoinsTheMissions) {
    InstalledAgo(kDayMs);
    ASSERT_EQ(PuzzleEventManager::GetState(), PuzzleEventState::None);
    // Goes from 1 day to 8 days in one tick, so the warm-up never occurs. The missions must be
    // registered on the way to Open and not depend on having passed through WarmUp.
    PlayerManager::GetVersionInfo().InstallTime -= 7 * kDayMs;
    PuzzleEventManager::Tick();
    EXPECT_EQ(PuzzleEventManager::GetState(), PuzzleEventState::Open);
    EXPECT_TRUE(PuzzleMissionManager::IsRegistered());
}

TEST_F(PuzzleTest, RowsColumnsAndThePictureArePaidOnceEach) {
    InstalledAgo(8 * kDayMs);
    const int pic = kPics[2];  // 3 x 3
    const auto frag = [&](int i) { return Pic(2).PuzzleFragInfos[i].PuzzleFragId; };
    // The third picture would still be locked at this point, so its state is set by hand.
    Pic(2).PuzzlePicState = PuzzlePicState::Progress;
    // An earned fragment does not complete its row; only a claimed one does.
    for (int i : {0, 1, 2}) Handler::OnPuzzleFragFinish(pic, frag(i));
    Handler::OnPuzzleFragDone(pic, frag(0));
    Handler::OnPuzzleFragDone(pic, frag(1));
    EXPECT_EQ(Handler::GetPuzzleRowRewardState(pic, 0), PuzzleRewardState::Progress);
    Handler::OnPuzzleFragDone(pic, frag(2));
    EXPECT_EQ(Handler::GetPuzzleRowRewardState(pic, 0), PuzzleRewardState::Finished);
    // Of column 0 only fragment 0 has been claimed, so the column stays in progress.
    EXPECT_EQ(Handler::GetPuzzleColRewardState(pic, 0), PuzzleRewardState::Progress);
    // A second claim of the same fragment changes nothing.
    Handler::OnPuzzleFragDone(pic, frag(2));
    // The pair is the number of claimed fragments and the total, 3 of 9 here; the repeated claim
    // did not raise it to 4.
    EXPECT_EQ(Handler::GetPuzzlePicProgress(pic), std::pair(3, 9));

    // The last argument true selects the row. Asking twice must leave one orb and a reward state
    // of Done.
    Handler::OnPuzzleColAndRowRewardDone(pic, 0, true);
    Handler::OnPuzzleColAndRowRewardDone(pic, 0, true);
    EXPECT_EQ(Orbs(), 1u);
    EXPECT_EQ(Handler::GetPuzzleRowRewardState(pic, 0), PuzzleRewardState::Done);

    // The last fragment makes the picture reward claimable; claiming it also pays the lines left.
    for (int i = 3; i < 9; ++i) {
        Handler::OnPuzzleFragFinish(pic, frag(i));
        Handler::OnPuzzleFragDone(pic, frag(i));
    }
    EXPECT_EQ(Handler::GetPuzzleFinalRewardState(pic), PuzzleRewardState::Finished);
    EXPECT_TRUE(Handler::CanClaimAnyPuzzle());
    Handler::OnPuzzleFinalRewardDone(pic);
    Handler::OnPuzzleFinalRewardDone(pic);
    // One orb for the first row, the picture's, three columns and two rows.
    EXPECT_EQ(Orbs(), 1u + 1u + 3u + 2u);
    // Orb 0 is the row claimed earlier. The picture's own reward comes next, ahead of the
    // remaining lines.
    const auto& firstOfPicture = *player::HomeManager::GetWorldInfo().LootOrbInfo.LootOrbInfoList[1];
    EXPECT_EQ(firstOfPicture.ItemList.size(), 3u);  // one item of 900, two of 901
    EXPECT_EQ(Pic(2).PuzzlePicState, PuzzlePicState::Finished);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Handler::GetPuzzleRowRewardState(pic, i), PuzzleRewardState::Done) << i;
        EXPECT_EQ(Handler::GetPuzzleColRewardState(pic, i), PuzzleRewardState::Done) << i;
    }
}

TEST_F(PuzzleTest, ClaimingAPictureStartsTheNextOnesWait) {
    InstalledAgo(8 * kDayMs);
    ClaimAllFragments(0);
    Handler::OnPuzzleFinalRewardDone(kPics[0]);
    ASSERT_EQ(Pic(0).PuzzlePicState, PuzzlePicState::Finished);
    EXPECT_EQ(Pic(1).PuzzlePicState, PuzzlePicState::Locked);
    // Takes the index of the picture, while the reward calls above take its id. Claiming the final
    // reward leaves the next picture locked; this step is what closes the first and starts the
    // wait of the second.
    Handler::OnPuzzlePicTaskDone(0);
    EXPECT_EQ(Pic(0).PuzzlePicState, PuzzlePicState::Done);
    EXPECT_EQ(Pic(1).PuzzlePicState, PuzzlePicState::Ready);
    EXPECT_EQ(Handler::GetPuzzleOpenRemainTime(), 24 * 3600);
    // The wait is over at the next frame after its time.
    Handler::SetPuzzlePicTimeOver();
    EXPECT_EQ(Handler::GetPuzzleOpenRemainTime(), 0);
    // Ending the wait only brings the remaining time to 0. The picture opens and its missions
    // become the current ones at the next Tick.
    PuzzleEventManager::Tick();
    EXPECT_EQ(Pic(1).PuzzlePicState, PuzzlePicState::Progress);
    EXPECT_EQ(PuzzleMissionManager::CurrentPicId(), kPics[1]);
}

TEST_F(PuzzleTest, TheEventRewardWaitsForTheCompletionAndEndsTheEvent) {
    InstalledAgo(8 * kDayMs);
    for (int i = 0; i < 4; ++i) {
        // Set by hand so that pictures two to four need not sit out their 24 hours.
        Pic(i).PuzzlePicState = PuzzlePicState::Progress;
        ClaimAllFragments(i);
        Handler::OnPuzzleFinalRewardDone(kPics[i]);
        Handler::OnPuzzlePicTaskDone(i);
    }
    ASSERT_TRUE(Handler::IsAllPuzzleDone());
    EXPECT_TRUE(Handler::CanClaimAnyPuzzle());
    // Taken after all the picture and line rewards, so the single orb added below is the event's
    // own.
    const std::size_t paid = Orbs();
    // Completion is reported before the reward is sent, the order in which the event reward
    // becomes payable.
    Handler::OnPuzzleComplete();
    Handler::SendPuzzleFinalReward(PuzzleEventManager::GetPuzzleEventId());
    EXPECT_EQ(Orbs(), paid + 1);
    EXPECT_FALSE(Handler::CanClaimAnyPuzzle());
    // The state moves from Open to End at a tick, not at the payment itself.
    PuzzleEventManager::Tick();
    EXPECT_EQ(PuzzleEventManager::GetState(), PuzzleEventState::End);
    Restart();
    EXPECT_EQ(PuzzleEventManager::GetState(), PuzzleEventState::End);
    // After the end a restart must not bring the missions back.
    EXPECT_FALSE(PuzzleMissionManager::IsRegistered());
}

TEST_F(PuzzleTest, ASkipCostsGemsOnlyWhenItBuysSomething) {
    InstalledAgo(8 * kDayMs);
    const int pic = kPics[0], frag = pic * 100 + 2;
    // Adds the difference to 100, whatever the new player started with, so the balances below are
    // exact.
    PlayerManager::AddCurrency(player::CurrencySourceType::Total, core::CurrencyType::Gem,
                               100 - PlayerManager::GetCurrency(core::CurrencyType::Gem), false);
    ASSERT_TRUE(PuzzleMissionManager::CheckFragMissionSkipCost(pic, frag));
    PuzzleMissionManager::SkipPuzzleMission(pic, frag);
    EXPECT_EQ(PlayerManager::GetCurrency(core::CurrencyType::Gem), 100 - kSkipPrice);
    EXPECT_EQ(Pic(0).PuzzleFragInfos[1].PuzzleFragState, PuzzleFragState::Finished);
    // The fragment is already finished, so a second skip buys nothing and the balance stays at 95.
    PuzzleMissionManager::SkipPuzzleMission(pic, frag);
    EXPECT_EQ(PlayerManager::GetCurrency(core::CurrencyType::Gem), 100 - kSkipPrice);
    // Without the gems nothing is bought; a fragment of no mission cannot be skipped.
    PlayerManager::CostCurrency(core::CurrencyType::Gem, 100 - kSkipPrice);
    // The third fragment's mission is still open, so the empty purse is the only reason for the
    // refusal. The skip that follows must neither finish the fragment nor charge anything.
    EXPECT_FALSE(PuzzleMissionManager::CheckFragMissionSkipCost(pic, pic * 100 + 3));
    PuzzleMissionManager::SkipPuzzleMission(pic, pic * 100 + 3);
    EXPECT_EQ(Pic(0).PuzzleFragInfos[2].PuzzleFragState, PuzzleFragState::Progress);
    // No fragment has the id 999, so there is no mission whose price could be checked, and the
    // answer is false.
    EXPECT_FALSE(PuzzleMissionManager::CheckFragMissionSkipCost(pic, 999));
}

}  // namespace
}  // namespace torv::live_events

// The daily check-in on the server clock: two consecutive-day strips in turn, an accumulated row
// of thresholds 3, 7 and 15 followed by a row that pays on its first day, and the newbie track.
#include <gtest/gtest.h>

#include <ctime>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/host/server_time_manager.h"
#include "design_data/tables/economy_tables.h"
#include "live_events/models/daily_checkin_model.h"
#include "live_events/server_clock.h"
#include "player/player_fixture.h"
#include "save/records/player_info.h"

namespace torv::live_events {
namespace {

using test::SetServerTime;

using design_data::ConfAdditionCheckinConfigure;
using design_data::ConfDailyBonusMonthReward;
using design_data::ConfDailyBonusWeekReward;
using design_data::ConfigIdCount;

// Durations and server times in this file are whole seconds. kDay falls on a UTC midnight, so kDay
// + n * kD + 8 * kH is exactly 08:00 UTC n days later.
constexpr std::int64_t kH = 3600, kD = 86400;
/// 2027-01-04 00:00 UTC.
constexpr std::int64_t kDay = 1'799'020'800;

// Keeps one pair per update event, in sending order: the refresh flag, then whether an addition
// track sent it. It registers by its own address for as long as it lives, so it sees only events
// sent after its construction, and where a test creates it decides what is counted.
struct Updates final : Object {
    std::vector<std::pair<bool, bool>> seen;
    Updates() { core::EventManager::Register(this, &Updates::On); }
    ~Updates() override { core::EventManager::UnRegister(this, &Updates::On); }
    void On(const core::DailyCheckinUpdateEvent& e) { seen.emplace_back(e.RefreshFlag, e.IsAddition); }
};

class DailyCheckinTest : public test::PlayerTest {
protected:
    void SetUp() override {
        test::PlayerTest::SetUp();
        // The tables are static and shared by the whole test process, so they are copied before
        // Reset empties them, and TearDown puts the copies back.
        _week = ConfDailyBonusWeekReward::Data;
        _month = ConfDailyBonusMonthReward::Data;
        _addition = ConfAdditionCheckinConfigure::Data;
        ConfDailyBonusWeekReward::Data.Reset(2);
        // The row added first has the higher order, so a test that sees group 4 first is not
        // seeing the order of insertion.
        for (const auto [id, order] : {std::pair{5, 2}, {4, 1}}) {
            ConfDailyBonusWeekReward row;
            row.ID = id;
            row.Order = order;
            row.Reward1 = row.Reward2 = row.Reward3 = row.Reward4 = row.Reward5 = row.Reward6 = row.Reward7 = 1910101;
            // The count paid on each of the seven days equals the row's ID, which keeps the two
            // strips distinguishable by what they pay.
            row.Count1 = row.Count2 = row.Count3 = row.Count4 = row.Count5 = row.Count6 = row.Count7 = id;
            ConfDailyBonusWeekReward::Data.Add(row);
        }
        ConfDailyBonusMonthReward::Data.Reset(2);
        ConfDailyBonusMonthReward first;
        first.ID = 1;
        first.Order = 1;
        // NeedDay and Reward run in parallel: reaching 3, 7 or 15 counted days gives reward index
        // 0, 1 or 2.
        first.NeedDay = {3, 7, 15};
        first.Reward = {ConfigIdCount{1910001, 1}, ConfigIdCount{1910001, 2}, ConfigIdCount{1910001, 3}};
        ConfDailyBonusMonthReward::Data.Add(first);
        ConfDailyBonusMonthReward second;
        second.ID = 2;
        second.Order = 2;
        // With a threshold of 1 this row pays on its very first counted day, the sixteenth day in
        // a row for a player who finished the row before it.
        second.NeedDay = {1};
        second.Reward = {ConfigIdCount{1910002, 1}};
        ConfDailyBonusMonthReward::Data.Add(second);
        ConfAdditionCheckinConfigure::Data.Reset(1);
        ConfAdditionCheckinConfigure newbie;
        newbie.ID = 1;
        newbie.Limiter = "SequenceAssignTime";
        // After the leading 8, the values 1, 2, 3 and 5 give the four steps; their differences
        // become the waiting days 0, 1, 1 and 2 that the newbie test expects.
        newbie.LimiterParams = {8, 1, 2, 3, 5};
        newbie.RewardInfo1 = {ConfigIdCount{1910101, 1}, ConfigIdCount{1910101, 2}, ConfigIdCount{1910101, 3},
                              ConfigIdCount{1910101, 4}};
        // Runs parallel to RewardInfo1, one entry per step. The {0, 0} pairs fill the first and
        // third places so that the other two entries stay on steps two and four.
        newbie.RewardInfo2 = {ConfigIdCount{0, 0}, ConfigIdCount{1910201, 1}, ConfigIdCount{0, 0},
                              ConfigIdCount{1910201, 2}};
        ConfAdditionCheckinConfigure::Data.Add(newbie);
        // Each test must begin with no server time known, since two of them check what the model
        // refuses in that state.
        core::ServerTimeManager::ResetForTests();
    }
    void TearDown() override {
        core::ServerTimeManager::ResetForTests();
        ConfDailyBonusWeekReward::Data = _week;
        ConfDailyBonusMonthReward::Data = _month;
        ConfAdditionCheckinConfigure::Data = _addition;
        test::PlayerTest::TearDown();
    }
    // A reference into the live player record, so writing through it changes what the next Reload
    // of a model starts from.
    static save::DailyCheckinArchiveInfo& Record() { return player::PlayerManager::GetPlayerInfo()->DailyCheckinInfo; }
    /// A player whose first start is now, on this version.
    std::unique_ptr<DailyCheckinModel> NewInstall() {
        // NewPlayerCheckinOpened is left as the fresh record has it. That, unlike the flags set in
        // MainModel, is what lets this player receive the newbie track.
        player::PlayerManager::GetPlayerInfo()->Version.InstallVersion = "1.9.0";
        auto model = std::make_unique<DailyCheckinModel>(true);
        model->Startup();
        model->Reload();
        return model;
    }
    /// A player of an older install: the main track on, no newbie track.
    std::unique_ptr<DailyCheckinModel> MainModel() {
        // Both flags go into the record before Reload, because the model takes its state from
        // there.
        Record().NewPlayerCheckinOpened = true;
        Record().MainCheckinEnabled = true;
        auto model = std::make_unique<DailyCheckinModel>(true);
        model->Startup();
        model->Reload();
        return model;
    }
    // Sets the clock, asks for the check-in and gives the model one update of zero seconds, so
    // callers can read the outcome straight away.
    static void CheckinAt(DailyCheckinModel& model, std::int64_t t) {
        SetServerTime(t);
        model.RequestCheckin();
        model.Update(0);
    }

    design_data::ConfigStore<ConfDailyBonusWeekReward> _week;
    design_data::ConfigStore<ConfDailyBonusMonthReward> _month;
    design_data::ConfigStore<ConfAdditionCheckinConfigure> _addition;
};

TEST_F(DailyCheckinTest, TheNextCheckinOpensAtTheFirstEightUtcAfterTheLast) {
    // The opening is strictly after the last check-in: one second before 08:00 gives 08:00 of the
    // same day, while exactly 08:00 gives the next day's. A last time of 0 gives 08:00 on the
    // first day of the epoch.
    const struct {
        std::int64_t last, next;
    } cases[] = {{0, 8 * kH}, {kDay + 8 * kH - 1, kDay + 8 * kH}, {kDay + 8 * kH, kDay + kD + 8 * kH}};
    for (const auto& c : cases) EXPECT_EQ(DailyCheckinModel::NextCheckinTimeAfter(c.last), c.next) << c.last;
}

TEST_F(DailyCheckinTest, NothingIsPaidUntilTheServerClockArrivesAndOncePerDay) {
    auto model = MainModel();
    EXPECT_EQ(model->GetCheckinAbleState(), DailyCheckinAbleState::ServerTimeNotGot);
    model->RequestCheckin();
    model->Update(0);
    // -1 means that no day of the strip has been claimed; claimed days count from 0.
    EXPECT_EQ(model->CeaselessRewardIndex(), -1);

    Updates updates;
    CheckinAt(*model, kDay + 10 * kH);
    EXPECT_EQ(model->CeaselessRewardIndex(), 0);
    EXPECT_EQ(model->CeaselessRewardGroupId(), 4) << "the lowest order comes first";
    // The very first check-in starts a strip without counting as a refresh, and the second flag is
    // false because it belongs to the main track.
    EXPECT_EQ(updates.seen, (std::vector<std::pair<bool, bool>>{{false, false}}));
    // The claim at 10:00 moved the next opening to 08:00 of the following day, so at 20:00 there
    // are still twelve hours to wait.
    CheckinAt(*model, kDay + 20 * kH);
    EXPECT_EQ(model->GetCheckinAbleState(), DailyCheckinAbleState::TimeHasNotComing);
    EXPECT_EQ(model->CeaselessRewardIndex(), 0);
}

TEST_F(DailyCheckinTest, AMissedDayRestartsTheStripWhileTheAccumulatedCountGoesOn) {
    // The first claim at 10:00 on day 0 opens the next one at 08:00 on day 1, and the strip
    // survives for 24 hours from there. A claim at exactly 08:00 on day 2 still continues it with
    // index 1; one second later it restarts at 0. The accumulated count reaches 2 either way.
    const struct {
        std::int64_t second;
        int index;
    } cases[] = {{kDay + 2 * kD + 8 * kH - 60, 1}, {kDay + 2 * kD + 8 * kH, 1}, {kDay + 2 * kD + 8 * kH + 1, 0}};
    for (const auto& c : cases) {
        // Clears the claim of the previous case, which lies later than the first check-in of this
        // one. MainModel then sets its two flags again.
        Record() = {};
        auto model = MainModel();
        CheckinAt(*model, kDay + 10 * kH);
        // Registered after the first check-in, so the one event expected below belongs to the
        // second.
        Updates updates;
        CheckinAt(*model, c.second);
        EXPECT_EQ(model->CeaselessRewardIndex(), c.index) << c.second;
        EXPECT_EQ(model->AccumulateDayCount(), 2) << c.second;
        ASSERT_EQ(updates.seen.size(), 1u);
        EXPECT_EQ(updates.seen[0].first, c.index == 0) << "a restarted strip is announced as refreshed";
    }
}

TEST_F(DailyCheckinTest, BothLinesMoveOnToTheirNextGroupsAndWrapAround) {
    auto model = MainModel();
    std::vector<int> thresholds;
    for (int day = 0; day < 16; ++day) {
        // 09:00 is an hour past each opening, so every day of the loop can be claimed and none is
        // missed. Days 0 to 6 use group 4, days 7 to 13 group 5, and days 14 and 15 group 4 again.
        CheckinAt(*model, kDay + day * kD + 9 * kH);
        thresholds.push_back(model->AccumulateRewardIndex());
        if (day == 6) EXPECT_EQ(model->CeaselessRewardGroupId(), 4);
        if (day == 7) EXPECT_EQ(model->CeaselessRewardGroupId(), 5) << "after the seventh day, the next order";
    }
    EXPECT_EQ(model->CeaselessRewardGroupId(), 4) << "past the highest order, the lowest again";
    // Entry i is read after i + 1 counted days: 3 days at entry 2, 7 at entry 6 and 15 at entry
    // 14. The last 0 is index 0 of the second row, not a return to the first.
    EXPECT_EQ(thresholds, (std::vector<int>{-1, -1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 0}))
        << "the next row pays its first threshold on its first day";
    EXPECT_EQ(model->AccumulateRewardGroupId(), 2);
    // The day count starts over with the new row, so the sixteenth check-in is day 1 of it.
    EXPECT_EQ(model->AccumulateDayCount(), 1);

    // A restart keeps both groups, each from its own record.
    model->Archive();
    auto reloaded = std::make_unique<DailyCheckinModel>(true);
    // Reload alone has to bring the state back; the new model shares nothing with the old one
    // except the record that Archive wrote.
    reloaded->Reload();
    EXPECT_EQ(reloaded->CeaselessRewardGroupId(), 4);
    EXPECT_EQ(reloaded->CeaselessRewardIndex(), model->CeaselessRewardIndex());
    EXPECT_EQ(reloaded->AccumulateRewardGroupId(), 2);
    EXPECT_EQ(reloaded->NextCheckinTime(), model->NextCheckinTime());
}

TEST_F(DailyCheckinTest, ANewInstallGetsTheNewbieTrackWithTheMainTrackOff) {
    auto model = NewInstall();
    EXPECT_FALSE(Record().NewPlayerCheckinOpened) << "written at the next archive";
    model->Archive();
    EXPECT_TRUE(Record().NewPlayerCheckinOpened);
    EXPECT_FALSE(Record().MainCheckinEnabled);
    ASSERT_EQ(model->AdditionCheckinModules().size(), 1u);
    // The model hands out its tracks by their base type, so the cast both proves the kind of track
    // and gives access to its steps.
    const auto* newbie = dynamic_cast<const SequenceAssignTimeAdditionModule*>(model->AdditionCheckinModules()[0]);
    ASSERT_TRUE(newbie);
    std::vector<int> intervals;
    for (const auto& step : newbie->Rewards()) intervals.push_back(step.IntervalDay);
    // Each interval is the distance from the step before: 1 leads with 0, then 2 - 1 = 1, 3 - 2 =
    // 1 and 5 - 3 = 2.
    EXPECT_EQ(intervals, (std::vector<int>{0, 1, 1, 2}));
}

TEST_F(DailyCheckinTest, NewbieStepsOpenAtEightUtcCountedFromEachClaim) {
    SetServerTime(kDay + 10 * kH);
    // The track is driven directly, without a model, and receives the time with each call. Its
    // first step has an interval of 0, so it can be claimed at the starting moment.
    SequenceAssignTimeAdditionModule track(*ConfAdditionCheckinConfigure::Get(1), kDay + 10 * kH);
    EXPECT_TRUE(track.IsAbleCheckin(kDay + 10 * kH));
    EXPECT_TRUE(track.DoCheckIn(kDay + 10 * kH + 300));
    EXPECT_EQ(track.NextAbleCheckinTime(), kDay + kD + 8 * kH);
    // A refused claim must leave the track as it was: the index stays at 1, the second step.
    EXPECT_FALSE(track.DoCheckIn(kDay + kD + 8 * kH - 1));
    EXPECT_EQ(track.CheckingIndex(), 1);
    // Claiming late in the day does not push the next step back: 23:00 on day 1 still opens it at
    // 08:00 on day 2, nine hours later.
    EXPECT_TRUE(track.DoCheckIn(kDay + kD + 23 * kH));
    EXPECT_EQ(track.NextAbleCheckinTime(), kDay + 2 * kD + 8 * kH);
    // Midnight of day 5 lies before 08:00 and so still belongs to the check-in day that began on
    // day 4. The interval of 2 days counted from there gives 08:00 on day 6, not on day 7.
    EXPECT_TRUE(track.DoCheckIn(kDay + 5 * kD));
    EXPECT_EQ(track.NextAbleCheckinTime(), kDay + 6 * kD + 8 * kH) << "a late claim delays the later steps";
    // This claims the fourth and last step. From then on the track is no longer valid, and no
    // later time opens it again.
    EXPECT_TRUE(track.DoCheckIn(kDay + 7 * kD));
    EXPECT_FALSE(track.IsValid());
    EXPECT_FALSE(track.IsAbleCheckin(kDay + 100 * kD));
    EXPECT_FALSE(track.DoCheckIn(kDay + 100 * kD));
}

TEST_F(DailyCheckinTest, NoNewbieStepIsPaidBeforeTheServerClockArrives) {
    auto model = NewInstall();
    ASSERT_EQ(model->AdditionCheckinModules().size(), 1u);
    // The same pointer serves for the request before the clock arrives and for the one after it,
    // so the model must keep the track object across updates.
    auto* track = model->AdditionCheckinModules()[0];
    EXPECT_FALSE(model->IsCheckinAbleIncludeAddition());
    Updates updates;
    model->RequestCheckinForAdditionModule(track);
    model->Update(0);
    EXPECT_TRUE(updates.seen.empty());

    SetServerTime(kDay + 10 * kH);
    EXPECT_TRUE(model->IsCheckinAbleIncludeAddition());
    model->RequestCheckinForAdditionModule(track);
    model->Update(0);
    // Only the second request pays and is announced; the true flag marks it as an addition
    // track's.
    EXPECT_EQ(updates.seen, (std::vector<std::pair<bool, bool>>{{false, true}}));

    // The claimed step survives a restart; a finished track leaves the save.
    model->Archive();
    auto reloaded = std::make_unique<DailyCheckinModel>(true);
    reloaded->Reload();
    ASSERT_EQ(reloaded->AdditionCheckinModules().size(), 1u);
    // The index names the step to claim next, so 1 after a reload means the first step stayed
    // claimed.
    EXPECT_EQ(
        dynamic_cast<const SequenceAssignTimeAdditionModule*>(reloaded->AdditionCheckinModules()[0])->CheckingIndex(),
        1);
}

}  // namespace
}  // namespace torv::live_events

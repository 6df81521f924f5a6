// The timed activity over a started player: its status in time, the server's answers, the
// settlement of an old record, the point stages, the prepared reward orb and the bundle marks.
#include "live_events/activity/activity_manager.h"

#include <gtest/gtest.h>

#include <ctime>

#include <fmt/format.h>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/host/server_time_manager.h"
#include "design_data/tables/activity_tables.h"
#include "player/camp/home_manager.h"
#include "player/player_fixture.h"
#include "save/net/http_request_manager.h"
#include "save/records/player_info.h"
#include "world/records/loot_orb_records.h"
#include "world/records/world_info.h"
#include "world/records/records_archive.h"

namespace torv::test {
namespace {

using live_events::ActivityDataHandler;
using live_events::ActivityManager;
using live_events::ActivityStatus;
using live_events::TimeStatus;

// The server's answer carries the list id, 70, and the list row leads from it to the activity id,
// 7. The two numbers differ so that code taking one for the other fails the checks on the record.
constexpr int kActivity = 7, kList = 70;
/// 2027-01-15 08:00:00 UTC, the server's clock in these tests.
constexpr std::int64_t kNow = 1'800'000'000;
// One reward element for each step of the ladder. `kBonus` stands in no table row, so it can reach
// an orb only through the bonus list handed to a claim.
constexpr int kStepA = 101, kStepB = 102, kStepC = 103, kBonus = 104;

// Tallies the announcements. It registers its own address, so the destructor must take back the
// same four handlers, or the event manager would be left with a pointer to a dead object.
struct ActivityEvents final : Object {
    int stageChanges = 0, spins = 0, requested = 0;
    std::vector<int> deltas;
    ActivityEvents() {
        core::EventManager::Register(this, &ActivityEvents::OnStage);
        core::EventManager::Register(this, &ActivityEvents::OnSpin);
        core::EventManager::Register(this, &ActivityEvents::OnDelta);
        core::EventManager::Register(this, &ActivityEvents::OnRequested);
    }
    ~ActivityEvents() override {
        core::EventManager::UnRegister(this, &ActivityEvents::OnStage);
        core::EventManager::UnRegister(this, &ActivityEvents::OnSpin);
        core::EventManager::UnRegister(this, &ActivityEvents::OnDelta);
        core::EventManager::UnRegister(this, &ActivityEvents::OnRequested);
    }
    void OnStage(const core::ActivityPointStageChangeEvent&) { ++stageChanges; }
    void OnSpin(const core::ActivityRewardSpinEvent&) { ++spins; }
    void OnDelta(const core::ActivityPointChangeEvent& e) { deltas.push_back(e.DeltaValue); }
    void OnRequested(const core::ActivityRequestedEvent&) { ++requested; }
};

// `RewardPoint` holds the cost of each stage, not running totals: the stages are reached at 10, 30
// and 60 points. Each cost pairs with the element at the same index, so 35 points earn A and B.
design_data::ConfEvent EventRow() {
    design_data::ConfEvent row;
    row.ID = kActivity;
    row.isOpen = true;
    row.Map = "Map_Festival";
    row.RewardPoint = {10, 20, 30};
    row.RewardElement = {kStepA, kStepB, kStepC};
    row.ChargeBundle1 = 31;
    row.ChargeBundle2 = 32;
    row.ChargeBundle3 = 33;
    return row;
}

// The link between the id in an answer and the activity row: `OriginalSheet` tells which table is
// meant and `OriginalID` which row.
design_data::ConfEventList ListRow() {
    design_data::ConfEventList row;
    row.ID = kList;
    row.OriginalID = kActivity;
    row.OriginalSheet = design_data::OriginalSheet::Event;
    return row;
}

// `gmtime` keeps the text in UTC whatever the machine's time zone: `kNow` becomes 2027-01-15
// 08:00:00. That form needs 19 characters and a terminator, which fits the buffer.
std::string Stamp(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::gmtime(&t));
    return text;
}

/// The kind of an answer (the response names its member like its type).
using Outcome = enum save::HttpResponse::Result;

// A network error carries code 500 here just like an HTTP error, so the two differ only in
// `Result`.
save::HttpResponse Answer(std::string body, Outcome result = Outcome::Success) {
    save::HttpResponse response;
    response.Result = result;
    response.HttpCode = result == Outcome::Success ? 200 : 500;
    response.Text = std::move(body);
    return response;
}

/// The server's answer naming instance `id` of the activity from `start` to `end`.
save::HttpResponse Naming(std::string_view id, std::int64_t start, std::int64_t end) {
    // Doubled braces stand for single ones in a fmt string, and the two raw literals join into one
    // format before the arguments fill it. `event_id` takes the list id, not the activity id.
    return Answer(fmt::format(R"({{"status":{{"message":"ok","code":0}},"data":{{"id":"{}","event_id":{},)"
                              R"("start_time":"{}","end_time":"{}","min_version":""}}}})",
                              id, kList, Stamp(start), Stamp(end)));
}

// The managers under test keep static state, so it is cleared on both sides of each test. The
// table rows are members and therefore exist before `SetUp` and until after `TearDown`; `seen` is
// declared last and so unregisters before the rows go.
class ActivityTest : public PlayerTest {
protected:
    // The player comes first because the record belongs to it. The date header then puts the
    // server clock at `kNow`; if it is refused, the fatal assertion keeps the test body from
    // running with a wrong clock.
    void SetUp() override {
        PlayerTest::SetUp();
        ActivityManager::ResetForTests();
        core::ServerTimeManager::ResetForTests();
        ASSERT_TRUE(core::ServerTimeManager::TakeDateHeader("Fri, 15 Jan 2027 08:00:00 GMT"));
    }
    void TearDown() override {
        ActivityManager::ResetForTests();
        core::ServerTimeManager::ResetForTests();
        PlayerTest::TearDown();
    }
    save::ActivityInfo& Record() { return player::PlayerManager::GetInfo().Activity; }
    const world::LootOrbLayerInfo& CampOrbs() { return player::HomeManager::GetWorldInfo().LootOrbInfo; }
    /// The saved record of an attended, unsettled instance "old" with `points`.
    void AttendedOldRecord(int points, std::int64_t endedAt) {
        // Writes straight into the record, past the manager, as if an earlier run had saved it.
        // `IsClaimedPointReward` is not touched: the helper relies on the new player's record
        // having it false.
        Record().ID = "old";
        Record().ActivityId = kActivity;
        Record().Point = points;
        Record().IsAttendActivity = true;
        Record().ActivityEndTimeStamp = endedAt;
    }
    // Keeps order and repeats, so an element granted twice shows up as two equal ids.
    static std::vector<int> Items(const world::LootOrbInfo& orb) {
        std::vector<int> ids;
        for (const auto& item : orb.ItemList) ids.push_back(item->Id);
        return ids;
    }

    records_test::ScopedRows<design_data::ConfEvent> events{{EventRow()}};
    records_test::ScopedRows<design_data::ConfEventList> lists{{ListRow()}};
    ActivityEvents seen;
};

// The warm-up begins just after `start - WarmUpDuration`, since that very second still counts as
// before it. The start belongs to the running time and the end does not. The clock is passed in,
// so no fixture is needed.
TEST(ActivityTimeStatus, WarmUpStartAndEndBoundaries) {
    constexpr std::int64_t start = 1'000'000, end = 2'000'000;
    const struct {
        std::int64_t now;
        TimeStatus status;
    } cases[] = {{start - ActivityManager::WarmUpDuration, TimeStatus::BeforeWarmUp},
                 {start - ActivityManager::WarmUpDuration + 1, TimeStatus::InWamUp},
                 {start - 1, TimeStatus::InWamUp},
                 {start, TimeStatus::InProgress},
                 {end - 1, TimeStatus::InProgress},
                 {end, TimeStatus::Finished}};
    for (const auto& [now, status] : cases)
        EXPECT_EQ(ActivityManager::TimeStatusAt(start, end, now), status) << "at " << now;
}

// The walk takes off one step after another: 15 pays the 10 and leaves 5 of the next 20. The last
// step is never taken off the remainder, so 60 reads as 30 of 30 and 75 as 45 of 30, which lets
// the progress pass its need.
TEST(ActivityStages, PointTotalsAgainstTheSteps) {
    const int steps[] = {10, 20, 30};
    const struct {
        int total, stage, into, need;
    } cases[] = {{0, 0, 0, 10}, {15, 1, 5, 20}, {30, 2, 0, 30}, {60, 3, 30, 30}, {75, 3, 45, 30}};
    for (const auto& c : cases) {
        // No case expects -1, so an out-parameter that the call leaves unwritten is noticed.
        int into = -1, need = -1;
        EXPECT_EQ(ActivityDataHandler::StageOf(steps, c.total, into, need), c.stage) << c.total;
        EXPECT_EQ(into, c.into) << c.total;
        EXPECT_EQ(need, c.need) << c.total;
    }
    int into = -1, need = -1;
    // Without steps all points stay in the remainder and the need is 0, so a caller can't divide
    // by the need unchecked.
    EXPECT_EQ(ActivityDataHandler::StageOf({}, 12, into, need), 0);
    EXPECT_EQ(into, 12);
    EXPECT_EQ(need, 0);
}

TEST_F(ActivityTest, RunningActivityIsInProgressAndTheRecordFollowsTheServer) {
    ActivityManager::OnEventResponse(Naming("first", kNow - 3600, kNow + 3600));
    EXPECT_EQ(ActivityManager::GetActivityStatus(), ActivityStatus::InProgress);
    EXPECT_EQ(Record().ID, "first");
    EXPECT_EQ(Record().ActivityId, kActivity);
    EXPECT_EQ(Record().ActivityEndTimeStamp, kNow + 3600);
    EXPECT_EQ(seen.requested, 1);
    // The ending time is the number of seconds left on the server's clock, not a timestamp.
    EXPECT_EQ(ActivityManager::GetActivityEndingTime(), 3600);
}

// The record holds 35 points, enough for two stages, so a wrongly accepted answer would have
// something to pay out.
TEST_F(ActivityTest, FailedOrUnreadableAnswersNeitherEndNorSettleARunningActivity) {
    AttendedOldRecord(35, kNow + 3600);
    // Each answer fails in its own way: no connection, a readable body under a failed request, a
    // page that isn't JSON, and JSON cut off in the middle. The second must be turned down for its
    // outcome alone, since its status code is 0.
    const save::HttpResponse failures[] = {
        Answer("", Outcome::NetworkError),
        Answer(R"({"status":{"message":"busy","code":0}})", Outcome::HttpError),
        Answer("<html>gateway</html>"),
        Answer(R"({"status":)"),
    };
    for (const auto& answer : failures) {
        ActivityManager::OnEventResponse(answer);
        EXPECT_EQ(ActivityManager::GetActivityStatus(), ActivityStatus::NotRequested) << answer.Text;
    }
    EXPECT_FALSE(Record().IsClaimedPointReward);
    EXPECT_TRUE(CampOrbs().LootOrbInfoList.empty());
    EXPECT_EQ(seen.requested, 0);
    // A later readable answer is still taken.
    ActivityManager::OnEventResponse(Naming("old", kNow - 3600, kNow + 3600));
    // The answer names the instance the record already holds, so the activity just goes on and its
    // points stay unsettled.
    EXPECT_EQ(ActivityManager::GetActivityStatus(), ActivityStatus::InProgress);
    EXPECT_FALSE(Record().IsClaimedPointReward);
}

// The stages are worked out from the old points, so paying has to come before the reset to 0. Of
// 35 points, 10 and 20 are used up and 5 are left short of the third step.
TEST_F(ActivityTest, ANewInstancePaysTheOldStagesIntoTheCampBeforeTheReset) {
    AttendedOldRecord(35, kNow - 100);  // stages A and B reached
    ActivityManager::OnEventResponse(Naming("new", kNow + 3600, kNow + 7200));
    // Both stages share a single orb rather than getting one each.
    ASSERT_EQ(CampOrbs().LootOrbInfoList.size(), 1u);
    EXPECT_EQ(Items(*CampOrbs().LootOrbInfoList.front()), (std::vector<int>{kStepA, kStepB}));
    EXPECT_EQ(Record().ID, "new");
    EXPECT_EQ(Record().Point, 0);
    EXPECT_FALSE(Record().IsAttendActivity);
    EXPECT_EQ(ActivityManager::GetActivityStatus(), ActivityStatus::InWarmUp);
}

// The record lies one second beyond its end plus `DispatchRewardDuration`. An answer that is
// readable but names no event settles it, unlike the failed answers above. The 12 points cover the
// first step only.
TEST_F(ActivityTest, AnOldRecordPastItsWindowIsPaidOnceWithoutAnEventNamed) {
    AttendedOldRecord(12, kNow - ActivityManager::DispatchRewardDuration - 1);
    ActivityManager::OnEventResponse(Answer(R"({"status":{"message":"ok","code":0},"data":null})"));
    EXPECT_EQ(ActivityManager::GetActivityStatus(), ActivityStatus::Finished);
    // The record isn't replaced here, so this flag is what marks its stages as paid.
    EXPECT_TRUE(Record().IsClaimedPointReward);
    ASSERT_EQ(CampOrbs().LootOrbInfoList.size(), 1u);
    EXPECT_EQ(Items(*CampOrbs().LootOrbInfoList.front()), (std::vector<int>{kStepA}));
    // The settlement screen has nothing left to pay.
    EXPECT_TRUE(ActivityDataHandler::IsClaimedPointReward());
}

// The event says that the stage moved, not by how much: 45 points use up 10 and 20 and leave 15,
// yet two stages give one event. A listener has to read the stage itself instead of counting
// events.
TEST_F(ActivityTest, PointsThatSkipStagesAnnounceOneStageChange) {
    ActivityManager::OnEventResponse(Naming("first", kNow - 3600, kNow + 3600));
    ActivityDataHandler::AddPoint(5);
    EXPECT_EQ(seen.stageChanges, 0);
    ActivityDataHandler::AddPoint(40);  // 45: past A and B
    EXPECT_EQ(seen.stageChanges, 1);
    EXPECT_EQ(seen.deltas, (std::vector<int>{5, 40}));
    int into = 0, need = 0;
    EXPECT_EQ(ActivityDataHandler::GetCurrentStage(into, need), 2);
    EXPECT_EQ(into, 15);
}

// Each claim builds the orb anew from the reached stages plus its own bonus. The first gives A and
// `kBonus`; the second throws that away and gives A and two of C, because a count of 2 becomes two
// items.
TEST_F(ActivityTest, ARespinReplacesThePreparedOrbAndTheFinalStepDeliversIt) {
    ActivityManager::OnEventResponse(Naming("first", kNow - 3600, kNow + 3600));
    ActivityDataHandler::AddPoint(12);  // stage 1: A
    const design_data::ConfigIdCount firstBonus[] = {{kBonus, 1}};
    const design_data::ConfigIdCount secondBonus[] = {{kStepC, 2}};
    ActivityDataHandler::ClaimPointReward(firstBonus, 1);
    ActivityDataHandler::ClaimPointReward(secondBonus, 2);
    // The size is checked as well as the items, since a respin that left the first orb behind
    // would pay the stages twice.
    ASSERT_EQ(CampOrbs().LootOrbInfoList.size(), 1u);
    EXPECT_EQ(Items(*CampOrbs().LootOrbInfoList.front()), (std::vector<int>{kStepA, kStepC, kStepC}));
    EXPECT_TRUE(Record().IsClaimedPointReward);
    EXPECT_EQ(seen.spins, 2);
    // Away from the camp the orb waits in the camp's saved world.
    ActivityDataHandler::ClaimRewardFinal();
    // The final step lets go of the prepared orb but must not remove it from the camp's list.
    EXPECT_EQ(ActivityDataHandler::GetPreparedReward(), nullptr);
    EXPECT_EQ(CampOrbs().LootOrbInfoList.size(), 1u);
}

// With no points and no bonus there is nothing to put in an orb. The claim still has to be
// recorded and announced, or the reward would stay open.
TEST_F(ActivityTest, AClaimWithNothingReachedMakesNoOrbButIsClaimed) {
    ActivityManager::OnEventResponse(Naming("first", kNow - 3600, kNow + 3600));
    ActivityDataHandler::ClaimPointReward({}, 0);
    EXPECT_TRUE(CampOrbs().LootOrbInfoList.empty());
    EXPECT_TRUE(Record().IsClaimedPointReward);
    EXPECT_EQ(seen.spins, 1);
}

// Purchases arrive over the event bus rather than by a direct call. Charge 32 is `ChargeBundle2`,
// so bundles are asked for by a number counted from 1.
TEST_F(ActivityTest, PurchasesMarkTheActivitysBundlesOnlyWhileItRuns) {
    ActivityManager::Startup();
    ActivityManager::OnEventResponse(Naming("first", kNow + 3600, kNow + 7200));
    core::EventManager::Send(core::IAPPurchasesEvent("p", 32, true, 4.99, ""));
    EXPECT_FALSE(ActivityDataHandler::IsBundleBought(2)) << "warming up";
    // The manager starts over so that the same instance can be named again, this time with a
    // window that is already open.
    ActivityManager::ResetForTests();
    ActivityManager::Startup();
    ActivityManager::OnEventResponse(Naming("first", kNow - 3600, kNow + 7200));
    // A failed purchase of the right charge, a successful one of a charge that no bundle of the
    // row has, then the one that counts.
    const struct {
        int charge;
        bool success;
    } purchases[] = {{32, false}, {99, true}, {32, true}};
    for (const auto& [charge, success] : purchases)
        core::EventManager::Send(core::IAPPurchasesEvent("p", charge, success, 4.99, ""));
    EXPECT_FALSE(ActivityDataHandler::IsBundleBought(1));
    EXPECT_TRUE(ActivityDataHandler::IsBundleBought(2));
    EXPECT_FALSE(ActivityDataHandler::IsBundleBought(3));
}

// The argument is the number of spins already made. Zero gives the spin price of 10; from 1 on,
// the respin prices are read at one index lower, and past their end the last one, 40, holds.
TEST_F(ActivityTest, SpinPricesRunThroughTheRespinsAndStayAtTheLast) {
    // The row is built by a lambda called on the spot, and these parameters live only as long as
    // this test.
    records_test::ScopedRows<design_data::ConfEventParameter> parameters{{[] {
        design_data::ConfEventParameter row;
        row.ID = 1;
        row.RewardSpinPrice = 10;
        row.RewardRespinPrice = {20, 40};
        return row;
    }()}};
    const int expected[] = {10, 20, 40, 40, 40};
    for (int times = 0; times < 5; ++times) EXPECT_EQ(ActivityManager::GetSpinPrice(times), expected[times]) << times;
}

}  // namespace
}  // namespace torv::test

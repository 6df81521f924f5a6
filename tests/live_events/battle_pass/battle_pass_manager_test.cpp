// The battle pass over a small season: three tiers of 10, 20 and 30 points, a bonus every 10
// points past the ladder, one daily and one season mission; the season arrives as the server's
// reply and the clock is set by hand.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <ctime>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/world_events.h"
#include "core/host/server_time_manager.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/economy_tables.h"
#include "live_events/battle_pass/battle_pass_manager.h"
#include "live_events/missions/mission_events_registry.h"
#include "live_events/models/mail_model.h"
#include "live_events/models/model_manager.h"
#include "live_events/server_clock.h"
#include "player/player_fixture.h"
#include "save/net/http_request_manager.h"
#include "save/records/player_info.h"
#include "save/records/record_enums.h"

namespace torv::live_events {
namespace {

using test::SetServerTime;

using design_data::ConfBattlePass;
using design_data::ConfBattlePassTier;
using design_data::ConfigIdCount;
using M = BattlePassManager;

/// 2027-01-04 12:00 UTC, a Monday.
constexpr std::int64_t kMonday = 1'799'020'800 + 12 * 3600;
// The season's own charge id; the tests use the next number as a purchase that isn't the pass.
constexpr int kCharge = 70;

// Doubled braces come out as single ones. `code` is the status inside the body, apart from the
// HTTP code, and any value but 0 plays a refusal.
std::string Reply(std::string_view id, int config, std::string_view start, std::string_view end, int code = 0) {
    return fmt::format(
        R"({{"status":{{"message":"","code":{}}},"data":{{"id":"{}","config_id":{},"start_time":"{}","end_time":"{}","min_version":"1.0.0"}}}})",
        code, id, config, start, end);
}

// Success here is about the transport only. Wrapped around a body whose status code is 500, it
// makes a request that went through but was refused.
save::HttpResponse Ok(std::string text) {
    return save::HttpResponse{save::HttpResponse::Result::Success, 200, std::move(text)};
}

// Counts from its construction on, so a test creates it after adopting the season to leave out
// what adopting announces. The destructor unregisters the same two handlers, as the event manager
// was given this object's address.
struct PassEvents final : Object {
    int progress = 0, ticket = 0;
    PassEvents() {
        core::EventManager::Register(this, &PassEvents::OnProgress);
        core::EventManager::Register(this, &PassEvents::OnTicket);
    }
    ~PassEvents() override {
        core::EventManager::UnRegister(this, &PassEvents::OnProgress);
        core::EventManager::UnRegister(this, &PassEvents::OnTicket);
    }
    void OnProgress(const core::BattlePassMissionProgressChangeEvent&) { ++progress; }
    void OnTicket(const core::BattlePassActivePassEvent&) { ++ticket; }
};

// The season, tier and quest tables are global, so the fixture copies them, puts small ones in
// their place and restores the copies at the end. Tests can then rely on exact costs without
// leaking them into other suites.
class BattlePassTest : public test::PlayerTest {
protected:
    // The order matters: the tables are copied before they are overwritten, and the rows, the
    // opened feature and the clock are all in place before the manager starts.
    void SetUp() override {
        test::PlayerTest::SetUp();
        _savedPass = ConfBattlePass::Data;
        _savedTiers = ConfBattlePassTier::Data;
        _savedQuests = design_data::ConfQuest::Data;
        ConfBattlePassTier::Data.Reset(3);
        // Costs per tier, not running totals: the tiers are reached at 10, 30 and 60 points.
        const int needs[] = {10, 20, 30};
        for (int i = 0; i < 3; ++i) {
            ConfBattlePassTier tier;
            tier.ID = 11 + i;
            tier.NeedScore = needs[i];
            tier.RewardFree = ConfigIdCount{1910101, 1};
            tier.RewardPay1 = ConfigIdCount{1910001, 2};
            // Only the first tier has a second paid reward, so the whole ladder holds seven
            // rewards: three in the first tier and two in each of the others.
            if (i == 0) tier.RewardPay2 = ConfigIdCount{1910201, 3};
            // Prices of 5, 6 and 7 differ so that the gems spent show which tier was bought.
            tier.SkipPrice = 5 + i;
            ConfBattlePassTier::Data.Add(tier);
        }
        ConfBattlePass season;
        season.ID = 1;
        season.ChargeID = kCharge;
        // Tiers are listed by table id, while the manager counts levels by position: id 11 is
        // level 0.
        season.TierDetail = {11, 12, 13};
        season.BonusReward = {ConfigIdCount{1910102, 100}};
        season.BonusRewardPackage = 1950801;
        // Points above 60 count toward the bonus, one for every full 10 of them.
        season.BonusNeedScore = 10;
        season.DailyQuest = {7001};
        // The daily score of 4 and the season score of 9 differ, so the total tells which mission
        // was paid.
        season.DailyQuestScore = 4;
        season.SeasonQuest = {7002};
        season.SeasonQuestScore = 9;
        ConfBattlePass::Data.Reset(1);
        ConfBattlePass::Data.Add(season);
        design_data::ConfQuest::Data.Reset(2);
        for (const int id : {7001, 7002}) {
            design_data::ConfQuest quest;
            quest.ID = id;
            // Both quests share type and count, so a single fog event completes the daily and the
            // season mission together.
            quest.Type = design_data::QuestType::UnlockFog;
            quest.RequireCount = 1;
            design_data::ConfQuest::Data.Add(quest);
        }
        player::PlayerManager::GetPlayerInfo()->FeatureOpen.IsBattlePassOpened = true;
        core::ServerTimeManager::ResetForTests();
        SetServerTime(kMonday);
        M::ResetForTests();
        // The manager gets a pointer into the player's record. A test that restarts it passes the
        // same record again, which stands for the next run of the game with its saved data.
        M::Startup(&Info());
    }
    // The manager is reset while the player whose record it points to still exists. The tables
    // come back before the base class finishes.
    void TearDown() override {
        M::ResetForTests();
        core::ServerTimeManager::ResetForTests();
        ConfBattlePass::Data = _savedPass;
        ConfBattlePassTier::Data = _savedTiers;
        design_data::ConfQuest::Data = _savedQuests;
        test::PlayerTest::TearDown();
    }
    static save::BattlePassInfo& Info() { return player::PlayerManager::GetPlayerInfo()->BattlePass; }
    /// The season running from a day before the Monday to a day after.
    static void Adopt(std::string_view id = "s1") {
        // The window runs from 86400 seconds before `kMonday` to 86400 after it. Only the id
        // varies, so adopting "s2" changes the season and nothing else.
        M::OnSeasonResponse(Ok(Reply(id, 1, "2027-01-03 12:00:00", "2027-01-05 12:00:00")));
    }
    // A cast to a reference throws if the registered model is of another type, so a wrong setup
    // fails at once.
    static MailModel& Mails() { return dynamic_cast<MailModel&>(ModelManager::Instance().GetModel<IMailModel>()); }
    // Updates the model first, then counts the mails that are not removed and carry an attachment,
    // whatever sent them. Tests therefore compare with a count taken earlier instead of expecting
    // a fixed number.
    int PassMails() {
        Mails().Update(0);
        return static_cast<int>(
            std::ranges::count_if(Mails().GetMails(), [](const auto& m) { return !m.Removed && m.HasAttachment(); }));
    }

    design_data::ConfigStore<ConfBattlePass> _savedPass;
    design_data::ConfigStore<ConfBattlePassTier> _savedTiers;
    design_data::ConfigStore<design_data::ConfQuest> _savedQuests;
};

// Levels count from 0, and -1 means that no tier is reached yet. With 29 points the first 10 are
// used up and 19 of 20 remain. Once the ladder is full the remainder is what lies beyond it: 60
// leaves 0 and 75 leaves 15, still against the last need of 30.
TEST_F(BattlePassTest, TheTierWalkGivesTheLevelAndThePointsTowardTheNext) {
    Adopt();
    const struct {
        int points, level, remain, need;
    } cases[] = {{0, -1, 0, 10}, {10, 0, 0, 20}, {29, 0, 19, 20}, {60, 2, 0, 30}, {75, 2, 15, 30}};
    for (const auto& c : cases) {
        int remain = -9, need = -9;
        EXPECT_EQ(M::CalculateLevelByPoint(c.points, remain, need), c.level) << c.points;
        EXPECT_EQ(remain, c.remain) << c.points;
        EXPECT_EQ(need, c.need) << c.points;
    }
}

// 75 points are 15 past the ladder, which makes one bonus and leaves 5 once it is claimed. The
// extra points drop by 10 with the claim, so the second claim finds too few.
TEST_F(BattlePassTest, PointsPastTheLadderBuyBonusRewardsOneEveryBonusScore) {
    Adopt();
    M::AddPoint(75, "debug", "");
    EXPECT_EQ(M::GetExtraRewardCount(), 1);
    EXPECT_EQ(M::GetExtraPoints(), 15);
    std::optional<ConfigIdCount> shown;
    ASSERT_TRUE(M::ClaimExtraReward(shown, true));
    // What is shown is the reward package of the season row, not the content listed in
    // `BonusReward`.
    EXPECT_EQ(shown, (ConfigIdCount{1950801, 1}));
    EXPECT_EQ(M::GetClaimedExtraRewardCount(), 1);
    EXPECT_EQ(M::GetExtraPoints(), 5);
    EXPECT_FALSE(M::ClaimExtraReward(shown, true));
}

// The skip adds the tier's full need of 20, not the single missing point: 29 becomes 49, and the
// 19 points already earned carry over into the next tier. The price is that of the tier being
// bought, at index 1.
TEST_F(BattlePassTest, SkippingATierCostsItsGemsAndKeepsThePointsAlreadyEarned) {
    Adopt();
    M::AddPoint(29, "debug", "");
    const int gems = player::PlayerManager::GetCurrency(core::CurrencyType::Gem);
    // The rest of the test needs a new player to own at least the 6 gems that the skip costs.
    ASSERT_GE(gems, 6);
    M::SkipToNextLevel();
    EXPECT_EQ(M::GetPoint(), 49);
    int remain = 0, need = 0;
    EXPECT_EQ(M::GetCurrentLevel(remain, need), 1);
    EXPECT_EQ(remain, 19);
    EXPECT_EQ(need, 30);
    EXPECT_EQ(player::PlayerManager::GetCurrency(core::CurrencyType::Gem), gems - 6);

    // Short of gems, nothing changes.
    player::PlayerManager::CostCurrency(core::CurrencyType::Gem, gems - 6);
    M::SkipToNextLevel();
    EXPECT_EQ(M::GetPoint(), 49);
}

// Ten points reach level 0 only. Its free side can be claimed at once, while the paid side needs
// both the level and the ticket.
TEST_F(BattlePassTest, PaidRewardsWaitForTheTicketAndEachRewardPaysOnce) {
    Adopt();
    M::AddPoint(10, "debug", "");
    std::vector<ConfigIdCount> paid;
    EXPECT_FALSE(M::ClaimLevelRewardPass(0, paid, true));
    EXPECT_TRUE(paid.empty());
    EXPECT_FALSE(M::ClaimLevelRewardFree(1, paid, true)) << "tier 1 is not reached";
    EXPECT_EQ(M::ClaimableLevelRewardCount(), 1);

    // Another charge, or a failed purchase, opens nothing.
    core::EventManager::Send(core::IAPPurchasesEvent("", kCharge + 1, true, 0, ""));
    core::EventManager::Send(core::IAPPurchasesEvent("", kCharge, false, 0, ""));
    EXPECT_FALSE(M::HasTicket());
    core::EventManager::Send(core::IAPPurchasesEvent("", kCharge, true, 0, ""));
    ASSERT_TRUE(M::HasTicket());
    // The paid side counts as one claimable reward even though the first tier has two items on it.
    EXPECT_EQ(M::ClaimableLevelRewardCount(), 2);

    ASSERT_TRUE(M::ClaimLevelRewardPass(0, paid, true));
    EXPECT_EQ(paid, (std::vector<ConfigIdCount>{{1910001, 2}, {1910201, 3}}));
    // The list is filled afresh and not appended to: the two paid items from the call before are
    // gone and only the free reward is left in it.
    ASSERT_TRUE(M::ClaimAllRewards(paid));
    EXPECT_EQ(paid, (std::vector<ConfigIdCount>{{1910101, 1}}));
    EXPECT_FALSE(M::ClaimAllRewards(paid));
    EXPECT_EQ(M::ClaimableLevelRewardCount(), 0);
}

// The one event completes both missions, so both become claimable, but listeners hear of the
// progress once and not once for each list.
TEST_F(BattlePassTest, OneEventThatAdvancesTwoListsAnnouncesProgressOnce) {
    Adopt();
    ASSERT_EQ(M::GetDailyMissionCount(), 1);
    ASSERT_EQ(M::GetSeasonMissionCount(), 1);
    PassEvents events;
    MissionEventsRegistry::OnMissionEvent(core::UnlockFogChunkEndEvent(3));
    EXPECT_EQ(events.progress, 1);
    EXPECT_EQ(M::ClaimableMissionRewardCount(), 2);
    M::ClaimSeasonMissionReward(0);
    // The second claim of the same mission must add nothing; the points stay at 9, and only the
    // daily mission is still claimable.
    M::ClaimSeasonMissionReward(0);
    EXPECT_EQ(M::GetPoint(), 9);
    EXPECT_EQ(M::ClaimableMissionRewardCount(), 1);
}

// The next refresh is strictly later than the last one. From Sunday 07:59:59 the daily time is
// 08:00 that morning, but from 08:00:00 sharp it is Monday. From Monday 09:00 the weekly time is
// already a week off, at `sunday + 8 * d + 8 * h`.
TEST_F(BattlePassTest, RefreshTimesTurnAtEightUtcAndWeeklyOnMonday) {
    constexpr std::int64_t h = 3600, d = 86400;
    const std::int64_t sunday = kMonday - d - 12 * h;  // Sunday 00:00
    const struct {
        std::int64_t last, daily, weekly;
    } cases[] = {
        {sunday + 8 * h - 1, sunday + 8 * h, sunday + d + 8 * h},
        {sunday + 8 * h, sunday + d + 8 * h, sunday + d + 8 * h},
        {sunday + 10 * h, sunday + d + 8 * h, sunday + d + 8 * h},
        {sunday + d + 7 * h, sunday + d + 8 * h, sunday + d + 8 * h},
        {sunday + d + 9 * h, sunday + 2 * d + 8 * h, sunday + 8 * d + 8 * h},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(M::NextDailyRefresh(c.last), c.daily) << c.last;
        EXPECT_EQ(M::NextWeeklyRefresh(c.last), c.weekly) << c.last;
    }
}

// The season is adopted on Monday at noon, so the next daily turn is 20 hours later. The extra
// second puts the clock past it.
TEST_F(BattlePassTest, TheDailyListRenewsAfterEightAndPaysWhatWasDone) {
    Adopt();
    M::CompleteDailyMissionDebug(0);
    SetServerTime(kMonday + 20 * 3600 + 1);  // Tuesday 08:00:01
    M::Tick(1.5f);
    EXPECT_EQ(M::GetPoint(), 4) << "the done mission is claimed before the list renews";
    EXPECT_EQ(M::ClaimableDailyMissionRewardCount(), 0);
    // The stamp is the moment of the renewal itself, not the 08:00 boundary that made it due.
    EXPECT_EQ(Info().LastDailyMissionUpdateTimeStamp, kMonday + 20 * 3600 + 1);
}

// The restart drops the manager's state but not the record. A refusal must then leave ticket,
// points and id as saved, because treating it as the end of the season would cost the player a
// paid pass.
TEST_F(BattlePassTest, ARefusedReplyKeepsTheSeasonAndItsTicket) {
    Adopt();
    M::ActiveTicket();
    M::AddPoint(12, "debug", "");
    M::ResetForTests();
    M::Startup(&Info());
    M::OnSeasonResponse(Ok(Reply("", 0, "", "", 500)));
    EXPECT_EQ(M::GetBattlePassStatus(), BattlePassStatus::NotRequested);
    EXPECT_TRUE(Info().HasTicket);
    EXPECT_EQ(Info().Points, 12);
    EXPECT_EQ(Info().ID, "s1");
    // An unreadable reply is no season either.
    M::OnSeasonResponse(Ok("<html>"));
    EXPECT_EQ(Info().ID, "s1");
}

// 75 points reach all three tiers and one bonus. The record has to remember that the season was
// settled, since a later run is told of the same season again.
TEST_F(BattlePassTest, AFinishedSeasonMailsItsUnclaimedTiersOnceAndPaysTheBonusAsOrbs) {
    Adopt();
    M::ActiveTicket();
    M::AddPoint(75, "debug", "");
    const int before = PassMails();
    std::vector<ConfigIdCount> paid;
    ASSERT_TRUE(M::ClaimLevelRewardFree(0, paid, true));
    SetServerTime(kMonday + 86400);  // the last second of the season
    M::Tick(1.5f);
    EXPECT_EQ(M::GetBattlePassStatus(), BattlePassStatus::InProgress);
    // The end time itself still belongs to the season, so it takes one more second to finish it.
    // The timed activity is different: it is finished at its end.
    SetServerTime(kMonday + 86400 + 1);
    M::Tick(1.5f);
    EXPECT_EQ(M::GetBattlePassStatus(), BattlePassStatus::Finished);
    ASSERT_EQ(PassMails(), before + 1);
    // Tier 0's free reward was taken; its two paid ones and both rewards of tiers 1 and 2 go to the mail.
    EXPECT_EQ(Mails().GetMails().back().Attachment->size(), 6u);
    // The bonus counts as claimed by the settlement, without a call to claim it.
    EXPECT_EQ(M::GetClaimedExtraRewardCount(), 1);

    // The same finished season in the next run mails nothing more.
    M::ResetForTests();
    M::Startup(&Info());
    Adopt();
    EXPECT_EQ(PassMails(), before + 1);
}

// Only the id differs between the two seasons, so the id alone decides that the record starts
// over. The old tier has to be mailed before the points go back to 0. Without a ticket just its
// free reward is due.
TEST_F(BattlePassTest, ANewSeasonStartsAfreshAndOpensTheScreenOnce) {
    Adopt();
    M::AddPoint(10, "debug", "");
    // Set to true beforehand so that the reset by the new season can be seen.
    Info().IsDisplayedMainUI = true;
    const int before = PassMails();
    M::ResetForTests();
    M::Startup(&Info());
    Adopt("s2");
    EXPECT_EQ(Info().ID, "s2");
    EXPECT_EQ(Info().Points, 0);
    EXPECT_EQ(PassMails(), before + 1) << "the old season's reached tier went to the mail";
    EXPECT_FALSE(Info().IsDisplayedMainUI) << "outside the camp nothing opens";
}

}  // namespace
}  // namespace torv::live_events

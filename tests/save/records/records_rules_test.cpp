// The rules the player's records carry themselves: currency limits and totals, talents, user
// power, level runs and chests, daily offers, month cards, and the keys whose missing value
// differs from the constructed one.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/element_tables.h"
#include "records_support.h"
#include "save/records/player_info.h"
#include "sdk/analytics/game_analytics.h"

namespace torv::save::test {
namespace {

using core::CurrencyType;
using player::CurrencySourceType;

class RecordRulesTest : public RecordTest {};

// --- Currencies (rules: wood 50 of 1000, coin 20 of 500, gem 10 of 999) -------------------------

TEST_F(RecordRulesTest, WoodAndCoinStopAtTheirLimitsWhileGemsRaiseTheirs) {
    CurrencyInfo c;
    c.AddValue(CurrencySourceType::Get_ClickElement, CurrencyType::Wood, 900);
    // Wood starts at 50, so the first addition reaches 950 and this one would give 1050; the limit
    // holds it at 1000.
    c.AddValue(CurrencySourceType::Get_ClickElement, CurrencyType::Wood, 100);
    EXPECT_EQ(c.GetValue(CurrencyType::Wood), 1000);
    EXPECT_TRUE(c.IsLimit(CurrencyType::Wood));
    // Totals book what was asked for, not what the limit let through.
    EXPECT_EQ(c.GetTotal(CurrencySourceType::Get_ClickElement, CurrencyType::Wood), 1000);
    EXPECT_EQ(c.GetTotal(CurrencySourceType::Total, CurrencyType::Wood), 1000);

    c.AddValue(CurrencySourceType::Get_IAP, CurrencyType::Gem, 2000);
    // 10 and 2000 pass the limit of 999, and the limit moves up to the new amount instead of
    // cutting it.
    EXPECT_EQ(c.GetValue(CurrencyType::Gem), 2010);
    EXPECT_EQ(c.GetLimit(CurrencyType::Gem), 2010);

    // A negative amount is booked under Cost whatever source is named, so the total of Use_OpenBox
    // stays 0. Cost records the full -80 although only 20 coins were there to take.
    c.AddValue(CurrencySourceType::Use_OpenBox, CurrencyType::Coin, -80);
    EXPECT_EQ(c.GetValue(CurrencyType::Coin), 0);
    EXPECT_EQ(c.GetTotal(CurrencySourceType::Cost, CurrencyType::Coin), -80);
    EXPECT_EQ(c.GetTotal(CurrencySourceType::Use_OpenBox, CurrencyType::Coin), 0);
}

TEST_F(RecordRulesTest, SpendingMoreThanIsHeldChangesNothing) {
    CurrencyInfo c;
    // One coin more than the 20 held: the call returns false before touching either the value or
    // the totals.
    EXPECT_FALSE(c.CostValue(CurrencyType::Coin, 21));
    EXPECT_EQ(c.GetValue(CurrencyType::Coin), 20);
    EXPECT_EQ(c.GetTotal(CurrencySourceType::Cost, CurrencyType::Coin), 0);
    EXPECT_TRUE(c.CostValue(CurrencyType::Coin, 20));
    EXPECT_EQ(c.GetValue(CurrencyType::Coin), 0);
    EXPECT_EQ(c.GetTotal(CurrencySourceType::Cost, CurrencyType::Coin), -20);
    // Total sums up income only; spending is seen in Cost alone.
    EXPECT_EQ(c.GetTotal(CurrencySourceType::Total, CurrencyType::Coin), 0);
}

TEST_F(RecordRulesTest, HugeSumsSaturateInsteadOfWrapping) {
    CurrencyInfo c;
    // Gems begin at 10, so even the first addition would overflow an int. Value, limit and both
    // totals have to stop at INT_MAX.
    c.AddValue(CurrencySourceType::Get_IAP, CurrencyType::Gem, INT_MAX);
    c.AddValue(CurrencySourceType::Get_IAP, CurrencyType::Gem, INT_MAX);
    EXPECT_EQ(c.GetValue(CurrencyType::Gem), INT_MAX);
    EXPECT_EQ(c.GetLimit(CurrencyType::Gem), INT_MAX);
    EXPECT_EQ(c.GetTotal(CurrencySourceType::Get_IAP, CurrencyType::Gem), INT_MAX);
    EXPECT_EQ(c.GetTotal(CurrencySourceType::Total, CurrencyType::Gem), INT_MAX);
    // The same at the lower end: the value stops at 0, while the booked cost stops at INT_MIN.
    c.AddValue(CurrencySourceType::Cost, CurrencyType::Wood, INT_MIN);
    c.AddValue(CurrencySourceType::Cost, CurrencyType::Wood, INT_MIN);
    EXPECT_EQ(c.GetValue(CurrencyType::Wood), 0);
    EXPECT_EQ(c.GetTotal(CurrencySourceType::Cost, CurrencyType::Wood), INT_MIN);

    // A negative limit is stored as 0. Wood is at 0 as well by now, so it counts as being at its
    // limit.
    c.SetLimit(CurrencyType::Wood, -5);
    EXPECT_EQ(c.GetLimit(CurrencyType::Wood), 0);
    EXPECT_TRUE(c.IsLimit(CurrencyType::Wood));
}

TEST_F(RecordRulesTest, TalentsScaleAndAnOldShortArrayGainsTheNewTalents) {
    TalentInfo t;
    // Percent talents are kept in ten-thousandths, where 10000 means unchanged: 10000 * 15000 /
    // 10000 gives 15000, and dividing by the same factor returns to 10000.
    t.MulValue(player::TalentType::WoodLimitPercent, 15000);
    EXPECT_EQ(t.GetCountValue(player::TalentType::WoodLimitPercent), 15000);
    t.DivValue(player::TalentType::WoodLimitPercent, 15000);
    EXPECT_EQ(t.GetCountValue(player::TalentType::WoodLimitPercent), 10000);

    // The stored array has twelve entries. Talents beyond it keep their constructed values, which
    // differ by kind: 0 for a count, 10000 for a percentage. Filling the gap with zeros would
    // reduce the percentage talents to nothing.
    const auto old = Decoded<TalentInfo>(
        BodyOf([](ArchiveEncoder& e) { e.WriteArray("_values", std::vector<std::int32_t>(12, 7)); }));
    EXPECT_EQ(old.GetCountValue(player::TalentType::WoodLimitPercent), 7);
    EXPECT_EQ(old.GetCountValue(player::TalentType::UserPowerMaxValueCount), 0);
    EXPECT_EQ(old.GetCountValue(player::TalentType::UserPowerTimePercent), 10000);
}

// --- User power ---------------------------------------------------------------------------------

TEST_F(RecordRulesTest, UserPowerRegeneratesUpToItsLimit) {
    // `time` is the seconds already gathered toward the next point, `interval` the seconds a point
    // takes, and `tick` the seconds that pass in the call.
    struct Case {
        int power, time, limit, interval, tick, wantPower, wantTime;
    };
    // In the first case 250 + 120 = 370 seconds buy one point at 300; that reaches the limit, so
    // the other 70 are lost. In the second, 350 seconds at 100 each give three points and leave
    // 50.
    const Case cases[] = {
        {4, 250, 5, 300, 120, 5, 0},   // the rest of the time is dropped at the limit
        {0, 0, 10, 100, 350, 3, 50},   // several points in one tick
        {10, 7, 10, 100, 500, 10, 7},  // time stands still while full
        {12, 0, 10, 100, 500, 12, 0},  // and while over the limit
        {2, 10, 10, 100, 20, 2, 30},   // not yet a point
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since the checks in the loop look alike.
        SCOPED_TRACE(testing::Message() << "power " << c.power << " tick " << c.tick);
        UserPowerInfo up;
        up.Power = c.power;
        up.Time = c.time;
        up.TickSec(c.tick, {c.limit, c.interval});
        EXPECT_EQ(up.Power, c.wantPower);
        EXPECT_EQ(up.Time, c.wantTime);
    }
}

TEST_F(RecordRulesTest, UserPowerRewardsMayExceedTheLimitAndSpendingStopsAtZero) {
    const UserPowerRule rule{5, 600};
    UserPowerInfo up;
    up.Power = 5;
    up.Time = 40;
    // The absolute form ignores the limit of 5 and clears the gathered seconds, as nothing
    // regenerates above the limit.
    up.AddPowerAbsolute(10, rule);
    EXPECT_EQ(up.Power, 15);
    EXPECT_EQ(up.Time, 0);
    // The ordinary form respects the limit: it adds nothing at 15, but does not cut the surplus
    // back to 5 either.
    up.AddPower(1, rule);
    EXPECT_EQ(up.Power, 15);
    up.CostPower(20);
    EXPECT_EQ(up.Power, 0);
    // A negative cost must not work as a gift of power.
    up.CostPower(-5);
    EXPECT_EQ(up.Power, 0);
    up.Power = 2;
    up.Time = 100;
    // Three points are missing, 3 * 600 = 1800 seconds, of which 100 have passed: 1700 until full,
    // and 500 until the next point.
    EXPECT_EQ(up.GetMaxPowerRemainTime(rule), 1700);
    EXPECT_EQ(up.GetRemainTime(rule), 500);

    TalentInfo talent;
    talent.AddValue(player::TalentType::UserPowerMaxValueCount, 4);
    talent.MulValue(player::TalentType::UserPowerTimePercent, 5000);
    const UserPowerRule fromTables = UserPowerRule::From(talent);
    // The talents act on a table limit of 50 and an interval of 300 seconds: 50 + 4 = 54, and 300
    // * 5000 / 10000 = 150.
    EXPECT_EQ(fromTables.Limit, 54);
    EXPECT_EQ(fromTables.Interval, 150);
}

// --- Levels -------------------------------------------------------------------------------------

design_data::ConfLevel Level(int id, design_data::LevelType type, bool challenge = false,
                             std::vector<std::int32_t> unlock = {}) {
    design_data::ConfLevel row;
    row.ID = id;
    row.LevelType = type;
    row.Challenge = challenge;
    row.Unlock = std::move(unlock);
    // Times and rewards run side by side, one entry for each of the three challenge stages.
    row.ChallengeTime = {300, 240, 180};
    row.ChallengeReward = {design_data::ConfigIdCount{501, 10}, design_data::ConfigIdCount{502, 20},
                           design_data::ConfigIdCount{503, 30}};
    return row;
}

TEST_F(RecordRulesTest, ChallengeStagesKeepBestTimesUntilTheLastIsPassed) {
    TableScope<design_data::ConfLevel> levels({Level(3000, design_data::LevelType::Main, true)});
    LevelMapItemInfo item;
    item.SetLevelId(3000);
    int time = 0, reward = 0, price = 0;
    const int stageTimes[] = {100, 90};
    for (int t : stageTimes) {
        // The extra 0.7 shows that best times are cut to whole seconds: 100.7 is kept as 100.
        item.SetElapseTime(float(t) + 0.7f);
        item.OnChallengeLevelPass();
    }
    EXPECT_EQ(item.GetBestTime(0), 100);
    EXPECT_EQ(item.GetBestTime(1), 90);
    // With two stages passed, the time limit is that of the stage to come, the third entry.
    EXPECT_EQ(item.GetChallengeTime(), 180);
    // The reward looks back, unlike the time limit: it belongs to the stage just passed, so two
    // passes give the second entry.
    item.GetChallengePassInfo(time, reward, price);
    EXPECT_EQ(reward, 502);
    EXPECT_EQ(price, 20);

    item.SetElapseTime(80);
    // The third pass ends the challenge. It clears the stages' best times, and later lookups have
    // to stay on the last entry instead of running past the three-entry lists.
    item.OnChallengeLevelPass();
    EXPECT_EQ(item.PassCount, 3);
    EXPECT_TRUE(item.ChallengeFinish);
    EXPECT_EQ(item.GetBestTime(0), 0);
    EXPECT_EQ(item.GetBestTime(1), 0);
    EXPECT_EQ(item.GetChallengeTime(), 180);
    item.GetChallengePassInfo(time, reward, price);
    EXPECT_EQ(reward, 503);
}

TEST_F(RecordRulesTest, NormalPassesRecordWholeSecondsAndNewMissions) {
    LevelMapItemInfo item;
    item.SetLevelId(1000);
    item.SetElapseTime(0.6f);
    // Each mission is one bit: 0 and 2 give 1 + 4, or 0b101, and a count of two new ones.
    item.CompleteMission(0);
    item.CompleteMission(2);
    std::uint8_t status = 0;
    EXPECT_EQ(item.NewMissionCompleteStatus(status), 2);
    EXPECT_EQ(status, 0b101);
    // The pass stores the run's missions and clears the elapsed time, so the next run begins
    // afresh.
    item.OnCommonLevelPass();
    EXPECT_EQ(item.GetBestTime(0), 0);
    EXPECT_EQ(item.GetElapseTime(), 0);

    item.SetElapseTime(75.9f);
    // Mission 0 was already stored by the first pass, so only mission 1 counts as new, which is
    // bit 0b010.
    item.CompleteMission(0);
    item.CompleteMission(1);
    EXPECT_EQ(item.NewMissionCompleteStatus(status), 1);
    EXPECT_EQ(status, 0b010);
    item.OnCommonLevelPass();
    // The slower 75 replaces the 0 of the first run, so a best time of 0 is treated as no time
    // yet.
    EXPECT_EQ(item.GetBestTime(0), 75);
    EXPECT_EQ(item.MissionCompleteCount(), 3);
    EXPECT_EQ(item.PassCount, 2);
}

TEST_F(RecordRulesTest, PlayAndPassCountersStopAt255) {
    LevelMapItemInfo item;
    item.SetLevelId(1000);
    // 300 rounds go well past 255; a plain eight-bit counter would have wrapped to 44.
    for (int i = 0; i < 300; ++i) {
        item.AddPlayCount();
        item.OnCommonLevelPass();
    }
    EXPECT_EQ(item.PlayCount, 255);
    EXPECT_EQ(item.PassCount, 255);
}

TEST_F(RecordRulesTest, TheBiggestMainLevelSkipsOtherKindsAndSortsTheList) {
    TableScope<design_data::ConfLevel> levels({Level(1000, design_data::LevelType::Main),
                                               Level(1002, design_data::LevelType::Main),
                                               Level(2001, design_data::LevelType::Branch)});
    LevelInfo level;
    level.UnlockedLevelIds = {1000, 2001, 1002};
    // 2001 is the larger number, but it is a branch level and does not count.
    EXPECT_EQ(level.GetBiggestUnlockedMainLevelId(), 1002);
    // The lookup also sorts the record's own list, highest first, so code that depends on the
    // order of unlocking cannot use the list after this call.
    EXPECT_EQ(level.UnlockedLevelIds, (std::vector<int>{2001, 1002, 1000}));
    // 9999 has no row in the table and is passed over; with no main level left the answer is 0.
    level.UnlockedLevelIds = {2001, 9999};
    EXPECT_EQ(level.GetBiggestUnlockedMainLevelId(), 0);
}

TEST_F(RecordRulesTest, AnOlderLayoutIsFoldedIntoTheLevelRecord) {
    TableScope<design_data::ConfLevel> levels({Level(1000, design_data::LevelType::Main, false, {2001}),
                                               Level(1001, design_data::LevelType::Main, false, {1000, 2002}),
                                               Level(1002, design_data::LevelType::Main, false, {2003}),
                                               Level(1003, design_data::LevelType::Main)});
    // Level 1001 is in both the old map and the current one, so the test can tell which of the two
    // wins.
    LevelMapInfo old;
    old.LevelMapItemInfos[1000].BestScore = 11;
    old.LevelMapItemInfos[1001].BestScore = 12;
    LevelMapItemInfo current;
    current.BestScore = 99;
    const auto level = Decoded<LevelInfo>(BodyOf([&](ArchiveEncoder& e) {
        e.WriteSubDictionary<LevelMapItemInfo>("LevelMapItemInfos", std::map<int, LevelMapItemInfo>{{1001, current}});
        e.Write("LatestLevelIndex", 2);
        e.WriteSub("MapInfo", old);
    }));
    // Index 2 points at 1002, the third main level. The levels before it add themselves and what
    // they unlock, with 1000 not repeated for 1001. 1002 adds only itself, so 2003 stays locked,
    // and 1003 lies beyond the index.
    EXPECT_EQ(level.UnlockedLevelIds, (std::vector<int>{1000, 2001, 1001, 2002, 1002}));
    EXPECT_EQ(level.LevelMapItemInfos.at(1000).BestScore, 11);
    // The current entry stays; the old map only fills in levels that are missing.
    EXPECT_EQ(level.LevelMapItemInfos.at(1001).BestScore, 99);

    // Keys and values are stored as two parallel arrays. With three keys and two values the
    // pairing cannot be trusted, so nothing is taken over.
    const auto unequal = Decoded<LevelMapInfo>(BodyOf([](ArchiveEncoder& e) {
        e.WriteArray("LevelMapItemInfoKeys", std::vector<std::int32_t>{1, 2, 3});
        e.WriteSubArray("LevelMapItemInfoValues", std::vector<LevelMapItemInfo>(2));
    }));
    EXPECT_TRUE(unequal.LevelMapItemInfos.empty());
}

TEST_F(RecordRulesTest, AChestWhoseBoxLeftTheTablesLoadsEmpty) {
    design_data::ConfElement element;
    element.ID = 700;
    design_data::ConfElementBox box;
    box.ID = 40;
    box.ElementID = 700;
    design_data::ConfRuleLevelBox levelBox;
    levelBox.ID = 40;
    TableScope<design_data::ConfElement> elements({element});
    TableScope<design_data::ConfElementBox> boxes({box});
    TableScope<design_data::ConfRuleLevelBox> levelBoxes({levelBox});

    using Status = LevelChestItemInfo::LevelChestStatus;
    LevelChestInfo chests;
    chests.ChestItems[0].Status = Status::Locked;
    chests.ChestItems[0].BoxId = 40;
    chests.ChestItems[1].Status = Status::InProgress;
    chests.ChestItems[1].BoxId = 41;
    chests.ChestItems[1].TimeStamp = 5;
    // One slot fewer than a new record has, to show that the stored length is kept on loading.
    chests.ChestItems.pop_back();
    const auto loaded = Decoded<LevelChestInfo>(Body(chests));
    ASSERT_EQ(loaded.ChestItems.size(), 2u);
    EXPECT_EQ(loaded.ChestItems[0].Status, Status::Locked);
    // Box 41 is in none of the tables. Only the status is reset; the box number and the time stamp
    // stay as they were stored.
    EXPECT_EQ(loaded.ChestItems[1].Status, Status::Empty);
    EXPECT_EQ(loaded.ChestItems[1].BoxId, 41);
    EXPECT_EQ(loaded.ChestItems[1].TimeStamp, 5);
}

// --- Daily offers -------------------------------------------------------------------------------

design_data::ConfDailyTrade Trade(int id, std::vector<std::int32_t> power, int weight) {
    design_data::ConfDailyTrade row;
    row.ID = id;
    row.UnlockPower = std::move(power);
    row.RandomPro = weight;
    // The element ids follow from the row id, so a check can tell the row apart: trade 2 asks for
    // element 20 and gives 21.
    row.ElementOffer = id * 10;
    // A range whose upper end is left out: the drawn count is 3, 4 or 5.
    row.ElementOfferNum = {3, 6};
    row.ElementGain = {design_data::ConfigIdCount{id * 10 + 1, 1}};
    return row;
}

TEST_F(RecordRulesTest, DailyTradesFollowTheDragonPowerAndRepairAVanishedRow) {
    TableScope<design_data::ConfDailyTrade> trades({Trade(1, {0, 10}, 5), Trade(2, {20, 30}, 5)});
    std::set<int> counts;
    // The count is drawn at random. In 200 draws it is all but certain that each of the three
    // values turns up, and one outside the range would show as an extra member of the set.
    for (int i = 0; i < 200; ++i) {
        DailyTradeInfo trade;
        trade.GenerateNext(25);
        EXPECT_EQ(trade.TradeId, 2);
        EXPECT_EQ(trade.RewardElementId, 21);
        counts.insert(trade.CollectMaxCount);
    }
    EXPECT_EQ(counts, (std::set<int>{3, 4, 5}));
    EXPECT_EQ(DailyTradeInfo::CalculateNextId(15), 1);  // no row open at 15: the first row

    DailyTradeInfo gone;
    // No row has this id, so loading has to choose a new trade and fill in its elements and count,
    // while the stored progress and time stamp are kept.
    gone.TradeId = 9;
    gone.CollectTimeStamp = 777;
    gone.CollectCurCount = 2;
    const auto repaired = Decoded<DailyTradeInfo>(Body(gone));
    EXPECT_EQ(repaired.TradeId, 1);
    EXPECT_EQ(repaired.RequireElementId, 10);
    EXPECT_EQ(repaired.RewardElementId, 11);
    EXPECT_GE(repaired.CollectMaxCount, 3);
    EXPECT_EQ(repaired.CollectTimeStamp, 777);
    EXPECT_EQ(repaired.CollectCurCount, 2);

    DailyTradeInfo done = repaired;
    // Progress moves only between 0 and the required count: 2 - 10 stops at 0, and adding 100
    // stops at the maximum.
    done.AddCollectCount(-10);
    EXPECT_EQ(done.CollectCurCount, 0);
    done.AddCollectCount(100);
    EXPECT_EQ(done.CollectCurCount, done.CollectMaxCount);
    // Completing sets the progress to -1 as a mark. Later additions must leave it alone, since -1
    // + 1 would make the finished trade look like a fresh one.
    done.Complete();
    EXPECT_EQ(done.GetRemainCount(), -1);
    done.AddCollectCount(1);
    EXPECT_EQ(done.CollectCurCount, -1);
    EXPECT_FALSE(done.IsTradeValid());
    EXPECT_FALSE(done.CanCollectReward());
    EXPECT_EQ(done.CompleteTimes, 1);
}

TEST_F(RecordRulesTest, TheDailyChestCyclesAndIsReadyAtItsTime) {
    DailyChestInfo chest;
    // The last index of the cycle here: the next one is 1, not 50 and not 0.
    chest.BoxIndex = 49;
    chest.GenerateNext();
    EXPECT_EQ(chest.BoxIndex, 1);
    EXPECT_EQ(chest.GetCountDownTime(), 600);
    EXPECT_FALSE(chest.IsReady());
    // Moves the chest's time to the present, which ends the countdown of 600 at once.
    chest.UpdateTimeStampAsCurrent();
    EXPECT_TRUE(chest.IsReady());
    EXPECT_EQ(chest.GetCountDownTime(), 0);
}

TEST_F(RecordRulesTest, TheChargeCalendarMovesToThePresentTurn) {
    DailyChargeInfo charge;
    // 28 and -1 are both outside the days of a turn, so neither sets a bit. Asking about such a
    // day still answers that it is bought.
    charge.SetPurchase(28);
    charge.SetPurchase(-1);
    EXPECT_EQ(charge.State, 0);
    EXPECT_TRUE(charge.IsPurchase(28));
    charge.SetPurchase(3);
    // Reward indices wrap at 32, so 33 marks the same bit as 1.
    charge.SetSumReward(33);
    EXPECT_TRUE(charge.IsSumRewardGet(1));
    charge.Turn = 1;
    // The first launch is stored as text in milliseconds. It is put 56 days back, which is two
    // full turns of 28 days, so the present turn is 2.
    launches.SetString(core::UserTimeStamp::APP_FIRST_ONCREATE,
                       std::to_string(static_cast<std::int64_t>(kNow - 56 * 86'400.0) * 1000));
    // Moving to another turn also clears the purchases and sum rewards of the old one.
    charge.RefreshPurchaseState();
    EXPECT_EQ(charge.Turn, 2);
    EXPECT_EQ(charge.State, 0);
    EXPECT_EQ(charge.SumState, 0);
    charge.Turn = 5;
    charge.RefreshPurchaseState();
    EXPECT_TRUE(charge.IsPurchase(0));  // a turn ahead of the present counts every day as bought
}

// --- Offers -------------------------------------------------------------------------------------

TEST_F(RecordRulesTest, AMonthCardClaimsOncePerDayForThirtyDays) {
    IapMonthItemInfo card;
    card.Balance = -1;
    // Buying already claims the first day, which is why 29 of the 30 claims are left, and it does
    // not touch the balance.
    card.OnBuy();
    EXPECT_TRUE(card.IsBuy());
    EXPECT_TRUE(card.IsClaim());
    EXPECT_EQ(card.GetLeftClaimCount(), 29);
    EXPECT_EQ(card.Balance, -1);
    // Days 1 to 29 bring the remaining claims. Each moves the clock by a full day, as a second
    // claim on the same day is not open.
    for (int day = 1; day < 30; ++day) {
        Clock::Reset(kNow + day * 86'400.0, 0);
        ASSERT_FALSE(card.IsClaim()) << "day " << day;
        card.OnClaim();
    }
    // The thirtieth claim ends the card: the count returns to 0, and it no longer counts as
    // bought.
    EXPECT_EQ(card.ClaimCount, 0);
    EXPECT_FALSE(card.IsBuy());

    // The remainder by 86400 is the time of day, so this checks hours, minutes and seconds without
    // depending on which number is the month. The round trip on the next line covers the date.
    EXPECT_EQ(IapMonthItemInfo::ParseDate("03/07/2024 18:05:09").value_or(0) % 86'400, 18 * 3600 + 5 * 60 + 9);
    EXPECT_EQ(IapMonthItemInfo::FormatDate(*IapMonthItemInfo::ParseDate("03/07/2024 18:05:09")), "03/07/2024 18:05:09");
    const auto inactive = Decoded<IapMonthItemInfo>(BodyOf([](ArchiveEncoder& e) {
        e.Write("ClaimCount", 4);
        e.Write("LastClaimDate", "");
    }));
    EXPECT_FALSE(inactive.IsBuy());
}

TEST_F(RecordRulesTest, TheAdvertOfferMovesToTheNextMatchingOne) {
    struct Case {
        std::vector<int> matched;
        int current, wantId;
        std::int64_t wantStamp;
    };
    const auto now = static_cast<std::int64_t>(kNow);
    // After the last match the choice wraps to the first, so 9 leads to 4. A current offer that no
    // longer matches, like 5, also starts over at 4. With no match the id is -1 and the time stamp
    // is cleared.
    const Case cases[] = {
        {{4, 7, 9}, 9, 4, now},
        {{4, 7, 9}, 5, 4, now},
        {{4, 7, 9}, 4, 7, now},
        {{}, 7, -1, 0},
    };
    for (const Case& c : cases) {
        IapInfo iap;
        iap.CurrentIapAdId = c.current;
        iap.GenerateNextAdInfo(c.matched, true);
        EXPECT_EQ(iap.CurrentIapAdId, c.wantId);
        EXPECT_EQ(iap.AdRewardTimeStamp, c.wantStamp);
    }
}

// --- Keys read back with a default of their own -------------------------------------------------

TEST_F(RecordRulesTest, MissingKeysWithDefaultsOtherThanTheConstructedValues) {
    const ArchiveBytes empty = BodyOf([](ArchiveEncoder&) {});
    EXPECT_TRUE(Decoded<DailyCheckinArchiveInfo>(empty).MainCheckinEnabled);
    // A missing key reads as 0, while a newly constructed record holds -1, as the round trip below
    // shows. The two defaults must not be merged.
    EXPECT_EQ(Decoded<FloatingAdInfo>(empty).CurrentID, 0);
    EXPECT_EQ(Decoded<PassInfo>(empty).Points, -1);
    EXPECT_EQ(Decoded<PassInfo>(empty).PassId, -1);

    FloatingAdInfo ad;
    ad.DispatchTimeDic = {{5, 88}, {6, 99}};
    ad.LastDispatchTime = 77;
    const auto adLoaded = Decoded<FloatingAdInfo>(Body(ad));
    EXPECT_TRUE(adLoaded.DispatchTimeDic.empty());  // the format has no 64-bit arrays
    EXPECT_EQ(adLoaded.LastDispatchTime, 77);
    EXPECT_EQ(adLoaded.CurrentID, -1);

    // Two stored numbers are padded with 0 to the fixed three.
    const auto mail = Decoded<MailItemArchiveInfo>(
        BodyOf([](ArchiveEncoder& e) { e.WriteArray("Id", std::vector<std::int32_t>{7, 8}); }));
    EXPECT_EQ(mail.Id, (std::vector<std::int32_t>{7, 8, 0}));

    // The level alone is not enough: a body with no other key reads back as level 0, not as the
    // stored 3.
    const auto piggy = Decoded<PiggyBankInfo>(BodyOf([](ArchiveEncoder& e) { e.Write("Level", 3); }));
    EXPECT_EQ(piggy.Level, 0);

    const auto instruction = Decoded<InstructionInfo>(
        BodyOf([](ArchiveEncoder& e) { e.WriteArray("MissionState", std::vector<bool>{true, true}); }));
    EXPECT_EQ(instruction.MissionState, (std::vector<bool>{true, true, false}));
}

TEST_F(RecordRulesTest, AnAbsentListIsNotWrittenAndAMissingOneReadsBackEmpty) {
    // Looks for the key in the encoded body itself. A decoded record could not show the
    // difference, because a list that was never written also reads back as an empty one.
    const auto written = [](const IArchiveInfo& record, std::string_view key) {
        const ArchiveBytes body = Body(record);
        ArchiveReadStream in(body);
        ArchiveDecoder decoder(in);
        decoder.Flush();
        return decoder.Has(key);
    };
    MonopolyArchiveInfo board;
    EXPECT_FALSE(written(board, "Games")) << "before the model first saves";
    // From here the list exists but is empty, which is written, unlike a list that does not exist.
    board.Games.emplace();
    EXPECT_TRUE(written(board, "Games")) << "saved by the model, even without a game";
    const auto boardLoaded = Decoded<MonopolyArchiveInfo>(Body(MonopolyArchiveInfo{}));
    EXPECT_TRUE(boardLoaded.Games && boardLoaded.Games->empty());

    MailItemArchiveInfo mail;
    EXPECT_FALSE(written(mail, "Attachment")) << "a mail without attachment";
    const auto mailLoaded = Decoded<MailItemArchiveInfo>(Body(mail));
    EXPECT_TRUE(mailLoaded.Attachment && mailLoaded.Attachment->empty());
    // Creates the list, adds one attachment and sets its count, so the next round trip carries
    // real content.
    mail.Attachment.emplace().emplace_back().Count = 4;
    const auto withOne = Decoded<MailItemArchiveInfo>(Body(mail));
    ASSERT_TRUE(withOne.Attachment && withOne.Attachment->size() == 1);
    EXPECT_EQ(withOne.Attachment->front().Count, 4);
}

TEST_F(RecordRulesTest, TheLaterPreviousVersionWins) {
    launches.SetString(core::UserTimeStamp::APP_FROM_VERSION, "1.6.2");
    const auto stored = [](const char* version) {
        return BodyOf([&](ArchiveEncoder& e) { e.Write("PreVersion", version); });
    };
    EXPECT_EQ(Decoded<VersionInfo>(stored("1.5.0")).PreVersion, "1.6.2");
    // Versions are compared number by number: 10 is later than 6, although "1.10.0" would sort
    // before "1.6.2" as text.
    EXPECT_EQ(Decoded<VersionInfo>(stored("1.10.0")).PreVersion, "1.10.0");
    const auto bare = Decoded<VersionInfo>(BodyOf([](ArchiveEncoder&) {}));
    EXPECT_TRUE(bare.NeedCheckAnonymousServerArchive);
    EXPECT_EQ(bare.ArchiveVersion, core::kAppVersion);

    VersionInfo v;
    // Noon on 7 March 2024. As the checks below show, "greater than" includes the day named, while
    // "less than" does not, so for any one day exactly one of the two holds here.
    v.InstallTime = VersionInfo::CalculateTimeCode(
        core::DateTime(std::chrono::sys_days(std::chrono::year{2024} / 3 / 7) + std::chrono::hours(12)));
    EXPECT_TRUE(v.InstallDateIsGreaterThan("20240307"));
    EXPECT_FALSE(v.InstallDateIsLessThan("20240307"));
    EXPECT_TRUE(v.InstallDateIsLessThan("20240308"));
    EXPECT_FALSE(v.InstallDateIsGreaterThan("20240308"));
}

// Global because the event manager is given a plain function; the test sets it to zero before
// registering.
int dayChanges = 0;
void CountDayChange(const core::GameDayChangedEvent&) {
    ++dayChanges;
}

TEST_F(RecordRulesTest, ADayOfPlayIsAnnouncedOnceWhenTheCountMoves) {
    // Missions count days of play from this event, so a repeated report must not send it again.
    dayChanges = 0;
    sdk::GameAnalytics::Init({});
    core::EventManager::Register(&CountDayChange);
    VersionInfo v;
    // -1 means no day has been recorded yet, so the first report always counts as a change.
    EXPECT_EQ(v.GameDay, -1);
    launches.SetInt(core::UserTimeStamp::APP_REAL_USE_DAY, 3);
    v.RecordGameDay();
    // The launch count is still 3, so this call must change nothing and send no second event.
    v.RecordGameDay();
    EXPECT_EQ(v.GameDay, 3);
    EXPECT_EQ(dayChanges, 1);
    launches.SetInt(core::UserTimeStamp::APP_REAL_USE_DAY, 4);
    v.RecordGameDay();
    EXPECT_EQ(v.GameDay, 4);
    EXPECT_EQ(dayChanges, 2);
    core::EventManager::UnRegister(&CountDayChange);
    sdk::GameAnalytics::Reset();
}

// --- Small helpers of the camp and the guidance -------------------------------------------------

TEST_F(RecordRulesTest, CampListsAndStateLookupsKeepTheirBounds) {
    design_data::ConfFog a, b, c;
    a.ID = 1;
    b.ID = 2;
    b.Charge = true;
    b.ChargeBundle = 77;
    c.ID = 3;
    c.Charge = true;
    c.ChargeBundle = 77;
    TableScope<design_data::ConfFog> fogs({a, b, c});
    HomeInfo home;
    // Rows 2 and 3 share bundle 77, and the first match is taken. Buying again still reports
    // success, but the chunk is not listed twice; a bundle no row uses returns false.
    EXPECT_TRUE(home.OnIAPPurchase(77));
    EXPECT_TRUE(home.OnIAPPurchase(77));
    EXPECT_FALSE(home.OnIAPPurchase(78));
    EXPECT_EQ(home.PaidFogChunks, std::vector<int>{2});

    design_data::ConfNpc npcA, npcB;
    npcA.ID = 1;
    npcA.Chain = 8;
    npcB.ID = 2;
    npcB.Chain = 8;
    design_data::ConfElement egg, plain;
    egg.ID = 300;
    egg.Type = design_data::ElementType::Egg;
    egg.Chain = 9;
    plain.ID = 301;
    plain.Chain = 10;
    TableScope<design_data::ConfNpc> npcs({npcA, npcB});
    TableScope<design_data::ConfElement> elements({egg, plain});
    home.Chain.UnlockedList = {1, 2, 300, 301, 999};
    // Chains are counted, not entries: both NPCs share chain 8, and the egg adds chain 9. The
    // plain element 301 and the unknown 999 add nothing.
    EXPECT_EQ(home.Chain.GetUnlockedNpcChainCount(), 2);

    InstructionInfo instruction;
    // Out-of-range lookups differ by kind: a mission outside the list counts as done, a shop entry
    // as not set.
    EXPECT_TRUE(instruction.GetMissionState(-1));
    EXPECT_TRUE(instruction.GetMissionState(3));
    EXPECT_FALSE(instruction.GetShopState(4));
    // Index 7 is past the four entries; the write is ignored and does not grow the list.
    instruction.SetShopState(7, true);
    EXPECT_EQ(instruction.ShopState, std::vector<bool>(4, false));

    MergeData merges;
    // Asking for an item never merged must not leave an entry behind, as a lookup with the map's
    // index operator would.
    EXPECT_EQ(merges.GetItemMergeTime(5), 0);
    EXPECT_TRUE(merges.ItemMergeTimeDic.empty());
    UiData screens;
    screens.IncrementUiOpenTime("", 1);  // not a screen
    EXPECT_TRUE(screens.UiOpenTimeDic.empty());

    GuideInfo guide;
    guide.SetCurrentGuideId(5, true);
    // Clears only the id; the forced flag keeps its last value, so it says nothing unless a guide
    // is set.
    guide.ClearCurrentGuideId();
    EXPECT_EQ(guide.CurrentGuideId, 0);
    EXPECT_TRUE(guide.CurrentGuideIsForce);
}

}  // namespace
}  // namespace torv::save::test

// The level rules over the saved records: how a level is played, the repeat-pass track, passes and
// failures, unlocking, buying time and power, and the reward offer with its claim.
#include <algorithm>
#include <set>

#include "levels_fixture.h"
#include "player/levels/level_chest_data_handler.h"
#include "player/levels/level_controller.h"
#include "player/levels/level_data_handler.h"
#include "player/levels/sweep_reward_helper.h"
#include "save/records/camp_records.h"

namespace torv::test {
namespace {

using player::LevelDataHandler;
using player::LevelManager;
using Item = player::LevelRewardItemData;
using design_data::ConfigIdCount;
using design_data::ConfigProbCount;

// Works on the saved records and config rows alone; no world is loaded, so rewards end up as orbs
// in the saved camp.
class LevelRulesTest : public LevelTest {
protected:
    // Gives write access to a table row. The id must have a row, because the pointer is used
    // unchecked.
    static design_data::ConfLevel& Row(int id) {
        return const_cast<design_data::ConfLevel&>(*design_data::ConfLevel::Get(id));
    }
    /// A pass recorded as the victory records it, for the level being played.
    static void Pass(int levelId) {
        LevelManager::Info().CurrentPlayingLevelId = levelId;
        LevelManager::OnCommonLevelPass(levelId);
    }
};

TEST_F(LevelRulesTest, AChallengeIsPlayedAsOneUntilItsThirdPassFinishesIt) {
    using Type = LevelManager::LevelType;
    // A challenge without a record still counts as a challenge, while an id without a row falls
    // back to a common level.
    const struct {
        const char* what;
        int level;
        int passes;
        bool finished;
        bool record;
        Type type;
    } cases[] = {
        {"never started", kChallengeLevel, 0, false, false, Type::Challenge},
        {"two passes", kChallengeLevel, 2, false, true, Type::Challenge},
        {"passed three times", kChallengeLevel, 3, true, true, Type::Common},
        {"a normal level", kNormalLevel, 0, false, true, Type::Common},
        {"no row", 4242, 0, false, false, Type::Common},
    };
    for (const auto& c : cases) {
        // Drops the record of the case before, so "never started" really has none. Record is
        // called afresh each time because clearing ends earlier references.
        LevelManager::Info().LevelMapItemInfos.clear();
        if (c.record) {
            Record(c.level).PassCount = static_cast<std::uint8_t>(c.passes);
            Record(c.level).ChallengeFinish = c.finished;
        }
        EXPECT_EQ(LevelManager::GetLevelType(c.level), c.type) << c.what;
    }
}

TEST_F(LevelRulesTest, TheRepeatPassTrackGrantsEachRewardWhenItsPassesAreIn) {
    // The track grants nothing unless the level also shows a reward, so both lists are needed.
    Row(kNormalLevel).RewardElementShow = {kFlower};
    // The numbers are passes needed, not amounts: two for the flower, then three more for the
    // shell.
    Row(kNormalLevel).CommonWinReward = {ConfigIdCount{kFlower, 2}, ConfigIdCount{kShell, 3}};
    Record(kNormalLevel);
    // Pass by pass: the reward granted (0 for none) and the rewards claimed so far.
    const struct {
        // The flower comes at pass 2 and the shell at 2 + 3 = 5. Then the track starts over, and
        // the next flower comes at 5 + 2 = 7.
        int reward, claimed;
    } passes[] = {{0, 0}, {kFlower, 1}, {0, 1}, {0, 1}, {kShell, 2}, {0, 2}, {kFlower, 3}};
    for (std::size_t i = 0; i < std::size(passes); ++i) {
        const std::size_t orbsBefore = CampOrbs().size();
        Pass(kNormalLevel);
        const auto& expected = passes[i];
        // The claimed count keeps rising over the laps: it is 3 after the second flower, although
        // the track has two rewards.
        EXPECT_EQ(LevelManager::GetLevelSweepRewardUnClaimIndex(kNormalLevel), expected.claimed) << "pass " << i + 1;
        if (expected.reward == 0) {
            EXPECT_EQ(CampOrbs().size(), orbsBefore) << "pass " << i + 1;
        } else {
            ASSERT_EQ(CampOrbs().size(), orbsBefore + 1) << "pass " << i + 1;
            EXPECT_EQ(OrbItemIds(*CampOrbs().back()), std::vector<int>{expected.reward}) << "pass " << i + 1;
        }
    }
}

TEST_F(LevelRulesTest, TheTrackStartsOverAndSkipsTheChallengePassesOfAFinishedChallenge) {
    // The empty entry is skipped, so this track has two rewards and a lap takes 2 + 3 = 5 passes.
    const std::optional<ConfigIdCount> track[] = {ConfigIdCount{kFlower, 2}, std::nullopt, ConfigIdCount{kShell, 3}};
    const struct {
        // With 3 passes and 1 claimed, the flower used two, leaving 1 of 3 for the shell. After 5
        // and 2 a lap is complete and the flower is next at 0 of 2; 10 and 4 are two full laps.
        int passes, claimed, index, reward, progress, needed;
    } cases[] = {
        {0, 0, 0, kFlower, 0, 2}, {3, 1, 1, kShell, 1, 3}, {5, 2, 2, kFlower, 0, 2}, {10, 4, 4, kFlower, 0, 2}};
    for (const auto& c : cases) {
        // Starting at -1 shows that each output is written, including those whose right answer is
        // 0.
        int reward = -1, progress = -1, needed = -1;
        EXPECT_EQ(player::SweepRewardHelper::GetSweepRewardInfo(track, c.passes, c.claimed, reward, progress, needed),
                  c.index);
        EXPECT_EQ(std::tuple(reward, progress, needed), std::tuple(c.reward, c.progress, c.needed))
            << c.passes << " passes, " << c.claimed << " claimed";
    }
    int reward = -1, progress = -1, needed = -1;
    // An empty track has no lap to divide the passes by, so it is answered on its own: index -1
    // and zeros in the outputs.
    EXPECT_EQ(player::SweepRewardHelper::GetSweepRewardInfo({}, 4, 0, reward, progress, needed), -1);
    EXPECT_EQ(std::tuple(reward, progress, needed), std::tuple(0, 0, 0));

    // Finished after three challenge passes: its fourth pass is the first on the track.
    Row(kChallengeLevel).RewardElementShow = {kFlower};
    Row(kChallengeLevel).CommonWinReward = {ConfigIdCount{kFlower, 2}};
    Record(kChallengeLevel).PassCount = 3;
    Record(kChallengeLevel).ChallengeFinish = true;
    ASSERT_TRUE(LevelManager::IsCommon(kChallengeLevel));
    // The record now has 4 passes. The three challenge passes are taken off, leaving 1 of 2;
    // counting all four would already have granted rewards.
    Pass(kChallengeLevel);
    EXPECT_TRUE(CampOrbs().empty()) << "the fourth pass is one of two";
    Pass(kChallengeLevel);
    EXPECT_EQ(CampOrbs().size(), 1u);
    EXPECT_EQ(LevelManager::GetLevelSweepRewardUnClaimIndex(kChallengeLevel), 1);
}

TEST_F(LevelRulesTest, ALevelThatShowsNoTrackRewardGrantsNone) {
    // One pass would be enough for this reward, but no reward is set to be shown. The claimed
    // index has to stay at 0 as well, so no claim is booked for something never given.
    Row(kNormalLevel).CommonWinReward = {ConfigIdCount{kFlower, 1}};
    for (int i = 0; i < 3; ++i) Pass(kNormalLevel);
    EXPECT_TRUE(CampOrbs().empty());
    EXPECT_EQ(LevelManager::GetLevelSweepRewardUnClaimIndex(kNormalLevel), 0);
}

TEST_F(LevelRulesTest, APassAppendsOnlyNewLevelsAndAsksTheMapToMoveOnlyThen) {
    auto& unlocked = LevelManager::Info().UnlockedLevelIds;
    unlocked = {kNormalLevel, 12};
    // Level 12 is already open, 0 names no level and 13 is new, so the list grows by one.
    Row(kNormalLevel).Unlock = {12, 0, 13};
    LevelDataHandler::UnlockNewLevelFrom(kNormalLevel);
    EXPECT_EQ(std::set<int>(unlocked.begin(), unlocked.end()), (std::set<int>{kNormalLevel, 12, 13}));
    // The set above ignores order but would also hide duplicates, so the size is checked too.
    EXPECT_EQ(unlocked.size(), 3u);
    EXPECT_TRUE(LevelManager::IsLevelMapNeedShowNext);
    // The map moves to the row's NextID, not to the level that was just added.
    EXPECT_EQ(LevelManager::ShowNextLevelId, kNextLevel);

    // Reset by hand so that a second request would be visible: a pass that opens nothing new must
    // leave both alone.
    LevelManager::IsLevelMapNeedShowNext = false;
    LevelManager::ShowNextLevelId = 0;
    Row(kNormalLevel).Unlock = {12};
    LevelDataHandler::UnlockNewLevelFrom(kNormalLevel);
    EXPECT_EQ(unlocked.size(), 3u);
    EXPECT_FALSE(LevelManager::IsLevelMapNeedShowNext);
    EXPECT_EQ(LevelManager::ShowNextLevelId, 0);
    EXPECT_TRUE(LevelDataHandler::IsLevelUnlocked(13));
    EXPECT_FALSE(LevelDataHandler::IsLevelUnlocked(14));
}

TEST_F(LevelRulesTest, APassCountsNewStarsAndDropsTheWorldAFailureKeepsThePasses) {
    auto& record = Record(kNormalLevel);
    record.MissionHistory = 0b001;
    // The first mission was done in an earlier run and the second is new: 011 without 001 leaves
    // 010, so one star is added and the history becomes 011.
    record.MissionStatus = 0b011;
    record.SetElapseTime(42);
    // Without a saved world, the check that a pass drops it would hold for nothing.
    LevelManager::LevelProgressInfo().AddLevelWorldInfo(kNormalLevel, world::WorldInfo("Map_1000"));
    // Stars are compared with this starting count, so the test does not depend on what the player
    // began with.
    const int stars = player::HomeManager::GetStarCount();
    LevelManager::Info().CurrentPlayingLevelId = kNormalLevel;
    LevelDataHandler::PassNormalLevel(kNormalLevel);
    EXPECT_EQ(player::HomeManager::GetStarCount(), stars + 1) << "one mission done for the first time";
    EXPECT_EQ(record.PassCount, 1);
    EXPECT_EQ(record.MissionHistory, 0b011);
    EXPECT_FALSE(LevelManager::HasLevelProgress(kNormalLevel));
    EXPECT_EQ(events.completed, std::vector<int>{kNormalLevel});
    EXPECT_TRUE(LevelDataHandler::IsLevelUnlocked(kNextLevel));

    // A third mission done in a run that then fails. The status is cleared with the clock and the
    // world, but the earlier pass stays.
    record.MissionStatus = 0b100;
    record.SetElapseTime(17);
    LevelManager::LevelProgressInfo().AddLevelWorldInfo(kNormalLevel, world::WorldInfo("Map_1000"));
    LevelDataHandler::FailCommonLevel(kNormalLevel);
    EXPECT_EQ(record.PassCount, 1);
    EXPECT_EQ(record.MissionStatus, 0);
    EXPECT_EQ(record.GetElapseTime(), 0);
    EXPECT_FALSE(LevelManager::HasLevelProgress(kNormalLevel));

    // A challenge pass gives one star whatever its missions.
    Record(kChallengeLevel).MissionStatus = 0b111;
    LevelDataHandler::PassChallengeLevel(kChallengeLevel);
    // Three missions are set, yet one star is added. The total of two since the start also shows
    // that the failed run gave none.
    EXPECT_EQ(player::HomeManager::GetStarCount(), stars + 2);
    EXPECT_EQ(Record(kChallengeLevel).PassCount, 1);
}

TEST_F(LevelRulesTest, TheStartButtonTellsANewRunFromAContinuedOrRepeatedOne) {
    // A saved world decides first and always means "continue". Otherwise "play_again" is for a
    // common level passed before; an unfinished challenge says "play" because its next pass is a
    // new stage.
    const struct {
        const char* what;
        int level;
        bool record, progress;
        int passes;
        const char* enterType;
    } cases[] = {
        {"never started", kNormalLevel, false, false, 0, "play"},
        {"saved world", kNormalLevel, true, true, 0, "continue"},
        {"started, not passed", kNormalLevel, true, false, 0, "play"},
        {"passed before", kNormalLevel, true, false, 2, "play_again"},
        {"challenge passed before", kChallengeLevel, true, false, 1, "play"},
        {"challenge saved world", kChallengeLevel, true, true, 1, "continue"},
    };
    for (const auto& c : cases) {
        // Records and saved worlds are both cleared, as either one left from the case before would
        // change the answer.
        LevelManager::Info().LevelMapItemInfos.clear();
        LevelManager::LevelProgressInfo().LevelWorldInfos.clear();
        if (c.record) Record(c.level).PassCount = static_cast<std::uint8_t>(c.passes);
        // An empty world is enough, since the answer depends on whether one is stored and not on
        // its contents.
        if (c.progress) LevelManager::LevelProgressInfo().AddLevelWorldInfo(c.level, world::WorldInfo());
        bool isContinue = false;
        std::string enterType;
        LevelManager::GetPlayString(c.level, isContinue, enterType);
        EXPECT_EQ(enterType, c.enterType) << c.what;
        EXPECT_EQ(isContinue, c.progress) << c.what;
    }
}

TEST_F(LevelRulesTest, PowerIsFilledToItsLimitForTwoGemsAPoint) {
    auto& rules = const_cast<design_data::ConfRuleParameter&>(*design_data::ConfRuleParameter::Get(1));
    // The second number is the price in gems of one point.
    rules.UserPowerRestore = {30, 2};
    player::HomeManager::GetUserPowerInfo().Power = 70;
    // Filling from 70 to 100 takes 30 points, or 60 gems. With 59 the purchase is refused as a
    // whole; there is no partial fill.
    Give(core::CurrencyType::Gem, 59);
    EXPECT_FALSE(LevelDataHandler::BuyUserPowersByGem());
    EXPECT_EQ(player::HomeManager::GetUserPower(), 70);
    EXPECT_EQ(Gems(), 59);

    Give(core::CurrencyType::Gem, 60);
    EXPECT_TRUE(LevelDataHandler::BuyUserPowersByGem());
    EXPECT_EQ(player::HomeManager::GetUserPower(), 100);
    EXPECT_EQ(Gems(), 0);
    EXPECT_FALSE(LevelDataHandler::BuyUserPowersByGem()) << "nothing to fill";
}

TEST_F(LevelRulesTest, BoughtTimeIsGivenBackToTheClockAndOnlyPaidTimeIsCounted) {
    // The clock lives in the saved record, so the test sets and reads it there while the level
    // object works on the same value.
    Record(kChallengeLevel).SetElapseTime(250);
    player::ChallengeLevel level(kChallengeLevel, nullptr);
    // No pass yet, so the first entry of the row's time list applies.
    EXPECT_EQ(level.ChallengeTime(), 300);

    Give(core::CurrencyType::Gem, 5);
    // Five gems against a price of ten: neither the clock nor the gems may move.
    EXPECT_FALSE(LevelDataHandler::BuyChallengeTime(level, 10));
    EXPECT_EQ(Record(kChallengeLevel).GetElapseTime(), 250);

    EXPECT_TRUE(LevelDataHandler::BuyChallengeTime(level, 0)) << "the first offer is free";
    // The rule row gives back 60 seconds: 250 - 60 = 190. A free offer leaves the paid counter at
    // 0.
    EXPECT_EQ(Record(kChallengeLevel).GetElapseTime(), 190);
    EXPECT_EQ(Record(kChallengeLevel).BuyTimeCount, 0);

    Give(core::CurrencyType::Gem, 25);
    EXPECT_TRUE(LevelDataHandler::BuyChallengeTime(level, 10));
    EXPECT_EQ(Gems(), 15);
    EXPECT_EQ(Record(kChallengeLevel).BuyTimeCount, 1);
    // The paid offer works the same way, 190 - 60 = 130, and costs 25 - 15 = 10 gems.
    EXPECT_EQ(Record(kChallengeLevel).GetElapseTime(), 130);

    LevelDataHandler::AddChallengeTimeFromAd(level);
    // Adverts have a counter of their own, so they do not count as purchases.
    EXPECT_EQ(Record(kChallengeLevel).AdTimeCount, 1);
    // The free, the paid and the advert offer each sent the event; the refused one did not.
    EXPECT_EQ(events.timeAdded, 3);

    // Giving back more than has elapsed stops at zero: 40 - 60 would be -20. The clock never holds
    // a credit.
    const struct {
        float elapsed, after;
    } cases[] = {{40, 0}, {60, 0}, {300, 240}};
    for (const auto& c : cases) {
        Record(kChallengeLevel).SetElapseTime(c.elapsed);
        level.AddTime(60);
        EXPECT_EQ(Record(kChallengeLevel).GetElapseTime(), c.after) << "from " << c.elapsed;
    }
}

TEST_F(LevelRulesTest, TheClockWarnsOnceOnCrossingSeventyPercentAndAsksForTimeAtTheLimit) {
    // Seventy percent of the 300 second limit is 210, so the first tick goes from 209 to 211 and
    // crosses it. The second starts beyond the mark and must stay silent.
    Record(kChallengeLevel).SetElapseTime(209);
    player::ChallengeLevel level(kChallengeLevel, nullptr);
    level.Tick(2);
    level.Tick(2);
    EXPECT_EQ(events.elapsed70, 1);
    // 213 - 60 = 153. Two more ticks reach 157, still below the mark.
    level.AddTime(60);
    level.Tick(2);
    level.Tick(2);
    EXPECT_EQ(events.elapsed70, 1) << "153 s: not crossed again yet";
    // Set just below the mark again, so the next tick is a new crossing. The warning depends on
    // the crossing itself and is not limited to once per level.
    Record(kChallengeLevel).SetElapseTime(209);
    level.Tick(2);
    EXPECT_EQ(events.elapsed70, 2) << "crossed again after time was given back";

    Record(kChallengeLevel).SetElapseTime(299.5f);
    // 299.5 + 1 would be 300.5; the clock is held at 300 so the remaining time cannot turn
    // negative.
    level.Tick(1);
    EXPECT_EQ(Record(kChallengeLevel).GetElapseTime(), 300) << "held at the limit";
    EXPECT_EQ(level.GetRemainTime(), 0);
    // Declining the extra time is what ends the level here.
    level.CancelAddTime();
    EXPECT_TRUE(level.IsOver()) << "closing the dialog at the limit loses the level";
    EXPECT_EQ(events.defeats, std::vector<int>{kChallengeLevel});
    level.CancelAddTime();
    EXPECT_EQ(events.defeats.size(), 1u) << "a lost level is not lost twice";
}

// Adds reward lists to the normal level. A test picks a first or a later win through the pass
// count, as the offer is made after the victory has been counted.
class LevelOfferTest : public LevelRulesTest {
protected:
    void SetUp() override {
        LevelRulesTest::SetUp();
        auto& row = Row(kNormalLevel);
        // Each entry is an id, an amount and a weight. Equal weights make every entry equally
        // likely in a later draw.
        row.FreeReward1 = {ConfigProbCount{kStone, 1, 100}, ConfigProbCount{kFlower, 2, 100},
                           ConfigProbCount{kShell, 3, 100}, ConfigProbCount{kAcorn, 4, 100}};
        row.FreeRewardNum1 = 2;
        // The entry with id 0 stands for no core item. With weight 300 against 100 it comes up in
        // three of four draws.
        row.CoreReward = {ConfigProbCount{kPearl, 1, 100}, ConfigProbCount{0, 0, 300}};
        // A single box entry, so the draw can only give this chest.
        row.CommonBoxRewardProb = {ConfigIdCount{kChest, 100}};
    }
    static std::vector<int> Ids(const std::vector<Item>& items) {
        std::vector<int> ids;
        for (const auto& item : items) ids.push_back(item.id);
        return ids;
    }
};

TEST_F(LevelOfferTest, AFirstWinOffersTheFirstEntriesAndLaterWinsDrawDistinctOnes) {
    // One pass means this was the first win: lists are then taken from the front without chance,
    // which makes the exact ids testable.
    Record(kNormalLevel).PassCount = 1;
    EXPECT_EQ(Ids(LevelDataHandler::GetFreeReward(kNormalLevel)), (std::vector<int>{kStone, kFlower}));
    const auto core = LevelDataHandler::GetCoreReward(kNormalLevel);
    ASSERT_EQ(core.size(), 1u);
    EXPECT_EQ(core[0].id, kPearl);
    // One pearl at its element price of 9 gems.
    EXPECT_EQ(core[0].cost, 9);

    Record(kNormalLevel).PassCount = 2;
    // Two independent draws from four equal entries would match one time in four, so twenty rounds
    // would miss a repeat only about three times in a thousand.
    for (int draw = 0; draw < 20; ++draw) {
        const auto ids = Ids(LevelDataHandler::GetFreeReward(kNormalLevel));
        ASSERT_EQ(ids.size(), 2u);
        EXPECT_NE(ids[0], ids[1]);
        for (const auto& item : LevelDataHandler::GetFreeReward(kNormalLevel)) EXPECT_EQ(item.cost, 0);
    }
    // Six are wanted but the list has four, so distinct items cannot fill it. The entries are then
    // taken in order and start over: four, then the first two again.
    Row(kNormalLevel).FreeRewardNum1 = 6;
    EXPECT_EQ(Ids(LevelDataHandler::GetFreeReward(kNormalLevel)),
              (std::vector<int>{kStone, kFlower, kShell, kAcorn, kStone, kFlower}));
}

TEST_F(LevelOfferTest, OnlyAWeightedDrawOfIdZeroOffersNoCoreItem) {
    Row(kNormalLevel).CoreReward = {ConfigProbCount{0, 1, 100}};
    // On a first win the front entry is used without a draw, so an item with id 0 does come out.
    // Code that reads the offer has to expect that id.
    Record(kNormalLevel).PassCount = 1;
    const auto first = LevelDataHandler::GetCoreReward(kNormalLevel);
    ASSERT_EQ(first.size(), 1u) << "a first win takes the first entry as it stands";
    EXPECT_EQ(first[0].type, Item::Type::CoreItem);
    EXPECT_EQ(first[0].id, 0);
    // From the second win on the entry is drawn, and drawing id 0 gives an empty list instead of
    // an item.
    Record(kNormalLevel).PassCount = 2;
    EXPECT_TRUE(LevelDataHandler::GetCoreReward(kNormalLevel).empty());
}

TEST_F(LevelOfferTest, TheBoxIsFreeWhileAChestSlotIsEmptyAndPaidItemsComeCheapestFirst) {
    Record(kNormalLevel).PassCount = 1;
    // Costs are element price times amount: one acorn is 7, two flowers are 8 and one shell is 5.
    // Sorting by the price of a single element would wrongly put the flowers first.
    Row(kNormalLevel).CommonPayReward = {ConfigProbCount{kAcorn, 1, 100}, ConfigProbCount{kFlower, 2, 100},
                                         ConfigProbCount{kShell, 1, 100}};
    // As many as there are entries, so each is offered and chance cannot change the expected
    // costs.
    Row(kNormalLevel).CommonPayRewardNum = 3;
    const auto offer = LevelDataHandler::GetRandomCommonLevelRewards(kNormalLevel);
    ASSERT_GE(offer.size(), 1u);
    // The box leads the offer, and it is free here because the slots are still empty.
    EXPECT_EQ(offer[0].type, Item::Type::LevelChest);
    EXPECT_EQ(offer[0].cost, 0);
    const auto pay = LevelDataHandler::GetPayReward(kNormalLevel);
    std::vector<int> costs;
    for (const auto& item : pay) costs.push_back(item.cost);
    EXPECT_EQ(costs, (std::vector<int>{5, 7, 8}));

    for (int i = 0; i < save::LevelChestInfo::kSlots; ++i)
        player::LevelChestDataHandler::AddChest(kChest, kNormalLevel);
    const auto box = LevelDataHandler::GetBoxReward(kNormalLevel);
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0].cost, 30) << "no slot left: the box costs its unlock price";
    // The box id is traced to its element, which costs 3, so two cost 6. The unlock price of 30
    // plays no part here.
    EXPECT_EQ(LevelDataHandler::GetItemPrice(kChest, 2), 6) << "a box is priced as its element";
}

TEST_F(LevelOfferTest, AClaimChargesOnceAndSendsEverythingButAFreeBoxAsOneOrb) {
    Give(core::CurrencyType::Gem, 100);
    // The costs are totals for each item: 10 + 5 + 0 = 15 is taken from 100. The three items share
    // one orb, with the two stones as separate entries.
    LevelDataHandler::ClaimCommonLevelRewards(
        {Item(Item::Type::LevelChest, kChest, 1, 10), Item(Item::Type::NormalPay, kShell, 1, 5),
         Item(Item::Type::NormalFree, kStone, 2, 0)},
        kNormalLevel);
    EXPECT_EQ(Gems(), 85);
    ASSERT_EQ(CampOrbs().size(), 1u);
    const auto ids = OrbItemIds(*CampOrbs()[0]);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kChestElement), 1) << "the box, shown by its element";
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kShell), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kStone), 2);

    // The same type as before but at cost 0. The cost decides: a paid box travels in the orb,
    // while a free one adds nothing to it.
    LevelDataHandler::ClaimCommonLevelRewards({Item(Item::Type::LevelChest, kChest, 1, 0)}, kNormalLevel);
    EXPECT_EQ(Gems(), 85);
    EXPECT_EQ(CampOrbs().size(), 1u) << "a free box is already in its chest slot";
}

}  // namespace
}  // namespace torv::test

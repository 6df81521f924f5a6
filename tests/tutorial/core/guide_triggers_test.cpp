// The behaviour tracker's answers to the game's moments: which tutorial group each one starts,
// and which later rule it leaves a turn to.
#include <functional>
#include <set>

#include "core/framework/events/element_events.h"
#include "core/framework/events/npc_events.h"
#include "core/framework/events/progress_events.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "guide_fixture.h"
#include "player/behavior/behavior_data_manager.h"
#include "save/records/behavior_records.h"
#include "save/records/level_records.h"
#include "save/records/record_enums.h"
#include "screens/level_map/level_map_new_ui.h"
#include "ui/core/screen_type.h"
#include "world/element/entities/element_main_entity.h"
#include "world/records/element_records.h"

namespace torv::tutorial::test {
namespace {

using design_data::ElementType;

// The id in the ElementInfo is the one thing that varies: each element has no node and sits at (0,
// 0), so the cases differ by id alone.
std::shared_ptr<world::ElementMainEntity> Element(int id) {
    auto info = std::make_shared<world::ElementInfo>(id, world::ItemFrom::Element, "", false);
    return std::make_shared<world::ElementMainEntity>("Seen", Ref<Node>(), nullptr, info, core::WorldLocation({0, 0}));
}

// The tests read the guide record as soon as this returns, so they rely on Send running its
// handlers before it comes back.
void Appear(int id) {
    core::EventManager::Send(core::ActiveElementEvent(Element(id), true, true, false));
}

/// The end of a screen's opening; `closedEarly` when the player closed it before then.
void Shown(std::string_view screen, bool closedEarly = false) {
    // The event takes a raw pointer, so each screen type is kept here until the program ends;
    // holding them by unique_ptr keeps earlier addresses valid when the vector grows.
    static std::vector<std::unique_ptr<ui::ScreenType>> types;
    types.push_back(std::make_unique<ui::ScreenType>(ui::ScreenType{screen}));
    core::EventManager::Send(core::OpenUIAnimEndEvent(types.back().get(), closedEarly));
}

// Events such as LevelGoalCloseEvent carry no level id, so a test sets the current level here
// before sending them. The tables use 0 for no level.
void InLevel(int level) {
    player::PlayerManager::GetLevelInfo().CurrentPlayingLevelId = level;
}
// Replaces the list instead of adding to it, so a later case can have a lower biggest level than
// the one before.
void Unlocked(int biggest) {
    player::PlayerManager::GetLevelInfo().UnlockedLevelIds = {1000, biggest};
}

// The tests send an event or call the tracker, then read the outcome from the guide record's
// marks. The row members below are built with the fixture, so their tables are in place before
// SetUp runs.
class GuideTriggers : public GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        // Any group keeps the catalogue from being built: starts only mark.
        AddGroup(1, {});
    }
    // Groups marked in advance are returned along with those the event started, which is why the
    // expected sets repeat them: {2000} marked and 2003 started reads back as {2000, 2003}. An
    // entry whose flag is false is left out.
    std::set<int> Started() const {
        std::set<int> ids;
        for (const auto& [id, started] : player::PlayerManager::GetGuideInfo().GuideMap)
            if (started) ids.insert(id);
        return ids;
    }
    // Adds to the marks already there and clears nothing.
    void Mark(std::initializer_list<int> groups) {
        for (int id : groups) Record().GuideMap[id] = true;
    }

    // Rows for levels 1000 to 1004 with nothing but their ids filled in. Levels 1010 and 1080,
    // used by some cases, have no row here.
    records_test::ScopedRows<design_data::ConfLevel> levels{[] {
        std::vector<design_data::ConfLevel> rows;
        for (int id = 1000; id <= 1004; ++id) {
            design_data::ConfLevel row;
            row.ID = id;
            rows.push_back(row);
        }
        return rows;
    }()};
    // Only ID and Type are filled in. Four of the ids share the type Normal yet expect different
    // groups, so the type alone cannot decide the lesson.
    records_test::ScopedRows<design_data::ConfElement> elements{[] {
        std::vector<design_data::ConfElement> rows;
        for (const auto& [id, type] :
             std::initializer_list<std::pair<int, ElementType>>{{2000100, ElementType::Egg},
                                                                {1900101, ElementType::Normal},
                                                                {1002301, ElementType::Normal},
                                                                {1002401, ElementType::Normal},
                                                                {1910301, ElementType::Point},
                                                                {1000001, ElementType::Normal}}) {
            design_data::ConfElement row;
            row.ID = id;
            row.Type = type;
            rows.push_back(row);
        }
        return rows;
    }()};
};

TEST_F(GuideTriggers, EachMomentStartsItsGroup) {
    // The two power cases sit on either side of this 40: a change to 39 starts nothing, a change
    // from 30 to 40 starts 4000.
    design_data::ConfRuleFeature trade;
    trade.ID = 1;
    trade.Name = design_data::RuleFeatureName::DailyTrade;
    trade.UnlockPower = 40;
    const records_test::ScopedRows<design_data::ConfRuleFeature> features{{trade}};
    const struct {
        const char* moment;
        std::function<void(GuideTriggers&)> happen;
        // The complete set of marks after the event, so a case also fails when a group starts that
        // it does not list.
        std::set<int> started;
    } cases[] = {
        {"level 1010 entered", [](auto&) { core::EventManager::Send(core::LevelEnterEvent(1010)); }, {3002}},
        {"level 1000 entered", [](auto&) { core::EventManager::Send(core::LevelEnterEvent(1000)); }, {2001}},
        {"level 1001 entered", [](auto&) { core::EventManager::Send(core::LevelEnterEvent(1001)); }, {}},
        {"goal closed in 1003",
         [](auto&) {
             InLevel(1003);
             core::EventManager::Send(core::LevelGoalCloseEvent());
         },
         {3000}},
        {"goal closed in 1080",
         [](auto&) {
             InLevel(1080);
             core::EventManager::Send(core::LevelGoalCloseEvent());
         },
         {3007}},
        {"goal closed in 1000",
         [](auto&) {
             // The same event that starts 3000 in level 1003 and 3007 in level 1080 starts nothing
             // here: the level picks the group.
             InLevel(1000);
             core::EventManager::Send(core::LevelGoalCloseEvent());
         },
         {}},
        {"challenge at 70 %",
         [](auto&) { core::EventManager::Send(core::ChallengeLevelTimeElapse70PercentEvent()); },
         {3005}},
        {"first daily chest", [](auto&) { core::EventManager::Send(core::DailyChestClaimEvent()); }, {4008}},
        {"second daily chest",
         [](auto&) {
             // A count of 1 before the event makes this claim the second; with 0, as in the case
             // above, 4008 starts.
             player::BehaviorDataManager::Instance()->Data()->DailyChestCollectTime = 1;
             core::EventManager::Send(core::DailyChestClaimEvent());
         },
         {}},
        {"a creature rests", [](auto&) { core::EventManager::Send(core::NpcRestEvent(nullptr)); }, {4001}},
        {"power short of the trade", [](auto&) { core::EventManager::Send(core::DragonPowerChangedEvent(0, 39)); }, {}},
        {"power reaches the trade",
         [](auto&) { core::EventManager::Send(core::DragonPowerChangedEvent(30, 40)); },
         {4000}},
        {"the first merge lesson ends",
         [](auto&) { core::EventManager::Send(core::GuideStepEndEvent(100003)); },
         {1001}},
        {"the fog lesson ends", [](auto&) { core::EventManager::Send(core::GuideStepEndEvent(100403)); }, {1005}},
        {"a middle step ends", [](auto&) { core::EventManager::Send(core::GuideStepEndEvent(100002)); }, {}},
        {"a done quest box", [](auto&) { core::EventManager::Send(core::OpenQuestBoxUIEvent(true)); }, {4012}},
        {"an open quest box", [](auto&) { core::EventManager::Send(core::OpenQuestBoxUIEvent(false)); }, {4011}},
        {"the fire dragon's opening closes",
         [](auto&) {
             // Static, so that the pointer handed to the event stays valid after the lambda
             // returns.
             static const ui::ScreenType type{"EventFireDragonOpenUI"};
             core::EventManager::Send(core::CloseUIAnimEndEvent(&type));
         },
         {5003}},
        {"coin at its limit outside any world",
         [](auto&) { core::EventManager::Send(core::PlayerCurrencyLimitEvent(core::CurrencyType::Coin)); },
         {}},
    };
    for (const auto& c : cases) {
        // All cases share one record, so marks, current level and chest count go back to their
        // start values first. Without this the count of 1 set by the second chest case, for
        // example, would carry over into the cases after it.
        Record().GuideMap.clear();
        InLevel(0);
        player::BehaviorDataManager::Instance()->Data()->DailyChestCollectTime = 0;
        c.happen(*this);
        EXPECT_EQ(Started(), c.started) << c.moment;
    }
}

// Several rules can fit one opening and their order decides. On the first level map with 1001
// unlocked, 2000 starts and 2003 does not; 2003 gets its turn at the next opening, and the one
// after that adds nothing.
TEST_F(GuideTriggers, TheFirstMatchingScreenRuleWins) {
    const struct {
        const char* moment;
        std::string_view screen;
        // openedBefore counts the openings before the one under test, so 0 makes that one the
        // first. biggestLevel goes to the unlocked list and currentLevel is the level being
        // played.
        int openedBefore, biggestLevel, currentLevel;
        std::set<int> marked, started;
    } cases[] = {
        {"first level map, even at 1001", "LevelMapUi", 0, 1001, 0, {}, {2000}},
        {"level map again at 1001", "LevelMapUi", 1, 1001, 0, {2000}, {2000, 2003}},
        {"level map at 1001 once more", "LevelMapUi", 2, 1001, 0, {2000, 2003}, {2000, 2003}},
        {"level map at 1002", "LevelMapUi", 3, 1002, 0, {2000}, {2000, 2006}},
        {"level map at 1003", "LevelMapUi", 3, 1003, 0, {2000}, {2000, 2008}},
        {"rewards of 1000", "NormalLevelRewardUI", 0, 1001, 1000, {}, {2002}},
        {"rewards of 1001", "NormalLevelRewardUI", 0, 1002, 1001, {}, {2005}},
        {"challenge won in 1002", "ChallengeVictoryUi", 0, 1003, 1002, {}, {2007}},
        {"challenge won elsewhere", "ChallengeVictoryUi", 0, 1003, 1004, {}, {}},
        {"first chest screen", "LevelChestUI", 0, 1001, 0, {}, {3009}},
        {"chest screen again", "LevelChestUI", 1, 1001, 0, {}, {}},
        {"first dead-land tips", "WorldSuperDeadTipsUI", 0, 1001, 0, {}, {3001}},
        {"first book", "BookUi", 0, 1001, 0, {}, {4010}},
        {"first book after the book lesson", "BookUi", 0, 1001, 0, {4009}, {4009}},
        {"first board game", "RichManMainUI", 0, 1001, 0, {}, {5005}},
        {"first shop only counts", "ShopUI", 0, 1001, 0, {}, {}},
    };
    for (const auto& c : cases) {
        Record().GuideMap.clear();
        for (int id : c.marked) Record().GuideMap[id] = true;
        auto* record = player::BehaviorDataManager::Instance()->Data();
        // Drops the counts left by earlier cases; otherwise a case that needs a first opening
        // would find its screen already seen.
        record->UiData = {};
        for (int i = 0; i < c.openedBefore; ++i) record->UiData.IncrementUiOpenTime(c.screen, 1);
        Unlocked(c.biggestLevel);
        InLevel(c.currentLevel);
        // Sent last, because the rules look at the marks, counts and levels at the moment the
        // event arrives.
        Shown(c.screen);
        EXPECT_EQ(Started(), c.started) << c.moment;
    }
}

TEST_F(GuideTriggers, TheLevelMapRemembersWhetherToLocateItsLevel) {
    // Starts at true so that the false checked below can only come from the victory screen's
    // opening.
    screens::LevelMapNewUI::AutoLocateLevelOnOpen = true;
    InLevel(1002);
    Shown("ChallengeVictoryUi");
    EXPECT_FALSE(screens::LevelMapNewUI::AutoLocateLevelOnOpen);
    // Set again even when the group ran before.
    Unlocked(1003);
    // 2008 is the group that the level map starts at 1003. With it marked there is nothing left to
    // start, and the flag must still come back.
    Mark({2000, 2008});
    // One earlier opening keeps this from being the first level map, which has a rule of its own
    // that comes before the one for 1003.
    player::BehaviorDataManager::Instance()->Data()->UiData.IncrementUiOpenTime("LevelMapUi", 1);
    Shown("LevelMapUi");
    EXPECT_TRUE(screens::LevelMapNewUI::AutoLocateLevelOnOpen);
}

// Closing early holds back the group and the opening count, but not the locate flag, which the
// victory screen still clears.
TEST_F(GuideTriggers, AScreenClosedBeforeItsOpeningEndedStartsNothingAndStaysUnseen) {
    // Continue tapped during the challenge victory's opening: the doubling lesson would point at
    // a screen that is gone.
    screens::LevelMapNewUI::AutoLocateLevelOnOpen = true;
    InLevel(1002);
    Shown("ChallengeVictoryUi", true);
    Shown("LevelChestUI", true);
    EXPECT_TRUE(Started().empty());
    EXPECT_FALSE(screens::LevelMapNewUI::AutoLocateLevelOnOpen) << "the map after the win stays where it is";
    // Had the early close been counted, the opening below would be the second, and a second chest
    // screen does not start 3009.
    EXPECT_EQ(player::BehaviorDataManager::Instance()->Data()->UiData.GetUiOpenTime("LevelChestUI"), 0);
    // Seen the next time, it counts as the first opening.
    Shown("ChallengeVictoryUi");
    Shown("LevelChestUI");
    // Nothing was reset in between: the level is still 1002, as 2007 requires, and both groups
    // start as if the early closes had not happened.
    EXPECT_EQ(Started(), (std::set<int>{2007, 3009}));
}

// Some rules end the search and others let it go on. The second yellow egg starts 1006 and still
// reaches 4003, while the first house starts 1007 and goes no further.
TEST_F(GuideTriggers, ANewElementStartsTheFirstMatchingLessonAndSomeLetLaterRulesRun) {
    const struct {
        const char* moment;
        // seenBefore is how often this id had appeared before the event. For 1002301, 0 gives 4006
        // and 1 gives 4003, whereas 1002401 gives 4002 even after 5.
        int id, seenBefore;
        // started includes marked: the plain element's case expects 4003 because it was there
        // beforehand, and shows that nothing else joins it.
        std::set<int> marked, started;
    } cases[] = {
        // No world is loaded, so the board never has room and the full-board lesson gets its turn.
        {"a second yellow egg goes on", 2000100, 1, {}, {1006, 4003}},
        {"a first yellow egg", 2000100, 0, {}, {4003}},
        {"the first house stops there", 1900101, 0, {}, {1007}},
        {"the first star", 1002301, 0, {}, {4006}},
        {"a later star", 1002301, 1, {}, {4003}},
        {"a point element", 1910301, 3, {}, {3003}},
        {"the purple star, every time", 1002401, 5, {}, {4002}},
        {"a plain element", 1000001, 0, {4003}, {4003}},
    };
    for (const auto& c : cases) {
        Record().GuideMap.clear();
        for (int id : c.marked) Record().GuideMap[id] = true;
        // A reference into the tracker's own record, so the reset and the counts below are what
        // the event's handler will see.
        auto& seen = player::BehaviorDataManager::Instance()->Data()->ActiveElementData;
        seen = {};
        for (int i = 0; i < c.seenBefore; ++i) seen.IncActiveTime(c.id);
        Appear(c.id);
        EXPECT_EQ(Started(), c.started) << c.moment;
    }
}

TEST_F(GuideTriggers, TheFirstStartUpStartsTheTutorialUnlessGuidesAreOff) {
    auto& tracker = *player::BehaviorDataManager::Instance();
    Record().SetOpenGuide(false);
    tracker.FirstStartUp();
    // The start-up is recorded even with guides off; only the tutorial is held back.
    EXPECT_TRUE(tracker.IsFirstStartUp());
    EXPECT_TRUE(Started().empty());

    // Takes back the flag the first call left set, so that the second call does not begin as an
    // already recorded start-up.
    tracker.Data()->SetIsFirstStartUp(false);
    Record().SetOpenGuide(true);
    tracker.FirstStartUp();
    EXPECT_EQ(Started(), (std::set<int>{1000}));
}

TEST_F(GuideTriggers, TheDailyTradeOpensAtTheFirstTradeRowsPower) {
    design_data::ConfRuleFeature shop, trade, later;
    shop.ID = 1;
    shop.Name = design_data::RuleFeatureName::Shop;
    shop.UnlockPower = 5;
    trade.ID = 2;
    trade.Name = design_data::RuleFeatureName::DailyTrade;
    trade.UnlockPower = 25;
    // The copy keeps the DailyTrade name, so the table holds two trade rows, at 25 and at 90.
    later = trade;
    later.ID = 3;
    later.UnlockPower = 90;
    {
        // The shop row comes first with 5 and the other trade row last with 90, so 25 shows that
        // rows are matched by name and that the later trade row does not win. The inner block
        // removes these rows before the next table goes in.
        const records_test::ScopedRows<design_data::ConfRuleFeature> rows{{shop, trade, later}};
        EXPECT_EQ(player::BehaviorDataManager::GetDailyTradeUnlockDragonPower(), 25);
    }
    // With no trade row in the table the answer is 0, not the shop's 5.
    const records_test::ScopedRows<design_data::ConfRuleFeature> none{{shop}};
    EXPECT_EQ(player::BehaviorDataManager::GetDailyTradeUnlockDragonPower(), 0);
}

}  // namespace
}  // namespace torv::tutorial::test

// The tutorial's screen steps: what ends each kind, what makes it give up, how long its waits
// hold input, and that a step stopped from outside leaves no handler, routine, block or pause.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
#include "core/input/input_manager.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "feature_screens/shop/shop_ui.h"
#include "player/levels/level_manager.h"
#include "player/player_fixture.h"
#include "save/records/level_records.h"
#include "screens/book/book_ui.h"
#include "screens/level_entry/level_chest_ui.h"
#include "screens/level_entry/level_detail_ui.h"
#include "screens/level_result/challenge_result_ui.h"
#include "screens/world/world_quest_box_ui.h"
#include "support/engine_test.h"
#include "tutorial/steps/book_steps.h"
#include "tutorial/steps/level_chest_steps.h"
#include "tutorial/steps/level_map_steps.h"
#include "tutorial/steps/level_steps.h"
#include "tutorial/steps/navigation_steps.h"
#include "tutorial/steps/quest_box_steps.h"
#include "tutorial/steps/shop_steps.h"
#include "tutorial/steps/step_ends.h"
#include "ui/message_box/message_box_ui.h"
#include "world/element/entities/element_main_entity.h"
#include "world/records/element_records.h"

namespace torv::tutorial {
namespace {

using core::EventManager;
using core::InputManager;
using ui::ScreenTypeOf;

constexpr int kGuide = 900100;

using test::StartCounted;

/// A frame as the application runs it: what was pressed during it is forgotten at its end.
void Frame() {
    test::RunFrame();
    // Forgetting comes after the frame, so a press made just before Frame() is still seen by the
    // steps that run in it. In the other order the press would be dropped unseen.
    Input::BeginFrame();
}

// Runs whole frames until the given time is covered; zero or less runs none. The 1e-9 absorbs
// rounding in the running sum: were the step 0.1, ten additions would give 0.9999999999999999, and
// a bare t < 1.0 would run an eleventh frame.
void RunSeconds(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += Clock::kFrameStep) Frame();
}

// The steps act on static state, the input blocks in InputManager and the goal flag in
// LevelManager, which outlives a test. It is put back around each test so that one failure doesn't
// spread to the next.
class tutorial_ScreenSteps : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        InputManager::Reset();
        // One test below checks that this flag goes from set to unset, so a value left over from
        // an earlier test must not reach it.
        player::LevelManager::ClearNextLevelGoalIsControlByGuide();
    }
    // Input is released before the engine goes down, the reverse of the order in SetUp.
    void TearDown() override {
        InputManager::Reset();
        EngineTest::TearDown();
    }

    /// A node of that name somewhere in the scene, as the navigation bar's entries are found.
    static void Place(const std::string& name) { Node::Create(name)->Add<RectTransform>(); }
};

// The UI events name a screen by a pointer to its type object, so this takes the address of what
// ScreenTypeOf returns by reference.
template <class T>
const ui::ScreenType* Screen() {
    return &ScreenTypeOf<T>();
}

/// One event and what it should do to a step: end it, make it give up, or nothing.
struct EventCase {
    // Added to the failure messages, since the rows share the same lines of checks.
    const char* what;
    // A factory and not a ready step, so a step exists only during its own row and cannot hear the
    // events of the others.
    std::function<std::unique_ptr<GuideStep>()> make;
    std::function<void()> send;
    // Expected counts after the event: 1 and 0 is a finish, 0 and 1 is giving up, 0 and 0 is a
    // step that waits on.
    int finished, aborted;
};

// Takes the rows one by one: a fresh step is started, must still be waiting, gets a single event,
// and its two counts are compared exactly. Because they are counts and not flags, a step that
// reported its end twice would fail too, with 2 against 1.
TEST_F(tutorial_ScreenSteps, EachKindEndsOnItsOwnEventAndNoOther) {
    using screens::BookUi;
    using screens::ChallengeDetailUI;
    using screens::ChallengeVictoryUi;
    using screens::LevelChestUI;
    using screens::LevelDetailUI;
    using screens::WorldQuestBoxUI;
    // ClickShop gives up at its start when no such node is in the scene, as a later test shows.
    // Without this line the two shop rows would stop at the check made before their event is sent.
    Place("NavShop");
    // Sends a merge as the board would, with an element that has no node behind it. The element is
    // built from 101 while the merge steps get 20001, and the row still expects the masked merge
    // to end.
    const auto merge = [] {
        auto info = std::make_shared<world::ElementInfo>(101, world::ItemFrom::None, "", false);
        core::ElementList merged{std::make_shared<world::ElementMainEntity>("Element", Ref<Node>(), nullptr, info,
                                                                            core::WorldLocation({0, 0}))};
        EventManager::Send(core::MergeElementEvent(merged, {}, {0, 0}, 0));
    };
    // Several rows come in pairs that differ in one point. OpenUIEvent for the book must leave
    // ClickBook waiting and OpenUIAnimEndEvent must end it; the book's close ends the weak merge
    // but not the masked one. A change that makes a step listen to the wrong one of two events
    // shows up in one half of its pair.
    const EventCase cases[] = {
        {"the book opening is not yet the end of its opening", [] { return std::make_unique<ClickBook>(kGuide); },
         [] { EventManager::Send(core::OpenUIEvent(Screen<BookUi>())); }, 0, 0},
        {"the book has opened", [] { return std::make_unique<ClickBook>(kGuide); },
         [] { EventManager::Send(core::OpenUIAnimEndEvent(Screen<BookUi>())); }, 1, 0},
        {"the level's shop has opened", [] { return std::make_unique<ClickShop>(kGuide); },
         [] { EventManager::Send(core::OpenUIAnimEndEvent(Screen<feature_screens::ShopLevelUI>())); }, 1, 0},
        {"another screen opened over the shop entry", [] { return std::make_unique<ClickShop>(kGuide); },
         [] { EventManager::Send(core::OpenUIAnimEndEvent(Screen<BookUi>())); }, 0, 0},
        {"any world loads", [] { return std::make_unique<ClickNavCamp>(kGuide, true); },
         [] { EventManager::Send(core::LoadWorldEvent("Map_1002")); }, 1, 0},
        {"the camp unloads for the level map", [] { return std::make_unique<ClickNavLevel>(kGuide, false); },
         [] { EventManager::Send(core::UnloadWorldEvent("Map_0000")); }, 1, 0},
        {"a challenge's entry dialog closes", [] { return std::make_unique<ClickLevelStartButtonMasked>(kGuide); },
         [] { EventManager::Send(core::CloseUIEvent(Screen<ChallengeDetailUI>())); }, 1, 0},
        {"the entry dialog's close button", [] { return std::make_unique<ClickLevelStartButtonWeak>(kGuide); },
         [] { EventManager::Send(core::ClickLevelDetailCloseButtonEvent()); }, 0, 1},
        {"the entry dialog's start button", [] { return std::make_unique<ClickLevelStartButtonWeak>(kGuide); },
         [] { EventManager::Send(core::ClickLevelDetailStartButtonEvent()); }, 1, 0},
        {"the level is won", [] { return std::make_unique<ClickLevelGoalWeak>(kGuide); },
         [] { EventManager::Send(core::LevelVictoryEvent(1002)); }, 1, 0},
        {"the victory closes without doubling", [] { return std::make_unique<ClickDoubleChallengeRewardWeak>(kGuide); },
         [] { EventManager::Send(core::CloseUIEvent(Screen<ChallengeVictoryUi>())); }, 1, 0},
        {"the quest box closes however it closes", [] { return std::make_unique<ClickUnlockQuestBox>(kGuide); },
         [] { EventManager::Send(core::CloseUIEvent(Screen<WorldQuestBoxUI>())); }, 1, 0},
        {"the chest screen opening", [] { return std::make_unique<ClickLevelChestInLevelMap>(kGuide); },
         [] { EventManager::Send(core::OpenUIEvent(Screen<LevelChestUI>())); }, 0, 0},
        {"the chest screen has opened", [] { return std::make_unique<ClickLevelChestInLevelMap>(kGuide); },
         [] { EventManager::Send(core::OpenUIAnimEndEvent(Screen<LevelChestUI>())); }, 1, 0},
        {"the chest screen closes", [] { return std::make_unique<CloseLevelChestWeak>(kGuide); },
         [] { EventManager::Send(core::CloseUIEvent(Screen<LevelChestUI>())); }, 1, 0},
        {"closing the book ends the weak merge", [] { return std::make_unique<ClickBookMergeWeak>(kGuide, 20001); },
         [] { EventManager::Send(core::CloseUIEvent(Screen<BookUi>())); }, 1, 0},
        {"closing the book does not end the masked merge",
         [] { return std::make_unique<ClickBookMerge>(kGuide, 20001); },
         [] { EventManager::Send(core::CloseUIEvent(Screen<BookUi>())); }, 0, 0},
        {"a merge on the board ends the masked merge", [] { return std::make_unique<ClickBookMerge>(kGuide, 20001); },
         merge, 1, 0},
        {"the merge box opens", [] { return std::make_unique<ClickBookMerge>(kGuide, 20001); },
         [] { EventManager::Send(core::OpenUIEvent(Screen<ui::MessageBoxUI>())); }, 1, 0},
        {"a sub-mission's card", [] { return std::make_unique<ClickSubMissionWeak>(kGuide, 1); },
         [] { EventManager::Send(core::SubMissionDetailShowEvent()); }, 1, 0},
        {"the detail dialog of a normal level", [] { return std::make_unique<ClickLevelStartButtonMasked>(kGuide); },
         [] { EventManager::Send(core::CloseUIEvent(Screen<LevelDetailUI>())); }, 1, 0},
    };
    for (const auto& c : cases) {
        const auto step = c.make();
        // Starts the step and returns its counts behind a pointer, so the numbers read after the
        // event are current.
        const auto ends = StartCounted(*step);
        // A step that had finished during its start would satisfy a row expecting 1 and 0 without
        // ever handling the event. ASSERT leaves the whole test here, so the remaining rows don't
        // run.
        ASSERT_EQ(ends->finished + ends->aborted, 0) << c.what << ": ended before the event";
        c.send();
        EXPECT_EQ(ends->finished, c.finished) << c.what;
        EXPECT_EQ(ends->aborted, c.aborted) << c.what;
        // Rows that expect 0 and 0 are still waiting at this point. Stopping them lets the two
        // checks below hold for them as well as for the steps that ended by themselves.
        if (step->IsGuiding) step->Clear();
        // Ended in the middle of a wait (the book steps' settling), it shows nothing afterwards.
        const auto* held = dynamic_cast<HeldStep<GuideStep>*>(step.get());
        // HeldStep is a template over the step's base, so its two forms share no type through
        // which to ask and both casts are tried. If neither fits, the check below sees false and
        // passes.
        const auto* weak = dynamic_cast<HeldStep<WeakStepWithTalk>*>(step.get());
        EXPECT_FALSE(held ? held->HasRoutine() : weak && weak->HasRoutine()) << c.what << ": a wait runs on";
        EXPECT_TRUE(InputManager::TouchEnabled()) << c.what << ": input is still held";
    }
}

// Replays a cut-short opening and then a full one on the same step. The first must leave it
// waiting with its handlers intact, and the second must end it exactly once.
TEST_F(tutorial_ScreenSteps, AnEntryStepWaitsOnWhenItsScreenClosesBeforeItHasOpened) {
    // A dialog closed in the middle of its pop-in announces the pop-in's end first, then its close.
    const struct {
        const char* what;
        std::function<std::unique_ptr<GuideStep>()> make;
        const ui::ScreenType* screen;
    } cases[] = {
        {"the book", [] { return std::make_unique<ClickBook>(kGuide); }, Screen<screens::BookUi>()},
        {"the chest screen", [] { return std::make_unique<ClickLevelChestInLevelMap>(kGuide); },
         Screen<screens::LevelChestUI>()},
    };
    for (const auto& c : cases) {
        const auto step = c.make();
        const auto ends = StartCounted(*step);
        EventManager::Send(core::OpenUIEvent(c.screen));
        // The second argument, true, is what tells this announcement from the one sent for the
        // full opening below, which leaves it out. A step that ignored it would finish here, with
        // the screen on its way out.
        EventManager::Send(core::OpenUIAnimEndEvent(c.screen, true));
        EventManager::Send(core::CloseUIEvent(c.screen));
        // Checked after the close as well, so neither the early end of the pop-in nor the closing
        // itself may count as the end of the step.
        EXPECT_EQ(ends->finished, 0) << c.what << ": ended though the screen never stood open";
        EventManager::Send(core::OpenUIEvent(c.screen));
        EventManager::Send(core::OpenUIAnimEndEvent(c.screen));
        // The count is still exactly 1 after both rounds, so nothing from the first round was
        // stored up and reported late.
        EXPECT_EQ(ends->finished, 1) << c.what;
    }
}

// Nothing but the bare scene is set up, so the steps find no screen to work on. The answer depends
// on the step: a missing shop entry aborts, while a message box that is already gone finishes and
// lets the group go on. Changing a step from one answer to the other changes what follows it, so
// the rows fix both counts.
TEST_F(tutorial_ScreenSteps, AStepWhoseScreenOrTargetIsMissingGivesUpOrGoesOnAtOnce) {
    const struct {
        const char* what;
        std::function<std::unique_ptr<GuideStep>()> make;
        int finished, aborted;
    } cases[] = {
        {"the shop entry is not on screen", [] { return std::make_unique<ClickShop>(kGuide); }, 0, 1},
        {"no shop to buy the egg in", [] { return std::make_unique<BuyShopItemFreeWithShopId>(kGuide, 1, 210, true); },
         0, 1},
        {"no shop to buy the site in", [] { return std::make_unique<BuyShopItemWithShopId>(kGuide, 3, 102); }, 0, 1},
        {"no level shop", [] { return std::make_unique<BuyShopItemFreeWithOrderInLevel>(kGuide, 2, 2); }, 0, 1},
        {"no level map to point at", [] { return std::make_unique<ClickLevelItemMasked>(kGuide, 1000); }, 0, 1},
        {"no level map for the hand", [] { return std::make_unique<ClickLevelItemWeak>(kGuide, 1000); }, 0, 1},
        {"no upgrade dialog to claim in", [] { return std::make_unique<ClaimQuestUpgradeFinishedMission>(kGuide); }, 0,
         1},
        {"no upgrade dialog to spotlight",
         [] { return std::make_unique<FocusOnQuestUpgradeFinishedMissionItem>(kGuide); }, 0, 1},
        {"no upgrade dialog to upgrade in", [] { return std::make_unique<ClickQuestUpgradeUIUpgradeButton>(kGuide); },
         0, 1},
        {"no message box left to confirm", [] { return std::make_unique<ClickMessageConfirmWeak>(kGuide); }, 1, 0},
        {"no navigation bar for the level unlock", [] { return std::make_unique<PlayUnlockAnimLevel>(kGuide); }, 1, 0},
        {"no navigation bar for the shop unlock", [] { return std::make_unique<PlayUnlockAnimShop>(kGuide); }, 1, 0},
        {"no mission strip", [] { return std::make_unique<PlayUnlockAnimMission>(kGuide); }, 1, 0},
        {"no element of the chain", [] { return std::make_unique<MoveToChain>(kGuide, 19103, 8.f, 0.5f); }, 1, 0},
        {"no result screen", [] { return std::make_unique<ChooseNormalLevelRewardWeak>(kGuide); }, 1, 0},
    };
    for (const auto& c : cases) {
        const auto step = c.make();
        // No event is sent and no frame runs between the start and the checks. A step that noticed
        // the missing screen one frame later would fail its row.
        const auto ends = StartCounted(*step);
        EXPECT_EQ(ends->finished, c.finished) << c.what;
        EXPECT_EQ(ends->aborted, c.aborted) << c.what;
        EXPECT_FALSE(step->IsGuiding) << c.what;
        EXPECT_TRUE(InputManager::TouchEnabled()) << c.what << ": input is still held";
        // Touch and keys are asked about separately, so a step that gave back just one of them on
        // its way out is caught.
        EXPECT_TRUE(InputManager::KeyEnabled()) << c.what << ": keys are still held";
    }
}

// Looks at each wait shortly before and shortly after its expected end. The window catches a wait
// that became shorter or longer without depending on the exact frame in which it runs out.
TEST_F(tutorial_ScreenSteps, TimedStepsHoldInputForTheirWaitOnly) {
    const struct {
        const char* what;
        std::function<std::unique_ptr<GuideStep>()> make;
        // The expected length of the wait in seconds, counted from the start of the step.
        double seconds;
        // Whether touch is switched off during the wait. Two of the rows expect it to stay on
        // throughout.
        bool blocks;
    } cases[] = {
        {"the dialog the map opened stands, then closes",
         [] { return std::make_unique<WaitAndCheckCloseLevelDetailUI>(kGuide); }, 2.7, true},
        {"the goal panel is read", [] { return std::make_unique<ShowLevelGoal>(kGuide, true); }, 1.5, true},
        {"the goal panel hides on its own", [] { return std::make_unique<ScheduleAndWaitLevelGoalClose>(kGuide, 1.f); },
         1.0, false},
        {"the book settles on its tab", [] { return std::make_unique<SwitchBookToChainId>(kGuide, 20001); }, 0.2, true},
        {"the progress bar is spotlit", [] { return std::make_unique<FocusOnQuestUpgradeProgress>(kGuide, 1.5f); }, 1.5,
         false},
    };
    for (const auto& c : cases) {
        const auto step = c.make();
        const auto ends = StartCounted(*step);
        // Stops a tenth of a second short of the end. For the dialog row that is 2.6 of 2.7
        // seconds, with the step still waiting and touch off; the next run brings it to 2.8, when
        // it must have finished and given touch back.
        RunSeconds(c.seconds - 0.1);
        EXPECT_EQ(ends->finished, 0) << c.what << ": ended early";
        // Read in the middle of the wait, the one moment at which blocking and non-blocking steps
        // differ. After the end both must leave touch on.
        EXPECT_EQ(InputManager::TouchEnabled(), !c.blocks) << c.what;
        RunSeconds(0.2);
        EXPECT_EQ(ends->finished, 1) << c.what;
        EXPECT_TRUE(InputManager::TouchEnabled()) << c.what << ": input is still held";
    }
}

// The step ends on a press, and the press that started it must not count as that one. The test
// puts the start inside the frame of an old press, lets time pass, and then makes a new one.
TEST_F(tutorial_ScreenSteps, TheSpotlitRewardWaitsForATapAfterItShows) {
    FocusOnQuestBoxRewardContent step(kGuide);
    // The tap that ended the talk before lands in the frame in which this step starts.
    Input::PointerDown(0, {100, 100});
    // The bare frame and not Frame(), which would forget the press at once. The step has to start
    // while the old press still counts as new, or the test would prove nothing.
    test::RunFrame();
    const auto ends = StartCounted(step);
    // Closes the frame that was left open above, so the old press is forgotten from here on.
    Input::BeginFrame();
    // The release has to come before pointer 0 can go down again, and it also shows that letting
    // go does not end the step.
    Input::PointerUp(0, {100, 100});
    // A full second without an end rules out both a late reaction to the old press and a timer of
    // the step's own.
    RunSeconds(1);
    EXPECT_EQ(ends->finished, 0);
    Input::PointerDown(0, {300, 600});
    Frame();
    EXPECT_EQ(ends->finished, 1);
    Input::PointerUp(0, {300, 600});
    // The pointers are static state as well, and the tests that follow must not start with this
    // one's.
    Input::Reset();
}

// Both listeners write to one list, so the order of its entries is the order of the calls. The
// callback has to come first, because what hangs on OnStepFinish starts the next step.
TEST_F(tutorial_ScreenSteps, TheCampEntrysCallbackRunsOnceBeforeTheGroupGoesOn) {
    std::vector<std::string> order;
    ClickNavCamp step(kGuide, true, [&order] { order.push_back("callback"); });
    // Added before Start, so that no end could pass unrecorded.
    step.OnStepFinish.push_back([&order] { order.push_back("next step"); });
    step.Start();
    EventManager::Send(core::LoadWorldEvent("Map_0000"));
    // The second load would add more entries if the step still listened after its first end, and
    // the comparison below would then find more than two.
    EventManager::Send(core::LoadWorldEvent("Map_0000"));
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "next step"}));
}

// Start sets a flag for the next level's goal, and the step must take it back if no level comes.
// Both blocks end that way, the first by a return to the camp and the second by being stopped, so
// both expect the flag to be unset. A flag left set would reach a later level that the tutorial
// has nothing to do with.
TEST_F(tutorial_ScreenSteps, TheGoalHandOverIsTakenBackUnlessALevelLoaded) {
    using Step = ClickLevelStartButtonMaskedAndWaitLoadLevelAndSetLevelGoalControlByGuide;
    {
        Step step(kGuide);
        step.Start();
        EXPECT_TRUE(player::LevelManager::IsNextLevelGoalControlByGuide());
        // The same event ends ClickLevelStartButtonMasked in the first test. Here it is just a
        // stage on the way, and the step goes on to wait for a world to load.
        EventManager::Send(core::CloseUIEvent(Screen<screens::LevelDetailUI>()));
        EXPECT_TRUE(step.IsGuiding) << "the step waits through the world change";
        EventManager::Send(core::LoadWorldEvent("Map_0000"));  // back in the camp, no level
        EXPECT_FALSE(step.IsGuiding);
        // The end of the first block also leaves the flag unset for the second, whose own check
        // would otherwise start from a leftover value.
        EXPECT_FALSE(player::LevelManager::IsNextLevelGoalControlByGuide());
    }
    {
        Step step(kGuide);
        step.Start();
        // Stopped straight after the start, so Clear itself has to take the flag back, with no
        // event to help.
        step.Clear();
        EXPECT_FALSE(player::LevelManager::IsNextLevelGoalControlByGuide()) << "a stopped step hands nothing over";
    }
}

// Starts each step, stops it with Clear while it waits, and checks twice: at once, that it holds
// nothing, and then after time and events have passed, that nothing of it still acts. The second
// look finds what the step's own counts could miss.
TEST_F(tutorial_ScreenSteps, AStoppedStepLeavesNoHandlerRoutineBlockOrPause) {
    // Without this node ClickShop would give up at its start and fail the check that it still
    // waits.
    Place("NavShop");
    struct Case {
        const char* what;
        std::function<std::unique_ptr<GuideStep>()> make;
    };
    // Each is stopped while it still waits: on its handlers, its timer, its input block or its pause.
    const Case cases[] = {
        {"the shop entry, world paused", [] { return std::make_unique<ClickShop>(kGuide); }},
        {"the book's merge during its settling wait", [] { return std::make_unique<ClickBookMerge>(kGuide, 20001); }},
        {"the book's weak merge during its settling wait",
         [] { return std::make_unique<ClickBookMergeWeak>(kGuide, 20001); }},
        {"the book's tab switch", [] { return std::make_unique<SwitchBookToChainId>(kGuide, 20001); }},
        {"the dialog the map opened", [] { return std::make_unique<WaitAndCheckCloseLevelDetailUI>(kGuide); }},
        {"the goal panel", [] { return std::make_unique<ShowLevelGoal>(kGuide, false); }},
        {"the goal panel's close", [] { return std::make_unique<ScheduleAndWaitLevelGoalClose>(kGuide, 1.f); }},
        {"the level button", [] { return std::make_unique<ClickNavLevel>(kGuide, true); }},
        {"the level button's arrow", [] { return std::make_unique<ClickNavLevelWeak>(kGuide); }},
        {"the start button", [] { return std::make_unique<ClickLevelStartButtonWeak>(kGuide); }},
        {"the chest button", [] { return std::make_unique<ClickLevelChestInLevelMap>(kGuide); }},
        {"the chest screen's close", [] { return std::make_unique<CloseLevelChestWeak>(kGuide); }},
        {"the quest box's reward", [] { return std::make_unique<FocusOnQuestBoxRewardContent>(kGuide); }},
        {"the upgrade progress", [] { return std::make_unique<FocusOnQuestUpgradeProgress>(kGuide, 1.5f); }},
        {"the camp entry", [] { return std::make_unique<ClickNavCamp>(kGuide, false); }},
        {"the camp entry's arrow", [] { return std::make_unique<ClickNavCampWeak>(kGuide); }},
        {"a sub-mission slot", [] { return std::make_unique<ClickSubMissionWeak>(kGuide, 0); }},
        {"the victory's double button", [] { return std::make_unique<ClickDoubleChallengeRewardWeak>(kGuide); }},
    };
    for (const auto& c : cases) {
        const auto step = c.make();
        const auto ends = StartCounted(*step);
        // Clear on a step that had already ended would pass the checks below without having done
        // anything.
        ASSERT_TRUE(step->IsGuiding) << c.what << ": should still wait";
        const auto* held = dynamic_cast<HeldStep<GuideStep>*>(step.get());
        const auto* weak = dynamic_cast<HeldStep<WeakStepWithTalk>*>(step.get());
        // The lines below use weak whenever held is null, so a step of neither form has to stop
        // the test here and not be followed through a null pointer.
        ASSERT_TRUE(held || weak) << c.what;
        const int handlers = held ? held->HandlerCount() : weak->HandlerCount();
        const bool timed = held ? held->HasRoutine() : weak->HasRoutine();
        // A step with no handler and no routine would make the zero counts after Clear
        // meaningless, so one of the two must be there first.
        EXPECT_TRUE(handlers > 0 || timed) << c.what << ": holds nothing to give back";

        step->Clear();
        EXPECT_FALSE(step->IsGuiding) << c.what;
        EXPECT_EQ(held ? held->HandlerCount() : weak->HandlerCount(), 0) << c.what;
        EXPECT_FALSE(held ? held->HasRoutine() : weak->HasRoutine()) << c.what;
        // Separate from the handlers, since a pause left behind would keep the world still
        // although no event reaches the step any more.
        EXPECT_FALSE(held ? held->HoldsPause() : weak->HoldsPause()) << c.what;
        EXPECT_TRUE(InputManager::TouchEnabled()) << c.what << ": input is still held";
        // Nothing of it acts later: its timers are gone and its events reach no handler.
        const auto late = std::make_shared<int>(0);
        // Added after Clear, so they count just what fires from here on. They hold the counter by
        // shared pointer, which keeps it alive as long as the step's own lists.
        step->OnStepFinish.push_back([late] { ++*late; });
        step->OnStepAbort.push_back([late] { ++*late; });
        // Three seconds are longer than the longest wait in the timed test, 2.7, so a timer that
        // survived Clear has time to run out.
        RunSeconds(3);
        // Events that end some of the steps in the table when they are still listening: a load for
        // the camp entry, an unload for the level button.
        EventManager::Send(core::LoadWorldEvent("Map_0000"));
        EventManager::Send(core::UnloadWorldEvent("Map_0000"));
        EventManager::Send(core::UnlockLevelChestEvent());
        EXPECT_EQ(*late, 0) << c.what;
        // Being stopped is neither a finish nor an abort, so the counts from the start are still
        // zero. Were Clear to report one of them, the group could move on after it had been
        // stopped from outside.
        EXPECT_EQ(ends->finished + ends->aborted, 0) << c.what;
        EXPECT_TRUE(InputManager::TouchEnabled()) << c.what;
    }
}

/// The chest steps read the player's level chest slots.
class tutorial_ChestSteps : public test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        InputManager::Reset();
    }
    void TearDown() override {
        // Routines go first, so none is left to run once input is reset and the player is taken
        // down.
        Routines::Clear();
        InputManager::Reset();
        PlayerTest::TearDown();
    }
    // Puts the first slot into the given state, with a box number to match: 0 for Empty, 150000
    // for the other states.
    static void SetFirstSlot(save::LevelChestItemInfo::LevelChestStatus status) {
        // A reference into the player's live data, so the step reads what is written here.
        auto& slots = player::LevelManager::Info().LevelChestInfo.ChestItems;
        // With no slots yet, slots[0] would be out of range. Slots that exist are kept, and just
        // the first is changed.
        if (slots.empty()) slots.resize(save::LevelChestInfo::kSlots);
        slots[0].Status = status;
        slots[0].BoxId = status == save::LevelChestItemInfo::LevelChestStatus::Empty ? 0 : 150000;
    }
};

// Runs the states in which there is nothing to unlock first, then Locked, the one in which the
// step waits. The step reads the slot when it starts, so the state has to be set before each
// start.
TEST_F(tutorial_ChestSteps, TheUnlockButtonIsPointedAtOnlyWhileTheFirstChestIsLocked) {
    using Status = save::LevelChestItemInfo::LevelChestStatus;
    for (const Status status : {Status::InProgress, Status::Empty}) {
        SetFirstSlot(status);
        ClickUnlockLeveChestButton step(kGuide);
        const auto ends = StartCounted(step);
        EXPECT_EQ(ends->aborted, 1) << "slot state " << static_cast<int>(status);
        // Giving up during the start must also leave no handler behind.
        EXPECT_EQ(step.HandlerCount(), 0);
    }
    SetFirstSlot(Status::Locked);
    ClickUnlockLeveChestButton step(kGuide);
    auto ends = StartCounted(step);
    EXPECT_TRUE(step.IsGuiding);
    EventManager::Send(core::UnlockLevelChestEvent());
    EXPECT_EQ(ends->finished, 1);

    // The same step is started again after it finished. Its new counts begin at zero, so the 1
    // from the first run stays out of the sum checked at the end.
    ends = StartCounted(step);
    step.Clear();
    EXPECT_EQ(step.HandlerCount(), 0) << "a stopped step leaves no handler";
    // The event that finished the first run now has to pass without effect.
    EventManager::Send(core::UnlockLevelChestEvent());
    EXPECT_EQ(ends->finished + ends->aborted, 0);
}

}  // namespace
}  // namespace torv::tutorial

// The tutorial's steps on the board: what ends each of them, and that a stopped step leaves no
// input block, pause, handler or pending timer behind.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/framework/events/element_events.h"
#include "core/framework/events/world_events.h"
#include "engine/task/task.h"
#include "live_events/missions/mission_events_registry.h"
#include "player/systems/setting_system.h"
#include "save/records/guide_records.h"
#include "tutorial/merge_hint/merge_guide_hand.h"
#include "tutorial/steps/camera_steps.h"
#include "tutorial/steps/element_steps.h"
#include "tutorial/steps/fog_steps.h"
#include "tutorial/steps/merge_hint_steps.h"
#include "tutorial/steps/mission_steps.h"
#include "tutorial/steps/steps_fixture.h"
#include "tutorial/steps/talk_steps.h"
#include "tutorial/steps/world_wait_steps.h"
#include "world/camera/camera_operator.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_merge_controller.h"

namespace torv::tutorial::test {
namespace {

using core::EventManager;
using live_events::MissionEventsRegistry;

// The guide row for this id carries the mission in its quest field, which is how a mission step
// learns its mission.
constexpr int kMissionGuide = 100003, kMission = 900000;
/// A guide id whose row points at an element that is not on the board.
constexpr int kAbsentFocusGuide = 500301;

/// Every channel that a step of these kinds listens on.
constexpr std::string_view kChannels[] = {"CloseUIEvent",
                                          "OpenUIEvent",
                                          "OpenUIAnimEndEvent",
                                          "MergeElementEvent",
                                          "DropElementEvent",
                                          "DragElementEvent",
                                          "MergeElementDelayedEvent",
                                          "MergeElementOnSuperDeadEvent",
                                          "UnloadWorldEvent",
                                          "PreUnloadWorldEvent",
                                          "LoadWorldEvent",
                                          "LevelCompleteEvent",
                                          "ClickProduceEvent",
                                          "ActiveElementEvent",
                                          "PushElementEvent",
                                          "PopElementEvent",
                                          "ClickElementEvent",
                                          "DoubleClickElementEvent",
                                          "NpcBeginDoCommandEvent",
                                          "NpcDoCommandFailEvent",
                                          "NpcDoCommandSuccessEvent",
                                          "UnlockFogChunkBeginEvent",
                                          "UnlockFogChunkEndEvent",
                                          "DragonPowerChangedEvent",
                                          "UnlockStoneEvent",
                                          "NpcSleepEvent",
                                          "ActivityEndEvent"};

// Gives one count per channel, in the order of kChannels, and the mission registry's count last.
// Comparing whole lists keeps a handler left on one channel from being hidden by one lost on
// another. A step that listens on a new channel needs that channel in kChannels, or a handler left
// there goes unnoticed.
std::vector<int> HandlerCounts() {
    std::vector<int> counts;
    for (std::string_view channel : kChannels) counts.push_back(EventManager::CountHandlers(channel));
    counts.push_back(MissionEventsRegistry::CountRegistered());
    return counts;
}

// A count of 1 makes a single merge enough, so one call of MergeSeeds completes the mission.
design_data::ConfQuest MergeQuest() {
    design_data::ConfQuest row;
    row.ID = kMission;
    row.Type = design_data::QuestType::MergeElementAny;
    row.RequireCount = 1;
    return row;
}

// Adds missions to the board of the base fixture. The quest row is a member, so it is in its table
// before SetUp runs and stays there through each repeated set-up within a test.
class WorldStepsTest : public StepsFixture {
protected:
    // The base comes first, because the mission registry is started on top of a player and a world
    // that are already up.
    void SetUp() override {
        StepsFixture::SetUp();
        MissionEventsRegistry::Init();
        // The table loops set the fixture up again: the rows are added once.
        if (!design_data::ConfGuide::Get(kMissionGuide))
            design_data::ConfGuide::Data.Add(GuideRow(kMissionGuide, 0, 0, 0, kMission));
        // The row points at the sprout, which Seeds never places. Steps built on this guide id
        // therefore find no target, as long as no merge has made one.
        if (!design_data::ConfGuide::Get(kAbsentFocusGuide))
            design_data::ConfGuide::Data.Add(GuideRow(kAbsentFocusGuide, 0, kSprout));
    }
    // Undoes SetUp in reverse: the mission handlers go while the player and the world still exist.
    void TearDown() override {
        MissionEventsRegistry::UnInit();
        StepsFixture::TearDown();
    }

    /// Three seeds, two side by side and one apart, and a stump.
    void Seeds() {
        // The order matters to the tests: front is the seed at (1, 1), index 1 its neighbour, and
        // back the one at (4, 4). With the third seed apart, the board holds enough seeds for a
        // merge, but no three that touch. A second call replaces the list without removing the
        // earlier pieces from the board.
        _seeds = {Put(kSeed, {1, 1}), Put(kSeed, {1, 2}), Put(kSeed, {4, 4})};
        Put(kStump, {5, 5});
    }
    /// The player's merge of the three seeds at (2, 1), landed.
    void MergeSeeds() {
        // The list is handed straight to the merge controller, so the seeds need not touch: the
        // one at (4, 4) joins as well. ASSERT_TRUE in a helper leaves the helper alone, so after a
        // failure the calling test still runs on.
        ASSERT_TRUE(World().GetElementLayer()->MergeController().MergeEntity(_seeds, {2, 1}, 1));
        // Steps that wait for landed products need these frames. Without them a test would look
        // before the sprout has arrived.
        Play(0.6);
    }

    world::ElementPtrList _seeds;
    records_test::ScopedRows<design_data::ConfQuest> _quests{{MergeQuest()}};
};

using StepFactory = std::function<std::unique_ptr<GuideStep>()>;

// Each kind is started, left to run for 0.2 seconds and stopped halfway, then compared with the
// state before it was made. The cases share one board, so something left behind by one kind would
// also disturb those after it. A new kind of step belongs in this table, with arguments that keep
// it at work for longer than 0.2 seconds, such as the delays of 5 seconds.
TEST_F(WorldStepsTest, AStoppedStepLeavesNoBlockPauseHandlerOrTimer) {
    Seeds();
    const core::AssetUri effect("sfx/guide", "eff_guide_arrow_3");
    // Factories rather than ready steps: a step is built after the counts are taken, so handlers
    // added by its constructor are measured too.
    const struct {
        const char* kind;
        StepFactory make;
    } cases[] = {
        {"Wait", [] { return std::make_unique<Wait>(100000, 5.f, true); }},
        {"TalkStep", [] { return std::make_unique<TalkStep>(kTalkGuide, true, true); }},
        {"MissionStep",
         [] { return std::make_unique<MissionStep>(kMissionGuide, std::make_unique<MergeAnyAction>(kSeed)); }},
        {"MissionDelayed",
         [] {
             return std::make_unique<MissionDelayed>(kMissionGuide, 5.f,
                                                     std::make_unique<ClickElementAction>(std::vector<int>{kSeed}));
         }},
        {"MoveToTile", [] { return std::make_unique<MoveToTile>(100001, core::Tile{2, 2}, -1.f, 5.f); }},
        {"FocusOnElement", [] { return std::make_unique<FocusOnElement>(kFocusGuide); }},
        {"MoveToFog", [] { return std::make_unique<MoveToFog>(kFocusGuide, 5.f); }},
        {"UnlockFogStep", [] { return std::make_unique<UnlockFogStep>(100608, 5.f); }},
        {"WaitForClickElementOpenUpEntryUI",
         [] { return std::make_unique<WaitForClickElementOpenUpEntryUI>(kAbsentFocusGuide); }},
        {"ClickElementUpEntryUI", [] { return std::make_unique<ClickElementUpEntryUI>(500302); }},
        {"WaitForElementMerge", [] { return std::make_unique<WaitForElementMerge>(30002, kSeed); }},
        {"WaitForPushElement", [] { return std::make_unique<WaitForPushElement>(1, kSeed, 3); }},
        {"WaitForBuildElement", [] { return std::make_unique<WaitForBuildElement>(1, kSeed); }},
        {"WaitLoadWorld", [] { return std::make_unique<WaitLoadWorld>(1); }},
        {"WaitForShowSuperDeadUI", [] { return std::make_unique<WaitForShowSuperDeadUI>(300102, 3); }},
        {"MergeElement", [] { return std::make_unique<MergeElement>(100607, kSeed); }},
        {"MergeNearestSupperDeadElement", [] { return std::make_unique<MergeNearestSupperDeadElement>(300105); }},
        {"MergeAndClickAllElements", [] { return std::make_unique<MergeAndClickAllElements>(1); }},
        {"DoubleClickElement", [] { return std::make_unique<DoubleClickElement>(400507, kSeed); }},
        {"PlayMergeEffect", [effect] { return std::make_unique<PlayMergeEffect>(300001, core::Tile{1, 1}, effect); }},
    };
    for (const auto& c : cases) {
        // Taken anew for each case, since the world has handlers of its own and the numbers need
        // not be zero.
        const std::vector<int> before = HandlerCounts();
        const int routines = Routines::Count();
        auto step = c.make();
        Ends ends;
        ends.Hook(*step);
        StartStep(*step);
        Play(0.2);
        // Guards the test itself: a step that had already ended would pass the checks below
        // without its Clear ever being put to work.
        ASSERT_TRUE(step->IsGuiding) << c.kind << " is still at work before the stop";
        step->Clear();
        // No frame passes between Clear and these checks, so the release must happen inside the
        // stop and not on a later tick.
        EXPECT_TRUE(TouchFree()) << c.kind;
        EXPECT_FALSE(WorldForcePaused()) << c.kind;
        EXPECT_FALSE(NpcPaused()) << c.kind;
        EXPECT_TRUE(CameraDrag()) << c.kind;
        EXPECT_EQ(HandlerCounts(), before) << c.kind;
        Play(0.5);
        // Timers get half a second to wind down. The comparison is "at most", because a routine
        // that was already running before the case may have ended in the meantime.
        EXPECT_LE(Routines::Count(), routines) << c.kind << " left a timer running";
        // A stop must be silent: were it reported as a finish, a group would go on to its next
        // step.
        EXPECT_EQ(ends.finished + ends.aborted, 0) << c.kind;
    }
}

// The same check for actions without a step around them. They have no finish or abort lists to
// look at, so the end of the test asks IsStarted instead.
TEST_F(WorldStepsTest, AStoppedActionLeavesNoBlockHandlerOrTimer) {
    Seeds();
    using ActionFactory = std::function<std::unique_ptr<GuideAction>()>;
    const struct {
        const char* kind;
        ActionFactory make;
    } cases[] = {
        {"ClickElementAction", [] { return std::make_unique<ClickElementAction>(std::vector<int>{kSeed}); }},
        {"ClickElementAction by chain", [] { return std::make_unique<ClickElementAction>(10002); }},
        {"CollectElementAction", [] { return std::make_unique<CollectElementAction>(std::vector<int>{kSeed}); }},
        {"MergeAnyAction", [] { return std::make_unique<MergeAnyAction>(kSeed); }},
        {"UnlockFogAction", [] { return std::make_unique<UnlockFogAction>(100103, false); }},
    };
    for (const auto& c : cases) {
        const std::vector<int> before = HandlerCounts();
        const int routines = Routines::Count();
        auto action = c.make();
        // An action is started and stopped by its owner. A mission step does this for its own
        // action; here the test stands in for the step.
        action->Start();
        // An unlock that has begun holds input until it ends; the stop lets go of it too.
        EventManager::Send(core::UnlockFogChunkBeginEvent(3));
        Play(0.2);
        action->Stop();
        EXPECT_TRUE(TouchFree()) << c.kind;
        EXPECT_TRUE(CameraDrag()) << c.kind;
        EXPECT_EQ(HandlerCounts(), before) << c.kind;
        Play(2);
        // The longer wait before this gives delayed work of an action time to show itself or to
        // run out.
        EXPECT_LE(Routines::Count(), routines) << c.kind;
        EXPECT_FALSE(action->IsStarted());
    }
}

// MergeSeeds turns three seeds (id 1) into a sprout (id 2). A step waiting for id 1 finishes and
// one waiting for id 2 does not, so the id names what goes into the merge, not what comes out.
TEST_F(WorldStepsTest, MergeWaitsEndOnAMergeOfTheirIdNotOnOneThatMakesIt) {
    const struct {
        const char* kind;
        StepFactory make;
        bool finishes;
    } cases[] = {
        {"WaitForElementMerge of the seed", [] { return std::make_unique<WaitForElementMerge>(30002, kSeed); }, true},
        {"WaitForElementMerge of the sprout", [] { return std::make_unique<WaitForElementMerge>(30002, kSprout); },
         false},
        {"MergeElement of the seed", [] { return std::make_unique<MergeElement>(100607, kSeed); }, true},
        {"MergeElement of the sprout", [] { return std::make_unique<MergeElement>(100607, kSprout); }, false},
    };
    for (const auto& c : cases) {
        // The test framework has already called SetUp once and will call TearDown at the end.
        // Tearing down first and setting up after keeps the calls paired.
        TearDown();  // each case on a fresh world
        SetUp();
        Seeds();
        auto step = c.make();
        Ends ends;
        ends.Hook(*step);
        StartStep(*step);
        MergeSeeds();
        EXPECT_EQ(ends.finished, c.finishes ? 1 : 0) << c.kind;
        EXPECT_EQ(ends.aborted, 0) << c.kind;
        // The sprout cases are still waiting here, so they are stopped before the step is
        // destroyed and the next case takes the world down.
        step->Clear();
    }
}

// A merge can reach the step in two ways: as an announcement alone, or as an announcement followed
// by landed products. Both must finish it, and the second way must not finish it twice.
TEST_F(WorldStepsTest, MergeElementAlsoCountsAMergeMadeFromTheBook) {
    Seeds();
    MergeElement step(100607, kSeed);
    Ends ends;
    ends.Hook(step);
    StartStep(step);
    // The book merges eggs where they lie: the merge is announced, no products are landed.
    EventManager::Send(core::MergeElementEvent(_seeds, {kSprout}, {1, 1}, 0));
    // The step cannot tell at the announcement whether products will follow, so it holds its
    // finish back for a moment. The short Play after this check lets that moment pass.
    EXPECT_EQ(ends.finished, 0) << "not before the frame is over";
    Play(0.05);
    EXPECT_EQ(ends.finished, 1);
    // A board merge finishes it once, through its landed products.
    for (const auto& seed : _seeds) seed->PopSelf();
    Seeds();
    // The first finish emptied the callback lists. Hooked again, the counter goes from 1 to 2; a
    // merge counted both at its announcement and at its landing would show 3.
    ends.Hook(step);
    StartStep(step);
    MergeSeeds();
    EXPECT_EQ(ends.finished, 2);
}

// Each setting is tried twice with the same three pieces: without a lesson it must prevent the
// merge, and with the lesson running the merge must go through. The first half proves that the
// setting is in force, so that the second half means something.
TEST_F(WorldStepsTest, ALessonsMergeOfThreeHoldsInTheCampWhateverItsMergeSettings) {
    constexpr int kEgg = 30;
    // Built from the ordinary row and then marked as an egg, the type that the merge of five is
    // tried with here.
    design_data::ConfElement egg = ElementRow(kEgg, true, kSprout);
    egg.Type = design_data::ElementType::Egg;
    records_test::ScopedRows<design_data::ConfElement> rows{
        {ElementRow(kSeed, true, kSprout), ElementRow(kSprout, true), egg}};
    const struct {
        const char* setting;
        // A pointer to the setter lets one loop switch on a different setting for each case.
        void (player::SettingSystem::*set)(bool);
        int id;
    } cases[] = {
        {"merge of five, three eggs", &player::SettingSystem::SetMergeFive, kEgg},
        {"merge only onto a piece, a seed dropped beside a pair", &player::SettingSystem::SetOverlayMerge, kSeed},
    };
    // The level has to go before LoadBoard, which replaces the WorldInfo that the loaded world was
    // given a pointer to.
    world::WorldManager::UnloadWorld();
    LoadBoard(true);
    int column = 0;
    for (const auto& c : cases) {
        auto& settings = *player::PlayerManager::SettingSys();
        // Both settings are cleared first, so the one from the case before cannot be what stops
        // the merge in this one.
        settings.SetMergeFive(false);
        settings.SetOverlayMerge(false);
        (settings.*c.set)(true);
        auto& merges = World().GetElementLayer()->MergeController();
        // Fills one column from row 1 to row 3, so the three pieces touch. Pushing them must not
        // merge them, as the checks that follow need all three on the board.
        const auto three = [&c](int x) {
            return world::ElementPtrList{Put(c.id, {x, 1}), Put(c.id, {x, 2}), Put(c.id, {x, 3})};
        };

        // Outside a lesson the setting holds: the third, dropped where it lies, merges nothing.
        const int x = column;
        // Each case uses column x without a lesson and x + 1 with it: 0 and 1 for the first case,
        // 3 and 4 for the second. All of them fit the board of 6, and a free column lies between
        // the cases. A third case would start at column 6, off the board.
        column += 3;
        const auto first = three(x);
        ASSERT_TRUE(first[0] && first[1] && first[2]) << c.setting;
        EXPECT_FALSE(merges.CheckMerge(first[2], {x, 3}, 1, false)) << c.setting;
        // Takes the unmerged pieces away, since the lesson's three are placed in the very next
        // column and could otherwise touch them.
        for (const auto& e : first) e->PopSelf();
        Play(0.1);

        // The lesson's hint shows a merge of three: while it runs, the same drop merges.
        auto& guide = player::PlayerManager::GetGuideInfo();
        // The lesson is made the current guide before its step starts, because CheckMerge is
        // called on the controller and is not told about the step.
        guide.SetCurrentGuideId(100607, true);
        MergeElement step(100607, c.id);
        Ends ends;
        ends.Hook(step);
        StartStep(step);
        const auto lesson = three(x + 1);
        ASSERT_TRUE(lesson[0] && lesson[1] && lesson[2]) << c.setting;
        EXPECT_TRUE(merges.CheckMerge(lesson[2], {x + 1, 3}, 1, false)) << c.setting;
        Play(0.6);
        EXPECT_EQ(ends.finished, 1) << c.setting;
        // The guide id is global to the player, so it is cleared here: the next case begins with a
        // merge that must fail outside a lesson.
        guide.ClearCurrentGuideId();
        step.Clear();
    }
}

// The step must look for a hint again when a piece is pushed onto the board or as time goes by,
// for no drop event is sent in this test.
TEST_F(WorldStepsTest, TheEggLessonFindsItsHintOnceTheThirdHasLandedWithNoDropToAskForIt) {
    // Looks at the element layer's direct children for the hand's component instead of asking the
    // step, so it counts what is really hung on the board. An exact count of 1 also catches a
    // second hand left hanging.
    const auto hints = [] {
        int count = 0;
        if (const Ref<Node> layer = world::WorldManager::GetMapLayer(world::WorldLayerType::Element))
            for (int i = 0; i < layer->GetChildCount(); ++i)
                if (const Ref<Node> child = layer->GetChild(i); child && child->TryGet<MergeGuideHand>()) ++count;
        return count;
    };
    Put(kSeed, {1, 1});
    Put(kSeed, {1, 2});
    MergeElement step(100607, kSeed);
    StartStep(step);
    Play(1.5);
    EXPECT_EQ(hints(), 0) << "two seeds make no merge";
    // The third arrives as a reward does: pushed, not dropped.
    Put(kSeed, {4, 4});
    Play(1.5);
    EXPECT_EQ(hints(), 1);
    step.Clear();
}

// Once the world is gone, what these steps wait for can no longer happen, so each must end by
// itself. The table records which way: four kinds abort, while MergeNearestSupperDeadElement
// finishes.
TEST_F(WorldStepsTest, LeavingTheWorldEndsTheWaitsByAbortOrFinish) {
    const struct {
        const char* kind;
        StepFactory make;
        bool aborts;
    } cases[] = {
        {"WaitForElementMerge", [] { return std::make_unique<WaitForElementMerge>(30002, kSeed); }, true},
        {"WaitForPushElement", [] { return std::make_unique<WaitForPushElement>(1, kSeed, 2); }, true},
        {"WaitForShowSuperDeadUI", [] { return std::make_unique<WaitForShowSuperDeadUI>(300102, 3); }, true},
        {"MergeElement", [] { return std::make_unique<MergeElement>(100607, kSeed); }, true},
        {"MergeNearestSupperDeadElement", [] { return std::make_unique<MergeNearestSupperDeadElement>(300105); },
         false},
    };
    for (const auto& c : cases) {
        // Each case unloads its world, so the next one needs a new one. No seeds are placed, and
        // the steps start on an empty board.
        TearDown();  // each case on a fresh world
        SetUp();
        auto step = c.make();
        Ends ends;
        ends.Hook(*step);
        StartStep(*step);
        world::WorldManager::UnloadWorld();
        // Both counts are checked for each kind, so a step that reported an abort and a finish
        // together would fail.
        EXPECT_EQ(ends.aborted, c.aborts ? 1 : 0) << c.kind;
        EXPECT_EQ(ends.finished, c.aborts ? 0 : 1) << c.kind;
    }
}

// The wait asks for two seeds. After a seed and a stump the count stands at 1, and the second seed
// makes it 2. The checks follow each Put directly, so a push is counted within the call.
TEST_F(WorldStepsTest, PushWaitsCountTheirIdAndTheLoadWaitRunsItsCallbackLast) {
    WaitForPushElement pushes(1, kSeed, 2);
    Ends ends;
    ends.Hook(pushes);
    StartStep(pushes);
    Put(kSeed, {0, 0});
    Put(kStump, {0, 1});
    EXPECT_EQ(ends.finished, 0);
    Put(kSeed, {0, 2});
    EXPECT_EQ(ends.finished, 1);

    std::vector<std::string> order;
    // The constructor's callback and the finish list write to the same vector, which pins their
    // order: the callback runs first, then the list from which a group would go on.
    WaitLoadWorld load(1, [&] { order.push_back("callback"); });
    load.OnStepFinish.push_back([&] { order.push_back("group"); });
    StartStep(load);
    world::WorldManager::UnloadWorld();
    LoadBoard();
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "group"}));
}

// On an empty board the step finishes inside its start, so a group is not held up by a piece that
// is not there.
TEST_F(WorldStepsTest, ADoubleTapHandEndsOnAnyElementOfItsIdAndFindsNothingWithoutOne) {
    DoubleClickElement absent(400507, kSeed);
    Ends absentEnds;
    absentEnds.Hook(absent);
    StartStep(absent);
    EXPECT_EQ(absentEnds.finished, 1);

    Seeds();
    DoubleClickElement step(400507, kSeed);
    Ends ends;
    ends.Hook(step);
    StartStep(step);
    EventManager::Send(core::DoubleClickElementEvent(Put(kStump, {0, 0})));
    EXPECT_EQ(ends.finished, 0);
    // The last seed is tapped, not the first: an element with the right id is enough, whichever of
    // them it is.
    EventManager::Send(core::DoubleClickElementEvent(_seeds.back()));
    EXPECT_EQ(ends.finished, 1);
}

// The effect stands on tile (3, 3), which is empty, while the drag is of the seed at (1, 1). The
// end thus depends neither on the tile nor on the element's id.
TEST_F(WorldStepsTest, ATileEffectEndsAtTheFirstTapOrDragOfAnyElement) {
    Seeds();
    PlayMergeEffect step(300001, {3, 3}, core::AssetUri("sfx/guide", "eff_guide_arrow_3"));
    Ends ends;
    ends.Hook(step);
    StartStep(step);
    EventManager::Send(core::DragElementEvent(_seeds.front(), {1, 1}));
    EXPECT_EQ(ends.finished, 1);
    EventManager::Send(core::ClickElementEvent(_seeds.front()));
    EXPECT_EQ(ends.finished, 1) << "a finished step hears no more";
}

// The target is the first seed on the board, and when that one is popped the action picks the
// next.
TEST_F(WorldStepsTest, TheTapTipFollowsItsTargetAndAStoppedOneMovesNoMore) {
    Seeds();
    ClickElementAction action(std::vector<int>{kSeed});
    action.Start();
    ASSERT_EQ(action.Target(), _seeds.front());
    _seeds.front()->PopSelf();
    EXPECT_EQ(action.Target(), _seeds[1]) << "on to the next seed";
    action.Stop();
    _seeds[1]->PopSelf();
    // The popped seed is still the target, which shows that the stopped action no longer reacts to
    // pops. Comparing it is sound because _seeds keeps its own pointer to the element.
    EXPECT_EQ(action.Target(), _seeds[1]);
}

TEST_F(WorldStepsTest, ATipIsHungAtItsElementsTopSoThatItsBoxLeavesTheElementInSight) {
    // The tip's box stands above the point it is hung at, its point down: hung lower, the box
    // covered the element it names, or pointed at the piece below it.
    Seeds();
    const Ref<Node> top = _seeds.front()->GetActor()->GetProgressTransform();
    ASSERT_TRUE(top);
    // The offset is expected to follow the height of the actor's progress node, not a fixed
    // number, so both change together when that node is moved. The small tolerance allows for
    // float rounding.
    const glm::vec3 at = _seeds.front()->TipOffset();
    EXPECT_GT(at.y, 0.5f);
    EXPECT_NEAR(at.y, top->GetLocalPosition().y, 1e-4f);
}

// The first part follows a move that arrives; the table then takes the ways out where there is no
// target. In both, a block left behind would lock the player out of the game, so TouchFree is
// checked after each.
TEST_F(WorldStepsTest, CameraStepsHoldInputUntilTheyArriveAndReleaseItOnEveryWayOut) {
    Seeds();
    auto* camera = World().GetMap()->GetCameraOperator();
    // Read before the move starts, as the value that the zoom must still have after arrival.
    const float size = camera->Size();
    // The move takes 0.5 seconds, so input is still held right after the start and free again
    // after the 0.7 seconds played.
    MoveToTile move(100001, {3, 3}, -1.f, 0.5f);
    Ends ends;
    ends.Hook(move);
    StartStep(move);
    EXPECT_FALSE(TouchFree());
    Play(0.7);
    EXPECT_EQ(ends.finished, 1);
    EXPECT_TRUE(TouchFree());
    EXPECT_FLOAT_EQ(camera->Size(), size) << "a size of -1 keeps the zoom";

    // Missing targets: some kinds go on, the others end their group; input is free either way.
    const struct {
        const char* kind;
        StepFactory make;
        bool aborts;
    } missing[] = {
        {"FocusOnElement", [] { return std::make_unique<FocusOnElement>(kAbsentFocusGuide); }, false},
        {"MoveToElement", [] { return std::make_unique<MoveToElement>(400506, kSprout); }, false},
        {"MoveToNpcRestHouse", [] { return std::make_unique<MoveToNpcRestHouse>(400100); }, false},
        {"FocusOnFog", [] { return std::make_unique<FocusOnFog>(kFocusGuide); }, true},
        {"MoveToUnlockableMaskFog", [] { return std::make_unique<MoveToUnlockableMaskFog>(301100); }, true},
        {"FocusOnNearestSuperDead", [] { return std::make_unique<FocusOnNearestSuperDead>(300103); }, true},
        // Its chunk is gone once its delay is over: it lets go of input rather than hold it for good.
        {"MoveToFog", [] { return std::make_unique<MoveToFog>(kFocusGuide, 0.2f); }, false},
    };
    for (const auto& c : missing) {
        auto step = c.make();
        Ends stepEnds;
        stepEnds.Hook(*step);
        StartStep(*step);
        // Longer than the 0.2 seconds of delay given to MoveToFog, so that step too has found its
        // chunk missing by the time it is checked.
        Play(0.3);
        EXPECT_EQ(stepEnds.aborted, c.aborts ? 1 : 0) << c.kind;
        EXPECT_EQ(stepEnds.finished, c.aborts ? 0 : 1) << c.kind;
        EXPECT_TRUE(TouchFree()) << c.kind;
        EXPECT_FALSE(WorldForcePaused()) << c.kind;
    }
}

// The guide row points at the seed, which Seeds has placed, so this is the path with a real
// target. Pause and input block begin inside the start and are both lifted once the step has
// finished.
TEST_F(WorldStepsTest, AFocusOnAnElementPausesTheWorldUntilTheCameraHasArrived) {
    Seeds();
    FocusOnElement focus(kFocusGuide);
    Ends ends;
    ends.Hook(focus);
    StartStep(focus);
    EXPECT_TRUE(WorldForcePaused());
    EXPECT_FALSE(TouchFree());
    Play(1.2);
    EXPECT_EQ(ends.finished, 1);
    EXPECT_FALSE(WorldForcePaused());
    EXPECT_TRUE(TouchFree());
}

// Input is held twice, for different reasons. The first hold is the delay of 1 second: still there
// at 0.9, gone at 1.1. The second lasts from the begin event of an unlock to its end event, and
// that end event finishes the step.
TEST_F(WorldStepsTest, TheFogUnlockStepHoldsInputForItsDelayAndThroughAnUnlock) {
    UnlockFogStep step(100608, 1.f);
    Ends ends;
    ends.Hook(step);
    StartStep(step);
    EXPECT_FALSE(TouchFree());
    Play(0.9);
    EXPECT_FALSE(TouchFree());
    Play(0.2);
    EXPECT_TRUE(TouchFree()) << "the delay is over; no chunk is in reach, so the player plays on";
    // The end of the delay starts the step's action but does not finish the step, which now waits
    // for an unlock.
    EXPECT_TRUE(step.Action().IsStarted());

    // The events are sent by hand because the board has no fog chunk to unlock. Begin and end
    // carry the same chunk number, 3.
    EventManager::Send(core::UnlockFogChunkBeginEvent(3));
    EXPECT_FALSE(TouchFree());
    EventManager::Send(core::UnlockFogChunkEndEvent(3));
    EXPECT_EQ(ends.finished, 1);
    EXPECT_TRUE(TouchFree());
    EXPECT_FALSE(step.Action().IsStarted());
}

TEST_F(WorldStepsTest, AMissionStepFinishesWhenItsMissionIsDoneAndStopsItsAction) {
    Seeds();
    auto owned = std::make_unique<MergeAnyAction>(kSeed);
    // Ownership moves into the step on the next line, so a plain pointer is kept to watch the
    // action. It stays usable after the finish because the step, still alive here, stops its
    // action without destroying it.
    MergeAnyAction* action = owned.get();
    MissionStep step(kMissionGuide, std::move(owned));
    EXPECT_EQ(step.MissionId(), kMission);
    Ends ends;
    ends.Hook(step);
    StartStep(step);
    EXPECT_TRUE(action->IsStarted());
    // One real merge meets the mission's count of 1. The step is not told directly: the finish
    // comes through the mission, and with it the stop of the action.
    MergeSeeds();
    EXPECT_EQ(ends.finished, 1);
    EXPECT_FALSE(action->IsStarted());
    EXPECT_TRUE(TouchFree());
}

}  // namespace
}  // namespace torv::tutorial::test

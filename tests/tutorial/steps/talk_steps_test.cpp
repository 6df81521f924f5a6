// The guide's talks and waits: one talk after another, a talk held back by a merge, the weak
// steps' talk, and the waits' input block and pause.
#include "tutorial/steps/talk_steps.h"

#include "tutorial/steps/steps_fixture.h"
#include "ui/dialogs/talk_ui.h"

namespace torv::tutorial::test {
namespace {

using ui::TalkUI;
using ui::UIManager;

// The tests here watch three things at once: the talk screen, the step's finish and abort
// callbacks, and the two pauses. TapThroughTalk lets frames pass before a tap and after it, so the
// waits in the tests add to those it already makes. Where the code checks right after a call, with
// no frames between, it fixes that the effect comes within the call itself.
class TalkStepsTest : public StepsFixture {};

/// A weak step whose action is only marked, so that the test sees when its hand would come.
class MarkingWeakStep final : public WeakStepWithTalk {
public:
    using WeakStepWithTalk::WeakStepWithTalk;
    // Counts calls rather than setting a flag, so a start that came twice would show as 2.
    int weakStarts = 0;

protected:
    // Replaces the weak step's own action, so no hand or target on the board is needed to see the
    // moment it would begin.
    void OnWeakStart() override { ++weakStarts; }
    void OnFinish() override {}
};

// Guide 100002 has two lines and 100102 has one, so the first talk must survive one tap and end on
// the second. The flags of the second talk ask for a pause of the creatures but not of the world.
TEST_F(TalkStepsTest, TheSecondTalkOpensOnceTheFirstHasClosedAndOnlyThenPausesTheCreatures) {
    TalkStep first(kTalkGuide);
    TalkStep second(kOtherTalkGuide, false, true);
    Ends ends;
    ends.Hook(first);
    // As in a group: the next step starts from the first one's finish, while its screen still closes.
    first.OnStepFinish.push_back([&] { StartStep(second); });
    // The second step is started from inside this one's finish callback, so it has to cope with a
    // talk screen that is still closing. Both steps are locals of the test, which keeps the
    // captured reference valid.
    StartStep(first);
    ASSERT_TRUE(UIManager::IsOpened<TalkUI>());

    TapThroughTalk(1);
    FrameFor(0.3);
    EXPECT_EQ(ends.finished, 0) << "two lines";
    FrameFor(0.35);
    Press({0, 0});
    FrameFor(0.26);
    EXPECT_EQ(ends.finished, 1);
    // The second talk's screen opened after the first closed: its line is on show.
    FrameFor(0.5);
    const auto talk = UIManager::FindUI<TalkUI>();
    ASSERT_TRUE(talk);
    // Index 0 shows that the tap which ended the first talk was not also taken by the second one,
    // whose single line is still waiting.
    EXPECT_EQ(talk->GetTalkIndex(), 0);
    EXPECT_TRUE(second.IsGuiding);
    EXPECT_TRUE(NpcPaused());

    // Hooked after the start, which is early enough because the second talk cannot finish before
    // its line is tapped.
    Ends secondEnds;
    secondEnds.Hook(second);
    TapThroughTalk(1);
    EXPECT_EQ(secondEnds.finished, 1);
    EXPECT_FALSE(NpcPaused());
}

// The silent guide's talk group is 99, and no talk row has that group. Both pause flags are set on
// purpose: the finish comes inside the start, and neither pause may remain after it.
TEST_F(TalkStepsTest, ATalkWithoutLinesFinishesAtOnceAndRunsItsCallback) {
    int hidden = 0;
    TalkStep silent(kSilentGuide, true, true, [&] { ++hidden; });
    Ends ends;
    ends.Hook(silent);
    StartStep(silent);
    EXPECT_EQ(ends.finished, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(UIManager::IsOpened<TalkUI>());
    EXPECT_FALSE(WorldForcePaused());
    EXPECT_FALSE(NpcPaused());
}

// While the merge runs, neither the screen nor the pause may come: both wait together. Play is
// used for the wait because it ticks the world along with the screens.
TEST_F(TalkStepsTest, ATalkThatPausesTheWorldWaitsForTheMergeAndIsDroppedWhenStoppedMeanwhile) {
    TalkStep talk(kTalkGuide, true);
    world::WorldMergingState::SetMerging(true);
    StartStep(talk);
    EXPECT_FALSE(UIManager::IsOpened<TalkUI>());
    EXPECT_FALSE(WorldForcePaused());
    world::WorldMergingState::SetMerging(false);
    Play(0.6);
    EXPECT_TRUE(UIManager::IsOpened<TalkUI>()) << "opened when the board fell quiet";
    EXPECT_TRUE(WorldForcePaused());
    TapThroughTalk(2);
    EXPECT_FALSE(talk.IsGuiding);
    EXPECT_FALSE(WorldForcePaused());

    // Stopped before the merge ends: nothing opens later.
    world::WorldMergingState::SetMerging(true);
    // The same step object is started a second time after its finish, so a step must be reusable.
    // Clear has to cancel the wait for the merge, or the talk would open once merging is false.
    StartStep(talk);
    talk.Clear();
    world::WorldMergingState::SetMerging(false);
    Play(0.6);
    EXPECT_FALSE(UIManager::IsOpened<TalkUI>());
    EXPECT_FALSE(WorldForcePaused());
}

// Two waits in a row: first for the merge, then for the other talk. The end of the merge must not
// open this talk over the one on show, so the step checks for a talk again at that point.
TEST_F(TalkStepsTest, ATalkHeldBackByAMergeStillWaitsForATalkThatOpenedMeanwhile) {
    TalkStep other(kOtherTalkGuide);
    TalkStep talk(kTalkGuide, true);
    Ends ends;
    ends.Hook(talk);
    world::WorldMergingState::SetMerging(true);
    StartStep(talk);
    StartStep(other);
    world::WorldMergingState::SetMerging(false);
    Play(0.6);
    EXPECT_TRUE(talk.IsWaitingForTalk()) << "the other talk's lines are on show";
    TapThroughTalk(1);
    EXPECT_FALSE(other.IsGuiding);
    FrameFor(0.3);
    EXPECT_TRUE(UIManager::IsOpened<TalkUI>());
    // The world pause belongs to the moment the talk opens, which here is after both waits.
    EXPECT_TRUE(WorldForcePaused());
    TapThroughTalk(2);
    EXPECT_EQ(ends.finished, 1);
}

// The weak start is checked straight after StartStep, while the earlier talk is still open, so the
// action does not queue behind the talk although the lines do.
TEST_F(TalkStepsTest, AWeakStepsTalkWaitsItsTurnButItsHandComesAtOnce) {
    TalkStep before(kOtherTalkGuide);
    MarkingWeakStep weak(kTalkGuide);
    StartStep(before);
    StartStep(weak);
    EXPECT_EQ(weak.weakStarts, 1);
    TapThroughTalk(1);
    FrameFor(0.3);
    const auto talk = UIManager::FindUI<TalkUI>();
    ASSERT_TRUE(talk) << "the weak step's own lines follow";
    // Its action may finish while the talk still shows; the talk stays until tapped through.
    weak.Finish();
    EXPECT_TRUE(UIManager::IsOpened<TalkUI>());

    // With no lines to show, the action must still begin, even with another talk on screen.
    MarkingWeakStep silent(kSilentGuide);
    StartStep(silent);
    EXPECT_EQ(silent.weakStarts, 1);
}

// Clear is a stop, not an end: the pauses and the screen go, but the callback given to the
// constructor stays uncalled. Half a second of frames lets the screen close first.
TEST_F(TalkStepsTest, AStoppedTalkClosesItsScreenAndLiftsItsPauses) {
    int hidden = 0;
    TalkStep talk(kTalkGuide, true, true, [&] { ++hidden; });
    StartStep(talk);
    ASSERT_TRUE(WorldForcePaused());
    talk.Clear();
    FrameFor(0.5);
    EXPECT_FALSE(UIManager::IsOpened<TalkUI>());
    EXPECT_FALSE(WorldForcePaused());
    EXPECT_FALSE(NpcPaused());
    EXPECT_EQ(hidden, 0) << "a stop does not run the finish";
}

// The step has to take the closing of its screen as its finish, even when no line was tapped,
// since the next step of a group starts from that callback.
TEST_F(TalkStepsTest, ATalkClosedFromOutsideDoesNotHoldTheGuideForGood) {
    TalkStep talk(kTalkGuide);
    Ends ends;
    ends.Hook(talk);
    StartStep(talk);
    UIManager::CloseAllUI();
    EXPECT_EQ(ends.finished, 1);
}

// Unlike a plain talk that is stopped, an activity talk that gives up does run its constructor
// callback, so hidden rises with each abort.
TEST_F(TalkStepsTest, AnActivityTalkGivesUpOutsideItsWorldAndWhenItsWorldGoes) {
    int hidden = 0;
    ActivityTalkStep talk(kTalkGuide, false, false, [&] { ++hidden; });
    Ends ends;
    ends.Hook(talk);
    StartStep(talk);
    EXPECT_EQ(ends.aborted, 1) << "the board is no activity world";
    EXPECT_EQ(hidden, 1);

    // This row names the board's map as an event's map, which is what turns the same board into an
    // activity world for the second half.
    design_data::ConfEvent event;
    event.ID = 1;
    event.Map = "Map_Steps";
    records_test::ScopedRows<design_data::ConfEvent> events{{event}};
    // An end empties the step's callback lists, so the counter must be hooked again before each
    // new start. The counts go on from 1, hence 2 below.
    ends.Hook(talk);
    StartStep(talk);
    ASSERT_TRUE(UIManager::IsOpened<TalkUI>());
    world::WorldManager::UnloadWorld();
    EXPECT_EQ(ends.aborted, 2);
    EXPECT_EQ(ends.finished, 0) << "the closing talk is no finish";
    EXPECT_EQ(hidden, 2);
    FrameFor(0.5);
    EXPECT_FALSE(UIManager::IsOpened<TalkUI>());
}

// The wait lasts 0.5 seconds: after 0.45 it still holds, and after 0.55 in all it has finished and
// let go of input and pause.
TEST_F(TalkStepsTest, AWaitBlocksInputAndPausesForItsTimeAndAStopReleasesAtOnce) {
    Wait wait(100000, 0.5f, true);
    Ends ends;
    ends.Hook(wait);
    StartStep(wait);
    EXPECT_FALSE(TouchFree());
    EXPECT_TRUE(WorldForcePaused());
    Play(0.45);
    EXPECT_EQ(ends.finished, 0);
    Play(0.1);
    EXPECT_EQ(ends.finished, 1);
    EXPECT_TRUE(TouchFree());
    EXPECT_FALSE(WorldForcePaused());

    StartStep(wait);
    wait.Clear();
    EXPECT_TRUE(TouchFree());
    EXPECT_FALSE(WorldForcePaused());
    Play(1);
    EXPECT_EQ(ends.finished, 1) << "the stopped wait never finishes";
}

}  // namespace
}  // namespace torv::tutorial::test

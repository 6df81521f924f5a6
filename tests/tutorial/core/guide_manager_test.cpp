// The guide engine: how a group runs, what a finish and an abort leave behind, how a stop lets a
// step go without finishing it, and how a guide cut off by quitting is taken up again.
#include "tutorial/core/guide_manager.h"

#include <functional>

#include "guide_fixture.h"
#include "player/behavior/behavior_data_manager.h"

namespace torv::tutorial::test {
namespace {

// Group 1000 has all four rows, the other two only their first step. 100002 and 100003 name 100001
// as the step to resume at; the remaining rows keep a restore id of 0, which means they cannot be
// resumed.
records_test::ScopedRows<design_data::ConfGuide> FirstGroups() {
    return records_test::ScopedRows<design_data::ConfGuide>{{GuideRow(100000), GuideRow(100001),
                                                             GuideRow(100002, 100001), GuideRow(100003, 100001),
                                                             GuideRow(100100), GuideRow(400100)}};
}

// The first three steps finish inside their own start, so one call runs the group up to 100003,
// which waits. The journal then holds only what the last finish causes.
TEST_F(GuideTest, AFinishStartsTheNextStepAndTheChainedGroupBeforeItsOwnClear) {
    const auto rows = FirstGroups();
    AddGroup(1000, {Ends::Finishes, Ends::Finishes, Ends::Finishes, Ends::Waits});
    AddGroup(1001, {Ends::Waits});
    GuideManager::StartGuideGroup(1000);
    ASSERT_EQ(Record().CurrentGuideId, 100003);
    journal.clear();

    // The finish is nested: the end event starts group 1001 before group 1000 announces its own
    // end, and the finished step is cleared last of all. Code that handles the end event therefore
    // runs while the old step is not yet cleared.
    Step(100003).Finish();
    // The behaviour tracker starts 1001 on the end of 100003.
    EXPECT_EQ(journal, (Journal{"finish 100003", "complete {\"guide_id\":\"100003\"}", "end 100003", "begin 100100",
                                "start 100100", "group 1000", "clear 100003"}));
    // The end of group 1000 must not reset the record to 0, because by then the record belongs to
    // the step of group 1001.
    EXPECT_EQ(Record().CurrentGuideId, 100100);
    EXPECT_TRUE(GuideManager::IsGuideGroupFinished(1000));
    EXPECT_FALSE(GuideManager::IsGuideGroupFinished(1001)) << "it holds the running step";
}

TEST_F(GuideTest, EachStepIsRecordedAndAnnouncedBeforeItStarts) {
    const auto rows = FirstGroups();
    AddGroup(1000, {Ends::Finishes, Ends::Waits, Ends::Waits, Ends::Waits});
    GuideManager::StartGuideGroup(1000);
    // The clear of 100000 comes after the start of 100001, since the next step starts from within
    // the finish of the one before. For a moment both steps hold their input block, so touch does
    // not come back between them.
    EXPECT_EQ(journal, (Journal{"begin 100000", "start 100000", "finish 100000", "complete {\"guide_id\":\"100000\"}",
                                "end 100000", "begin 100001", "start 100001", "clear 100000"}));
    EXPECT_EQ(Record().CurrentGuideId, 100001);
    EXPECT_TRUE(Record().CurrentGuideIsForce);
    EXPECT_TRUE(GuideManager::IsForceGuiding());
}

TEST_F(GuideTest, AnAbortEndsTheGroupWithoutReportOrTheRemainingSteps) {
    const auto rows = FirstGroups();
    AddGroup(1000, {Ends::Aborts, Ends::Waits, Ends::Waits, Ends::Waits});
    GuideManager::StartGuideGroup(1000);
    // An abort still runs the step's finish hook and announces the group's end. What it leaves out
    // are the analytics line and the step's end event, and with them the start of the next step.
    EXPECT_EQ(journal, (Journal{"begin 100000", "start 100000", "finish 100000", "group 1000", "clear 100000"}));
    EXPECT_EQ(Record().CurrentGuideId, 0);
    EXPECT_FALSE(Step(100001).IsGuiding);
    EXPECT_TRUE(GuideManager::IsGuideGroupFinished(1000));
    EXPECT_FALSE(player::BehaviorDataManager::Instance() && GuideManager::IsGuideGroupTriggered(1001))
        << "no end event, so the chain does not go on";
}

TEST_F(GuideTest, AGuideIdOutsideTheRuleRunsAtItsRowsPlaceAndIsReportedAsItself) {
    // By the usual rule 30002 would be step 2 of group 300. The row says group 3000, step 2, and
    // the engine has to go by the row.
    design_data::ConfGuide odd = GuideRow(30002);
    odd.GroupId = 3000;
    odd.StepId = 2;
    const records_test::ScopedRows<design_data::ConfGuide> rows{
        {GuideRow(300000), GuideRow(300001), odd, GuideRow(300003)}};
    // Built by hand, because AddGroup numbers its steps by the rule and would name the third one
    // 300002.
    std::vector<std::unique_ptr<GuideStep>> steps;
    for (const int id : {300000, 300001, 30002, 300003})
        steps.push_back(std::make_unique<FakeStep>(id, journal, id == 300003 ? Ends::Waits : Ends::Finishes));
    GuideDefine::Storage()[3000] = std::make_unique<GuideGroup>(3000, std::move(steps));

    // The start enters the group at position 2, so 300000 and 300001 never appear in the journal.
    // 30002 finishes at once and the group goes on to 300003, which waits.
    GuideManager::StartGuideWithGuideIDForHacker(30002);
    EXPECT_EQ(journal, (Journal{"begin 30002", "start 30002", "finish 30002", "complete {\"guide_id\":\"30002\"}",
                                "end 30002", "begin 300003", "start 300003", "clear 30002"}));
    EXPECT_FALSE(GuideManager::IsGuideGroupTriggered(3000)) << "a direct start does not mark its group";
}

TEST_F(GuideTest, AGroupStartsOnceUnlessForcedAndNotAtAllWithGuidesOff) {
    const auto rows = FirstGroups();
    AddGroup(4001, {Ends::Finishes});
    // The only step finishes during this call, so the second call meets a group that has ended but
    // is still marked as triggered, and the mark alone holds it back.
    GuideManager::StartGuideGroup(4001);
    GuideManager::StartGuideGroup(4001);
    EXPECT_EQ(std::ranges::count(journal, std::string("start 400100")), 1);
    GuideManager::StartGuideGroupForce(4001);
    EXPECT_EQ(std::ranges::count(journal, std::string("start 400100")), 2) << "the same step object runs again";

    // Forcing passes over the triggered mark but not over this switch, so the count stays at 2.
    Record().SetOpenGuide(false);
    GuideManager::StartGuideGroupForce(4001);
    EXPECT_EQ(std::ranges::count(journal, std::string("start 400100")), 2);
    EXPECT_FALSE(GuideManager::IsGuiding());
}

TEST_F(GuideTest, AGroupIdWithoutGroupIsOnlyMarked) {
    const auto rows = FirstGroups();
    AddGroup(1000, {Ends::Waits, Ends::Waits, Ends::Waits, Ends::Waits});
    GuideManager::StartGuideGroup(2004);
    EXPECT_TRUE(GuideManager::IsGuideGroupTriggered(2004));
    // Finished here means that no step of the group is running, which also holds for an id that
    // has no group.
    EXPECT_TRUE(GuideManager::IsGuideGroupFinished(2004));
    EXPECT_TRUE(journal.empty());
    // Less than 1 covers both values for no current guide: 0 after a guide has ended and -1 for a
    // new player.
    EXPECT_LT(Record().CurrentGuideId, 1);
}

TEST_F(GuideTest, AStopLetsTheStepGoWithoutFinishingItAndUnhooksTheGroup) {
    const auto rows = FirstGroups();
    AddGroup(1000, {Ends::Finishes, Ends::Waits, Ends::Waits, Ends::Waits});
    GuideManager::StartGuideGroup(1000);
    FakeStep& running = Step(100001);
    ASSERT_TRUE(running.HoldsInput());
    ASSERT_FALSE(core::InputManager::TouchEnabled());
    journal.clear();

    GuideManager::StopCurrentGuide();
    EXPECT_EQ(journal, (Journal{"clear 100001"})) << "no finish, no report, no event";
    EXPECT_FALSE(running.IsGuiding);
    EXPECT_FALSE(running.Listens());
    EXPECT_TRUE(core::InputManager::TouchEnabled());
    EXPECT_EQ(Record().CurrentGuideId, 100001) << "kept, so that the next start resumes it";

    // A timer the step left behind ends it later: that reaches neither the group nor the record.
    journal.clear();
    // The stop has already released the input block and the handler. The step's own flags keep
    // this second release from giving them back twice, and with the group unhooked only the step's
    // two hooks show in the journal.
    running.Finish();
    EXPECT_EQ(journal, (Journal{"finish 100001", "clear 100001"}));
    EXPECT_FALSE(Step(100002).IsGuiding);
    EXPECT_EQ(Record().CurrentGuideId, 100001);
}

TEST_F(GuideTest, StoppingAConditionalStepLetsTheWrappedStepGoToo) {
    const auto rows = records_test::ScopedRows<design_data::ConfGuide>{{GuideRow(300500), GuideRow(300501)}};
    std::vector<std::unique_ptr<GuideStep>> steps;
    steps.push_back(std::make_unique<FakeStep>(300500, journal, Ends::Finishes));
    auto wrapped = std::make_unique<FakeStep>(300501, journal);
    // The reference is taken before the pointer moves into the wrapper. The step itself stays
    // where it is, now owned by the wrapper, so the test can go on watching it.
    FakeStep& inner = *wrapped;
    bool open = true;
    // The condition captures the flag by reference, so changing the flag later changes the answer
    // at the group's next start. Wrapper and wrapped step carry the same guide id.
    steps.push_back(std::make_unique<ConditionAbort>(300501, [&open] { return open; }, std::move(wrapped)));
    GuideDefine::Storage()[3005] = std::make_unique<GuideGroup>(3005, std::move(steps));

    GuideManager::StartGuideGroup(3005);
    ASSERT_TRUE(inner.IsGuiding);
    ASSERT_TRUE(inner.HoldsInput());
    journal.clear();
    GuideManager::StopCurrentGuide();
    // One line only: the wrapper writes nothing to the journal, so this clear comes from the
    // wrapped step and shows that the stop was passed on.
    EXPECT_EQ(journal, (Journal{"clear 300501"}));
    EXPECT_FALSE(inner.IsGuiding);
    EXPECT_TRUE(core::InputManager::TouchEnabled());

    // Under a false condition the wrapped step never runs and the group ends there.
    open = false;
    journal.clear();
    // Group 3005 is already marked from its first start, so only a forced start runs it again.
    GuideManager::StartGuideGroupForce(3005);
    // The wrapper is announced before its condition is asked, hence a begin for 300501 with no
    // start after it. The group then ends without a report for that id.
    EXPECT_EQ(journal, (Journal{"begin 300500", "start 300500", "finish 300500", "complete {\"guide_id\":\"300500\"}",
                                "end 300500", "begin 300501", "group 3005", "clear 300500"}));
    EXPECT_TRUE(GuideManager::IsGuideGroupFinished(3005));
}

TEST_F(GuideTest, AWrappedStepThatFinishesFinishesItsWrapperOnce) {
    const auto rows =
        records_test::ScopedRows<design_data::ConfGuide>{{GuideRow(300500), GuideRow(300501), GuideRow(300502)}};
    std::vector<std::unique_ptr<GuideStep>> steps;
    steps.push_back(std::make_unique<FakeStep>(300500, journal, Ends::Finishes));
    auto wrapped = std::make_unique<FakeStep>(300501, journal);
    FakeStep& inner = *wrapped;
    steps.push_back(std::make_unique<ConditionAbort>(300501, [] { return true; }, std::move(wrapped)));
    steps.push_back(std::make_unique<FakeStep>(300502, journal));
    GuideDefine::Storage()[3005] = std::make_unique<GuideGroup>(3005, std::move(steps));
    GuideManager::StartGuideGroup(3005);
    journal.clear();

    // The wrapped step is finished, not the wrapper. The group listens to the wrapper, so the
    // finish has to travel outwards, and a second pass would show here as a doubled report or end
    // event.
    inner.Finish();
    EXPECT_EQ(journal, (Journal{"finish 300501", "complete {\"guide_id\":\"300501\"}", "end 300501", "begin 300502",
                                "start 300502", "clear 300501"}));
}

TEST_F(GuideTest, ShutdownStopsEveryRunningGroup) {
    const auto rows = FirstGroups();
    AddGroup(1000, {Ends::Waits, Ends::Waits, Ends::Waits, Ends::Waits});
    AddGroup(4001, {Ends::Waits});
    GuideManager::StartGuideGroup(1000);
    GuideManager::StartGuideGroup(4001);
    journal.clear();
    GuideManager::Shutdown();
    // The journal is read instead of the steps, because the shutdown also empties the catalogue
    // and Step() would find no group.
    EXPECT_EQ(std::ranges::count(journal, std::string("clear 100000")), 1) << "the step beside the recorded one";
    EXPECT_EQ(std::ranges::count(journal, std::string("clear 400100")), 1);
    // Both steps took a block of their own, so touch returns only when both have been released.
    EXPECT_TRUE(core::InputManager::TouchEnabled());
    EXPECT_TRUE(GuideDefine::Storage().empty());
    // Started again so that the shutdown in TearDown meets a running engine.
    GuideManager::Startup();
}

TEST_F(GuideTest, AGroupStartedBesideAResumableStepLeavesThatStepInTheRecord) {
    // 1000's steps resume at a restart; 3003's do not, and 3003 begins in the middle of 1000.
    const records_test::ScopedRows<design_data::ConfGuide> rows{{GuideRow(100000, 100000), GuideRow(100001, 100000),
                                                                 GuideRow(300300), GuideRow(300301),
                                                                 GuideRow(400100, 400100)}};
    AddGroup(1000, {Ends::Waits, Ends::Waits});
    AddGroup(3003, {Ends::Finishes, Ends::Waits});
    AddGroup(4001, {Ends::Waits});
    GuideManager::StartGuideGroup(1000);
    // 300300 finishes at once and 300301 waits, so two steps of the side group pass without
    // touching the record.
    GuideManager::StartGuideGroup(3003);
    EXPECT_EQ(Record().CurrentGuideId, 100000);
    EXPECT_TRUE(Step(300301).IsGuiding) << "the side group still runs";
    Step(300301).Finish();
    EXPECT_EQ(Record().CurrentGuideId, 100000) << "its end clears nothing of the lesson";
    EXPECT_TRUE(GuideManager::IsGuideGroupFinished(3003));

    Step(100000).Finish();
    EXPECT_EQ(Record().CurrentGuideId, 100001) << "the lesson goes on and is recorded";
    // A group whose own steps resume takes the record over.
    GuideManager::StartGuideGroup(4001);
    // The row of 400100 names itself as its restore step, unlike those of 3003, and that is what
    // lets it replace 100001.
    EXPECT_EQ(Record().CurrentGuideId, 400100);
}

TEST_F(GuideTest, AnInterruptedGuideResumesAtItsRestoreStep) {
    const auto rows = FirstGroups();
    const struct {
        int saved;
        bool triggeredFirst;
        int resumedAt;  // 0: nothing resumes
        int savedAfter;
    } cases[] = {
        {100003, false, 100001, 100001},  // resumes at the row's restore id
        {100001, false, 0, 0},            // a restore id of 0 ends the group for good
        {100003, true, 0, 400100},        // a group started since start-up has replaced the saved id
        {-1, false, 0, -1},               // a new player has nothing to resume
        {999999, false, 0, 999999},       // an id without a row stays as it is
    };
    for (const auto& c : cases) {
        // Each case needs a fresh start-up, because a group started in an earlier case would
        // otherwise count as started since then. The shutdown also drops the groups, so they are
        // added again.
        GuideManager::Shutdown();
        GuideManager::Startup();
        AddGroup(1000, {Ends::Waits, Ends::Waits, Ends::Waits, Ends::Waits});
        AddGroup(4001, {Ends::Waits});
        // The map is assigned whole: group 1000 looks begun before the quit, and marks left by an
        // earlier case are gone.
        Record().GuideMap = {{1000, true}};
        Record().SetCurrentGuideId(c.saved, true);
        if (c.triggeredFirst) GuideManager::StartGuideGroup(4001);
        // Cleared after the optional start of 4001, so that the journal shows only what the check
        // itself starts.
        journal.clear();

        GuideManager::CheckInterruptedGuide();
        EXPECT_EQ(Record().CurrentGuideId, c.savedAfter) << "saved " << c.saved;
        if (c.resumedAt) EXPECT_EQ(journal.front(), "begin " + std::to_string(c.resumedAt)) << "saved " << c.saved;
        if (!c.resumedAt) EXPECT_TRUE(journal.empty()) << "saved " << c.saved;
    }
}

TEST_F(GuideTest, QuitMidStepKeepsTheIdInTheArchiveAndTheNextRunResumes) {
    const auto rows = FirstGroups();
    AddGroup(1000, {Ends::Finishes, Ends::Finishes, Ends::Finishes, Ends::Waits});
    GuideManager::StartGuideGroup(1000);
    ASSERT_EQ(Record().CurrentGuideId, 100003);

    GuideManager::Shutdown();
    Restart();
    GuideManager::Startup();
    EXPECT_EQ(Record().CurrentGuideId, 100003);
    EXPECT_TRUE(GuideManager::IsGuideGroupTriggered(1000));
    // The shutdown dropped the old group. This time every step waits, so the run stops at 100001,
    // the restore step of 100003, and does not pass on to later steps.
    AddGroup(1000, {Ends::Waits, Ends::Waits, Ends::Waits, Ends::Waits});
    journal.clear();
    GuideManager::CheckInterruptedGuide();
    EXPECT_EQ(journal, (Journal{"begin 100001", "start 100001"}));
    // The mark of group 1000 survived the restart, so an ordinary start is refused and the journal
    // keeps its two lines.
    GuideManager::StartGuideGroup(1000);
    EXPECT_EQ(journal.size(), 2u) << "its own trigger does not start it again";
}

TEST_F(GuideTest, MissionsOfGuideStepsAreKeptByGuideId) {
    world::MissionInfo first, second;
    first.ID = 900000;
    second.ID = 900001;
    GuideManager::RecordeGuideMission(100003, first);
    GuideManager::RecordeGuideMission(100003, second);
    ASSERT_NE(GuideManager::GetGuideMission(100003), nullptr);
    EXPECT_EQ(GuideManager::GetGuideMission(100003)->ID, 900001) << "a later record replaces the earlier";
    GuideManager::RemoveGuideMission(100003);
    EXPECT_EQ(GuideManager::GetGuideMission(100003), nullptr);
}

TEST_F(GuideTest, SkippingMarksTheGroupOfEveryGuideRow) {
    const auto rows = FirstGroups();
    GuideManager::SkipAndSetGuideInfos();
    // Six rows give three entries, as the four rows of group 1000 share one. The comparison is
    // exact, so a group without a row must stay unmarked.
    EXPECT_EQ(Record().GuideMap, (std::map<int, bool>{{1000, true}, {1001, true}, {4001, true}}));
}

TEST_F(GuideTest, AChunkAwaitsTheLessonThatShowsItUntilThatStepHasRun) {
    // Group 1005 shows chunk 2 at its second step; the power may reach it during 1004 already.
    design_data::ConfGuide focus = GuideRow(100501, 100500);
    // Only this row names chunk 2, which makes 100501 the step that shows it.
    focus.FocusFogId = 2;
    const records_test::ScopedRows<design_data::ConfGuide> rows{{GuideRow(100403, 100403), GuideRow(100500, 100500),
                                                                 focus, GuideRow(100502, 100500),
                                                                 GuideRow(100503, 100503)}};
    struct Case {
        const char* moment;
        int current;
        bool groupTriggered;
        bool guidesOn;
        int fog;
        bool awaits;
    };
    // With chunk 2 shown at 100501, the wait lasts from the lesson before up to and including that
    // step. At 100502 it is over, even though that row would resume at 100500, before the chunk is
    // shown.
    const Case cases[] = {
        {"the lesson before it runs", 100403, false, true, 2, true},
        {"its group resumes at its talk", 100500, true, true, 2, true},
        {"at the step that shows it", 100501, true, true, 2, true},
        {"once shown, during the talk after", 100502, true, true, 2, false},
        {"its mission resumes after a restart", 100503, true, true, 2, false},
        {"no lesson under way", 0, false, true, 2, false},
        {"guides switched off", 100403, false, false, 2, false},
        {"a chunk no step shows", 100403, false, true, 3, false},
    };
    for (const Case& c : cases) {
        Record().GuideMap.clear();
        if (c.groupTriggered) Record().GuideMap[1005] = true;
        // The record is set directly and no group is started: the answer depends on the record and
        // the guide rows, not on a running step.
        Record().CurrentGuideId = c.current;
        Record().SetOpenGuide(c.guidesOn);
        EXPECT_EQ(GuideManager::IsFogAwaitingGuide(c.fog), c.awaits) << c.moment;
    }
    Record().SetOpenGuide(true);
}

}  // namespace
}  // namespace torv::tutorial::test

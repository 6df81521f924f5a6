/*
 * Checks how groups start their steps and count the reports that come back. A step receives its
 * own GroupItem and calls Done on it, at once or much later. A parallel group starts its steps
 * together, while a sequence starts the next one on a report. The manager keeps a finished or
 * stopped group in its count until its next tick.
 */
#include "core/framework/group/group_manager.h"
#include "core/framework/framework_test.h"

namespace torv::core::test {
namespace {

using Groups = FrameworkTest;
using StepPtr = std::shared_ptr<GroupItem>;

TEST_F(Groups, AParallelGroupCompletesOnceOnTheLastReport) {
    int callbacks = 0;
    std::vector<StepPtr> started;
    auto group = GroupManager::CreateParallelGroup([&] { ++callbacks; });
    // The steps only hand out their items, which lets the test choose the moment of each report.
    for (int i = 0; i < 3; ++i) group->CreateItem([&](StepPtr step) { started.push_back(step); });
    group->Execute();
    ASSERT_EQ(started.size(), 3u);
    started[0]->Done();
    started[1]->Done();
    EXPECT_EQ(callbacks, 0);
    started[2]->Done();
    started[2]->Done();  // a late report is ignored
    EXPECT_EQ(callbacks, 1);
    GroupManager::Tick(0);
    EXPECT_EQ(GroupManager::Count(), 0);
}

TEST_F(Groups, GroupsCountReportsNotSteps) {
    bool done = false;
    auto group = GroupManager::CreateParallelGroup([&] { done = true; });
    group->CreateItem([](StepPtr step) {
        step->Done();
        step->Done();
    });
    group->CreateItem([](StepPtr) {});  // never reports
    // Two reports complete a group of two steps, even though both came from the first step.
    group->Execute();
    EXPECT_TRUE(done);
}

TEST_F(Groups, ASequenceStartsEachStepOnThePreviousReport) {
    std::vector<std::string> log;
    // Keeping the item outside the step is what leaves the sequence waiting between the two halves
    // of the test.
    StepPtr pending;
    auto group = GroupManager::CreateSequenceGroup([&] { log.push_back("done"); });
    group->CreateItem([&](StepPtr step) {
        log.push_back("A");
        pending = step;
    });
    group->CreateParamItem<std::string>(
        [&](StepPtr step, const std::string& name) {
            log.push_back(name);
            step->Done();  // synchronous: the group completes inside this call
        },
        "B");
    group->Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
    // This one call starts B, whose own report completes the group, so B and the callback are both
    // logged before it returns.
    pending->Done();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "done"}));
}

TEST_F(Groups, AGroupWithoutStepsCompletesInsideExecute) {
    int callbacks = 0;
    auto group = GroupManager::CreateSequenceGroup([&] { ++callbacks; });
    group->Execute();
    EXPECT_EQ(callbacks, 1);
    // Completion and removal are separate: the callback has run, but the group is counted until
    // the manager ticks.
    EXPECT_EQ(GroupManager::Count(), 1);
    GroupManager::Tick(0);
    EXPECT_EQ(GroupManager::Count(), 0);
}

TEST_F(Groups, AStoppedGroupNeverCallsBack) {
    int callbacks = 0;
    StepPtr pending;
    auto group = GroupManager::CreateParallelGroup([&] { ++callbacks; });
    group->CreateItem([&](StepPtr step) { pending = step; });
    group->Execute();
    // The step still holds its item after the stop, so a report can arrive for a group that the
    // manager has already dropped.
    group->Stop();
    GroupManager::Tick(0);
    EXPECT_EQ(GroupManager::Count(), 0);
    pending->Done();  // the group is disposed: the report goes nowhere
    EXPECT_EQ(callbacks, 0);
}

TEST_F(Groups, AWaitStepReportsAfterGameTime) {
    std::vector<double> startedAt;
    auto group = GroupManager::CreateSequenceGroup({});
    group->CreateWaitItem(0.3f);
    group->CreateItem([&](StepPtr step) {
        startedAt.push_back(Clock::Time());
        step->Done();
    });
    group->Execute();
    // The loop is bounded at 30 frames, about 0.5 s, so a wait that never reports fails the
    // assertion below and does not hang the test.
    for (int frame = 0; frame < 30 && startedAt.empty(); ++frame) Frame();
    ASSERT_EQ(startedAt.size(), 1u);
    // The time is compared with 0.3 directly, which relies on the clock starting at 0. The
    // tolerance allows the start to slip by one and a half frames.
    EXPECT_NEAR(startedAt[0], 0.3, 1.5 * Clock::kFrameStep);
}

TEST_F(Groups, ShutdownDisposesGroupsThatNeverRan) {
    int callbacks = 0;
    auto group = GroupManager::CreateSequenceGroup([&] { ++callbacks; });
    group->CreateWaitItem(0.1f);
    // The test's own pointer keeps the group object usable after the manager has let go of it.
    GroupManager::Shutdown();
    EXPECT_EQ(GroupManager::Count(), 0);
    group->Execute();  // an empty list now: it ends at once, with no callback left
    EXPECT_TRUE(group->IsEnd());
    EXPECT_EQ(callbacks, 0);
}

}  // namespace
}  // namespace torv::core::test

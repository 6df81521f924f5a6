// The step that sends the camp's creatures to bed and waits until all of them sleep: the camp goes
// on while it waits.
#include <gtest/gtest.h>

#include "core/input/input_manager.h"
#include "tutorial/steps/fog_steps.h"
#include "world/npc/commands/behavior_npc_tree_input.h"
#include "world/npc/commands/behaviour_tree_helper.h"
#include "world/npc/modules/npc_modules.h"
#include "world/npc/npc_fixture.h"

namespace torv::world::npc_test {
namespace {

using tutorial::CleanAllNpcEnduranceAndWaitingAllSleep;

class SleepStepTest : public NpcWorldTest {
protected:
    void TearDown() override {
        core::InputManager::Reset();
        NpcWorldTest::TearDown();
    }
};

TEST_F(SleepStepTest, ACreatureAwakeAgainIsSentBackToBedAndTheLastToSleepEndsTheStepWithoutASleepEvent) {
    const NpcPtr first = Add(kWorker, {2, 2}), second = Add(kWorker, {5, 5});
    ASSERT_TRUE(first && second);
    CleanAllNpcEnduranceAndWaitingAllSleep step(100702);
    int finished = 0;
    step.OnStepFinish.push_back([&] { ++finished; });
    step.Start();
    Run(0.2f);
    ASSERT_EQ(first->CurEndurance(), 0) << "sent to bed at the start";
    ASSERT_EQ(second->CurEndurance(), 0);

    // The first one's house wakes it rested, as after a long absence; nothing sends it again but
    // the step itself.
    first->Work->SetEndurance(10);
    if (auto* input = BehaviourTreeHelper::GetInput(*first)) input->ResetCommand();
    Run(1.5f);
    EXPECT_EQ(first->CurEndurance(), 0) << "a creature awake again is sent to bed again";
    EXPECT_EQ(finished, 0);

    // Both come to sleep with no event said: the step still sees it, holds the board and ends.
    first->Work->IsSleeping = second->Work->IsSleeping = true;
    Run(1.5f);
    EXPECT_FALSE(core::InputManager::TouchEnabled()) << "the hold before the step goes on";
    Run(CleanAllNpcEnduranceAndWaitingAllSleep::kAllAsleepHold);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(core::InputManager::TouchEnabled());
}

}  // namespace
}  // namespace torv::world::npc_test

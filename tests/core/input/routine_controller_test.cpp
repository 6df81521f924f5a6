/*
 * Checks the coroutines that run on a node and the input blocks they may hold. A routine runs its
 * first step inside Go, then one step for each wait that ends, until it returns, throws, is
 * cancelled or loses its node. A note object inside each coroutine records its end, so the trail
 * shows both the steps and the moment the frame was destroyed. The input cases use the same
 * mechanism: a block held as a local is lifted when the routine's frame goes. Input blocks are
 * static state, so that fixture resets them before and after each case.
 */
#include "core/input/routine_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input/input_manager.h"
#include "core/input/routine_proxy.h"
#include "engine/input/event_system.h"
#include "support/engine_test.h"

namespace torv::core {
namespace {

using test::RunFrame;
using test::RunFrames;

/// Notes each step and its end, so that a test sees when a routine stops.
struct Trail {
    std::vector<std::string> steps;
};

// Lives as a local of a coroutine, so its destructor runs both when the routine returns and when
// its suspended frame is destroyed. That makes a cancelled routine leave the same mark as a
// finished one. The trail must outlive the routine, since only a pointer is kept.
struct EndNote {
    Trail* trail;
    std::string name;
    ~EndNote() { trail->steps.push_back(name + " ended"); }
};

// The name is taken by value, so it is copied into the coroutine's frame and stays valid after the
// caller's argument is gone. With count 2 the trail gets "0" at once, "1" after a frame and
// "ended" after the next.
Task<> Steps(Trail* trail, std::string name, int count) {
    const EndNote note{trail, name};
    for (int i = 0; i < count; ++i) {
        trail->steps.push_back(name + " " + std::to_string(i));
        co_await NextFrame{};
    }
}

class RoutineControllerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = Node::Create("Host");
        controller = RoutineController::Get(node);
    }

    Ref<Node> node;
    Ref<RoutineController> controller;
    Trail trail;
};

TEST_F(RoutineControllerTest, ANamedRoutineReplacesTheOneRunningUnderItsName) {
    controller->Go(Steps(&trail, "old", 10), "walk");
    RunFrame();
    const auto factory = [this](RoutineController&) { return Steps(&trail, "new", 2); };
    // The old routine has done steps 0 and 1 by now. It has to end before the new one takes its
    // first step, which is why "old ended" comes before "new 0". A factory is accepted in place of
    // a ready task.
    controller->Go(factory, "walk");
    EXPECT_TRUE(controller->Contains("walk"));
    RunFrames(3);
    EXPECT_EQ(trail.steps, (std::vector<std::string>{"old 0", "old 1", "old ended", "new 0", "new 1", "new ended"}));
    EXPECT_FALSE(controller->Contains("walk")) << "the name goes when its routine ends";
    EXPECT_EQ(RoutineController::Get(node), controller) << "one controller per node";
}

TEST_F(RoutineControllerTest, CancelAllStopsNamedAndUnnamedRoutines) {
    controller->Go(Steps(&trail, "a", 10), "a");
    controller->Go(Steps(&trail, "b", 10));
    // No frame has run yet, so "a 0" and "b 0" come from the first steps taken inside Go. A second
    // step of either would show that the cancel missed it.
    controller->CancelAll();
    RunFrames(2);
    EXPECT_EQ(trail.steps, (std::vector<std::string>{"a 0", "b 0", "a ended", "b ended"}));
    EXPECT_FALSE(controller->Contains("a"));
}

// Holds the controller by a reference counted in its own frame, so the call to CancelAll after the
// first wait has a valid target. A coroutine's frame may be destroyed only while it is suspended,
// so the one that cancels itself has to reach its next wait before it can end.
Task<> StopsEveryone(Trail* trail, Ref<RoutineController> controller) {
    const EndNote note{trail, "stopper"};
    co_await NextFrame{};
    controller->CancelAll();  // itself among them: it finishes this step and takes no other
    trail->steps.push_back("stopper still in its step");
    co_await NextFrame{};
    trail->steps.push_back("stopper resumed");
}

TEST_F(RoutineControllerTest, ARoutineMayStopItsOwnController) {
    controller->Go(StopsEveryone(&trail, controller));
    controller->Go(Steps(&trail, "other", 10), "other");
    // The stopper started first and so resumes first: it cancels before "other" gets its second
    // step, and "other 1" never appears. Both ends are noted after the stopper's step is over.
    RunFrames(3);
    EXPECT_EQ(trail.steps,
              (std::vector<std::string>{"other 0", "stopper still in its step", "stopper ended", "other ended"}));
}

TEST_F(RoutineControllerTest, RoutinesEndWithTheirNodesDeactivationOrDestruction) {
    controller->Go(Steps(&trail, "named", 10), "named");
    // Deactivating is enough to end the routine; the node is not destroyed here. The name must be
    // free again afterwards, or a later Go would find a routine that no longer runs.
    node->SetActive(false);
    RunFrames(2);
    EXPECT_EQ(trail.steps, (std::vector<std::string>{"named 0", "named ended"}));
    EXPECT_FALSE(controller->Contains("named"));

    auto other = Node::Create("Other");
    bool called = false;
    DelayController::Get(other)->DelayCall(0.5f, [&] { called = true; });
    other->Destroy();
    RunFrames(60);
    EXPECT_FALSE(called) << "a delayed call whose node went away never runs";
}

// At half speed a frame of 0.5 s adds 0.25 s of game time. The delay of 2 is therefore reached
// after eight frames, when the real time is 4.0, and ten frames leave two to spare. These steps
// are exact in binary, so the times add up without drift.
TEST_F(RoutineControllerTest, DelaysCountScaledGameTime) {
    Clock::SetTimeScale(0.5f);
    double calledAt = -1;
    DelayController::Get(node)->DelayCall(2, [&] { calledAt = Clock::RealTime(); });
    bool proxied = false;
    RoutineProxy::Instance().WaitForSeconds(2, [&] { proxied = true; });
    auto handle = RoutineProxy::Instance().WaitForSeconds(1, nullptr);
    for (int i = 0; i < 10; ++i) RunFrame(0.5);
    EXPECT_DOUBLE_EQ(calledAt, 4.0);
    EXPECT_TRUE(proxied);
    EXPECT_FALSE(handle.IsRunning()) << "a wait without a callback still ends";
    EXPECT_EQ(Faults::Count(), 0);
}

TEST_F(RoutineControllerTest, AnErrorEndsOnlyItsOwnRoutine) {
    // The lambda captures nothing, which matters for a coroutine: captures live in the lambda
    // object and not in the frame, and would be gone after the first wait if that object were.
    controller->Go(
        [](RoutineController&) -> Task<> {
            co_await NextFrame{};
            throw std::runtime_error("broken step");
        },
        "bad");
    controller->Go(Steps(&trail, "good", 3));
    // The bad routine throws in the first frame, while "good" needs three more to take its steps
    // and end. Its end proves that the exception did not leave the scheduler.
    RunFrames(4);
    EXPECT_EQ(Faults::Count(), 1);
    EXPECT_FALSE(controller->Contains("bad"));
    EXPECT_EQ(trail.steps.back(), "good ended");
}

class InputManagerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        InputManager::Reset();
    }
    void TearDown() override {
        InputManager::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(InputManagerTest, TouchReturnsOnlyWhenEveryBlockIsLifted) {
    // Equal values on purpose: a pointer context is told apart by its address, and two objects
    // have different ones.
    const int a = 0, b = 0;
    struct Step {
        bool disable;
        InputContext context;
        bool touchAfter;
    };
    // Declared before the cases because the context made from it is a view of its characters. They
    // lie elsewhere than those of the literal "fade", so the two can match only by content.
    const std::string fade = "fade";
    using Steps = std::vector<Step>;
    // Each step says what to do and whether touch must be on after it. In the first case the
    // blocks held by the same context go 1, 2, 1, 0, and only the last step turns touch back on.
    const std::vector<Steps> cases = {
        Steps{{true, &a, false}, {true, &a, false}, {false, &a, false}, {false, &a, true}},  // twice needs two
        Steps{{true, &a, false}, {true, &b, false}, {false, &a, false}, {false, &b, true}},  // A and B
        Steps{{true, "fade", false}, {false, InputContext(std::string_view(fade)), true}},   // equal texts are one
        Steps{{true, &a, false}, {false, &b, false}, {false, &a, true}},                     // a stranger lifts nothing
        Steps{{false, &b, true}},  // lifting with nothing in force leaves input on
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        InputManager::Reset();
        for (std::size_t s = 0; s < cases[c].size(); ++s) {
            const Step& step = cases[c][s];
            step.disable ? InputManager::DisableTouch(step.context) : InputManager::EnableTouch(step.context);
            EXPECT_EQ(EventSystem::IsEnabled(), step.touchAfter) << "case " << c << " step " << s;
        }
    }
}

TEST_F(InputManagerTest, KeysAreBlockedApartAndResetLiftsEverything) {
    InputManager::DisableKey("dialog");
    EXPECT_FALSE(InputManager::KeyEnabled());
    EXPECT_TRUE(EventSystem::IsEnabled());
    InputManager::DisableAll("loading");
    // Lifts the dialog's own block only. The one made by "loading" still covers the keys, so they
    // stay off.
    InputManager::EnableKey("dialog");
    EXPECT_FALSE(InputManager::KeyEnabled());
    InputManager::Reset();
    EXPECT_TRUE(InputManager::KeyEnabled());
    EXPECT_TRUE(EventSystem::IsEnabled());
}

// The block is a local, so it lasts as long as the coroutine's frame. The number is turned into a
// pointer only to serve as an identity, and nothing here reads through it.
Task<> BlockedWait(int context) {
    const InputBlock block{reinterpret_cast<const void*>(static_cast<std::intptr_t>(context))};
    co_await Seconds{10};
}

TEST_F(InputManagerTest, ABlockHeldByARoutineIsLiftedWhenItsNodeGoes) {
    auto screen = Node::Create("Screen");
    RoutineController::Get(screen)->Go(BlockedWait(7));
    EXPECT_FALSE(EventSystem::IsEnabled());
    EXPECT_FALSE(InputManager::KeyEnabled());
    screen->Destroy();
    // The wait of 10 seconds is far from over after two frames, so the block can only have been
    // lifted by the destruction of the routine's frame along with its node.
    RunFrames(2);
    EXPECT_TRUE(EventSystem::IsEnabled());
    EXPECT_TRUE(InputManager::KeyEnabled());
}

}  // namespace
}  // namespace torv::core

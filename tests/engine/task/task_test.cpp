/*
 * Tests coroutine tasks and the routines that drive them, then signals, enums and random numbers.
 * A task test starts a routine, steps the frames and reads the outcome through pointers to its own
 * locals, which must outlive the routine. Guards held inside a coroutine show whether its frame
 * was really destroyed, whether it finished or was cut off with its owner. The expected frame
 * counts rest on 60 frames to a second.
 */
#include "engine/task/task.h"

#include "engine/core/enum.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "support/engine_test.h"

namespace torv {
namespace {

using test::EngineTest;
using test::RunFrame;
using test::RunFrames;

/// Counts how many guards are alive, like an input block that must be released on every way out.
struct Guard {
    // Keeps a reference to the counter, so the count falls on whichever way the guard's scope
    // ends.
    explicit Guard(int& live) : live(live) { ++live; }
    ~Guard() { --live; }
    int& live;
};

Task<> StepThrough(std::vector<int>* steps) {
    steps->push_back(1);
    co_await NextFrame{};
    steps->push_back(2);
    co_await Seconds{1.0};
    steps->push_back(3);
}

Task<> HoldGuard(int* live, double seconds) {
    // Lives in the coroutine's frame, so it is released when the wait is over or when the routine
    // is ended early.
    const Guard guard{*live};
    co_await Seconds{seconds};
}

Task<int> Answer() {
    co_await NextFrame{};
    co_return 42;
}

Task<> AwaitAnswer(int* out) {
    *out = co_await Answer();
}

Task<> Fail() {
    // Waiting first makes the exception come from a later frame and not from the call to Start.
    co_await NextFrame{};
    throw MissingError("text key shop_title");
}

TEST_F(EngineTest, ATaskRunsAtOnceUpToItsFirstWait) {
    std::vector<int> steps;
    Routines::Start(StepThrough(&steps));
    EXPECT_EQ(steps, std::vector<int>{1});
    RunFrame();
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    // The second began to count in the first frame, so 59 more are just short of it. The two after
    // that leave room for rounding.
    RunFrames(59);
    EXPECT_EQ(steps.size(), 2u) << "one second has not passed yet";
    RunFrames(2);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    RunFrame();
    EXPECT_EQ(Routines::Count(), 0);
}

TEST_F(EngineTest, GameTimeWaitsFollowTheTimeScale) {
    int live = 0;
    Clock::SetTimeScale(0.5f);
    Routines::Start(HoldGuard(&live, 2.0));
    // Two seconds at half speed are 240 frames. The checks fall at 238 and 241, close on either
    // side.
    RunFrames(60 * 4 - 2);
    EXPECT_EQ(live, 1);
    RunFrames(3);
    EXPECT_EQ(live, 0) << "2 s of game time at half speed take 4 s";
}

TEST_F(EngineTest, ARoutineEndsWithItsNodeAndReleasesItsGuards) {
    int live = 0;
    Ref<Node> node = Node::Create("Chest");
    Routines::Start(HoldGuard(&live, 10), node);
    // A second owner shows that destroying the first node ends only that node's routine.
    Ref<Node> other = Node::Create("Other");
    Routines::Start(HoldGuard(&live, 10), other);
    EXPECT_EQ(live, 2);
    node->Destroy();
    RunFrame();
    EXPECT_EQ(live, 1);
    other->SetActive(false);
    RunFrame();
    EXPECT_EQ(live, 0) << "deactivating the node ends its routines too";
}

TEST_F(EngineTest, TasksAwaitEachOtherAndCarryValues) {
    int out = 0;
    Routines::Start(AwaitAnswer(&out));
    RunFrames(2);
    EXPECT_EQ(out, 42);
}

TEST_F(EngineTest, AnExceptionInARoutineIsAFault) {
    Routines::Start(Fail());
    RunFrames(3);
    EXPECT_EQ(Faults::Count(), 1);
    EXPECT_EQ(Routines::Count(), 0);
}

TEST_F(EngineTest, WhenAllWaitsForTheLast) {
    int live = 0;
    std::vector<Task<>> tasks;
    tasks.push_back(HoldGuard(&live, 0.5));
    tasks.push_back(HoldGuard(&live, 1.0));
    bool done = false;
    // The state is passed as parameters because those are copied into the coroutine's frame.
    // Captures would stay in the lambda object, which must then outlive every wait.
    auto all = [](std::vector<Task<>> t, bool* flag) -> Task<> {
        co_await WhenAll(std::move(t));
        *flag = true;
    };
    Routines::Start(all(std::move(tasks), &done));
    // 40 frames are about 0.67 s, past the first wait only; 30 more make about 1.17 s, past both.
    RunFrames(40);
    EXPECT_EQ(live, 1);
    EXPECT_FALSE(done);
    RunFrames(30);
    EXPECT_TRUE(done);
}

TEST_F(EngineTest, UntilTestsItsConditionOnceAFrame) {
    int counter = 0;
    bool done = false;
    auto wait = [](int* c, bool* flag) -> Task<> {
        co_await Until([c] { return *c >= 3; });
        *flag = true;
    };
    Routines::Start(wait(&counter, &done));
    // The check at the top sees the counter at 0, 1 and 2. The third round raises it to 3 before
    // its frame, and that same frame must finish the task.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(done);
        ++counter;
        RunFrame();
    }
    EXPECT_TRUE(done);
}

// Derives from Object so that a signal can tell when the owner of a handler is gone.
struct Listener : Object {
    std::vector<int>* got = nullptr;
    Signal<int>* signal = nullptr;
    void OnValue(int v) {
        got->push_back(v);
        // A handler may change the list it is called from.
        signal->Disconnect(this, &Listener::OnValue);
    }
};

TEST(Signal, HandlersRunInOrderAndOwnersThatAreGoneAreSkipped) {
    Signal<int> signal;
    std::vector<int> got;
    auto a = std::make_unique<Listener>();
    auto b = std::make_unique<Listener>();
    a->got = b->got = &got;
    a->signal = b->signal = &signal;
    signal.Connect(a.get(), &Listener::OnValue);
    signal.Connect(b.get(), &Listener::OnValue);
    // A handler without a name of its own: Disconnect with the member function removes b's other
    // handler and leaves this one.
    signal.Connect(b.get(), [&](int v) { got.push_back(v * 10); });
    signal.Emit(1);
    // In order of connection: a adds 1, b adds 1, the lambda adds 10. The removal of a's handler
    // during the call must not make b's be skipped.
    EXPECT_EQ(got, (std::vector<int>{1, 1, 10}));
    b.reset();
    signal.Emit(2);
    EXPECT_EQ(got, (std::vector<int>{1, 1, 10})) << "a's handler removed itself, b is gone";
    EXPECT_EQ(signal.Count(), 1) << "the lambda stays registered until DisconnectAll";
}

// Pear has no number and follows Apple, which makes it 4.
TORV_ENUM(Fruit, int, Apple = 3, Pear, Plum = 10)

TEST(Enum, NamesAndValuesComeFromOneList) {
    EXPECT_EQ(EnumName(Fruit::Pear), "Pear");
    EXPECT_EQ(static_cast<int>(Fruit::Pear), 4);
    EXPECT_EQ(ParseEnum<Fruit>("Plum"), Fruit::Plum);
    EXPECT_FALSE(ParseEnum<Fruit>("Kiwi"));
}

TEST(Random, RangesFollowTheGamesRules) {
    Random::Seed(7);
    // Whole numbers leave out the upper bound, but an empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(0, 3);
        ASSERT_TRUE(v >= 0 && v < 3);
        // The bounds are given in reverse on purpose; the result must still lie between them.
        const float f = Random::Range(2.0f, -1.0f);
        ASSERT_TRUE(f >= -1.0f && f <= 2.0f);
    }
    Random::Seed(7);
    const auto first = Random::Next();
    Random::Seed(7);
    EXPECT_EQ(Random::Next(), first) << "a seed replays";
}

TEST(Random, DrawsSetAsideLeaveTheGamesNextRollsAndReplayFromTheSeed) {
    const auto draws = [](int count) {
        std::vector<std::uint64_t> out;
        for (int i = 0; i < count; ++i) out.push_back(Random::Next());
        return out;
    };
    Random::Seed(11);
    const auto game = draws(4);
    Random::Seed(11);
    std::vector<std::uint64_t> aside;
    {
        // While one of these is alive, draws come from another sequence, and its end brings the
        // game's back.
        const RandomAside outer;
        aside = draws(2);
        {
            // The end of the inner scope must return to the outer one. If it went back to the
            // game's sequence, the draw after it would shift the four compared below.
            const RandomAside inner;
            Random::Range(0, 10);
            Random::Value();
        }
        Random::Range(1.0f, 2.0f);  // still aside after the inner scope
    }
    EXPECT_EQ(draws(4), game);
    EXPECT_NE(aside[0], game[0]);
    // Seeding restarts the sequence set aside as well, so its first two draws repeat.
    Random::Seed(11);
    const RandomAside again;
    EXPECT_EQ(draws(2), aside) << "the seed replays what a view shows too";
}

}  // namespace
}  // namespace torv

namespace torv {
namespace {

/// Ends its own node halfway through its routine, then touches its members again.
struct Fuse : Component {
    int* live = nullptr;
    int ticks = 0;
    explicit Fuse(int* live) : live(live) {}
    void Start() override { StartRoutine(Burn(this)); }
    // Static, with the component passed in, so the coroutine's frame holds the pointer itself.
    static Task<> Burn(Fuse* self) {
        const Guard guard{*self->live};
        co_await NextFrame{};
        self->GetNode().Destroy();
        ++self->ticks;  // still valid: memory is released at the end of the frame
        co_await NextFrame{};
        ++self->ticks;  // never reached: the routine ends with its node
    }
};

using test::EngineTest;

TEST_F(EngineTest, ANodeDestroyedInsideItsOwnRoutine) {
    int live = 0;
    Ref<Node> node = Node::Create("Fuse");
    node->Add<Fuse>(&live);
    // More frames than the routine has waits, so it would have reached its last line had it lived
    // on.
    test::RunFrames(4);
    EXPECT_FALSE(node);
    EXPECT_EQ(live, 0) << "the routine's guard was released";
    EXPECT_EQ(Faults::Count(), 0);
}

Task<> AfterTheFrame(bool* resumed) {
    co_await EndOfFrame{};
    *resumed = true;
}

// A world's layer can go in the middle of a frame, after the frame's routines ran and before the
// end of the frame: what its routine waited for must not wake up over the freed layer.
TEST_F(EngineTest, ARoutineWhoseOwnerWentDuringTheFrameDoesNotWakeAtItsEnd) {
    bool resumed = false;
    auto owner = std::make_unique<Object>();
    // Tied to the lifeline of a plain object, not to a node.
    Routines::Start(AfterTheFrame(&resumed), owner->GetLifeline());
    owner.reset();
    // Called directly instead of through RunFrame, so that the owner can vanish just before this
    // step. The routine must be dropped, not merely left waiting, hence the count of zero.
    Routines::ResumeEndOfFrame();
    EXPECT_FALSE(resumed);
    EXPECT_EQ(Routines::Count(), 0);
}

}  // namespace
}  // namespace torv

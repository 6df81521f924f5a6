/*
 * Covers easing curves, single tweens, sequences and awaiting them, by moving time in chosen steps
 * and comparing node state with worked values. Tweens run from one shared list that Tweens::Update
 * advances, so the fixture kills them all before and after each test. A step runs an application
 * frame first and the tweens after it, which lets destruction and routines take part. Many tests
 * end in exact comparisons, because a finished tween must land on its goal and not merely close to
 * it. Others watch which callbacks run when targets, owners or tweens go away.
 */
#include "engine/anim/tween.h"

#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/scene/node.h"
#include "engine/scene/sight_watch.h"
#include "support/engine_test.h"

namespace torv {
namespace {

/// A colour holder like a sprite, for colour and fade tweens.
class Tint : public Component, public Colorable {
public:
    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }
    // Three different channels, so that a fade which disturbed the colour would show.
    Color color{0.2f, 0.4f, 0.6f, 1};
};

class TweenTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tweens::KillAll();
        node = Node::Create("Item");
    }
    void TearDown() override {
        Tweens::KillAll();
        EngineTest::TearDown();
    }
    /// A frame of the application, with the tweens' step in it.
    static void Step(float dt, float unscaled = -1) {
        // A negative unscaled time means "same as dt". Zero could not serve as that mark, since it
        // is a valid step.
        test::RunFrame(dt);
        Tweens::Update(dt, unscaled < 0 ? dt : unscaled);
    }
    static void StepFor(float seconds, float dt = 0.01f) {
        // The slack absorbs rounding: a hundred additions of 0.01f end just below 1, and a plain
        // comparison would then run one step too many.
        for (float t = 0; t < seconds - 1e-5f; t += dt) Step(dt);
    }
    Ref<Node> node;
};

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (const auto& entry : EnumEntries<Ease>()) {
        // Compared exactly, since a finished tween relies on the ease giving exactly 1. Input
        // beyond the range is clamped, even for eases that overshoot on the way.
        EXPECT_EQ(ApplyEase(entry.value, 0), 0) << entry.name;
        EXPECT_EQ(ApplyEase(entry.value, 1), 1) << entry.name;
        EXPECT_EQ(ApplyEase(entry.value, 2), 1) << entry.name << " beyond the end";
    }
}

TEST(Ease, ShapesInBetween) {
    // The values follow from the formulas: OutSine at a third is the sine of 30 degrees, 0.5, and
    // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125.
    const struct {
        Ease ease;
        float t, value;
    } cases[] = {{Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},
                 {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutSine, 1 / 3.0f, 0.5f},
                 {Ease::OutBounce, 0.5f, 0.765625f}};
    for (const auto& c : cases) EXPECT_NEAR(ApplyEase(c.ease, c.t), c.value, 1e-5f) << EnumName(c.ease);
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.7f), 1.0f) << "back overshoots";
    EXPECT_LT(ApplyEase(Ease::InBack, 0.2f), 0.0f) << "back pulls back first";
}

TEST(AnimationCurve, PassesThroughKeysAndHoldsOutside) {
    AnimationCurve curve({{0, 0}, {1, 2}, {0.5f, 3}});  // keys sorted on the way in
    curve.SmoothTangents();
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(5), 2);
    // The arguments are start time, start value, end time, end value: from (0, 1) to (2, 3) the
    // value at 0.5 is 1.5.
    EXPECT_NEAR(AnimationCurve::Line(0, 1, 2, 3).Evaluate(0.5f), 1.5f, 1e-5f);
    EXPECT_NEAR(AnimationCurve::Smooth(0, 0, 1, 1).Evaluate(0.5f), 0.5f, 1e-5f);
}

TEST_F(TweenTest, MovesScalesAndRotatesToTheGoalExactly) {
    node->SetLocalPosition(glm::vec3(1, 1, 0));
    Tween::MoveLocal(node, {3, 5, 0}, 0.5f).Ease(Ease::Linear);
    // OutBack runs past 2 on its way, yet the scale has to be exactly 2 at the end.
    Tween::Scale(node, 2.0f, 0.3f).Ease(Ease::OutBack);
    Tween::Rotate(node, 90.0f, 0.2f);
    Step(0.25f);
    EXPECT_NEAR(node->GetLocalPosition().x, 2, 1e-4f) << "halfway on a linear move";
    StepFor(0.3f);
    EXPECT_EQ(node->GetLocalPosition(), glm::vec3(3, 5, 0));
    EXPECT_EQ(node->GetLocalScale(), glm::vec3(2));
    EXPECT_NEAR(node->GetLocalAngle(), 90, 1e-3f);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, RelativeMoveStartsWhenTheDelayEnds) {
    node->SetLocalPosition(glm::vec3(3, 4, 5));
    Tween move = Tween::MoveLocal(node, {0, 1, 0}, 0.5f).Relative().Delay(0.5f);
    Step(0.25f);
    node->SetLocalPosition(glm::vec3(3, 10, 5));  // moved during the delay: the tween starts from here
    StepFor(1);
    // The start is read when the delay ends, so the goal is 10 + 1 = 11. Read at creation it would
    // have been 5.
    EXPECT_EQ(node->GetLocalPosition(), glm::vec3(3, 11, 5));
    EXPECT_TRUE(move.IsDone());
}

TEST_F(TweenTest, ColourAndFade) {
    auto tint = node->Add<Tint>();
    Tween::Fade(*tint, 0, 0.2f);
    StepFor(0.3f);
    EXPECT_EQ(tint->color, (Color{0.2f, 0.4f, 0.6f, 0})) << "a fade keeps the colour channels";
    Tween::ColorTo(*tint, Color{1, 1, 1, 1}, 0.2f).Ease(Ease::Linear);
    Step(0.1f);
    EXPECT_NEAR(tint->color.r, 0.6f, 1e-4f);
    EXPECT_TRUE(Tweens::IsTweening(*tint));
    // Tint has two bases, and either may be used to name the target. Both must lead to the same
    // entry, or the kill would miss tweens or count them twice.
    EXPECT_EQ(Tweens::Kill(*tint), 1) << "a component that is both an object and a colour is one target";
}

TEST_F(TweenTest, ValueTweenAndPaths) {
    glm::vec2 size{0};
    Tween::Value<glm::vec2>(*node, {0, 0}, {100, 50}, 0.4f, [&size](const glm::vec2& v) {
        size = v;
    }).Ease(Ease::Linear);
    Tween::Path(node, {{1, 0, 0}, {1, 1, 0}}, 1.0f, PathType::Linear, true).Ease(Ease::Linear);
    Step(0.2f);
    EXPECT_NEAR(size.x, 50, 1e-3f);
    Step(0.3f);
    // The path from the origin is 2 units long and takes 1 s, so at 0.5 s one unit is covered,
    // which is the corner (1, 0).
    EXPECT_NEAR(node->GetLocalPosition().x, 1, 1e-3f) << "half the length: at the corner";
    EXPECT_NEAR(node->GetLocalPosition().y, 0, 1e-3f);
    StepFor(0.6f);
    EXPECT_EQ(size, glm::vec2(100, 50));
    EXPECT_NEAR(node->GetLocalPosition().y, 1, 1e-5f);

    auto smooth = Node::Create("Smooth");
    Tween::Path(smooth, {{1, 1, 0}, {2, 0, 0}}, 1.0f, PathType::Smooth, true).Ease(Ease::Linear);
    // The path is symmetric about (1, 1), so half the time brings it to that point.
    Step(0.5f);
    EXPECT_NEAR(smooth->GetLocalPosition().y, 1, 0.05f) << "a smooth path passes through its points";
    StepFor(0.6f);
    EXPECT_NEAR(smooth->GetLocalPosition().x, 2, 1e-5f);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    auto other = Node::Create("Other");
    Tween::MoveLocalX(node, 1, 0.1f);
    Tween::MoveLocalX(other, 1, 0.1f).Unscaled();
    Step(0, 0.2f);  // the game is paused, real time goes on
    EXPECT_EQ(node->GetLocalPosition().x, 0);
    EXPECT_EQ(other->GetLocalPosition().x, 1);
}

TEST_F(TweenTest, KillByTargetCompletesOnlyWhenAsked) {
    int completed = 0;
    Tween::Scale(node, 3.0f, 1).OnComplete([&] { ++completed; });
    Step(0.1f);
    EXPECT_EQ(Tweens::Kill(*node), 1);
    StepFor(1.5f);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(node->GetLocalScale().x, 3);

    Tween::Scale(node, 3.0f, 1).OnComplete([&] { ++completed; });
    // With true the tween jumps to its goal and runs OnComplete inside the call: no step follows
    // before the checks. The plain kill above leaves the scale where it was.
    Tweens::Kill(*node, true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(node->GetLocalScale(), glm::vec3(3));
    EXPECT_FALSE(Tweens::IsTweening(*node));
}

TEST_F(TweenTest, ATweenWhoseTargetDiesIsDroppedWithoutItsCallbacks) {
    int calls = 0;
    Tween tween = Tween::MoveLocalX(node, 5, 0.5f).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    auto watcher = Node::Create("Watcher");
    // A living owner does not save a callback: the target's death drops the tween and everything
    // attached to it.
    tween.OnComplete(*watcher, [&] { ++calls; });  // owned by a node that outlives the target
    node->DestroyImmediate();
    Step(0.1f);
    StepFor(1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(tween.IsDone());
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, CallbacksAreDroppedWithTheirOwner) {
    int calls = 0;
    auto owner = Node::Create("Owner");
    Tween::MoveLocalX(node, 1, 0.1f).OnComplete(*owner, [&] { ++calls; });
    owner->DestroyImmediate();
    StepFor(0.2f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->GetLocalPosition().x, 1) << "the tween itself ran on";
}

TEST_F(TweenTest, ANodeDestroyedFromItsOwnCallbacks) {
    int after = 0;
    // The first step of 0.01 s destroys the node in the middle of the update. Both tweens lose
    // their target long before 0.1 s, so neither completion runs and no fault is reported.
    Tween::Scale(node, 0.0f, 0.1f).OnUpdate([this] { node->DestroyImmediate(); }).OnComplete([&] { ++after; });
    Tween::MoveLocalX(node, 1, 0.1f).OnComplete([this] { node->Destroy(); });
    StepFor(0.3f);
    EXPECT_FALSE(node);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(Faults::Count(), 0);
}

TEST_F(TweenTest, ACallbackMayAddCallbacksToItsOwnTween) {
    // Each completion adds the next one while it runs: all of them run in the same pass, in order.
    std::vector<int> order;
    Tween tween = Tween::MoveLocalX(node, 1, 0.1f);
    // The function refers to itself and to the locals by reference, so they must outlive the
    // tween's completion; StepFor finishes it within this scope.
    std::function<void()> add = [&] {
        const int n = static_cast<int>(order.size());
        order.push_back(n);
        // Calls 0 to 39 each add one more, which makes 41 with the first. The callback list
        // therefore grows while it is being run through.
        if (n < 40) tween.OnComplete(add);
    };
    tween.OnComplete(add);
    StepFor(0.2f);
    ASSERT_EQ(order.size(), 41u);
    for (int i = 0; i < 41; ++i) EXPECT_EQ(order[i], i);
    EXPECT_EQ(Faults::Count(), 0);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    auto yoyo = Node::Create("Yoyo");
    std::vector<float> xs;
    Tween::MoveLocalX(node, 1, 0.5f).Ease(Ease::Linear).Loops(3, LoopType::Restart);
    Tween::MoveLocalX(yoyo, 1, 0.5f).Ease(Ease::Linear).Loops(2, LoopType::Yoyo).OnUpdate([&] {
        xs.push_back(yoyo->GetLocalPosition().x);
    });
    // At 0.75 s both are half way through their second pass: the restarting one goes up to 0.5
    // again, the yoyo comes back down to 0.5.
    Step(0.75f);
    EXPECT_NEAR(node->GetLocalPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(yoyo->GetLocalPosition().x, 0.5f, 1e-4f);
    Step(0.5f);
    EXPECT_NEAR(node->GetLocalPosition().x, 0.5f, 1e-4f) << "third pass";
    EXPECT_EQ(yoyo->GetLocalPosition().x, 0) << "yoyo ends where it began";
    Step(0.5f);
    EXPECT_EQ(node->GetLocalPosition().x, 1);
    // One update per step and none after the end: the yoyo finished at 1 s, inside the second
    // step, so the third adds nothing.
    EXPECT_EQ(xs.size(), 2u);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndKeepTheirPace) {
    Tween bob = Tween::MoveLocalY(node, 1, 1).Ease(Ease::Linear).Loops(kLoopForever, LoopType::Yoyo);
    int passes = 0;
    auto other = Node::Create("Other");
    Sequence::Create(*other)
        .Append(Tween::MoveLocalX(other, 1, 0.5f).Ease(Ease::Linear))
        .AppendCallback([&] { ++passes; })
        .Loops(kLoopForever, LoopType::Yoyo);
    constexpr int kSteps = 3 * 3600 * 10;  // three hours in steps of 0.1 s
    // The tweens are updated directly, without application frames, as 108000 steps are needed.
    // Rounding that built up over so many additions of 0.1f would show in the positions below.
    for (int i = 0; i < kSteps; ++i) Tweens::Update(0.1f, 0.1f);
    EXPECT_FALSE(bob.IsDone());
    EXPECT_TRUE(std::isinf(bob.GetFullDuration()));
    Tweens::Update(0.1f, 0.1f);
    // 10800 s is an even number of one-second passes, so the yoyo is back at 0, and one more step
    // takes it to 0.1. The sequence's pass lasts 0.5 s, hence 0.1 / 0.5 = 0.2.
    EXPECT_NEAR(node->GetLocalPosition().y, 0.1f, 0.01f) << "still on the beat after hours";
    EXPECT_NEAR(other->GetLocalPosition().x, 0.2f, 0.02f);
    // The sequence makes 21600 passes, but the callback is expected about 10800 times: once for
    // each way there and back.
    EXPECT_NEAR(passes, 3 * 3600, 1);
    bob.Kill();
    EXPECT_TRUE(bob.IsDone());
}

TEST_F(TweenTest, AnEndlessLoopOnANodeOutOfSightRestsAndCatchesUpWhenSeen) {
    auto still = Node::Create("Still");
    auto told = Node::Create("Told");
    Tween::MoveLocalY(node, 1, 1).Ease(Ease::Linear).Loops(kLoopForever, LoopType::Yoyo);
    Tween::MoveLocalX(still, 1, 4).Ease(Ease::Linear);  // a finite move always runs
    int updates = 0;
    Tween::MoveLocalY(told, 1, 1).Ease(Ease::Linear).Loops(kLoopForever).OnUpdate([&] { ++updates; });
    Step(0.25f);
    EXPECT_NEAR(node->GetLocalPosition().y, 0.25f, 1e-4f) << "not drawn yet: never out of sight";

    // The drawing found all of them outside the view.
    for (const Ref<Node>& n : {node, still, told}) SightWatch::Note(*n, 1, false);
    Step(0.5f);
    // Three conditions meet here: the loop is endless, its node was noted as unseen, and nobody
    // listens to its steps. The other two tweens each fail one of them and go on: 0.75 s of 4 s
    // gives 0.1875.
    EXPECT_NEAR(node->GetLocalPosition().y, 0.25f, 1e-4f) << "rests";
    EXPECT_NEAR(still->GetLocalPosition().x, 0.1875f, 1e-4f);
    EXPECT_EQ(updates, 2) << "a loop whose steps someone hears keeps going";

    SightWatch::Note(*node, 2, true);
    Step(0.5f);
    // The clock ran on during the rest: 0.25 + 0.5 + 0.5 = 1.25 s, which is a quarter into the way
    // back, so y is 0.75 and not 0.75 by simply adding the last step to a halted clock.
    EXPECT_NEAR(node->GetLocalPosition().y, 0.75f, 1e-4f) << "back on the beat of its clock";
}

/// A loop that rests is off the running list: it must still be found, killed, counted, paused and
/// woken by what changes it, and step once a frame after it wakes.
TEST_F(TweenTest, ARestingLoopStaysWithinReachAndWakesOnce) {
    auto other = Node::Create("Other");
    auto gone = Node::Create("Gone");
    Tween bob = Tween::MoveLocalY(node, 1, 1).Ease(Ease::Linear).Loops(kLoopForever, LoopType::Restart);
    Tween sway = Tween::MoveLocalX(other, 1, 1).Ease(Ease::Linear).Loops(kLoopForever, LoopType::Restart);
    Tween spin = Tween::Rotate(gone, 90, 1).Loops(kLoopForever);
    Step(0.1f);
    for (const Ref<Node>& n : {node, other, gone}) SightWatch::Note(*n, 1, false);
    Step(0.1f);
    Step(0.1f);
    // The position stays at the first step's value while the elapsed time goes on to 0.3 s. The
    // tween also still counts as present, so callers need not know that it rests.
    EXPECT_NEAR(node->GetLocalPosition().y, 0.1f, 1e-4f) << "rests";
    EXPECT_TRUE(Tweens::IsTweening(*node));
    EXPECT_EQ(Tweens::Count(), 3);
    EXPECT_NEAR(bob.GetElapsed(), 0.3f, 1e-4f) << "its clock runs on";

    // A listener added while it rests wakes it: it steps every frame, once.
    int updates = 0;
    bob.OnUpdate([&] { ++updates; });
    Step(0.1f);
    EXPECT_EQ(updates, 1);
    // Waking takes the position straight to the clock's 0.4 s, with no replay of the two missed
    // steps; the listener hears one update.
    EXPECT_NEAR(node->GetLocalPosition().y, 0.4f, 1e-4f);
    SightWatch::Note(*node, 2, true);  // seen as well: still one step
    Step(0.1f);
    EXPECT_EQ(updates, 2);
    EXPECT_NEAR(node->GetLocalPosition().y, 0.5f, 1e-4f);

    // Paused while resting, its clock stops until it is resumed.
    sway.Pause();
    // Half a second passes that must not count. The clock had reached 0.5 s over five steps, and
    // the two steps after the resume bring it to 0.7 s.
    StepFor(0.5f, 0.1f);
    sway.Resume();
    Step(0.1f);
    SightWatch::Note(*other, 3, true);
    Step(0.1f);
    EXPECT_NEAR(other->GetLocalPosition().x, 0.7f, 1e-4f) << "0.5 before the pause, 0.2 after";

    // Killed by its target while resting, it stays down when its node is seen again.
    SightWatch::Note(*other, 4, false);
    Step(0.1f);
    // The kill has to find a tween that rests. Noting the node as seen afterwards must not bring
    // it back, so x stays at 0.7.
    EXPECT_EQ(Tweens::Kill(*other), 1);
    EXPECT_TRUE(sway.IsDone());
    SightWatch::Note(*other, 5, true);
    Step(0.1f);
    EXPECT_NEAR(other->GetLocalPosition().x, 0.7f, 1e-4f);

    // Its node destroyed while it rests: it is done and no longer counted.
    EXPECT_EQ(Tweens::Count(), 2);
    gone->Destroy();
    // Destroy takes effect with the frame. Running one without Tweens::Update shows that the
    // resting tween ends through its node's death and not through a later step.
    test::RunFrame(0);
    EXPECT_TRUE(spin.IsDone());
    EXPECT_EQ(Tweens::Count(), 1);
}

// Records which callback ran and at what time. The closures from Mark hold a pointer to this
// object, so it must stay in place until the tweens are done; now has to be set before each step.
struct Timeline {
    std::vector<std::pair<std::string, float>> marks;
    float now = 0;
    std::function<void()> Mark(std::string name) {
        return [this, name] { marks.emplace_back(name, now); };
    }
};

TEST_F(TweenTest, SequenceTiming) {
    Timeline tl;
    auto a = Node::Create("A");
    auto b = Node::Create("B");
    Sequence seq = Sequence::Create(*node)
                       .Append(Tween::MoveLocalX(a, 1, 0.5f).OnComplete(tl.Mark("a")))
                       .Join(Tween::MoveLocalX(b, 1, 0.25f).OnComplete(tl.Mark("b")))
                       .AppendInterval(0.25f)
                       .AppendCallback(tl.Mark("cb"))
                       .Append(Tween::Scale(a, 2.0f, 0.5f).OnComplete(tl.Mark("scale")))
                       .Insert(0.1f, Tween::MoveLocalY(b, 1, 0.1f).OnComplete(tl.Mark("insert")))
                       .OnComplete(tl.Mark("done"));
    // The first tween fills 0 to 0.5 s and the joined one starts beside it. The interval lasts
    // until 0.75 s, and the scale until 1.25 s. Insert takes an absolute time, 0.1 s, and does not
    // lengthen the sequence here.
    EXPECT_FLOAT_EQ(seq.GetDuration(), 1.25f);
    for (int i = 0; i < 140; ++i) {
        tl.now = (i + 1) * 0.01f;
        Step(0.01f);
    }
    const std::vector<std::pair<std::string, float>> expected = {{"insert", 0.20f}, {"b", 0.25f},     {"a", 0.50f},
                                                                 {"cb", 0.75f},     {"scale", 1.25f}, {"done", 1.25f}};
    ASSERT_EQ(tl.marks.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(tl.marks[i].first, expected[i].first);
        // Marks carry the time at the end of a step, so an event may be noted up to one step of
        // 0.01 s off. At 1.25 s the step's own completion comes before that of the sequence.
        EXPECT_NEAR(tl.marks[i].second, expected[i].second, 0.011f) << expected[i].first;
    }
    EXPECT_EQ(a->GetLocalScale(), glm::vec3(2));
    EXPECT_TRUE(seq.IsDone());
}

TEST_F(TweenTest, SequenceStepsStartFromWhereTheLastOneLeft) {
    Sequence::Create(*node)
        .Append(Tween::MoveLocalX(node, 2, 0.2f))
        .Append(Tween::MoveLocalX(node, 1, 0.2f).Relative());
    StepFor(0.5f);
    // The relative step reads its start when its turn comes: 2 + 1 = 3. Had it read x on creation,
    // the result would be 1.
    EXPECT_EQ(node->GetLocalPosition().x, 3);
}

TEST_F(TweenTest, SequenceLoopsAndEaseOverTheWhole) {
    int passes = 0;
    Sequence restart = Sequence::Create(*node)
                           .Append(Tween::MoveLocalX(node, 1, 0.5f).Ease(Ease::Linear))
                           .AppendCallback([&] { ++passes; })
                           .Loops(3, LoopType::Restart);
    // One step crosses the end of the first pass at 0.5 s: 0.1 s of the second remain, so x is
    // 0.2. The callback at the boundary must not be skipped, as the count of 3 confirms.
    Step(0.6f);
    EXPECT_NEAR(node->GetLocalPosition().x, 0.2f, 1e-4f) << "restarted from the start value";
    StepFor(1.0f);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(node->GetLocalPosition().x, 1);
    EXPECT_TRUE(restart.IsDone());

    auto other = Node::Create("Other");
    Sequence::Create(*other)
        .Append(Tween::MoveLocalX(other, 1, 0.5f).Ease(Ease::Linear))
        .Append(Tween::MoveLocalY(other, 1, 0.5f).Ease(Ease::Linear))
        .Loops(2, LoopType::Yoyo);
    // A pass lasts 1 s, so this is 0.25 s into the way back. The steps unwind last first: y has
    // come down to 0.5 while x is still at 1.
    Step(1.25f);
    EXPECT_NEAR(other->GetLocalPosition().x, 1, 1e-4f);
    EXPECT_NEAR(other->GetLocalPosition().y, 0.5f, 1e-4f) << "coming back";
    StepFor(1.0f);
    EXPECT_EQ(other->GetLocalPosition(), glm::vec3(0));

    auto eased = Node::Create("Eased");
    Sequence::Create(*eased).Append(Tween::MoveLocalX(eased, 1, 1).Ease(Ease::Linear)).Ease(Ease::InQuad);
    Step(0.5f);
    // The sequence's ease bends its whole clock: at half time InQuad gives 0.25, and the linear
    // step inside is placed there.
    EXPECT_NEAR(eased->GetLocalPosition().x, 0.25f, 1e-4f);
}

TEST_F(TweenTest, NestedSequencesRunAsOneStep) {
    int inner = 0;
    // A wait, then side by side a fade-like value and a scale, then a callback: the shape of a pop.
    float value = 0;
    Sequence group = Sequence::Create(*node)
                         .Append(Tween::Value<float>(*node, 0, 1, 0.5f, [&](const float& v) { value = v; }))
                         .Join(Tween::Scale(node, 2.0f, 0.5f).Ease(Ease::Linear))
                         .AppendCallback([&] { ++inner; });
    // Appending the group makes it a step of the outer sequence: it no longer runs by itself, and
    // it adds 0.5 s to the wait of 1 s.
    Sequence outer = Sequence::Create(*node).AppendInterval(1).Append(group).Loops(2, LoopType::Restart);
    EXPECT_FLOAT_EQ(outer.GetDuration(), 1.5f);
    Step(1.25f);
    EXPECT_NEAR(node->GetLocalScale().x, 1.5f, 1e-4f);
    // At 1.75 s the second pass is 0.25 s into its wait, so the scale is back at its start value
    // and the inner callback has run once.
    Step(0.5f);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(node->GetLocalScale().x, 1) << "the second pass starts over";
    StepFor(1.5f);
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(outer.IsDone());
}

TEST_F(TweenTest, ASequenceThatLivesAsLongAsTheProcess) {
    int calls = 0;
    // A sequence needs an owner whose death would end it; this one serves where no node fits.
    Sequence::Create(Object::Forever()).AppendInterval(0.1f).AppendCallback([&] { ++calls; });
    StepFor(0.2f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, KillingASequenceStopsItsSteps) {
    int calls = 0;
    Sequence seq = Sequence::Create(*node)
                       .Append(Tween::MoveLocalX(node, 1, 0.5f).OnComplete([&] { ++calls; }))
                       .AppendCallback([&] { ++calls; });
    Step(0.2f);
    seq.Kill();
    StepFor(1);
    EXPECT_EQ(calls, 0);
    EXPECT_LT(node->GetLocalPosition().x, 1);
    // A sequence must be put together before its parts run, so appending a started one throws.
    EXPECT_THROW(Sequence::Create(*node).Append(seq), std::logic_error) << "a started tween cannot be adopted";
}

TEST_F(TweenTest, ASequenceGoesOnWhenOneStepsTargetDies) {
    auto other = Node::Create("Other");
    int calls = 0;
    Sequence::Create(*node)
        .Append(Tween::MoveLocalX(other, 1, 0.2f).OnComplete([&] { ++calls; }))
        .Append(Tween::MoveLocalX(node, 1, 0.2f))
        .OnComplete([&] { ++calls; });
    Step(0.1f);
    other->DestroyImmediate();  // released at the end of this frame, while the sequence still holds its step
    StepFor(0.5f);
    // The dead step's own callback is dropped, but the sequence carries on with the next step and
    // still completes.
    EXPECT_EQ(calls, 1) << "only the sequence's own completion";
    EXPECT_EQ(node->GetLocalPosition().x, 1);
}

Task<> AwaitTween(Ref<Node> node, int* stage) {
    *stage = 1;
    co_await Tween::Scale(node, 2.0f, 0.2f);
    *stage = 2;
    // A sequence is awaited through WaitDone, while the tween above is awaited directly.
    co_await WaitDone(Sequence::Create(*node).AppendInterval(0.2f));
    *stage = 3;
}

TEST_F(TweenTest, HandlesAreAwaitable) {
    int stage = 0;
    Routines::Start(AwaitTween(node, &stage));
    // Start runs the routine up to its first co_await within the call, so the stage is 1 before
    // any step. The tween then ends at about 0.2 s and the interval about 0.2 s later, inside the
    // two waits of 0.25 s.
    EXPECT_EQ(stage, 1);
    StepFor(0.25f);
    EXPECT_EQ(stage, 2);
    StepFor(0.25f);
    EXPECT_EQ(stage, 3);
}

}  // namespace
}  // namespace torv

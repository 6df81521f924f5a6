/*
 * Checks the motion manager, the timed and instant motions, the sequences and parallels built from
 * them, and the curves they can follow. ExecuteMotion enters a motion at once for a master node,
 * and the ticks then carry it on. A motion that has ended stays in the manager until the next
 * pass, which exits and drops it; many of the tick counts below include that extra pass. Tests
 * tick the manager directly and use Frame where the engine has to run as well.
 */
#include <glm/gtc/quaternion.hpp>

#include "core/framework/motion/motion_container.h"
#include "core/framework/motion/motion_manager.h"
#include "engine/canvas/graphic.h"
#include "engine/render/sprite_renderer.h"
#include "core/framework/framework_test.h"

namespace torv::core::test {
namespace {

/// Counts its hooks, to show when a composite enters and exits its parts.
class ProbeMotion final : public BaseMotion {
public:
    // With 0 ticks the motion is over as soon as it is entered.
    explicit ProbeMotion(int ticksToRun) : _ticksToRun(ticksToRun) {}
    void Enter() override {
        ++entered;
        _isEnd = _ticksToRun == 0;
        // The count starts afresh on each entry, so a probe can be entered more than once.
        _ticks = 0;
    }
    void Tick(float) override {
        if (++_ticks >= _ticksToRun) _isEnd = true;
    }
    void Exit() override { ++exited; }
    int entered = 0, exited = 0;

private:
    int _ticksToRun, _ticks = 0;
};

class Motions : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        node = Node::Create("Mover");
    }
    Ref<Node> node;
};

TEST_F(Motions, NothingRunsWithoutAMaster) {
    auto probe = std::make_shared<ProbeMotion>(1);
    // A null master is refused before Enter: the call returns null and the manager keeps nothing.
    EXPECT_EQ(MotionManager::ExecuteMotion({}, probe), nullptr);
    EXPECT_EQ(probe->entered, 0);
    EXPECT_EQ(MotionManager::Count(), 0);
}

TEST_F(Motions, ASequenceRunsInstantStepsAtOnceAndEachTimedStepAfterItsPredecessor) {
    std::vector<std::string> log;
    MotionManager::ExecuteMotion(node, MotionHelper::Sequence()
                                           ->SetPosition({1, 2})
                                           ->Callback([&] { log.push_back("first"); })
                                           ->Wait(0.5f)
                                           ->Callback([&] { log.push_back("second"); })
                                           ->Flush());
    // No tick has run yet. The instant steps were carried out inside ExecuteMotion, up to the
    // first step that takes time.
    EXPECT_EQ(node->GetLocalPosition(), glm::vec3(1, 2, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));

    // The wait runs out in its 4th tick of 1/8 s; the next tick moves on to the callback.
    constexpr float kTick = 0.125f;
    // 1/8 and 1/2 are exact in binary, so four ticks add up to the wait with no rounding that
    // could shift the count.
    for (int tick = 1; tick <= 4; ++tick) MotionManager::Tick(kTick);
    EXPECT_EQ(log.size(), 1u);
    MotionManager::Tick(kTick);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(MotionManager::Count(), 1);  // ended now, exited and dropped on the next pass
    MotionManager::Tick(kTick);
    EXPECT_EQ(MotionManager::Count(), 0);
}

TEST_F(Motions, AParallelEndsOneTickAfterItsSlowestPartAndExitsThemAll) {
    auto slow = std::make_shared<ProbeMotion>(3), fast = std::make_shared<ProbeMotion>(1);
    auto parallel = MotionHelper::Parallel()->Motion(slow)->Motion(fast)->Flush();
    MotionManager::ExecuteMotion(node, parallel);
    EXPECT_EQ(slow->entered + fast->entered, 2);
    // The slow part ends in the third tick, but the parallel looks at its parts before it notices,
    // so it ends only in the fourth. The fifth pass exits both parts.
    for (int tick = 0; tick < 3; ++tick) MotionManager::Tick(0.1f);
    EXPECT_FALSE(parallel->IsEnd());
    MotionManager::Tick(0.1f);
    EXPECT_TRUE(parallel->IsEnd());
    MotionManager::Tick(0.1f);
    EXPECT_EQ(slow->exited + fast->exited, 2);
}

TEST_F(Motions, TimedKindsEndExactlyOnTheirTarget) {
    // A relative move adds to the start: (3, 4, 5) + (0, 1, 0) = (3, 5, 5). An absolute one
    // replaces all three axes, depth included.
    const struct {
        const char* what;
        glm::vec3 to;
        bool relative;
        glm::vec3 end;
    } moves[] = {
        {"relative", {0, 1, 0}, true, {3, 5, 5}},
        {"absolute", {0, 1, 0}, false, {0, 1, 0}},
    };
    for (const auto& [what, to, relative, end] : moves) {
        node->SetLocalPosition(glm::vec3(3, 4, 5));
        MotionManager::ExecuteMotion(node, std::make_shared<MoveMotion>(0.25f, to, relative));
        // The ticks add up to 0.4 s for a move of 0.25 s, and the overshoot must not carry the
        // node past its target.
        for (int tick = 0; tick < 4; ++tick) MotionManager::Tick(0.1f);
        EXPECT_EQ(node->GetLocalPosition(), end) << what;
        MotionManager::Tick(0.1f);
    }

    MotionManager::ExecuteMotion(node, MotionHelper::Parallel()
                                           ->Scale(0, {2, 2, 1}, false)
                                           ->Rotate(0.3f, glm::angleAxis(1.0f, glm::vec3(0, 0, 1)))
                                           ->Flush());
    MotionManager::Tick(0.1f);
    EXPECT_EQ(node->GetLocalScale(), glm::vec3(2, 2, 1));  // a time of 0 ends in the first tick
    MotionManager::Tick(0.1f);
    // After 0.2 s of 0.3 s the angle is about two thirds of a radian, or 38.2 degrees. A
    // normalised lerp does not turn at a constant rate, hence the wide tolerance.
    EXPECT_NEAR(node->GetLocalAngle(), glm::degrees(2.0f / 3.0f), 0.5f);  // on the way, by normalised lerp
    // The total of 0.35 s is past the end, so the angle now has to match the target of 1 radian
    // closely.
    MotionManager::Tick(0.15f);
    EXPECT_NEAR(node->GetLocalAngle(), glm::degrees(1.0f), 1e-3f);
}

TEST_F(Motions, InstantSettersLeaveZeroDepth) {
    // A depth scale of 5 makes it visible that the setter writes 0 there and does not keep the old
    // value.
    node->SetLocalScale(glm::vec3(5));
    MotionManager::ExecuteMotion(node, std::make_shared<SetScaleMotion>(glm::vec2(2, 2)));
    EXPECT_EQ(node->GetLocalScale(), glm::vec3(2, 2, 0));
}

TEST_F(Motions, FadesKeepASpritesColourAndGiveOtherNodesACanvasGroup) {
    auto sprite = node->Add<SpriteRenderer>();
    sprite->SetColor({1, 0, 0, 1});
    MotionManager::ExecuteMotion(node, std::make_shared<FadeOutMotion>(1.0f));
    // Entering the fade changes nothing; the alpha first moves with a tick.
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 1.0f);
    MotionManager::Tick(0.5f);
    // Only the alpha fades, and the red set above stays.
    EXPECT_EQ(sprite->GetColor().r, 1.0f);
    EXPECT_NEAR(sprite->GetColor().a, 0.5f, 0.01f);

    // This node has no sprite to colour, so the motion adds a CanvasGroup and sets the alpha on
    // that.
    auto bare = Node::Create("Panel");
    MotionManager::ExecuteMotion(bare, std::make_shared<SetAlphaMotion>(0.25f));
    ASSERT_NE(bare->TryGet<CanvasGroup>(), nullptr);
    EXPECT_FLOAT_EQ(bare->TryGet<CanvasGroup>()->GetAlpha(), 0.25f);
}

TEST_F(Motions, AMotionWhoseNodeIsGoneIsDroppedWithoutExit) {
    auto probe = std::make_shared<ProbeMotion>(100);
    MotionManager::ExecuteMotion(node, probe);
    // The node is gone before the manager's next pass, so an Exit would find no node to work on.
    node->DestroyImmediate();
    MotionManager::Tick(0.1f);
    EXPECT_EQ(MotionManager::Count(), 0);
    EXPECT_EQ(probe->exited, 0);

    // A destroy step ends its own node and so every motion bound to it.
    auto other = Node::Create("Other");
    auto keepsRunning = std::make_shared<ProbeMotion>(100);
    MotionManager::ExecuteMotion(other, keepsRunning);
    MotionManager::ExecuteMotion(other, MotionHelper::Sequence()->Wait(0.1f)->Destroy()->Flush());
    // Three frames cover the wait, the destroy step and the pass that drops both motions. The
    // probe asked for 100 ticks, so only the loss of its node can have removed it.
    Frame(0.1f);
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(MotionManager::Count(), 0);
}

TEST_F(Motions, AbandoningAMasterEndsOnlyItsRunningMotions) {
    // The second probe ends on entry, which is why GetMotion lists only the running one.
    auto running = std::make_shared<ProbeMotion>(100), ended = std::make_shared<ProbeMotion>(0);
    auto elsewhere = std::make_shared<ProbeMotion>(100);
    MotionManager::ExecuteMotion(node, running);
    MotionManager::ExecuteMotion(node, ended);
    // The test keeps no reference to this node; the scene alone keeps it alive, and its motion
    // with it.
    MotionManager::ExecuteMotion(Node::Create("Elsewhere"), elsewhere);
    EXPECT_EQ(MotionManager::GetMotion(node), (std::vector<MotionPtr>{running}));

    MotionManager::AbandonMotion(node);
    EXPECT_FALSE(MotionManager::IsExecute(node));
    // Abandoning marks the motion as ended at once, but its Exit is seen only after the next pass.
    MotionManager::Tick(0.1f);
    EXPECT_EQ(running->exited, 1);
    EXPECT_EQ(running->entered, 1);
    EXPECT_EQ(MotionManager::Count(), 1);  // only the other node's motion is left
}

TEST_F(Motions, ARepeatingSequenceStartsOverUntilAbandoned) {
    node->SetLocalPosition(glm::vec3(0));
    // The two relative moves cancel out, so each pass starts from the height where the one before
    // began.
    auto bob = MotionHelper::Sequence(true)->Move(0.2f, {0, 1, 0}, true)->Move(0.2f, {0, -1, 0}, true)->Flush();
    MotionManager::ExecuteMotion(node, bob);
    // Each move takes two ticks plus one to change over, so a pass takes 6 ticks and two passes
    // take 12. Tick 13 is the first of the third pass, 0.1 s into a rise of 0.2 s, which gives y =
    // 0.5.
    for (int tick = 0; tick < 13; ++tick) MotionManager::Tick(0.1f);
    EXPECT_FALSE(bob->IsEnd());
    EXPECT_NEAR(node->GetLocalPosition().y, 0.5f, 1e-4f);  // the third pass, halfway up
    MotionManager::Abandon(bob);
    MotionManager::Tick(0.1f);
    EXPECT_EQ(MotionManager::Count(), 0);

    // A repeating sequence made of instant steps alone has nothing that waits for a tick, so Flush
    // rejects it.
    EXPECT_THROW(MotionHelper::Sequence(true)->SetPosition({1, 1})->Flush(), std::invalid_argument);
}

TEST(MotionBuilder, NestedGroupsBecomeOneComposite) {
    // The steps between BeginParallel and EndParallel fold into one parallel, so the sequence has
    // three parts and not four.
    auto built = MotionHelper::Sequence()
                     ->Wait(1)
                     ->BeginParallel()
                     ->FadeIn(0.5f)
                     ->Scale(0.5f, {2, 2, 1}, false)
                     ->EndParallel()
                     ->Destroy()
                     ->Flush();
    auto* sequence = dynamic_cast<SequenceMotion*>(built.get());
    ASSERT_NE(sequence, nullptr);
    ASSERT_EQ(sequence->GetSubMotions().size(), 3u);
    EXPECT_NE(dynamic_cast<WaitTimeMotion*>(sequence->GetSubMotions()[0].get()), nullptr);
    auto* parallel = dynamic_cast<ParallelMotion*>(sequence->GetSubMotions()[1].get());
    ASSERT_NE(parallel, nullptr);
    EXPECT_EQ(parallel->GetSubMotions().size(), 2u);
    EXPECT_NE(dynamic_cast<DestroyMotion*>(sequence->GetSubMotions()[2].get()), nullptr);

    // The outermost sequence has no enclosing group to return to, so closing it gives null; it is
    // finished with Flush.
    EXPECT_EQ(MotionHelper::Sequence()->Wait(1)->EndSequence(), nullptr);
    // A sequence without steps counts as ended before it is ever run.
    EXPECT_TRUE(MotionHelper::Sequence()->Flush()->IsEnd());
}

TEST(BezierCurve, PointsAndModulation) {
    using Mode = BezierCurveModulateMode;
    const glm::vec2 begin{0, 0}, control{1, 2}, end{2, 0};
    // The plain quadratic at 0.5 weights its points by 1/4, 1/2 and 1/4, which gives (1, 1). The
    // In mode turns 0.5 into 0.25, which gives (0.5, 0.75). For Out and InOut only the two ends
    // are fixed here.
    const struct {
        Mode mode;
        float t;
        glm::vec2 point;
    } cases[] = {
        {Mode::None, 0.5f, {1, 1}}, {Mode::In, 0.5f, {0.5f, 0.75f}}, {Mode::Out, 0, {0, 0}},   {Mode::Out, 1, {2, 0}},
        {Mode::InOut, 0, {0, 0}},   {Mode::InOut, 1, {2, 0}},        {Mode::None, 2, {4, -8}},  // not clamped
    };
    for (const auto& [mode, t, point] : cases) {
        const glm::vec2 got = BezierCurveFactory::CreateBezierCurve(begin, control, end, mode)->Lerp(t);
        EXPECT_NEAR(got.x, point.x, 1e-5f) << "mode " << static_cast<int>(mode) << " t " << t;
        EXPECT_NEAR(got.y, point.y, 1e-5f) << "mode " << static_cast<int>(mode) << " t " << t;
    }

    // A single point makes no curve, and the result is the origin, not the point itself.
    const glm::vec2 one[] = {{3, 3}};
    EXPECT_EQ(BezierCurveFactory::CreateBezierCurve(one)->Lerp(0.5f), glm::vec2(0, 0));
    // At 0.5 the cubic weights are 1/8, 3/8, 3/8 and 1/8, so x = 3/8 + 1/8 = 0.5 and y = 3/8 + 3/8
    // = 0.75.
    const glm::vec2 cubic[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    EXPECT_EQ(BezierCurveFactory::CreateBezierCurve(cubic)->Lerp(0.5f), glm::vec2(0.5f, 0.75f));
}

TEST_F(Motions, ACurveMoveFollowsItsCurveAtZeroDepth) {
    // The start is far off the curve to show that the motion does not add to it: the points of the
    // curve are positions in their own right.
    node->SetLocalPosition(glm::vec3(9, 9, 9));
    MotionManager::ExecuteMotion(
        node, std::make_shared<BezierMoveMotion>(1.0f, BezierCurveFactory::CreateBezierCurve({0, 0}, {1, 2}, {2, 0})));
    MotionManager::Tick(0.5f);
    EXPECT_EQ(node->GetLocalPosition(), glm::vec3(1, 1, 0));
    // The time is now 1.2 s of 1 s. A curve does not limit its parameter, so the motion has to, or
    // the node would run on beyond (2, 0).
    MotionManager::Tick(0.7f);
    EXPECT_EQ(node->GetLocalPosition(), glm::vec3(2, 0, 0));
}

}  // namespace
}  // namespace torv::core::test

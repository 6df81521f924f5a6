/*
 * Feeds MapOperator hand-made finger events and checks the drags, pinches, clicks and timed moves
 * that result, then checks MapScreenBoundary on its own. The fixture's operator has no node behind
 * it, and its Scale signal is recorded in `scales`, from which the pinch test reads its result.
 * Events must come in the order of a real gesture, begin, drag, end, because the operator's answer
 * depends on whether a drag is open.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/input/event_system_listener.h"
#include "support/engine_test.h"
#include "world/map/map_operator.h"

namespace torv::world {
namespace {

// The delta is passed in rather than worked out, so a caller has to keep it in step with the
// position of the finger's previous event.
core::EventSystemData Finger(int id, glm::vec2 at, glm::vec2 delta = {0, 0}) {
    return core::EventSystemData(id, {}, at, delta);
}

class MapOperatorTest : public test::EngineTest {
protected:
    MapOperator op{Ref<Node>()};
    std::vector<float> scales;
    Object owner;
    void SetUp() override {
        test::EngineTest::SetUp();
        op.Scale.Connect(&owner, [this](float s) { scales.push_back(s); });
    }
};

TEST_F(MapOperatorTest, ATimedMoveWhileDraggingOrMovingIsNotStartedAndFinishesAtOnce) {
    int finished = 0;
    op.OnBeginDrag(Finger(1, {100, 100}));
    op.OnDrag(Finger(1, {120, 100}, {20, 0}));
    // The drag is still open, so the move is refused, yet its callback runs before ForceMove
    // returns; a caller waiting on it is not left hanging.
    op.ForceMove({5, 5, 0}, 1, [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(op.Movement().IsForceMove());
    op.OnEndDrag(Finger(1, {120, 100}));

    // Any glide left over from the drag is stopped and the map put back at the origin, so the next
    // timed move starts from rest and is accepted.
    op.Movement().StopInertiaMove();
    op.SetPosition({0, 0, 0});
    int first = 0;
    op.ForceMove({10, 0, 0}, 1, [&] { ++first; });
    op.ForceMove({0, 10, 0}, 1, [&] { ++finished; });
    EXPECT_EQ(finished, 2) << "a second timed move is refused";
    // Thirty ticks of 0.05 s make 1.5 s, enough to carry the one-second move past its end and show
    // that its callback runs once.
    for (int i = 0; i < 30; ++i) op.Tick(0.05f);
    EXPECT_EQ(first, 1);
    EXPECT_FLOAT_EQ(op.GetPosition().x, 10);
}

TEST_F(MapOperatorTest, FingersMovingTogetherZoomByTheLogarithmOfTheStep) {
    const auto pinch = [&](glm::vec2 secondMove) {
        op.SetScale(1);
        // Cleared after SetScale, so that a scale sent out by the reset is not taken for the
        // pinch's own. OnCancel then drops the fingers of the previous pinch, which never ended
        // their drags.
        scales.clear();
        op.OnCancel();
        op.OnBeginDrag(Finger(1, {100, 500}));
        op.OnBeginDrag(Finger(2, {200, 500}));
        // Both fingers move up; the first one a little first, so the dot product is settled.
        op.OnDrag(Finger(1, {100, 510}, {0, 10}));
        op.OnDrag(Finger(2, {200 + secondMove.x, 500 + secondMove.y}, secondMove));
    };
    // The second finger moves 100 px right and 1000 px up, nearly as the first: the distance
    // between them grows from 100 to that of (200, 990), shared by two moving fingers.
    pinch({100, 1000});
    ASSERT_FALSE(scales.empty());
    const float distanceBefore = 100;
    const float distanceAfter = std::hypot(200.f, 990.f);
    const float raw = (distanceAfter - distanceBefore) / 2;
    // The fingers end at (100, 510) and (300, 1500), 1010 px apart. The raw step is (1010 - 100) /
    // 2 = 455, its natural logarithm about 6.12, and the scale about 1.0204.
    EXPECT_NEAR(scales.back(), 1 + std::log(raw) / 300, 1e-5);

    // Opposite directions: the step stays as it is.
    pinch({100, -1000});
    ASSERT_FALSE(scales.empty());
    const float opposite = (std::hypot(200.f, 1010.f) - 100) / 2;
    // The distance is now about 1029.6 px, the step about 464.8 and the scale about 2.55, below
    // the cap of 3.
    EXPECT_NEAR(scales.back(), std::min(3.f, 1 + opposite / 300), 1e-5);
}

TEST_F(MapOperatorTest, PositionAndScaleStayInsideTheirLimits) {
    op.SetPosition({80, -80, 0});
    // Each axis is clamped by itself, 80 to 50 and -80 to -50.
    EXPECT_EQ(op.GetPosition(), glm::vec3(50, -50, 0));
    op.SetScale(0.01f);
    EXPECT_FLOAT_EQ(op.GetScale(), 0.1f);
    op.EnableDrag = false;
    op.OnBeginDrag(Finger(1, {0, 0}));
    op.OnDrag(Finger(1, {10, 0}, {10, 0}));
    EXPECT_EQ(op.GetPosition(), glm::vec3(50, -50, 0)) << "no drag while disabled";
}

TEST_F(MapOperatorTest, ATapAfterADragIsNoClick) {
    std::vector<glm::vec2> clicks;
    op.Click.Connect(&owner, [&](glm::vec2 at) { clicks.push_back(at); });
    op.OnBeginDrag(Finger(1, {5, 5}));
    op.OnDrag(Finger(1, {25, 5}, {20, 0}));
    // This click arrives before the drag has ended and is dropped; the one at (30, 5), after
    // OnEndDrag, gets through.
    op.OnPointerClick(Finger(1, {25, 5}));
    op.OnEndDrag(Finger(1, {25, 5}));
    op.OnPointerClick(Finger(1, {30, 5}));
    EXPECT_EQ(clicks, std::vector<glm::vec2>{glm::vec2(30, 5)});
}

TEST(MapScreenBoundary, BandsGiveTheirDirectionByDepthAndCornersCountAsLeftOrRight) {
    // A tenth of 720 x 1280 gives bands 72 px wide at the sides and 128 px high at top and bottom.
    // The strength grows from 0 at the inner edge to 1 at the screen's edge: x = 36 gives -(1 - 36
    // / 72) = -0.5. At (10, 10) both bands apply and the side one wins, leaving y at 0.
    const MapScreenBoundary boundary(0.1f, {720, 1280});
    const struct {
        glm::vec2 at;
        bool inBand;
        glm::vec2 direction;
    } cases[] = {
        {{0, 640}, true, {-1, 0}},
        {{36, 640}, true, {-0.5f, 0}},
        {{719, 640}, true, {719.f / 72 - 9, 0}},
        {{360, 1279}, true, {0, 127.f / 128}},
        {{360, 64}, true, {0, -0.5f}},
        {{10, 10}, true, {-(1 - 10.f / 72), 0}},
        {{360, 640}, false, {0, 0}},
    };
    for (const auto& [at, inBand, direction] : cases) {
        // Starts at a value no case expects, so the zeros must have been written by GetDirection,
        // also where it returns false.
        glm::vec2 got{9, 9};
        EXPECT_EQ(boundary.GetDirection(at, got), inBand) << at.x << "," << at.y;
        EXPECT_NEAR(got.x, direction.x, 1e-4) << at.x << "," << at.y;
        EXPECT_NEAR(got.y, direction.y, 1e-4) << at.x << "," << at.y;
    }
}

}  // namespace
}  // namespace torv::world

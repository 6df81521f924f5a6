/*
 * Feeds the camera operator hand-made finger, wheel and focus input and checks the centre, size,
 * clicks and arrival reports that come out, then checks how background bands scatter and move
 * their clouds. The fixture builds a rig node with a camera below it, and the operator tests make
 * their own operator on that rig. Gestures follow the order begin, drag, end, and glides and focus
 * moves advance only through Tick, so a test sets the time step by step. The background tests
 * share the fixture but make no operator.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/input/event_system_listener.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"
#include "world/camera/camera_operator.h"
#include "world/map/map_background.h"

namespace torv::world {
namespace {

constexpr float kMin = 3.005f, kMax = 40;
/// A bound of 20 x 10 world units around the origin.
constexpr WorldRect kLimit{-10, -5, 20, 10};

class CameraOperatorTest : public torv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rig = Node::Create("Rig");
        Node::Create("Main Camera", rig)->Add<Camera>();
    }
    // Without arguments the operator starts in the middle of its bounds at size 6.4, well inside
    // both limits, so clamping does not disturb a small move.
    std::unique_ptr<CameraOperator> Make(float size = 6.4f, glm::vec2 at = {0, 0}) {
        return std::make_unique<CameraOperator>(rig, Ref<Node>(), kLimit, size, kMin, kMax, at);
    }
    // The id tells the fingers apart. The delta is not worked out from the position, so a caller
    // has to keep the two in step by hand.
    static core::EventSystemData Finger(int id, glm::vec2 at, glm::vec2 delta = {0, 0}) {
        return core::EventSystemData(id, Ref<Node>(), at, delta);
    }
    Ref<Node> rig;
};

TEST_F(CameraOperatorTest, TheCentreStaysInsideItsBoundsAndTheSizeWithinItsLimits) {
    // Both arguments lie out of range, so the constructor has to clamp as well as the setters. The
    // bounds run from -10 to 10 across and -5 to 5 up, which turns (50, -50) into (10, -5).
    auto op = Make(100, {50, -50});
    EXPECT_FLOAT_EQ(op->Size(), kMax);
    EXPECT_EQ(op->Center(), glm::vec2(10, -5));
    // The rig node itself has to follow the clamped centre, since it carries the camera.
    EXPECT_EQ(glm::vec2(rig->GetLocalPosition()), glm::vec2(10, -5));
    op->SetPosition({-30, 30});
    EXPECT_EQ(op->Center(), glm::vec2(-10, 5));
    op->SetSize(1);
    EXPECT_FLOAT_EQ(op->Size(), kMin);
}

TEST_F(CameraOperatorTest, OneFingerPansWithTheFingerAndAFlingGlidesOnThenStops) {
    auto op = Make();
    // Measuring the drag in pixels per world unit makes the expected shift exactly one unit,
    // whatever the screen size.
    const float ppu = op->GetCurrentViewPixelPerUnit();
    op->OnMapBeginDrag(Finger(0, {360, 640}));
    op->OnMapDrag(Finger(0, {360 + ppu, 640}, {ppu, 0}));  // one world unit to the right
    EXPECT_NEAR(op->Center().x, -1, 1e-4f);                // the map follows the finger
    torv::test::RunFrame();                                // the release measures the fling over a frame
    op->OnMapEndDrag(Finger(0, {360 + ppu, 640}));
    ASSERT_TRUE(op->IsInertialMove());
    EXPECT_LT(op->InertialVelocity().x, 0);
    const float before = op->Center().x;
    for (int i = 0; i < 10; ++i) op->Tick(1.0f / 60);
    EXPECT_LT(op->Center().x, before);
    // The cap of 600 ticks, ten seconds, ends the loop even if the glide never dies out, and the
    // check below then fails.
    for (int i = 0; i < 600 && op->IsInertialMove(); ++i) op->Tick(1.0f / 60);
    EXPECT_FALSE(op->IsInertialMove());
    const float rest = op->Center().x;
    // One more tick after the stop must not move the centre at all, hence the exact comparison.
    op->Tick(1.0f / 60);
    EXPECT_EQ(op->Center().x, rest);
}

TEST_F(CameraOperatorTest, APinchZoomsByTheRatioOfFingerDistancesWithinTheLimits) {
    auto op = Make();
    op->OnMapBeginDrag(Finger(0, {260, 640}));
    op->OnMapBeginDrag(Finger(1, {460, 640}));
    op->OnMapDrag(Finger(1, {460, 640}));  // takes the reference distance
    op->OnMapDrag(Finger(1, {560, 640}, {100, 0}));
    // The fingers go from 200 to 300 pixels apart, so the size shrinks to two thirds, about 4.27.
    EXPECT_NEAR(op->Size(), 6.4f * 200 / 300, 0.01f);
    // Now 1740 pixels apart, which would ask for a size of about 0.74. The lower limit holds it at
    // 3.005.
    op->OnMapDrag(Finger(1, {2000, 640}, {1440, 0}));
    EXPECT_FLOAT_EQ(op->Size(), kMin);
    op->OnMapEndDrag(Finger(1, {2000, 640}));
    op->OnMapEndDrag(Finger(0, {260, 640}));
}

TEST_F(CameraOperatorTest, TheWheelZoomsAboutThePointerKeepingItsWorldPoint) {
    auto op = Make();
    const glm::vec2 pointer{600, 1000};
    const glm::vec3 before = op->ScreenToWorldPos(pointer);
    // The factor divides the size: 6.4 / 1.25 is 5.12. To keep the world point under the pointer
    // the centre has to shift along with the zoom.
    op->OnWheelZoom(1.25f, pointer);
    EXPECT_NEAR(op->Size(), 6.4f / 1.25f, 1e-4f);
    const glm::vec3 after = op->ScreenToWorldPos(pointer);
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
}

TEST_F(CameraOperatorTest, AFocusMoveReportsArrivalOneTickLateAndAReplacedOneReportsFalse) {
    auto op = Make();
    std::vector<bool> reports;
    op->MoveTo({5, 2}, 8, 0.5f, [&](bool ok) { reports.push_back(ok); });
    // Half of the first move's 0.5 seconds, so it is still under way when the next one replaces
    // it.
    op->Tick(0.25f);
    op->MoveTo({-5, -2}, 0, [&](bool ok) { reports.push_back(ok); });
    // The replaced move reports false from inside the second MoveTo, before another tick.
    EXPECT_EQ(reports, (std::vector<bool>{false}));
    op->Tick(1.0f / 60);
    EXPECT_NEAR(op->Center().x, -5, 1e-4f);  // a move of no duration lands on its first tick
    EXPECT_NEAR(op->Center().y, -2, 1e-4f);
    // The camera has arrived, but its report is still to come: the success follows on the next
    // tick.
    EXPECT_EQ(reports.size(), 1u);
    op->Tick(1.0f / 60);
    EXPECT_EQ(reports, (std::vector<bool>{false, true}));
    EXPECT_FALSE(op->IsMoving());
}

TEST_F(CameraOperatorTest, ATapAfterADragIsNoClick) {
    auto op = Make();
    int clicks = 0;
    Object owner;
    op->OnClick.Connect(&owner, [&](glm::vec2) { ++clicks; });
    op->OnMapBeginDrag(Finger(0, {100, 100}));
    // Beginning a drag without moving does not spoil the tap, and the click comes before the end
    // of the drag.
    op->OnMapClick(Finger(0, {100, 100}));
    op->OnMapEndDrag(Finger(0, {100, 100}));
    op->OnMapBeginDrag(Finger(0, {100, 100}));
    // Forty pixels of movement make the second gesture a drag, so its click is swallowed and the
    // count stays at 1.
    op->OnMapDrag(Finger(0, {140, 100}, {40, 0}));
    op->OnMapClick(Finger(0, {140, 100}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace torv::world

namespace torv::world {
namespace {

TEST_F(CameraOperatorTest, ABackgroundCloudThatDriftsOutReentersAtItsBandsLeftEdge) {
    Ref<Node> sky = Node::Create("Sky");
    auto background = sky->Add<MapBackground>();
    background->AddView({"Band", {-2, -1, 4, 2}, {}, 1, 1, {3, 0}, 1, 1, 1, 1, 0});
    // A band without pictures has no items; one with a picture name gets its count.
    EXPECT_TRUE(background->Items().empty());
    background->AddView({"Band", {-2, -1, 4, 2}, {"sky_cloud"}, 1, 1, {3, 0}, 1, 1, 1, 1, 0});
    ASSERT_EQ(background->Items().size(), 1u);
    const Ref<Node> cloud = background->Items()[0].instance;
    // Clouds start at a random place in the band, so this one is set by hand just inside the right
    // edge at x = 2.
    cloud->SetLocalPosition(glm::vec3(1.9f, 0.5f, 0));
    // The direction (3, 0) gives only the heading: at speed 1, half a second moves the cloud 0.5,
    // not 1.5. It goes from 1.9 to 2.4 and stays outside until the next update.
    background->UpdateItemsPosition(0.5f);  // moves right by half a unit, out of the band
    EXPECT_NEAR(cloud->GetLocalPosition().x, 2.4f, 1e-5f);
    background->UpdateItemsPosition(0.5f);
    // The update that finds the cloud outside puts it exactly on the left edge without adding that
    // step's movement. Its height is only required to lie within the band.
    EXPECT_FLOAT_EQ(cloud->GetLocalPosition().x, -2);
    EXPECT_GE(cloud->GetLocalPosition().y, -1);
    EXPECT_LE(cloud->GetLocalPosition().y, 1);
}

TEST_F(CameraOperatorTest, ABandDrawsItsCountWithBothEndsIncludedAndItsItemsFromItsRanges) {
    MapBackground::View band{"Band", {-2, -1, 4, 2}, {"sky_cloud"}, 2, 4, {0, 1}, 0.5f, 0.75f, 1.5f, 2.5f, 0};
    // The set drops repeats. With three possible counts, 200 draws make it practically certain
    // that each turns up, so a missing 4 would mean that the upper end is left out.
    std::set<int> counts;
    for (int i = 0; i < 200; ++i) {
        band.Random();
        counts.insert(band.GetNumber());
    }
    EXPECT_EQ(counts, (std::set<int>{2, 3, 4}));

    Ref<Node> sky = Node::Create("Sky");
    auto background = sky->Add<MapBackground>();
    for (int i = 0; i < 20; ++i) background->AddView(band);
    for (const MapBackground::MovingItem& item : background->Items()) {
        EXPECT_GE(item.speed, 0.5f);
        EXPECT_LE(item.speed, 0.75f);
        const glm::vec3 scale = item.instance->GetLocalScale();
        // Width and height must come from one draw, or the pictures would be stretched.
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_EQ(scale.z, 1);
        EXPECT_GE(scale.x, 1.5f);
        EXPECT_LE(scale.x, 2.5f);
        const glm::vec3 at = item.instance->GetLocalPosition();
        EXPECT_TRUE(at.x >= -2 && at.x <= 2 && at.y >= -1 && at.y <= 1 && at.z == 0) << at.x << ", " << at.y;
    }
    // Twenty bands of 2 to 4 clouds each give between 40 and 80 in all.
    EXPECT_GE(background->Items().size(), 40u);
    EXPECT_LE(background->Items().size(), 80u);
}

}  // namespace
}  // namespace torv::world

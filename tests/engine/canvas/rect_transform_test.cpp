#include "engine/canvas/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/canvas/layout.h"

#include "support/canvas_test.h"

namespace torv::test {
namespace {

using RectTransformTest = CanvasTest;

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangleInItsParent) {
    auto parent = Box(normal, "Parent", {400, 200});
    const struct {
        glm::vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        glm::vec2 localPosition, size;
    } cases[] = {
        // centred, fixed size
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {10, 20}, {100, 50}},
        // pinned to the top right corner with the pivot there
        {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {195, 95}, {100, 50}},
        // stretched across, 20 narrower, pivot at the bottom left
        {{0, 0}, {1, 1}, {0, 0}, {10, 0}, {-20, 0}, {-190, -100}, {380, 200}},
        // stretched along x only, sitting on the bottom edge
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30}, {0, -100}, {400, 30}},
    };
    for (const auto& c : cases) {
        auto rect = Box(parent->GetNodeRef(), "Child", {0, 0});
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetSizeDelta(c.sizeDelta);
        rect->SetAnchoredPosition(c.anchored);
        EXPECT_EQ(glm::vec2(rect->GetNode().GetLocalPosition()), c.localPosition) << c.anchorMin.x << "," << c.pivot.x;
        EXPECT_EQ(rect->GetSize(), c.size);
        EXPECT_EQ(rect->GetAnchoredPosition(), c.anchored);
        rect->GetNode().DestroyImmediate();
    }
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentResizes) {
    auto parent = Box(normal, "Parent", {400, 200});
    auto corner = Box(parent->GetNodeRef(), "Corner", {50, 50});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetAnchoredPosition({-25, -25});
    auto fill = Box(parent->GetNodeRef(), "Fill", {0, 0});
    fill->Stretch({10, 20, 30, 40});

    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(glm::vec2(corner->GetNode().GetLocalPosition()), glm::vec2(275, 125));
    EXPECT_EQ(corner->GetAnchoredPosition(), glm::vec2(-25, -25));
    const Rect r = fill->GetRect();
    const glm::vec2 min = glm::vec2(fill->GetNode().GetLocalPosition()) + r.min;
    EXPECT_EQ(min, glm::vec2(-300 + 10, -150 + 20));
    EXPECT_EQ(r.size, glm::vec2(600 - 40, 300 - 60));
}

TEST_F(RectTransformTest, MovingTheNodeDirectlyKeepsItsAnchoredOffset) {
    // A tween or a flight moves the node; a later resize of the parent must not undo that.
    auto parent = Box(normal, "Parent", {400, 200});
    auto child = Box(parent->GetNodeRef(), "Child", {10, 10});
    child->SetAnchors({0, 0}, {0, 0});
    child->SetAnchoredPosition({0, 0});
    child->GetNode().SetLocalPosition(glm::vec3(-150, -50, 0));
    EXPECT_EQ(child->GetAnchoredPosition(), glm::vec2(50, 50));
    parent->SetSizeDelta({200, 100});
    EXPECT_EQ(glm::vec2(child->GetNode().GetLocalPosition()), glm::vec2(-50, 0));
}

TEST_F(RectTransformTest, ReparentingIsCaughtUpBeforeTheNextDraw) {
    auto small = Box(normal, "Small", {100, 100});
    auto big = Box(normal, "Big", {500, 500});
    auto child = Box(small->GetNodeRef(), "Child", {10, 10});
    child->SetAnchors({1, 1}, {1, 1});
    child->SetAnchoredPosition({0, 0});
    Canvas::RefreshAll();  // a canvas already brought up to date, which later refreshes may skip
    child->GetNode().SetParent(big->GetNodeRef(), false);
    Canvas::RefreshAll();
    EXPECT_EQ(glm::vec2(child->GetNode().GetLocalPosition()), glm::vec2(250, 250));
}

TEST_F(RectTransformTest, ARefreshPassingStillSubtreesByStillReachesEveryChange) {
    // Two panels stretched over the screen, each with a box pinned to its top right corner; the
    // refreshes below change one of them deep inside, or only the screen's size above both.
    const auto pinned = [](Ref<Node> parent, std::string name) {
        auto rect = Box(std::move(parent), std::move(name), {10, 10});
        rect->SetAnchors({1, 1}, {1, 1});
        rect->SetAnchoredPosition({0, 0});
        return rect;
    };
    auto left = Box(normal, "Left", {0, 0});
    left->Stretch();
    auto right = Box(normal, "Right", {0, 0});
    right->Stretch();
    auto leftCorner = pinned(left->GetNodeRef(), "LeftCorner");
    auto holder = Box(right->GetNodeRef(), "Holder", {200, 100});
    auto moved = pinned(left->GetNodeRef(), "Moved");
    Canvas::RefreshAll();

    moved->GetNode().SetParent(holder->GetNodeRef(), false);
    Canvas::RefreshAll();
    EXPECT_EQ(glm::vec2(moved->GetNode().GetLocalPosition()), glm::vec2(100, 50));
    EXPECT_EQ(glm::vec2(leftCorner->GetNode().GetLocalPosition()), glm::vec2(360, 640));

    // The panels stay centred on a taller screen, so only their size tells the corners to move.
    Screen::Set({720, 1600}, 1);
    Canvas::RefreshAll();
    EXPECT_EQ(glm::vec2(left->GetNode().GetLocalPosition()), glm::vec2(0, 0));
    EXPECT_EQ(glm::vec2(leftCorner->GetNode().GetLocalPosition()), glm::vec2(360, 800));
    EXPECT_EQ(glm::vec2(moved->GetNode().GetLocalPosition()), glm::vec2(100, 50));
}

TEST_F(RectTransformTest, ScreenPointsMapToCanvasPointsAndCorners) {
    auto box = Box(normal, "Box", {200, 100}, {100, -50});
    const auto corners = box->GetWorldCorners();
    // 100 px to the unit: the bottom left corner is at canvas (0, -100).
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(corners[0].y, -1.0f, 1e-5f);
    EXPECT_NEAR(corners[2].x, 2.0f, 1e-5f);
    EXPECT_NEAR(corners[2].y, 0.0f, 1e-5f);
    const glm::vec2 local = CanvasPoints::ScreenToCanvas(*box, At(100, -50));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    const glm::vec2 centre = CanvasPoints::NodeToScreen(box->GetNode());
    EXPECT_NEAR(centre.x, At(100, -50).x, 1e-3f);
    EXPECT_NEAR(centre.y, At(100, -50).y, 1e-3f);
    EXPECT_TRUE(box->ContainsScreenPoint(At(190, -10)));
    EXPECT_FALSE(box->ContainsScreenPoint(At(210, -10)));
}

TEST_F(RectTransformTest, ScreenCanvasFollowsTheCamera) {
    auto eye = Node::FindAnywhere("Main Camera");
    eye->SetLocalPosition(glm::vec3(5, 3, -10));
    Canvas::RefreshAll();
    auto box = Box(normal, "Box", {10, 10});
    const glm::vec3 centre = box->GetNode().GetWorldPosition();
    EXPECT_NEAR(centre.x, 5, 1e-5f);
    EXPECT_NEAR(centre.y, 3, 1e-5f);
    EXPECT_TRUE(box->ContainsScreenPoint(At(0, 0)));
}

/// Pans the camera in its late update, after the canvases had theirs.
class LatePan : public Component {
public:
    void LateUpdate(float) override { GetNode().SetLocalPosition(GetNode().GetLocalPosition() + glm::vec3(1, 0, 0)); }
};

TEST_F(RectTransformTest, ScreenCanvasCatchesUpWithACameraMovedLateInTheFrame) {
    auto eye = Node::FindAnywhere("Main Camera");
    eye->Add<LatePan>();
    RunFrame();
    LayoutRebuilder::RebuildDirty();  // what the application runs before drawing
    EXPECT_NEAR(root->GetWorldPosition().x, eye->GetWorldPosition().x, 1e-5f);
}

TEST_F(RectTransformTest, ScalerMatchesWidthHeightOrBetween) {
    auto& scaler = *root->Get<CanvasScaler>();
    scaler.SetReferenceSize({720, 1280});
    const struct {
        glm::vec2 screen;
        float match, factor;
    } cases[] = {
        {{1080, 2340}, 0, 1.5f},  // by width: 720 x 1560 canvas units
        {{1080, 2340}, 1, 2340 / 1280.0f},
        {{1440, 1280}, 0.5f, std::sqrt(2.0f)},  // between, in log space
        {{720, 1280}, 0.3f, 1},
    };
    for (const auto& c : cases) {
        scaler.SetMatch(c.match);
        EXPECT_NEAR(scaler.GetScaleFactor(c.screen), c.factor, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " " << c.match;
    }
}

TEST_F(RectTransformTest, ScaledScreenCanvasKeepsTheReferenceWidth) {
    Screen::Set({1080, 2340}, 1);
    Canvas::RefreshAll();
    EXPECT_EQ(root->Get<RectTransform>()->GetSize(), glm::vec2(720, 1560));
    auto box = Box(normal, "Box", {720, 100});
    // The full width of the canvas covers the full width of the screen.
    EXPECT_TRUE(box->ContainsScreenPoint({2, 1170}));
    EXPECT_TRUE(box->ContainsScreenPoint({1078, 1170}));
}

TEST_F(RectTransformTest, SafeAreaInsetsTheRectangle) {
    Screen::SetSafeArea({0, 40, 720, 1180});
    auto area = Node::Create("Safe", normal);
    area->Add<SafeArea>();
    const auto rect = area->Get<RectTransform>();
    EXPECT_EQ(rect->GetSize(), glm::vec2(720, 1180));
    EXPECT_TRUE(rect->ContainsScreenPoint({360, 45}));
    EXPECT_FALSE(rect->ContainsScreenPoint({360, 35}));
    EXPECT_FALSE(rect->ContainsScreenPoint({360, 1225}));
}

}  // namespace
}  // namespace torv::test

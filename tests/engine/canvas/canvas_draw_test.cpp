/*
 * Builds small canvas trees and checks what they put into a DrawList: sorting orders, clip
 * rectangles, world positions and vertex colours. The tests with nested or world canvases refresh
 * all canvases first; then the drawables are collected through the camera, or a single graphic is
 * told to Emit. Two vertex modifiers defined here change the quads on the way, which shows that
 * images and text both pass through them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/renderer.h"
#include "support/canvas_test.h"

namespace torv::test {
namespace {

using CanvasDrawTest = CanvasTest;

/// Tints the top edge of every quad, as a gradient would.
class TopTint : public VertexModifier {
public:
    // Four vertices make a quad, starting at the bottom left and going counter-clockwise, so 2 and
    // 3 are the top corners.
    void ModifyQuads(std::vector<Vertex>& quads, const Graphic&) override {
        for (std::size_t i = 0; i < quads.size(); i += 4) quads[i + 2].color = quads[i + 3].color = {255, 0, 0, 255};
    }
};

Ref<Image> Panel(Ref<Node> parent, std::string name, glm::vec2 size, glm::vec2 at = {0, 0}) {
    auto node = Node::Create(std::move(name), parent);
    auto rect = node->Add<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return node->Add<Image>();
}

TEST_F(CanvasDrawTest, NestedCanvasesDrawAtTheirOrderAndMasksClip) {
    auto back = Panel(normal, "Back", {400, 400});
    auto popup = Panel(normal, "Popup", {200, 200});
    auto canvas = popup->GetNode().Add<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(5100);
    auto inherits = Panel(popup->GetNodeRef(), "Inner", {100, 100});
    inherits->GetNode().Add<Canvas>();  // no override: reports the popup's order
    back->GetNode().Add<RectMask>();
    Panel(back->GetNodeRef(), "Clipped", {800, 800});
    Canvas::RefreshAll();

    DrawList list;
    FrameStats stats;
    CollectDrawables(nullptr, GetCameraView(*Camera::Main()), list, stats);
    std::vector<int> orders;
    for (const DrawBatch& b : list.Batches()) orders.push_back(b.key.order);
    std::sort(orders.begin(), orders.end());
    // Back and its clipped child draw at 0, the popup and its inner panel at 5100. Sorting leaves
    // the order of batches in the list out of the comparison.
    EXPECT_EQ(orders, (std::vector<int>{0, 0, 5100, 5100}));
    EXPECT_EQ(inherits->GetNode().Get<Canvas>()->GetEffectiveOrder(), 5100);
    // The clipped panel's batch carries the mask's rectangle: 4 x 4 units round the centre.
    const auto clipped =
        std::find_if(list.Batches().begin(), list.Batches().end(), [](const DrawBatch& b) { return b.clip != 0; });
    ASSERT_NE(clipped, list.Batches().end());
    // A 400 px mask at 100 px to the unit ends at 2; the 800 px panel alone would reach 4.
    EXPECT_NEAR(list.Clips()[clipped->clip].max.x, 2, 1e-4f);
}

TEST_F(CanvasDrawTest, WorldCanvasUnderABoardNodeDrawsInWorldUnits) {
    auto tile = Node::Create("Tile");
    tile->SetLocalPosition(glm::vec3(3, 2, 0));
    auto popup = Node::Create("Tip", tile);
    auto canvas = popup->Add<Canvas>();
    canvas->SetMode(CanvasMode::World);
    canvas->SetSortingOrder(5);
    // The RectTransform came with the Canvas; none was added by hand.
    popup->Get<RectTransform>()->SetSizeDelta({200, 100});
    popup->SetLocalScale(0.01f);
    auto label = Panel(popup, "Back", {200, 100});
    label->GetNode().Add<TopTint>();
    Canvas::RefreshAll();

    DrawList list;
    label->Emit(list, DrawKey{});
    ASSERT_EQ(list.Vertices().size(), 4u);
    // 200 x 100 canvas units at 0.01: two units by one, centred on the tile.
    EXPECT_NEAR(list.Vertices()[0].position.x, 2, 1e-5f);
    EXPECT_NEAR(list.Vertices()[2].position.y, 2.5f, 1e-5f);
    // Vertex 2 is a top corner and so tinted; vertex 0 at the bottom keeps the image's white.
    EXPECT_EQ(list.Vertices()[2].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(list.Vertices()[0].color, (Color32{255, 255, 255, 255}));
    EXPECT_EQ(canvas->GetEffectiveOrder(), 5);
    // and the tip takes pointers at the tile's place on the screen
    EXPECT_EQ(EventSystem::Raycast(CanvasPoints::WorldToScreen({3, 2, 0})).node.Get(), &label->GetNode());
}

/// Shows only the first `shown` characters, as a typewriter does.
class Typewriter : public VertexModifier {
public:
    int shown = 0;
    // Hides a character by its alpha and leaves its vertices in the list: with 2 shown, vertices 0
    // to 7 stay visible and the rest turn transparent.
    void ModifyQuads(std::vector<Vertex>& quads, const Graphic&) override {
        for (std::size_t i = 0; i < quads.size(); ++i)
            if (static_cast<int>(i / 4) >= shown) quads[i].color.a = 0;
    }
};

TEST_F(CanvasDrawTest, LabelGlyphsGoThroughVertexModifiers) {
    auto node = Node::Create("Label", normal);
    node->Add<RectTransform>()->SetSizeDelta({400, 80});
    auto label = node->Add<Text>();
    label->SetText("Merge");
    // Counts visible vertices, not quads, from a new draw list on each call.
    const auto faces = [&] {
        DrawList list;
        label->Emit(list, DrawKey{});
        int visible = 0;
        for (const Vertex& v : list.Vertices()) visible += v.color.a > 0;
        return visible;
    };
    const int all = faces();
    ASSERT_GT(all, 0) << "the label draws its glyphs";
    auto typewriter = node->Add<Typewriter>();
    typewriter->shown = 2;
    EXPECT_EQ(faces(), 2 * 4);
}

}  // namespace
}  // namespace torv::test

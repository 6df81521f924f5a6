// A level map segment, painted for the narrow view, in a wider one: its ground reaches across the
// view and copies of its side scenery stand in the bands beside it, clear of everything else.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/engine_components.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/sprite.h"
#include "screens/level_map/level_map_art.h"
#include "support/engine_test.h"

namespace torv::screens::level_map {
namespace {

constexpr float kNarrow = 720, kHeight = 860;

class LevelMapWidthTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEngineComponents();
        for (const char* name : {"levelmap/ground_meadow", "levelmap/bush", "levelmap/rock", "levelmap/water",
                                 "levelmap/path_stone", "levelmap/tree_round"})
            Sprites::Add(SpriteFrame{.name = name, .size = {64, 64}});
        segment = Node::Create("prefab1");
        segment->Add<RectTransform>()->SetSizeDelta({kNarrow, kHeight});
        ground = Part("Ground", "levelmap/ground_meadow", {0, 0}, {0, 6});
        ground->SetAnchors({0, 0}, {1, 1});
        // Two pieces of scenery close together on the left, whose copies would meet one another;
        // one on the right by the top edge; a stone of the path and a pond, which stay as painted.
        Part("Bush", "levelmap/bush", {-250, 100}, {100, 70});
        Part("Rock", "levelmap/rock", {-270, 360}, {84, 60});
        Part("Tree", "levelmap/tree_round", {260, 380}, {120, 150});
        Part("Stone", "levelmap/path_stone", {0, 0}, {40, 24});
        Part("Water", "levelmap/water", {-200, -250}, {220, 150});
    }
    void TearDown() override {
        Sprites::Clear();
        EngineTest::TearDown();
    }

    Ref<RectTransform> Part(const char* name, const char* sprite, glm::vec2 at, glm::vec2 size) {
        Ref<Node> node = Node::Create(name, segment);
        auto rect = node->Add<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        node->Add<Image>()->SetSprite(sprite);
        return rect;
    }

    /// Each child's box in the segment's space.
    struct Box {
        const Node* node;
        Rect rect;
    };
    std::vector<Box> Boxes() const {
        std::vector<Box> out;
        for (const auto& child : segment->Children()) {
            if (child.get() == &ground->GetNode()) continue;
            const Rect r = child->Get<RectTransform>()->GetRect();
            const glm::vec2 scale(child->GetLocalScale());
            out.push_back({child.get(), {glm::vec2(child->GetLocalPosition()) + r.min * scale, r.size * scale}});
        }
        return out;
    }
    std::vector<const Node*> Copies() const {
        std::vector<const Node*> out;
        for (const auto& child : segment->Children())
            if (child->GetName().starts_with("Side")) out.push_back(child.get());
        return out;
    }

    Ref<Node> segment;
    Ref<RectTransform> ground;
};

TEST_F(LevelMapWidthTest, InTheNarrowViewNothingChanges) {
    const int children = segment->GetChildCount();
    FillViewWidth(*segment, kNarrow);
    EXPECT_EQ(segment->GetChildCount(), children);
    EXPECT_FLOAT_EQ(ground->GetRect().size.x, kNarrow);
}

TEST_F(LevelMapWidthTest, AWiderViewGetsTheGroundAcrossAndSideSceneryInItsBands) {
    constexpr float kWide = 960, kBand = (kWide - kNarrow) / 2;
    FillViewWidth(*segment, kWide);
    EXPECT_FLOAT_EQ(ground->GetRect().size.x, kWide);

    const std::vector<const Node*> copies = Copies();
    ASSERT_GE(copies.size(), 2u);
    bool left = false, right = false;
    for (const Box& box : Boxes()) {
        if (!box.node->GetName().starts_with("Side")) continue;
        const std::string& sprite = box.node->Get<Image>()->GetSprite();
        // Only scenery is repeated, never the path or the pond.
        EXPECT_TRUE(sprite == "levelmap/bush" || sprite == "levelmap/rock" || sprite == "levelmap/tree_round")
            << sprite;
        // Wholly inside a band beside the painted width, and inside the segment's own height.
        const bool onLeft = box.rect.Max().x <= -kNarrow / 2;
        const bool onRight = box.rect.min.x >= kNarrow / 2;
        EXPECT_TRUE(onLeft || onRight) << box.node->GetName();
        EXPECT_GE(box.rect.min.x, -kWide / 2);
        EXPECT_LE(box.rect.Max().x, kWide / 2);
        EXPECT_GE(box.rect.min.y, -kHeight / 2);
        EXPECT_LE(box.rect.Max().y, kHeight / 2);
        EXPECT_LE(box.rect.size.x, kBand);
        left |= onLeft;
        right |= onRight;
    }
    EXPECT_TRUE(left && right);
    // No copy lies on another copy or on anything the segment paints.
    const std::vector<Box> boxes = Boxes();
    for (const Box& a : boxes)
        for (const Box& b : boxes) {
            if (a.node == b.node || !a.node->GetName().starts_with("Side")) continue;
            const bool meet = a.rect.min.x < b.rect.Max().x && b.rect.min.x < a.rect.Max().x &&
                              a.rect.min.y < b.rect.Max().y && b.rect.min.y < a.rect.Max().y;
            EXPECT_FALSE(meet) << a.node->GetName() << " meets " << b.node->GetName();
        }
}

}  // namespace
}  // namespace torv::screens::level_map

#include "engine/canvas/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/canvas_test.h"

namespace torv::test {
namespace {

class ImageTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        // 60 x 40 pixels on the right half of a page, borders 10 left and right, 5 bottom, 15 top.
        Sprites::Add({"test/panel", nullptr, {0.5f, 0}, {1, 1}, {60, 40}, {0.5f, 0.5f}, {10, 5, 10, 15}});
    }
    void TearDown() override {
        Sprites::Remove("test/panel");
        CanvasTest::TearDown();
    }

    Ref<Image> MakeImage(glm::vec2 size) {
        auto rect = Box(normal, "Image", size);
        auto image = rect->GetNode().Add<Image>();
        image->SetSprite("test/panel");
        return image;
    }

    static std::set<float> Distinct(const std::vector<Vertex>& v, int axis, bool uv) {
        std::set<float> out;
        for (const auto& x : v) out.insert(uv ? x.uv[axis] : x.position[axis]);
        return out;
    }
};

TEST_F(ImageTest, NineSliceKeepsCornersAtTheirPixelSize) {
    auto image = MakeImage({200, 100});
    image->SetType(ImageType::Sliced);
    std::vector<Vertex> quads;
    image->BuildLocalQuads(quads);
    EXPECT_EQ(quads.size(), 9u * 4);
    EXPECT_EQ(Distinct(quads, 0, false), (std::set<float>{-100, -90, 90, 100}));
    EXPECT_EQ(Distinct(quads, 1, false), (std::set<float>{-50, -45, 35, 50}));
    // uv: the borders' share of the sprite, inside its part of the page
    EXPECT_EQ(Distinct(quads, 0, true), (std::set<float>{0.5f, 0.5f + 0.5f * 10 / 60, 1 - 0.5f * 10 / 60, 1}));
    // v runs down the page: the bottom border ends 5 px above the frame's bottom row.
    EXPECT_EQ(Distinct(quads, 1, true), (std::set<float>{0, 15 / 40.0f, 1 - 5 / 40.0f, 1}));

    image->SetFillCenter(false);
    image->BuildLocalQuads(quads);
    EXPECT_EQ(quads.size(), 8u * 4);
}

TEST_F(ImageTest, NineSliceSmallerThanItsBordersShrinksThemAlike) {
    auto image = MakeImage({10, 100});
    image->SetType(ImageType::Sliced);
    std::vector<Vertex> quads;
    image->BuildLocalQuads(quads);
    // 20 px of borders in 10 px: each side takes 5, and the middle column is gone.
    EXPECT_EQ(Distinct(quads, 0, false), (std::set<float>{-5, 0, 5}));
    EXPECT_EQ(quads.size(), 6u * 4);
}

TEST_F(ImageTest, StraightFillCutsTheQuadAndItsUv) {
    auto image = MakeImage({100, 50});
    image->SetType(ImageType::Filled);
    image->SetFillAmount(0.25f);
    std::vector<Vertex> quads;
    image->BuildLocalQuads(quads);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(Distinct(quads, 0, false), (std::set<float>{-50, -25}));
    EXPECT_EQ(Distinct(quads, 0, true), (std::set<float>{0.5f, 0.625f}));
    EXPECT_EQ(quads[0].uv.y, 1) << "the bottom left corner takes the frame's bottom row";

    image->SetFillMethod(FillMethod::Vertical);
    image->SetFillOrigin(FillOrigin::Top);
    image->BuildLocalQuads(quads);
    EXPECT_EQ(Distinct(quads, 1, false), (std::set<float>{12.5f, 25}));
}

TEST_F(ImageTest, RadialFillCoversTheSweptShare) {
    auto image = MakeImage({100, 100});
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Radial360);
    image->SetFillOrigin(FillOrigin::Top);
    const auto area = [&] {
        std::vector<Vertex> q;
        image->BuildLocalQuads(q);
        float total = 0;
        for (std::size_t i = 0; i < q.size(); i += 4)  // two triangles of a convex quad
            for (int t = 1; t < 3; ++t) {
                const glm::vec2 a = q[i].position, b = q[i + t].position, c = q[i + t + 1].position;
                total += 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
            }
        return total;
    };
    // At eighths of a turn the swept part of a square is that share of its area.
    for (float amount : {0.0f, 0.125f, 0.25f, 0.5f, 0.625f, 0.875f, 1.0f}) {
        image->SetFillAmount(amount);
        EXPECT_NEAR(area(), 10000 * amount, 1.0f) << amount;
    }
    // Clockwise from the top, a quarter covers the top right quadrant.
    image->SetFillAmount(0.25f);
    std::vector<Vertex> q;
    image->BuildLocalQuads(q);
    for (const auto& v : q) {
        EXPECT_GE(v.position.x, -1e-3f);
        EXPECT_GE(v.position.y, -1e-3f);
    }
}

TEST_F(ImageTest, NativeSizeAndPreservedAspect) {
    auto image = MakeImage({300, 300});
    image->SetPreserveAspect(true);
    std::vector<Vertex> quads;
    image->BuildLocalQuads(quads);
    // 60 x 40 fitted into 300 x 300: 300 x 200, centred.
    EXPECT_EQ(Distinct(quads, 1, false), (std::set<float>{-100, 100}));
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform().GetSize(), glm::vec2(60, 40));
}

TEST_F(ImageTest, UnknownSpriteIsAFaultAndDrawsNothing) {
    auto image = MakeImage({10, 10});
    image->SetSprite("test/missing");
    EXPECT_EQ(Faults::Count(), 1);
    std::vector<Vertex> quads;
    image->BuildLocalQuads(quads);
    EXPECT_TRUE(quads.empty());
    Faults::Reset();
}

TEST_F(ImageTest, GroupAlphaMultipliesIntoTheVertices) {
    auto image = MakeImage({10, 10});
    image->SetColor({1, 1, 1, 0.5f});
    normal->Add<CanvasGroup>()->SetAlpha(0.5f);
    DrawList list;
    image->Emit(list, DrawKey{});
    ASSERT_EQ(list.Vertices().size(), 4u);
    EXPECT_EQ(list.Vertices()[0].color.a, 64);
    // the world position: 100 px to the unit
    EXPECT_NEAR(list.Vertices()[2].position.x, 0.05f, 1e-5f);
}

}  // namespace
}  // namespace torv::test

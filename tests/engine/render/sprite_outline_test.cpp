/*
 * Checks `TraceOutline` on pages built in memory, so neither a picture file nor a graphics context
 * is needed. Shapes are painted into the alpha channel alone, traced, and the outline is then
 * judged by geometry: it must contain the visible pixels, stay within the frame and enclose little
 * else. Pixel rows count from the top, while outline points run from 0 to 1 across the frame with
 * y upwards, so the helpers flip rows before comparing.
 */
#include "engine/render/sprite_outline.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace torv {
namespace {

/// A page of `width` x `height` pixels whose alpha is `shape(x, y)` (y from the top row).
std::vector<std::uint8_t> Page(int width, int height, const std::function<std::uint8_t(int, int)>& shape) {
    // Colour stays zero, so a shape reaches the tracer only through alpha. Widening before the
    // multiplication keeps the size out of int arithmetic.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = shape(x, y);
    return rgba;
}

// Tests `p` against the line through each edge, which is right only for a convex outline wound
// counterclockwise with y upwards. With no points the loop never runs and everything counts as
// inside, so callers assert at least three points first.
bool Inside(const SpriteOutline& outline, glm::vec2 p) {
    // A pixel corner may lie exactly on an edge, where rounding can turn the cross product
    // slightly negative.
    constexpr float kSlack = 1e-4f;
    for (std::size_t i = 0; i < outline.count; ++i) {
        const glm::vec2 a = outline.points[i], b = outline.points[(i + 1) % outline.count];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -kSlack) return false;
    }
    return true;
}

// Shoelace sum, positive for counterclockwise points. As the frame is the unit square, the result
// is the share of the frame covered.
float Area(const SpriteOutline& outline) {
    float twice = 0;
    for (std::size_t i = 0; i < outline.count; ++i) {
        const glm::vec2 a = outline.points[i], b = outline.points[(i + 1) % outline.count];
        twice += a.x * b.y - a.y * b.x;
    }
    return twice / 2;
}

/// Every pixel of the frame that shows lies wholly inside the outline, and the outline inside the frame.
void ExpectCovers(const SpriteOutline& outline, const std::vector<std::uint8_t>& rgba, int pageWidth, glm::ivec2 at,
                  glm::ivec2 size) {
    for (std::size_t i = 0; i < outline.count; ++i) {
        EXPECT_GE(outline.points[i].x, 0);
        EXPECT_LE(outline.points[i].x, 1);
        EXPECT_GE(outline.points[i].y, 0);
        EXPECT_LE(outline.points[i].y, 1);
    }
    for (int row = 0; row < size.y; ++row)
        for (int x = 0; x < size.x; ++x) {
            if (rgba[(static_cast<std::size_t>(at.y + row) * pageWidth + at.x + x) * 4 + 3] == 0) continue;
            // Flips the row: with a height of 64, row 0 spans 63 to 64 and row 63 spans 0 to 1.
            const float bottom = static_cast<float>(size.y - 1 - row);
            // Four corners are enough, since a convex outline that holds them holds the whole
            // pixel.
            for (const glm::vec2 corner : {glm::vec2(x, bottom), glm::vec2(x + 1, bottom), glm::vec2(x, bottom + 1),
                                           glm::vec2(x + 1, bottom + 1)})
                ASSERT_TRUE(Inside(outline, corner / glm::vec2(size))) << "pixel " << x << "," << row;
        }
}

TEST(SpriteOutline, HugsDiamondsAndDiscsWithoutCuttingAPixel) {
    constexpr int kWidth = 120, kHeight = 64;
    const struct {
        const char* name;
        std::function<std::uint8_t(int, int)> shape;
        // Looser than the shape's own share, to allow for the margin and straight edges: a disc
        // fills about 0.785 of its rectangle and may take up to 0.92.
        float mostArea;  // of the rectangle
    } cases[] = {
        {"diamond",
         [](int x, int y) {
             return std::abs(x - 59.5f) / 60 + std::abs(y - 31.5f) / 32 <= 1 ? std::uint8_t{200} : std::uint8_t{0};
         },
         0.75f},
        {"disc",
         [](int x, int y) {
             const float dx = (x - 59.5f) / 60, dy = (y - 31.5f) / 32;
             return dx * dx + dy * dy <= 1 ? std::uint8_t{255} : std::uint8_t{0};
         },
         0.92f},
        {"corner triangle", [](int x, int y) { return x < y ? std::uint8_t{90} : std::uint8_t{0}; }, 0.7f},
    };
    for (const auto& [name, shape, mostArea] : cases) {
        SCOPED_TRACE(name);
        const auto rgba = Page(kWidth, kHeight, shape);
        const SpriteOutline outline = TraceOutline(rgba, kWidth, {0, 0}, {kWidth, kHeight}, 2);
        ASSERT_GE(outline.count, 3);
        EXPECT_FALSE(outline.opaque);
        EXPECT_LT(Area(outline), mostArea);
        // A polygon of n corners splits into n - 2 triangles, two to a quad, rounded up: 8 corners
        // take 3 quads, 5 take 2.
        EXPECT_EQ(outline.QuadCount(), (outline.count - 1u) / 2);
        ExpectCovers(outline, rgba, kWidth, {0, 0}, {kWidth, kHeight});
    }
}

TEST(SpriteOutline, KeepsTheRectangleWhenNothingIsSavedAndKnowsOpaqueFrames) {
    const struct {
        const char* name;
        std::uint8_t alpha;
        bool opaque;
    } cases[] = {{"opaque", 255, true}, {"translucent", 128, false}, {"empty", 0, false}};
    for (const auto& [name, alpha, opaque] : cases) {
        const auto rgba = Page(16, 16, [alpha](int, int) { return alpha; });
        const SpriteOutline outline = TraceOutline(rgba, 16, {0, 0}, {16, 16});
        EXPECT_EQ(outline.count, 0) << name;
        EXPECT_EQ(outline.opaque, opaque) << name;
        // A count of 0 stands for the full rectangle, which is still drawn as one quad reaching
        // (1, 1).
        EXPECT_EQ(outline.QuadCount(), 1u) << name;
        EXPECT_EQ(outline.Quad(0)[2], glm::vec2(1, 1)) << name;
    }
}

/// A frame's neighbours on its page never widen its outline, and the margin is kept inside the frame.
TEST(SpriteOutline, TracesOnlyItsOwnFrameOnThePage) {
    constexpr int kPage = 64;
    // The frame at (16, 8), 32 x 32, shows a 4 x 4 dot at its centre; all around it the page is opaque.
    const auto rgba = Page(kPage, kPage, [](int x, int y) {
        const bool inFrame = x >= 16 && x < 48 && y >= 8 && y < 40;
        // Opaque surroundings make a read outside the frame show up as a larger outline.
        if (!inFrame) return std::uint8_t{255};
        return x >= 30 && x < 34 && y >= 22 && y < 26 ? std::uint8_t{255} : std::uint8_t{0};
    });
    const SpriteOutline outline = TraceOutline(rgba, kPage, {16, 8}, {32, 32}, 3);
    ASSERT_GE(outline.count, 3);
    EXPECT_FALSE(outline.opaque);
    ExpectCovers(outline, rgba, kPage, {16, 8}, {32, 32});
    // The dot with its margin: 10 x 10 of 32 x 32 pixels.
    EXPECT_NEAR(Area(outline), 100.0f / (32 * 32), 1e-3f);
    // The dot covers 14 to 18 within the frame on both axes, so a margin of 3 stretches it from 11
    // to 21: 11.5 falls inside and 10.5 outside.
    EXPECT_TRUE(Inside(outline, glm::vec2(11.5f, 11.5f) / 32.0f)) << "the margin's corner";
    EXPECT_FALSE(Inside(outline, glm::vec2(10.5f, 16) / 32.0f)) << "past the margin";
}

TEST(SpriteOutline, AFrameOffThePageIsNotTraced) {
    const auto rgba = Page(8, 8, [](int, int) { return std::uint8_t{255}; });
    // The frame would end at 12 on a page of 8. Since the page is fully opaque, `opaque` being
    // false shows that the part on the page was not judged either.
    const SpriteOutline outline = TraceOutline(rgba, 8, {4, 4}, {8, 8});
    EXPECT_EQ(outline.count, 0);
    EXPECT_FALSE(outline.opaque);
}

}  // namespace
}  // namespace torv

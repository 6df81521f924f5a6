// The level map's arithmetic: content height, what the view touches, preloading, where the view
// stops for a point, the pin's glide and the cloud bands.
#include <gtest/gtest.h>

#include <vector>

#include "screens/level_map/level_map_layout.h"

namespace torv::screens::level_map {
namespace {

constexpr float kViewHeight = 1280;

TEST(LevelMapLayout, ContentHeightFollowsTheHighestSegment) {
    const std::vector<SegmentSpan> stacked = {{{0, 640}, 856}, {{0, 1508}, 880}, {{0, 2103}, 310}};
    EXPECT_FLOAT_EQ(ContentHeight(stacked), 2103 + 155 + kEmptySpaceHeight);
    // Nothing above the origin: only the empty space is left.
    const std::vector<SegmentSpan> low = {{{0, 0}, 900}, {{0, -400}, 300}};
    EXPECT_FLOAT_EQ(ContentHeight(low), kEmptySpaceHeight);
    // Two tops at one height: the first in table order gives its height.
    const std::vector<SegmentSpan> tied = {{{0, 500}, 400}, {{0, 500}, 800}};
    EXPECT_FLOAT_EQ(ContentHeight(tied), 500 + 200 + kEmptySpaceHeight);
}

TEST(LevelMapLayout, ASegmentCountsWhenItsTopOrBottomCentreIsInView) {
    const Rect view{{-360, 1000}, {720, kViewHeight}};
    const struct {
        SegmentSpan segment;
        bool touches;
    } cases[] = {
        {{{0, 900}, 400}, true},     // top centre at 1100
        {{{0, 2400}, 400}, true},    // bottom centre at 2200
        {{{0, 1600}, 3000}, false},  // the view lies inside it: neither end is in view
        {{{0, 200}, 400}, false},    // wholly below
    };
    for (const auto& c : cases)
        EXPECT_EQ(SegmentTouchesView(view, c.segment), c.touches) << "segment at " << c.segment.position.y;
}

TEST(LevelMapLayout, SpotsCountWithAMarginAboveAndBelow) {
    const Rect view{{-360, 1000}, {720, kViewHeight}};
    EXPECT_TRUE(SpotInView(view, {0, 950}));   // 100 above is in view
    EXPECT_TRUE(SpotInView(view, {0, 2350}));  // 100 below is in view
    EXPECT_FALSE(SpotInView(view, {0, 880}));
    EXPECT_FALSE(SpotInView(view, {400, 1500}));  // beside the view
}

TEST(LevelMapLayout, PreloadsFiveSegmentsOnEachSideOfTheLoadedWindow) {
    // Only the first segment in view: the five above it, nothing below.
    PreloadRanges r = PreloadAround(0, 0, 9);
    EXPECT_GT(r.belowFrom, r.belowTo);
    EXPECT_EQ(r.aboveFrom, 1);
    EXPECT_EQ(r.aboveTo, 5);
    // In the middle of a long map, both sides.
    r = PreloadAround(10, 11, 40);
    EXPECT_EQ(r.belowFrom, 5);
    EXPECT_EQ(r.belowTo, 9);
    EXPECT_EQ(r.aboveFrom, 12);
    EXPECT_EQ(r.aboveTo, 16);
    // Near both ends, cut at the ends; at the last segment nothing above.
    r = PreloadAround(2, 8, 9);
    EXPECT_EQ(r.belowFrom, 0);
    EXPECT_EQ(r.belowTo, 1);
    EXPECT_GT(r.aboveFrom, r.aboveTo);
    // Nothing in view: nothing preloaded.
    r = PreloadAround(-1, -1, 9);
    EXPECT_GT(r.belowFrom, r.belowTo);
    EXPECT_GT(r.aboveFrom, r.aboveTo);
}

TEST(LevelMapLayout, TheViewShowsAPointAtSixTenthsOfItsHeightWithinTheContent) {
    const float content = 6000;
    const struct {
        float y, anchoredY;
    } cases[] = {
        {3000, -(3000 - 0.6f * kViewHeight)},  // in the middle
        {300, 0},                              // near the bottom: the content stays at its foot
        {5900, -(content - kViewHeight)},      // near the top: stops at the content's top
    };
    for (const auto& c : cases) {
        const glm::vec2 at = FixedContentAnchoredPos({123, c.y}, kViewHeight, content);
        EXPECT_FLOAT_EQ(at.y, c.anchoredY) << "point at " << c.y;
        EXPECT_EQ(at.x, 0) << "the map never scrolls sideways";
    }
    // A content shorter than the view stays at its foot.
    EXPECT_FLOAT_EQ(FixedContentAnchoredPos({0, 1000}, kViewHeight, 1200).y, 0);
}

TEST(LevelMapLayout, ThePinJumpsCloserWhenFarAndStaysWhenLevel) {
    // Same height, another x: nothing to do.
    EXPECT_TRUE(PlanPinGlide({-80, 700}, {120, 700}, kViewHeight).immediate);
    // Within two view heights: a glide without a jump.
    PinGlide near = PlanPinGlide({0, 700}, {0, 2000}, kViewHeight);
    EXPECT_FALSE(near.immediate);
    EXPECT_FALSE(near.jump);
    // Far below its target: it first jumps to two view heights below, keeping its x.
    PinGlide below = PlanPinGlide({40, 100}, {0, 5000}, kViewHeight);
    ASSERT_TRUE(below.jump);
    EXPECT_EQ(below.jumpTo, glm::vec2(40, 5000 - 2 * kViewHeight));
    // Far above: two view heights above.
    PinGlide above = PlanPinGlide({0, 6000}, {0, 500}, kViewHeight);
    ASSERT_TRUE(above.jump);
    EXPECT_EQ(above.jumpTo, glm::vec2(0, 500 + 2 * kViewHeight));
}

TEST(LevelMapLayout, CloudBandsTruncateTowardZero) {
    const float h = 1000;
    const struct {
        float y;
        int band;
    } cases[] = {{500, 1}, {999, 1}, {1000, 2}, {2500, 3}, {-1, 0}, {-1999, 0}, {-2000, -1}, {-2500, -1}, {-3500, -2}};
    for (const auto& c : cases) EXPECT_EQ(CloudBand(c.y, h), c.band) << "y " << c.y;
}

}  // namespace
}  // namespace torv::screens::level_map

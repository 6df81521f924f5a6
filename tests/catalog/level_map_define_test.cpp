/*
 * Guards the fixed table of level-map segments: which keys exist, which layout rules each segment
 * keeps, and a few values to the last digit. The table is read through LevelMapTemplates and Find,
 * with no set-up and no order between the tests. The totals and extremes are exact, so adding,
 * removing or resizing a segment may mean changing the numbers here as well.
 */
#include "catalog/level_map_define.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace torv::catalog {
namespace {

using Point = LevelMapDefine::LevelMapPoint;

// Keys 0 to 162 would be 163 segments; without 35 there are 162. Find matches the key as text and
// gives null for an unknown one, so prefab01 does not stand for prefab1.
TEST(LevelMapDefine, KeysRunFromZeroTo162WithoutThirtyFive) {
    EXPECT_EQ(LevelMapDefine::LevelMapTemplates().size(), 162u);
    EXPECT_EQ(LevelMapDefine::Find("prefab35"), nullptr);
    EXPECT_NE(LevelMapDefine::Find("prefab34"), nullptr);
    EXPECT_NE(LevelMapDefine::Find("prefab36"), nullptr);
    EXPECT_NE(LevelMapDefine::Find("prefab162"), nullptr);
    EXPECT_EQ(LevelMapDefine::Find("prefab163"), nullptr);
    EXPECT_EQ(LevelMapDefine::Find("prefab01"), nullptr);
}

// What the level-map screen relies on for every segment: nodes inside their segment, ordered
// bottom up, and base nodes that follow the challenge position.
TEST(LevelMapDefine, EverySegmentKeepsTheLayoutRules) {
    size_t points = 0, withoutBase = 0;
    float lowest = INFINITY, highest = 0;
    for (const auto& [key, segment] : LevelMapDefine::LevelMapTemplates()) {
        SCOPED_TRACE(key);
        lowest = std::min(lowest, segment.height);
        highest = std::max(highest, segment.height);
        EXPECT_GE(segment.height, 271.0f);
        EXPECT_LE(segment.height, 995.5135f);
        EXPECT_LE(segment.levelMapPoints.size(), 3u);
        // Starting below every number lets the first node of a segment pass. The comparison is
        // strict, so two nodes at the same height fail.
        float previousY = -INFINITY;
        for (const Point& p : segment.levelMapPoints) {
            ++points;
            for (glm::vec2 v : {p.localPosition, p.localPositionChallenge, p.localPositionBaseNode}) {
                // Heights are measured from the middle of the segment: in one 800 high, y may run
                // from -400 to 400.
                EXPECT_LE(std::abs(v.y), segment.height / 2);
                EXPECT_GE(v.x, -173.75f);
                EXPECT_LE(v.x, 184.0f);
            }
            EXPECT_GT(p.localPosition.y, previousY);
            previousY = p.localPosition.y;
            if (p.hasBaseNode) {
                EXPECT_EQ(p.localPositionBaseNode, p.localPositionChallenge);
                // For the first node of prefab1 the shift is (11.00009, -217) - (6, -240) =
                // (5.00009, 23), well inside the limits.
                const glm::vec2 shift = p.localPositionChallenge - p.localPosition;
                EXPECT_GE(shift.y, -13.0f);
                EXPECT_LE(shift.y, 57.0f);
                EXPECT_GE(shift.x, -18.2f);
                EXPECT_LE(shift.x, 20.5f);
            } else {
                ++withoutBase;
                // Without a base node its position stays zero and the challenge position equals
                // the normal one, so readers must look at hasBaseNode before using it.
                EXPECT_EQ(p.localPositionBaseNode, glm::vec2(0, 0));
                EXPECT_EQ(p.localPositionChallenge, p.localPosition);
            }
        }
    }
    EXPECT_EQ(points, 214u);
    EXPECT_EQ(withoutBase, 12u);
    // The loop only proves that no segment passes the limits; these two show that both limits are
    // actually reached.
    EXPECT_EQ(lowest, 271.0f);
    EXPECT_EQ(highest, 995.5135f);
}

TEST(LevelMapDefine, MeasuredSegmentsKeepTheirExactValues) {
    const auto* camp = LevelMapDefine::Find("prefab0");
    ASSERT_NE(camp, nullptr);
    EXPECT_EQ(camp->height, 856.4999f);
    // Floats near 856 are about 0.00006 apart, so 856.4999 and 856.5 are different values and
    // rounding the table entry would be noticed.
    EXPECT_NE(camp->height, 856.5f);
    EXPECT_TRUE(camp->levelMapPoints.empty());

    const auto* first = LevelMapDefine::Find("prefab1");
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->levelMapPoints.size(), 2u);
    EXPECT_EQ(first->levelMapPoints[0].localPosition, glm::vec2(6, -240));
    EXPECT_EQ(first->levelMapPoints[0].localPositionChallenge, glm::vec2(11.00009f, -217));

    const auto* fourteen = LevelMapDefine::Find("prefab14");
    ASSERT_NE(fourteen, nullptr);
    EXPECT_FALSE(fourteen->levelMapPoints[0].hasBaseNode);
    EXPECT_TRUE(fourteen->levelMapPoints[1].hasBaseNode);
    EXPECT_EQ(LevelMapDefine::Find("prefab31")->levelMapPoints.size(), 3u);
    EXPECT_EQ(LevelMapDefine::Find("prefab162")->height, 338.6797f);
}

}  // namespace
}  // namespace torv::catalog

// Creatures keep to the open land: a wander point in the sky or the mist of the wander
// rectangle moves onto the land the creature can walk to, and a walk whose straight line would
// cross the sky goes round; between two parts of the land that nothing joins, it crosses where
// the gap is narrowest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "world/map/matrix_util.h"
#include "world/npc/npc_fixture.h"
#include "world/npc/work/land_way.h"
#include "world/npc/work/npc_helper.h"
#include "world/unlock/unlock_system.h"

namespace torv::world::npc_test {
namespace {

/// A horseshoe of land: two arms, x 0-1 and x 6-7, joined by the rows y 0-1; sky between the arms.
bool Horseshoe(int x, int y) {
    return x <= 1 || x >= 6 || y <= 1;
}

std::vector<core::Tile> Tiles(bool (*land)(int, int)) {
    std::vector<core::Tile> tiles;
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y)
            if (land(x, y)) tiles.push_back({x, y});
    return tiles;
}

/// Two parts of land that nothing joins: a strip down x 0-1 and a block at x 5-7 of the rows
/// y 0-3. The gap is three tiles wide along those rows and wider above them.
bool Apart(int x, int y) {
    return x <= 1 || (x >= 5 && y <= 3);
}

/// Every leg of the way, from the start, stays on the land.
::testing::AssertionResult StaysOnLand(const LandWay& land, glm::vec2 from, const std::vector<glm::vec2>& way) {
    glm::vec2 at = from;
    for (const glm::vec2& point : way) {
        if (!land.IsClear(at, point))
            return ::testing::AssertionFailure() << "the leg to " << point.x << "," << point.y << " crosses the sky";
        at = point;
    }
    return ::testing::AssertionSuccess();
}

TEST(LandWay, AWayAcrossTheSkyGoesRoundByTheLandAndAClearOneIsStraight) {
    const LandWay land(Tiles(Horseshoe), kSize, kSize);
    // From the top of one arm to the top of the other: down, across and up again.
    const glm::vec2 from{0, 7}, to{7, 7};
    const auto way = land.Way(from, to);
    ASSERT_GE(way.size(), 3u);
    EXPECT_EQ(way.back(), to);
    EXPECT_TRUE(StaysOnLand(land, from, way));
    float walked = glm::distance(from, way.front());
    for (std::size_t i = 1; i < way.size(); ++i) walked += glm::distance(way[i - 1], way[i]);
    EXPECT_LT(walked, 6 + 7 + 6 + 1.0f) << "corners are cut where the land allows";

    // Down one arm is straight.
    EXPECT_EQ(land.Way({0, 7}, {1, 0}), std::vector<glm::vec2>{glm::vec2(1, 0)});
}

TEST(LandWay, AWalkerOffTheLandHeadsForItAndApartIslandsGiveNoWay) {
    const LandWay land(Tiles(Horseshoe), kSize, kSize);
    // From the sky between the arms to the far arm: first onto the nearest land.
    const auto way = land.Way({4, 6}, {7, 6});
    ASSERT_FALSE(way.empty());
    EXPECT_EQ(way.back(), glm::vec2(7, 6));
    EXPECT_TRUE(land.IsOpen(LandWay::TileAt(way.front())));
    EXPECT_TRUE(StaysOnLand(land, way.front(), {way.begin() + 1, way.end()}));

    // A point off the land moves to the nearest of the land the walker stands on; one on it stays.
    const LandWay apart(Tiles(Apart), kSize, kSize);
    EXPECT_EQ(apart.OntoLand({2.2f, 1}, {0, 6}), glm::vec2(1, 1));
    EXPECT_EQ(apart.OntoLand({0.8f, 6.1f}, {0, 6}), glm::vec2(0.8f, 6.1f));
}

TEST(LandWay, BetweenPartsThatNothingJoinsTheWayKeepsToTheLandUpToTheNarrowestGap) {
    const LandWay land(Tiles(Apart), kSize, kSize);
    // The straight line from the strip's top to the block's far corner crosses the wide gap above
    // the block; the way goes down the strip and over where the gap is three tiles.
    const glm::vec2 from{0, 7}, to{7, 0};
    const auto way = land.Way(from, to);
    ASSERT_FALSE(way.empty());
    EXPECT_EQ(way.back(), to);
    float offLand = 0;
    glm::vec2 at = from;
    for (const glm::vec2& point : way) {
        const float length = glm::distance(at, point);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / 0.05f)));
        for (int i = 1; i <= steps; ++i) {
            const glm::vec2 p = at + (point - at) * (static_cast<float>(i) / static_cast<float>(steps));
            if (land.IsOpen(LandWay::TileAt(p))) continue;
            offLand += length / static_cast<float>(steps);
            ASSERT_LE(LandWay::TileAt(p).y, 3) << "off the land at " << p.x << "," << p.y << ", above the block";
        }
        at = point;
    }
    EXPECT_LE(offLand, 3.5f) << "the gap is crossed straight, where it is narrowest";

    // A way within one part never leaves it.
    EXPECT_TRUE(StaysOnLand(land, {0, 7}, land.Way({0, 7}, {1, 0})));
}

class HorseshoeCampTest : public NpcWorldTest {
public:
    bool IsLand(int x, int y) const override { return Horseshoe(x, y); }
};

TEST_F(HorseshoeCampTest, EveryWanderPointLiesOnOpenLand) {
    const auto worker = Add(kWorker, {0, 6});
    const LandWay land(*World().GetUnlockSys(), World().Width, World().Height);
    ASSERT_FALSE(land.IsOpen({4, 5})) << "the island has its hollow";
    for (int i = 0; i < 300; ++i) {
        const glm::vec2 point = NpcHelper::FindWanderingPos(*worker);
        const core::Tile tile = LandWay::TileAt(MatrixUtil::WorldToTilePos(point));
        ASSERT_TRUE(land.IsOpen(tile)) << "draw " << i << " lands on " << tile.x << "," << tile.y;
    }
}

class ApartCampTest : public NpcWorldTest {
public:
    bool IsLand(int x, int y) const override { return Apart(x, y); }
};

TEST_F(ApartCampTest, AWanderPointLiesOnTheLandTheCreatureStandsOn) {
    // The wander rectangle spans both parts; a point on or near the block would be reached only
    // over the gap.
    const auto worker = Add(kWorker, {0, 6});
    for (int i = 0; i < 300; ++i) {
        const core::Tile tile = LandWay::TileAt(MatrixUtil::WorldToTilePos(NpcHelper::FindWanderingPos(*worker)));
        ASSERT_LE(tile.x, 1) << "draw " << i << " lands on " << tile.x << "," << tile.y;
        ASSERT_TRUE(Apart(tile.x, tile.y)) << "draw " << i << " lands on " << tile.x << "," << tile.y;
    }
}

TEST_F(HorseshoeCampTest, AWalkFromArmToArmNeverLeavesTheLandAndArrives) {
    const auto worker = Add(kWorker, {0, 7});
    worker->Behaviour->EnableBehaviourTree(false);
    const LandWay land(*World().GetUnlockSys(), World().Width, World().Height);
    const glm::vec2 target = World().GetTileWorldPosWithIndex({7, 7});
    worker->Action->MoveTo(target, false, false);
    std::optional<core::Tile> offLand;
    const bool arrived = RunUntil(
        [&] {
            if (!offLand && !land.IsOpen(worker->GetMapPosition())) offLand = worker->GetMapPosition();
            return !worker->Action->IsMoving();
        },
        60);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(offLand) << "walked over " << offLand->x << "," << offLand->y;
    EXPECT_LT(glm::distance(worker->GetPosition(), target), 1e-3f);
}

}  // namespace
}  // namespace torv::world::npc_test

// Creatures keep to the open land: a wander point in the sky or the mist of the wander
// rectangle moves onto the land, and a walk whose straight line would cross the sky goes round.
#include <gtest/gtest.h>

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

    // Two islands with nothing between them: straight over, the only way there is.
    const LandWay apart({{0, 0}, {0, 1}, {7, 0}, {7, 1}}, kSize, kSize);
    EXPECT_EQ(apart.Way({0, 0}, {7, 1}), std::vector<glm::vec2>{glm::vec2(7, 1)});
    EXPECT_EQ(apart.OntoLand({3, 1}), glm::vec2(0, 1));
    EXPECT_EQ(apart.OntoLand({7.2f, 0.1f}), glm::vec2(7.2f, 0.1f));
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

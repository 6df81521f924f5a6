#include <gtest/gtest.h>

#include "world/map/map_fixture.h"
#include "world/records/world_info.h"
#include "world_overlays/camp/camp_map_fix.h"

namespace torv::world {
namespace {

using world_overlays::CampMapFix;

/// A camp saved on an older 2 x 2 map: chunk 7 still closed on (1, 0), every other chunk open.
WorldInfo OldCamp() {
    WorldInfo camp("Map_0000");
    camp.FogInfo.SetFogValueList({{0, 0}, {7, 0}});
    camp.ElementInfo.MapSize = {2, 2};
    camp.ElementInfo.SetElementInfo(1, 0, std::make_shared<ElementInfo>());  // stood under the old fog
    UnlockSystemInfo::NodeGrid nodes(2, std::vector<std::shared_ptr<UnlockNodeInfo>>(2));
    camp.UnlockSysInfo.SetUnlockStoneList(std::move(nodes));
    return camp;
}

TEST(CampMapRepair, OpenedChunksStayOpenAndSmallerSavedGridsGrowToTheNewMap) {
    WorldInfo camp = OldCamp();
    const auto map = test::LoadSmallMap("Map_0000");
    ASSERT_NE(map, nullptr);
    const std::vector<int> opened = CampMapFix::GetUnlockedFogIndices(camp);
    EXPECT_EQ(std::count(opened.begin(), opened.end(), 7), 0);
    EXPECT_EQ(std::count(opened.begin(), opened.end(), 3), 1);
    EXPECT_EQ(opened.size(), 71u - 1 + 3);

    CampMapFix::Repair(camp, *map);
    const auto& fog = camp.FogInfo.FogValueList;
    ASSERT_EQ(fog.size(), 4u);
    ASSERT_EQ(fog[3].size(), 3u);
    EXPECT_EQ(fog[2][1], 0);  // chunk 3 had been opened
    EXPECT_EQ(fog[2][0], 7);  // chunk 7 had not, and covers its new tiles too
    EXPECT_EQ(fog[3][0], 7);
    EXPECT_EQ(camp.ElementInfo.MapSize, glm::ivec2(4, 3));
    EXPECT_EQ(camp.ElementInfo.GetElementInfo(1, 0), nullptr);
    // The dead tile and the super-dead one each get a node, in a grid as large as the map.
    ASSERT_EQ(camp.UnlockSysInfo.GetUnlockStoneList().size(), 4u);
    EXPECT_EQ(camp.UnlockSysInfo.GetTotalCount(), 2);
    EXPECT_EQ(camp.UnlockSysInfo.GetUnlockCount(), 2);  // neither had a node in the old camp
}

TEST(CampMapRepair, ATileRevealedByTheRepairIsHealthyEvenWhereTheMapMarksItDead) {
    WorldInfo camp("Map_0000");
    // The old camp had the dead tile (0, 1) under chunk 9, which the new map no longer has.
    camp.FogInfo.SetFogValueList({{0, 9, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    UnlockSystemInfo::NodeGrid nodes(4, std::vector<std::shared_ptr<UnlockNodeInfo>>(3));
    nodes[0][1] = std::make_shared<UnlockNodeInfo>(UnlockState::Dead, 4);
    camp.UnlockSysInfo.SetUnlockStoneList(std::move(nodes));
    CampMapFix::Repair(camp, *test::LoadSmallMap("Map_0000"));
    EXPECT_EQ(camp.UnlockSysInfo.GetState({0, 1}), UnlockState::Normal);
}

}  // namespace
}  // namespace torv::world

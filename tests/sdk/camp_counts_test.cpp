/*
 * Counts what stands in a small camp built by hand, first through the counting helpers and then
 * through the status events made from them. The fixture fills the static design tables, places
 * elements and creatures in the player's main world and points the helpers at that player. Tables
 * and player pointer outlive a single test, so TearDown has to undo both.
 */
#include "design_data/tables/element_tables.h"
#include "save/records/player_info.h"
#include "sdk/sdk_fixture.h"
#include "sdk/statistics/analyzer_td_property.h"

namespace torv::sdk::test {
namespace {

using AnalyzerTD::Util;
namespace dd = design_data;

constexpr int kChain = 10000;
constexpr int kFlower1 = 100, kFlower2 = 101, kFlower3 = 102;
constexpr int kFairy = 200, kEnemy = 201;

/// A camp with three flowers of one chain (the highest on dead land), a fairy and an enemy.
class CampCounts : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        dd::ConfElement::Data.Reset(3);
        for (const auto& [id, level] : {std::pair{kFlower1, 1}, {kFlower2, 2}, {kFlower3, 3}}) {
            dd::ConfElement row;
            row.ID = id;
            row.LevelID = level;
            dd::ConfElement::Data.Add(row);
        }
        // Both creatures get level 4, so they fall into the same place of the report by level.
        dd::ConfNpc::Data.Reset(2);
        for (const auto& [id, type] : {std::pair{kFairy, dd::NpcType::Fire}, {kEnemy, dd::NpcType::Enemy}}) {
            dd::ConfNpc row;
            row.ID = id;
            row.Type = type;
            row.LevelID = 4;
            dd::ConfNpc::Data.Add(row);
        }
        dd::ConfELementChain::Data.Reset(1);
        dd::ConfELementChain::Data.Add({.ID = kChain, .Name = "flower", .Item = {kFlower1, kFlower2, kFlower3}});

        world::WorldInfo& camp = _player.Home.MainWorldInfo;
        // The grid needs a node place for every cell used, here 4 by 4; the lock on (3,3) is what
        // makes the land under kFlower3 dead.
        camp.UnlockSysInfo.SetUnlockStoneList(
            world::UnlockSystemInfo::NodeGrid(4, std::vector<std::shared_ptr<world::UnlockNodeInfo>>(4)));
        camp.UnlockSysInfo.SetStoneLock({3, 3}, 5);
        Place(0, 0, kFlower1);
        Place(1, 1, kFlower2);
        Place(2, 2, kFlower2);
        Place(3, 3, kFlower3);
        for (const auto& [id, endurance] : {std::pair{kFairy, 6}, {kEnemy, 4}}) {
            auto npc = std::make_shared<world::BaseNpcInfo>();
            npc->Id = id;
            npc->Endurance = static_cast<std::uint8_t>(endurance);
            camp.NpcInfo.AddNpc(npc);
        }
        Util::UsePlayerForTests(&_player);
    }
    void TearDown() override {
        // The helpers hold a plain pointer to a member of this fixture, so it is cleared before
        // the fixture goes away.
        Util::UsePlayerForTests(nullptr);
        dd::ConfElement::Data.Reset(0);
        dd::ConfNpc::Data.Reset(0);
        dd::ConfELementChain::Data.Reset(0);
        SdkTest::TearDown();
    }
    void Place(int x, int y, int id) {
        auto element = std::make_shared<world::ElementInfo>();
        element->ElementId = id;
        _player.Home.MainWorldInfo.ElementInfo.SetElementInfo(x, y, element);
    }

    save::PlayerInfo _player;
};

TEST_F(CampCounts, ElementsOnDeadLandDoNotCountAndCreaturesCountWherever) {
    // One entry for each item of the chain, in chain order: one kFlower1, two kFlower2, and 0 for
    // the kFlower3 on the locked cell.
    EXPECT_EQ(Util::GetCountArrayByChainId(kChain), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(Util::GetCampMaxLevelIDByChain(kChain), 2) << "the highest flower stands on dead land";
    EXPECT_EQ(Util::GetCountById(kEnemy), 1);
    EXPECT_EQ(Util::GetCampNpcCountForAnalyze(), 1) << "an enemy is no creature of the camp";
    // The sum is 6 for the fairy and 4 for the enemy.
    EXPECT_EQ(Util::GetCampNpcTotalRemainEndurance(), 10) << "but its endurance counts";
    EXPECT_EQ(Util::GetCountArrayByChainId(99999), std::vector<int>{});
}

TEST_F(CampCounts, TheStatusReportsOwnershipByChainAndCreaturesByLevel) {
    GameSDKManager::Startup();
    Frames(2);
    // Ownership is reported as 0 or 1, so the two kFlower2 read "1" where the count array has 2.
    // In the creature line the place is the level: the fourth of ten holds 2, the fairy and the
    // enemy, although the count above leaves the enemy out.
    UtcTimeManager::ReportElementStatus(kChain);
    UtcTimeManager::ReportStatusNpcOwn();
    std::vector<std::string> chains;
    for (const auto& e : Events("analytics.jsonl", "u_status")) chains.push_back(e["params"]["chain"]);
    EXPECT_EQ(chains, (std::vector<std::string>{"10000_1,1,0,", "0_0,0,0,2,0,0,0,0,0,0,"}));
}

}  // namespace
}  // namespace torv::sdk::test

// The rules over a world's missions: progress and completion announced slot by slot, the reward
// dropped half a second later (or kept as an orb in the world left meanwhile), the successor put
// into a slot, and what moving on and skipping refuse.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/world_events.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/element_tables.h"
#include "player/camp/home_manager.h"
#include "player/missions/mission_data_handler.h"
#include "player/player_fixture.h"
#include "player/player_manager.h"
#include "save/records/guide_records.h"
#include "support/engine_test.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/world_merging_state.h"
#include "world/map/map_fixture.h"
#include "world/orb/loot_orb_entity.h"
#include "world/orb/loot_orb_layer.h"
#include "world/records/loot_orb_records.h"
#include "world/records/mission_info.h"
#include "world/records/world_info.h"
#include "world/records/records_archive.h"

namespace torv::player {
namespace {

using design_data::QuestType;

constexpr int kFog = 11, kFogToo = 12, kNoNext = 13, kOpenLand = 14, kFogHead = 15;
constexpr int kReward = 501;

design_data::ConfQuest Quest(int id, QuestType type, int next = 0) {
    design_data::ConfQuest row;
    row.ID = id;
    row.Type = type;
    row.RequireCount = 1;
    row.NextID = next;
    row.Skip = 7;
    row.RewardGainProb = {design_data::ConfigIdCount{kReward, 1}};
    return row;
}

/// Notes the mission events in the order they come.
struct Announcements final : Object {
    std::vector<std::string> seen;
    Announcements() {
        core::EventManager::Register(this, &Announcements::OnProgress);
        core::EventManager::Register(this, &Announcements::OnComplete);
        core::EventManager::Register(this, &Announcements::OnMainComplete);
    }
    ~Announcements() override {
        core::EventManager::UnRegister(this, &Announcements::OnProgress);
        core::EventManager::UnRegister(this, &Announcements::OnComplete);
        core::EventManager::UnRegister(this, &Announcements::OnMainComplete);
    }
    void OnProgress(const core::WorldSubMissionInProgressEvent& e) {
        seen.push_back("progress " + std::to_string(e.Index));
    }
    void OnComplete(const core::WorldSubMissionCompleteEvent& e) {
        seen.push_back("complete " + std::to_string(e.Index));
    }
    void OnMainComplete(const core::WorldMainMissionCompleteEvent&) { seen.push_back("main complete"); }
};

class MissionDataHandlerTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        world::WorldManager::Startup();
        world::test::LoadOpenLand("Map_Rules", 6, _info);
        const int ids[] = {kFog, kFogToo, kNoNext, kFog};
        world::WorldManager::GetWorld()->GetMissionSystemInfo().SetMissions(ids);
    }
    void TearDown() override {
        world::WorldManager::Shutdown();
        world::WorldMergingState::ForceIdle();
        test::EngineTest::TearDown();
    }
    /// On the board or, where the middle of the view found no room, in an orb.
    static int Arrived(int id) {
        const world::GameWorld& world = *world::WorldManager::GetWorld();
        int count = 0;
        for (const auto& cell : world.GetElementLayer()->GetElementList())
            if (dynamic_cast<const world::ElementMainEntity*>(cell.get()) && cell->ElementID == id) ++count;
        for (const auto& orb : world.GetLootOrbLayer()->GetLootOrbList())
            for (const auto& item : orb->GetInfo()->ItemList)
                if (item && item->Id == id) ++count;
        return count;
    }

    records_test::ScopedRows<design_data::ConfQuest> _quests{
        {Quest(kFog, QuestType::UnlockFog, kOpenLand), Quest(kFogToo, QuestType::UnlockFog),
         Quest(kNoNext, QuestType::FinishLevel), Quest(kOpenLand, QuestType::UnlockAllLand),
         Quest(kFogHead, QuestType::UnlockFog, 999)}};
    records_test::ScopedRows<design_data::ConfElement> _elements{{[] {
        design_data::ConfElement row;
        row.ID = kReward;
        row.Width = row.Height = 1;
        return row;
    }()}};
    std::unique_ptr<world::WorldInfo> _info;
};

TEST_F(MissionDataHandlerTest, AnEventFinishingTwoSlotsAnnouncesThemInOrderAndDropsBothRewardsLater) {
    Announcements events;
    MissionDataHandler::HandleMissionEvent(core::UnlockFogChunkEndEvent(1));
    EXPECT_EQ(events.seen,
              (std::vector<std::string>{"progress 0", "complete 0", "progress 1", "complete 1", "main complete"}));
    EXPECT_EQ(Arrived(kReward), 0);  // the main mission pays nothing, the slots only after the delay
    for (int i = 0; i < 40; ++i) test::RunFrame();
    EXPECT_EQ(Arrived(kReward), 2);

    events.seen.clear();
    MissionDataHandler::HandleMissionEvent(core::UnlockFogChunkEndEvent(2));
    EXPECT_TRUE(events.seen.empty());  // each mission completes once
}

TEST_F(MissionDataHandlerTest, ARewardEarnedJustBeforeLeavingWaitsInThatWorldAsAnOrb) {
    MissionDataHandler::HandleMissionEvent(core::UnlockFogChunkEndEvent(1));
    world::WorldManager::UnloadWorld();
    for (int i = 0; i < 40; ++i) test::RunFrame();
    ASSERT_EQ(_info->LootOrbInfo.LootOrbInfoList.size(), 2u);
    const auto& orb = *_info->LootOrbInfo.LootOrbInfoList.front();
    ASSERT_EQ(orb.ItemList.size(), 1u);
    EXPECT_EQ(orb.ItemList.front()->Id, kReward);
    EXPECT_EQ(orb.ItemList.front()->From, world::ItemFrom::Mission);
    EXPECT_EQ(orb.ItemList.front()->FromDetail, std::to_string(kFog));
}

TEST_F(MissionDataHandlerTest, MovingOnTakesOnlyAFinishedMissionWithASuccessor) {
    EXPECT_FALSE(MissionDataHandler::SubMissionMoveNext(0));  // not done
    MissionDataHandler::HandleMissionEvent(core::UnlockFogChunkEndEvent(1));
    MissionDataHandler::HandleMissionEvent(core::LevelCompleteEvent(1));
    EXPECT_FALSE(MissionDataHandler::SubMissionMoveNext(1));  // done, no successor
    EXPECT_FALSE(MissionDataHandler::SubMissionMoveNext(3));  // no such slot
    EXPECT_FALSE(MissionDataHandler::SkipSubMission(1));      // done: nothing to pay for

    // A successor whose land is all open already is finished, and rewarded, as it arrives.
    Announcements events;
    EXPECT_TRUE(MissionDataHandler::SubMissionMoveNext(0));
    EXPECT_EQ(MissionDataHandler::GetSubMissionCopied(0)->ID, kOpenLand);
    EXPECT_TRUE(MissionDataHandler::IsSubMissionDone(0));
    EXPECT_EQ(events.seen, (std::vector<std::string>{"progress 0", "complete 0"}));

    // A successor the table lacks leaves the slot as it was.
    MissionDataHandler::DebugSetMissionInfo(2, kFogHead);
    MissionDataHandler::HandleMissionEvent(core::UnlockFogChunkEndEvent(3));
    EXPECT_FALSE(MissionDataHandler::SubMissionMoveNext(2));
    EXPECT_EQ(MissionDataHandler::GetSubMissionCopied(2)->ID, kFogHead);
}

/// The player's records over a fresh data folder, for as long as it lives.
struct PlayerRecords : test::PlayerTest {
    PlayerRecords() { SetUp(); }
    ~PlayerRecords() override { TearDown(); }
    void TestBody() override {}
};

TEST_F(MissionDataHandlerTest, ALevelWonInItsOwnWorldCountsForTheCampsMissions) {
    // The loaded world is a level; the camp's record waits on a "win a level" in its first slot.
    const PlayerRecords records;
    world::WorldInfo& camp = HomeManager::GetWorldInfo();
    const int ids[] = {kNoNext, kFogToo, kFog, kFog};
    camp.MissionSysInfo.SetMissions(ids);
    const int stars = HomeManager::GetStarCount();
    MissionDataHandler::CountLevelWonForCamp(1003);
    EXPECT_FALSE(camp.MissionSysInfo.SubMissions[0]->IsDone()) << "not before the camp's missions open";

    PlayerManager::GetFeatureOpenInfo().IsCampQuestOpen = true;
    MissionDataHandler::CountLevelWonForCamp(1003);
    EXPECT_TRUE(camp.MissionSysInfo.SubMissions[0]->IsDone());
    EXPECT_FALSE(camp.MissionSysInfo.SubMissions[1]->IsDone());
    EXPECT_EQ(HomeManager::GetStarCount(), stars + 1);
    // The reward waits in the camp as an orb.
    for (int i = 0; i < 40; ++i) test::RunFrame();
    ASSERT_EQ(camp.LootOrbInfo.LootOrbInfoList.size(), 1u);
    EXPECT_EQ(camp.LootOrbInfo.LootOrbInfoList.front()->ItemList.front()->Id, kReward);
}

TEST_F(MissionDataHandlerTest, CopiesAreIndependentAndEmptySlotsHaveNone) {
    auto copy = MissionDataHandler::GetSubMissionCopied(0);
    ASSERT_TRUE(copy);
    copy->Count = 1;
    EXPECT_FALSE(MissionDataHandler::IsSubMissionDone(0));
    MissionDataHandler::DebugSetMissionInfo(1, 0);
    EXPECT_FALSE(MissionDataHandler::GetSubMissionCopied(1));
    EXPECT_FALSE(MissionDataHandler::IsSubMissionValid(1));
    EXPECT_TRUE(MissionDataHandler::HasSubMission());
    MissionDataHandler::SubMissionReviewed(0);
    EXPECT_TRUE(MissionDataHandler::GetSubMissionCopied(0)->IsReviewed);
}

}  // namespace
}  // namespace torv::player

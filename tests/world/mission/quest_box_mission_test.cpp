// A quest box counts its mission from the bus while it stands unlocked on the board, and no
// longer once it has left it.
#include <gtest/gtest.h>

#include <memory>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/element_tables.h"
#include "live_events/missions/mission_events_registry.h"
#include "support/engine_test.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_box_entity.h"
#include "world/element/world_merging_state.h"
#include "world/map/map_fixture.h"
#include "world/records/element_records.h"
#include "world/records/records_archive.h"

namespace torv::world {
namespace {

// The box row ties these together: its own ID is kBox, its ElementID names the element it stands
// as, and its Quest names the mission it counts.
constexpr int kBoxElement = 150, kBox = 150000, kQuest = 77;

class QuestBoxMissionTest : public ::torv::test::EngineTest {
protected:
    void SetUp() override {
        ::torv::test::EngineTest::SetUp();
        // The registry is up before the world starts, and so before a box with a mission can be
        // pushed.
        live_events::MissionEventsRegistry::Init();
        WorldManager::Startup();
        test::LoadOpenLand("Map_Box", 4, _info);
    }
    void TearDown() override {
        // The world goes down while the registry is still up, so whatever leaves the registry
        // during the shutdown still finds it. The merging state is static and is set to idle by
        // hand, or it could carry over into the next test.
        WorldManager::Shutdown();
        WorldMergingState::ForceIdle();
        live_events::MissionEventsRegistry::UnInit();
        ::torv::test::EngineTest::TearDown();
    }

    // The rows are members, so they are in place before SetUp loads the land and are withdrawn
    // only after TearDown has shut the world down.
    records_test::ScopedRows<design_data::ConfElement> _elements{{[] {
        design_data::ConfElement row;
        row.ID = kBoxElement;
        row.Type = design_data::ElementType::Box;
        row.Width = row.Height = 1;
        return row;
    }()}};
    records_test::ScopedRows<design_data::ConfElementBox> _boxes{{[] {
        design_data::ConfElementBox row;
        row.ID = kBox;
        row.ElementID = kBoxElement;
        row.Type = design_data::BoxType::Quest;
        row.Quest = kQuest;
        return row;
    }()}};
    // With a RequireCount of 2, two unlock events finish the mission.
    records_test::ScopedRows<design_data::ConfQuest> _quests{{[] {
        design_data::ConfQuest row;
        row.ID = kQuest;
        row.Type = design_data::QuestType::UnlockFog;
        row.RequireCount = 2;
        return row;
    }()}};
    // Filled by SetUp. Declared after the rows, it is destroyed before them.
    std::unique_ptr<WorldInfo> _info;
};

TEST_F(QuestBoxMissionTest, TheBoxCountsWhileItStandsAndStopsOnceGone) {
    const auto box = std::dynamic_pointer_cast<ElementBoxEntity>(
        WorldManager::GetWorld()->GetElementLayer()->PushBoxAt(core::Tile{1, 1}, kBox, ItemFrom::None, ""));
    ASSERT_TRUE(box);
    // Taken from the box up front, because the count is still read after the box has left the
    // board.
    const auto record = box->Info;
    ASSERT_EQ(record->BoxMissionInfo.ID, kQuest);
    core::EventManager::Send(core::UnlockFogChunkEndEvent(1));
    core::EventManager::Send(core::UnlockFogChunkEndEvent(2));
    EXPECT_TRUE(record->BoxMissionInfo.IsDone());

    // Back to 0, so the mission is unfinished again. Were it left at 2, an unchanged count after
    // the third event could just mean that a finished mission counts no further.
    record->BoxMissionInfo.Count = 0;
    box->PopSelf();
    ::torv::test::RunFrames(2);
    core::EventManager::Send(core::UnlockFogChunkEndEvent(3));
    EXPECT_EQ(record->BoxMissionInfo.Count, 0);
}

}  // namespace
}  // namespace torv::world

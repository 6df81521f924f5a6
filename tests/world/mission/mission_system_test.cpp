// A world's missions: the empty places a new world starts with, and the system that passes the
// mission events on while the world is loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/framework/events/base_event.h"
#include "core/framework/events/world_events.h"
#include "design_data/tables/activity_tables.h"
#include "live_events/missions/mission_events_registry.h"
#include "world/mission/mission_system.h"
#include "world/records/mission_info.h"
#include "world/records/records_archive.h"

namespace torv::world {
namespace {

using live_events::MissionEventsRegistry;

/// Notes the events that reach it.
struct Listener {
    std::vector<std::string> seen;
    void OnEvent(const core::BaseEvent& e) { seen.emplace_back(e.GetEventName()); }
};

// The registry is reached through static calls, so what a test registers is not bound to the
// fixture's lifetime. The registry test even ends with `first` joined once, and that listener is a
// local that is gone by the time TearDown runs, so UnInit has to come before another mission event
// is passed on.
class MissionSystemTest : public ::testing::Test {
protected:
    void TearDown() override { MissionEventsRegistry::UnInit(); }
};

TEST_F(MissionSystemTest, EmptyPlacesAreEmptyAndNeverDoneWhileTheTableHasNoRowZero) {
    records_test::ScopedRows<design_data::ConfQuest> quests{{}};
    MissionSystemInfo missions;
    // An ID of 0 still yields a mission object in its place: the optional holds a value, and
    // emptiness is asked of the mission itself.
    const std::int32_t ids[] = {0, 0, 0, 0};
    missions.SetMissions(ids);
    ASSERT_TRUE(missions.MainMission.has_value());
    for (const auto* mission : {&*missions.SubMissions[0], &*missions.SubMissions[2], &*missions.MainMission}) {
        EXPECT_TRUE(mission->IsEmpty());
        EXPECT_FALSE(mission->HasNext());
        // This maximum is what keeps an empty place from being done: with a maximum of 0, a count
        // of 0 would already meet it.
        EXPECT_EQ(mission->MaxCount, MissionInfo::kUnreachableCount);
        EXPECT_FALSE(mission->IsDone());
    }
    // Three IDs are one short of the four places, and the call answers with an exception.
    const std::int32_t tooFew[] = {1, 2, 3};
    EXPECT_THROW(missions.SetMissions(tooFew), std::invalid_argument);
}

TEST_F(MissionSystemTest, TheRegistryPassesEveryEventToEachJoiningInOrder) {
    Listener first, second;
    MissionEventsRegistry::RegisterEvents(&first, &Listener::OnEvent);
    MissionEventsRegistry::RegisterEvents(&second, &Listener::OnEvent);
    // The same object and method joined again is a second registration, not a merge with the
    // first, so one event is noted twice by `first` and once by `second`.
    MissionEventsRegistry::RegisterEvents(&first, &Listener::OnEvent);
    MissionEventsRegistry::OnMissionEvent(core::UnlockFogChunkEndEvent(3));
    EXPECT_EQ(first.seen.size(), 2u) << "joined twice, called twice";
    EXPECT_EQ(second.seen.size(), 1u);

    // One call takes away one registration. `first` had two and keeps one, so the next event
    // brings it from 2 notes to 3, while `second` stays at 1.
    MissionEventsRegistry::UnRegisterEvents(&first, &Listener::OnEvent);
    MissionEventsRegistry::UnRegisterEvents(&second, &Listener::OnEvent);
    MissionEventsRegistry::UnRegisterEvents(&second, &Listener::OnEvent);  // absent: nothing
    MissionEventsRegistry::OnMissionEvent(core::UnlockFogChunkEndEvent(4));
    EXPECT_EQ(first.seen.size(), 3u);
    EXPECT_EQ(second.seen.size(), 1u);
}

TEST_F(MissionSystemTest, AWorldsMissionsListenFromItsMakingToItsDisposal) {
    // The counts are compared with the one found at the start, so the test does not rely on an
    // empty registry.
    const int before = MissionEventsRegistry::CountRegistered();
    {
        MissionSystem missions(nullptr);
        EXPECT_EQ(MissionEventsRegistry::CountRegistered(), before + 1);
        missions.Dispose();
        EXPECT_EQ(MissionEventsRegistry::CountRegistered(), before);
    }
    // Disposed and then destroyed, it leaves once; destroyed without disposal, it leaves too.
    EXPECT_EQ(MissionEventsRegistry::CountRegistered(), before);
    {
        // No Dispose here: the destructor alone has to leave the registry, which would otherwise
        // go on counting a system that no longer exists.
        MissionSystem missions(nullptr);
    }
    EXPECT_EQ(MissionEventsRegistry::CountRegistered(), before);
}

}  // namespace
}  // namespace torv::world

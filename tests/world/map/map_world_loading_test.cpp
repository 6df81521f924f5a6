/*
 * Runs WorldManager through creating, checking, loading and unloading worlds, with a WorldInfo as
 * the saved record and a compiled small map as the content. MakeWorldInfoEffective decides whether
 * a record is kept or filled anew from the map; LoadWorld builds the running world with its
 * camera. The later tests listen to the load and unload events to see what happens to a world
 * already loaded. WorldManager is shared static state, so the fixture starts it before each test
 * and shuts it down after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "world/map/map_fixture.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/map/camera_define.h"
#include "world/map/map_entity.h"
#include "world/map/matrix_util.h"
#include "world/records/world_info.h"

namespace torv::world {
namespace {

// Compares within a ten-thousandth on each axis, since positions converted in floating point need
// not match to the last bit.
void ExpectAt(glm::vec2 at, glm::vec2 expected) {
    EXPECT_NEAR(at.x, expected.x, 1e-4f);
    EXPECT_NEAR(at.y, expected.y, 1e-4f);
}

// Both handlers write to one list, which keeps the order between the two kinds of event as well as
// their number.
struct WorldEvents : Object {
    std::vector<std::string> seen;
    void OnPreLoad(const core::PreLoadWorldEvent& e) { seen.push_back("preload " + e.WorldName); }
    void OnUnload(const core::UnloadWorldEvent& e) { seen.push_back("unload " + e.WorldName); }
};

class WorldLoading : public testing::Test {
protected:
    void SetUp() override { WorldManager::Startup(); }
    void TearDown() override { WorldManager::Shutdown(); }
};

TEST_F(WorldLoading, ASavedRecordIsKeptOnlyWhileItFitsTheMap) {
    const auto map = test::LoadSmallMap("Map_Small");
    // The map is 4 x 3, so a 9 x 9 board or a fog grid of two columns does not fit, and tile (3,
    // 0) has no land to carry an element. An empty fog grid is accepted where one of the wrong
    // size is not. The camp's record is kept even with the wrong board size.
    const struct {
        const char* what;
        void (*damage)(WorldInfo&);
        WorldType type;
        bool isNew, errorReset;
    } cases[] = {
        {"as saved", [](WorldInfo&) {}, WorldType::NormalLevel, false, false},
        {"board of another size", [](WorldInfo& i) { i.ElementInfo.MapSize = {9, 9}; }, WorldType::NormalLevel, true,
         true},
        {"fog grid of another size", [](WorldInfo& i) { i.FogInfo.FogValueList.resize(2); }, WorldType::NormalLevel,
         true, true},
        {"element where no land is",
         [](WorldInfo& i) { i.ElementInfo.SetElementInfo(3, 0, std::make_shared<ElementInfo>()); },
         WorldType::NormalLevel, true, true},
        {"no fog grid at all", [](WorldInfo& i) { i.FogInfo.FogValueList.clear(); }, WorldType::NormalLevel, false,
         false},
        {"the camp's, whatever it holds", [](WorldInfo& i) { i.ElementInfo.MapSize = {9, 9}; }, WorldType::Camp, false,
         false},
    };
    for (const auto& c : cases) {
        WorldInfo record;
        bool isNew = false, errorReset = false;
        // The first call fills the blank record from the map, so the damage that follows is the
        // one thing that can make the second call reject it.
        ASSERT_NE(WorldManager::MakeWorldInfoEffective("Map_Small", &record, map, c.type, 0, isNew, errorReset),
                  nullptr);
        c.damage(record);
        // A rejected record is refilled in place: the same pointer comes back, and the caller's
        // object stays the one in use.
        EXPECT_EQ(WorldManager::MakeWorldInfoEffective("Map_Small", &record, map, c.type, 0, isNew, errorReset),
                  &record);
        EXPECT_EQ(isNew, c.isNew) << c.what;
        EXPECT_EQ(errorReset, c.errorReset) << c.what;
        // The map is attached whether the record was kept or replaced.
        EXPECT_EQ(record.mapData, map) << c.what;
    }
}

TEST_F(WorldLoading, ANewWorldTakesItsFogLandAndBoardFromTheMap) {
    WorldInfo record("Map_Other");  // saved for another world: replaced without an error
    // A value the map does not supply, set so that its return to 0 shows the old record was wiped
    // and not merely renamed.
    record.Point = 40;
    // errorReset starts out true, so the call has to write false itself: a record of another world
    // counts as new, not as damaged.
    bool isNew = false, errorReset = true;
    WorldManager::MakeWorldInfoEffective("Map_Small", &record, test::LoadSmallMap(), WorldType::Camp, 0, isNew,
                                         errorReset);
    EXPECT_TRUE(isNew);
    EXPECT_FALSE(errorReset);
    EXPECT_EQ(record.WorldName, "Map_Small");
    EXPECT_EQ(record.Point, 0);
    // The fog grid is indexed x first, like the tiles: column 2 of the middle fog row holds 3.
    EXPECT_EQ(record.FogInfo.FogValueList[2][1], 3);
    EXPECT_EQ(record.ElementInfo.MapSize, glm::ivec2(4, 3));
    // The element under fog (the mask) and the mask itself stay off the board; the others stand.
    EXPECT_EQ(record.ElementInfo.GetElementInfo(2, 0), nullptr);
    ASSERT_NE(record.ElementInfo.GetElementInfo(0, 0), nullptr);
    EXPECT_EQ(record.ElementInfo.GetElementInfo(0, 0)->ElementId, 101);
    EXPECT_EQ(record.UnlockSysInfo.GetTotalCount(), 2);  // the dead tile and the super-dead one
    EXPECT_EQ(record.UnlockSysInfo.GetState({1, 1}), UnlockState::SuperDead);
}

TEST_F(WorldLoading, ANewWorldOpensOnTheEnterTileAtTheMapsScaleAsCameraSizeAndAReloadWhereItWasLeft) {
    const auto map = test::LoadSmallMap();  // enter (1, 1), scale 9.5
    WorldInfo record;
    bool errorReset = false;
    // True here means that the record was made new. The reload further down returns false although
    // its world does load, so the result cannot be read as plain success or failure.
    ASSERT_TRUE(WorldManager::LoadWorld("Map_Small", &record, WorldType::Camp, 0, errorReset, map));
    CameraOperator* camera = WorldManager::GetMap()->GetCameraOperator();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->Size(), 9.5f);
    ExpectAt(camera->Center(), MatrixUtil::TileIndexToWorldPos({1, 1}));
    // The view is in the record before the camera was ever touched.
    EXPECT_FLOAT_EQ(record.MapInfo.Scale, CameraDefine::BaseOrthographicSize / 9.5f);
    ExpectAt(glm::vec2(record.MapInfo.Position), camera->Center());

    // Tile (2, 1) and size 20 both differ from the map's enter tile and its 9.5, so falling back
    // to the map's opening view would be noticed.
    const glm::vec2 elsewhere = MatrixUtil::TileIndexToWorldPos({2, 1});
    camera->SetSize(20);
    camera->SetPosition(elsewhere);
    WorldManager::UnloadWorld();
    ASSERT_FALSE(WorldManager::LoadWorld("Map_Small", &record, WorldType::Camp, 0, errorReset, map));
    // The camera is fetched again because the earlier pointer came from the map of the world just
    // unloaded.
    camera = WorldManager::GetMap()->GetCameraOperator();
    EXPECT_FLOAT_EQ(camera->Size(), 20);
    ExpectAt(camera->Center(), elsewhere);
}

TEST_F(WorldLoading, AMissingMapFailsBeforeTheLoadedWorldIsUnloaded) {
    WorldInfo camp;
    bool errorReset = false;
    ASSERT_TRUE(WorldManager::LoadWorld("Map_Small", &camp, WorldType::Camp, 0, errorReset, test::LoadSmallMap()));
    WorldEvents events;
    // Registered once the first world is up, so an entry in `seen` could come from nothing but the
    // failed load.
    core::EventManager::Register(&events, &WorldEvents::OnUnload);
    WorldInfo other;
    // No map is passed, so it has to be found by name, and there is none called Map_Nowhere. The
    // failure must come before the unload, or the player would be left without a world.
    EXPECT_FALSE(WorldManager::LoadWorld("Map_Nowhere", &other, WorldType::NormalLevel, 1, errorReset));
    EXPECT_EQ(WorldManager::GetCurrentWorldName(), "Map_Small");
    EXPECT_TRUE(events.seen.empty());
    core::EventManager::UnRegister(&events, &WorldEvents::OnUnload);
}

TEST_F(WorldLoading, LoadingOverAWorldUnloadsItFirstAndAnUnloadRunsOnce) {
    WorldInfo a, b;
    bool errorReset = false;
    // Loaded before anyone listens, which is why the expected list has no preload for Map_A.
    WorldManager::LoadWorld("Map_A", &a, WorldType::Camp, 0, errorReset, test::LoadSmallMap("Map_A"));
    WorldEvents events;
    core::EventManager::Register(&events, &WorldEvents::OnPreLoad);
    core::EventManager::Register(&events, &WorldEvents::OnUnload);
    WorldManager::LoadWorld("Map_B", &b, WorldType::Camp, 0, errorReset, test::LoadSmallMap("Map_B"));
    WorldManager::UnloadWorld();
    // With no world loaded this call sends no event, so the list ends with a single unload of
    // Map_B.
    WorldManager::UnloadWorld();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"unload Map_A", "preload Map_B", "unload Map_B"}));
    // The listener is a local object, so both handlers are taken off before it goes out of scope.
    core::EventManager::UnRegister(&events, &WorldEvents::OnPreLoad);
    core::EventManager::UnRegister(&events, &WorldEvents::OnUnload);
}

}  // namespace
}  // namespace torv::world

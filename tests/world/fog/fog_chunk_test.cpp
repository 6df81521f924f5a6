/*
 * Loads a small camp map and checks how its fog chunks open, what they leave behind and what
 * survives a reload. Unlocking a chunk starts a timed opening, so the tests call Unlock, advance
 * tweens and frames with Play, and then read the fog layer, the stone layer and the events caught
 * on the way. The world record belongs to the fixture and outlives each loaded world, which is how
 * cleared fog carries over to the next load. After any unload the old world pointer must not be
 * used. A separate table test covers the choice of fog look.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "engine/anim/tween.h"
#include "world/map/map_fixture.h"
#include "support/engine_test.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/factory/world_factory.h"
#include "world/fog/fog_layer.h"
#include "world/records/world_info.h"
#include "world/stone/stone_layer.h"

namespace torv::world {
namespace {

// Keeps the tiles in the order their events arrive, so a test can check the sequence as well as
// the number.
struct FogEvents : Object {
    int begins = 0, ends = 0;
    std::vector<core::Tile> tiles;
    void OnBegin(const core::UnlockFogChunkBeginEvent&) { ++begins; }
    void OnTile(const core::UnlockFogEvent& e) { tiles.push_back(e.Position); }
    void OnEnd(const core::UnlockFogChunkEndEvent&) { ++ends; }
};

class FogChunkTest : public torv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WorldManager::Startup();
        bool errorReset = false;
        WorldManager::LoadWorld("Map_Small", &record, WorldType::Camp, 0, errorReset, test::LoadSmallMap());
        world = WorldManager::GetWorld();
        // Registered after the load, so the counts hold only what a test itself sets off. TearDown
        // removes the same three handlers before the world shuts down.
        core::EventManager::Register(&events, &FogEvents::OnBegin);
        core::EventManager::Register(&events, &FogEvents::OnTile);
        core::EventManager::Register(&events, &FogEvents::OnEnd);
    }
    void TearDown() override {
        core::EventManager::UnRegister(&events, &FogEvents::OnBegin);
        core::EventManager::UnRegister(&events, &FogEvents::OnTile);
        core::EventManager::UnRegister(&events, &FogEvents::OnEnd);
        WorldManager::Shutdown();
        EngineTest::TearDown();
    }
    // Advances in steps of a sixtieth of a second, tweens first and then the frame, so Play(2)
    // runs about 120 steps. Nothing moves between calls to Play.
    void Play(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            Tweens::Update(1.0f / 60, 1.0f / 60);
            torv::test::RunFrame();
        }
    }
    // Passed by address to each load and written to as tiles clear. Reloading with the same record
    // is what makes the persistence tests meaningful.
    WorldInfo record;
    // Owned by the manager; a test that reloads has to fetch it again.
    GameWorld* world = nullptr;
    FogEvents events;
};

TEST_F(FogChunkTest, TheMapsFogBecomesChunksOverStones) {
    FogLayer& fog = *world->GetFogLayer();
    EXPECT_EQ(fog.GetChunkCount(), 2);
    ASSERT_NE(fog.GetChunk(7), nullptr);
    EXPECT_EQ(fog.GetChunk(7)->GetPositions().size(), 3u);
    EXPECT_EQ(fog.GetChunk(7)->ChunkType, FogChunkType::Mask);
    EXPECT_FALSE(fog.IsUnlockPosition({2, 1}));
    EXPECT_TRUE(fog.IsUnlockPosition({0, 0}));
    EXPECT_FALSE(fog.IsUnlockPosition({9, 9}));
    // A fogged tile without land has a stone while it is covered.
    EXPECT_NE(world->GetStoneLayer()->GetStone({3, 0}), nullptr);
    // The stone at {2, 0} hides its edge towards {3, 0} while that neighbour still has a stone.
    // The next test checks that the edge appears once the neighbour is gone.
    EXPECT_FALSE(world->GetStoneLayer()->GetStone({2, 0})->IsBorderActive(StoneEntity::R));
}

TEST_F(FogChunkTest, AChunkClearsTileByTileAndItsBareTilesLoseTheirStones) {
    FogLayer& fog = *world->GetFogLayer();
    EXPECT_EQ(fog.GetFreeUnlockChunkCount(), 0);
    fog.GetChunk(7)->Unlock(false);
    // Opening tiles count as uncovered at once, though they are still drawn.
    for (const core::Tile t : {core::Tile{2, 0}, core::Tile{3, 0}, core::Tile{2, 2}}) {
        EXPECT_TRUE(fog.IsUnlockPosition(t));
        EXPECT_TRUE(fog.IsOpeningPosition(t));
    }
    fog.GetChunk(7)->Unlock(false);  // a second call changes nothing
    // Two Unlock calls, one begin event: a chunk already opening does not start again.
    EXPECT_EQ(events.begins, 1);
    Play(0.2f);
    EXPECT_NE(fog.GetFog({2, 2}), nullptr) << "the last tile waits its turn";
    Play(2);
    EXPECT_EQ(events.ends, 1);
    EXPECT_EQ(fog.GetChunk(7), nullptr);
    EXPECT_EQ(fog.GetFreeUnlockChunkCount(), 1) << "counted once it has cleared";
    EXPECT_EQ(fog.GetFog({2, 0}), nullptr);
    // A cleared tile is written to the record as 0, while the neighbouring tile of chunk 3 keeps
    // its value.
    EXPECT_EQ(record.FogInfo.FogValueList[2][0], 0);
    EXPECT_EQ(record.FogInfo.FogValueList[2][1], 3);
    // The bare tile's stone went and sent no tile event.
    EXPECT_EQ(world->GetStoneLayer()->GetStone({3, 0}), nullptr);
    // The chunk has three tiles but only two are reported, in opening order; {3, 0} is the bare
    // one.
    EXPECT_EQ(events.tiles, (std::vector<core::Tile>{{2, 0}, {2, 2}}));
    // Its neighbour now shows an edge towards it.
    EXPECT_TRUE(world->GetStoneLayer()->GetStone({2, 0})->IsBorderActive(StoneEntity::R));
}

TEST_F(FogChunkTest, ClearedFogStaysClearOnReload) {
    // The map data is loaded afresh below, so only the record can keep chunk 3 away; chunk 7,
    // never unlocked, must come back.
    world->GetFogLayer()->GetChunk(3)->Unlock(false);
    Play(2);
    WorldManager::UnloadWorld();
    bool errorReset = false;
    WorldManager::LoadWorld("Map_Small", &record, WorldType::Camp, 0, errorReset, test::LoadSmallMap());
    world = WorldManager::GetWorld();
    EXPECT_EQ(world->GetFogLayer()->GetChunk(3), nullptr);
    EXPECT_NE(world->GetFogLayer()->GetChunk(7), nullptr);
}

TEST(WorldFactoryFog, LooksFollowTheChunkKind) {
    // The draw is passed in, so the choice is repeatable. The pairs sit on the boundaries: for
    // value 5 a draw of 34 gives look 0 and 35 gives look 1; for 281 the look changes between 39
    // and 40.
    const struct {
        int fogValue;
        bool special;
        int draw, look;
    } cases[] = {{5, false, 34, 0},   {5, false, 35, 1},   {281, false, 39, 2},
                 {281, false, 40, 3}, {281, false, 70, 4}, {5, true, 99, WorldFactory::kSpecialFogLook}};
    for (const auto& c : cases)
        EXPECT_EQ(WorldFactory::FogLookFor(c.fogValue, c.special, c.draw), c.look) << c.fogValue << " " << c.draw;
}

}  // namespace
}  // namespace torv::world

namespace torv::world {
namespace {

TEST_F(FogChunkTest, UnloadingWhileAChunkOpensKeepsItsUnclearedTilesForTheNextLoad) {
    world->GetFogLayer()->GetChunk(7)->Unlock(false);
    Play(0.7f);  // the first tile has cleared, the others are still bouncing or waiting
    WorldManager::UnloadWorld();
    Play(2);  // nothing left running calls into the unloaded world
    // Each tile is recorded as it clears, not when the whole chunk ends: {2, 0} is already 0,
    // while {2, 2} still holds its chunk number 7.
    EXPECT_EQ(record.FogInfo.FogValueList[2][0], 0);
    EXPECT_EQ(record.FogInfo.FogValueList[2][2], 7);
    bool errorReset = false;
    WorldManager::LoadWorld("Map_Small", &record, WorldType::Camp, 0, errorReset, test::LoadSmallMap());
    ASSERT_NE(WorldManager::GetWorld()->GetFogLayer()->GetChunk(7), nullptr);
    // Three tiles less the one that cleared leaves two. The opening itself is not resumed, so the
    // reloaded chunk waits for a new Unlock.
    EXPECT_EQ(WorldManager::GetWorld()->GetFogLayer()->GetChunk(7)->GetPositions().size(), 2u);
    EXPECT_FALSE(WorldManager::GetWorld()->GetFogLayer()->GetChunk(7)->IsUnlocking());
}

}  // namespace
}  // namespace torv::world

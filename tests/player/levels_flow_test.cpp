// Entering and leaving a level over a tiny map: the world loads, the main mission wins it, the last
// healthy tile polluted loses it, leaving keeps the board for a continue and a reset renews it.
#include <nlohmann/json.hpp>

#include "core/framework/events/npc_events.h"
#include "core/framework/events/world_events.h"
#include "engine/anim/tween.h"
#include "engine/bridge/native_bridge.h"
#include "levels_fixture.h"
#include "live_events/missions/mission_events_registry.h"
#include "player/chains/chain_data_handler.h"
#include "player/levels/level_chest_data_handler.h"
#include "player/levels/level_controller.h"
#include "player/systems/pause_system.h"
#include "sdk/statistics/statistics_service.h"
#include "support/engine_test.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_matcher.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/world_merging_state.h"
#include "world/map/map_data_define.h"
#include "world/map/map_fixture.h"
#include "world/orb/loot_orb_layer.h"
#include "world/unlock/unlock_system.h"

namespace torv::test {
namespace {

using player::LevelExitType;
using player::LevelManager;

/// Three by two, all healthy, a stone on one tile.
constexpr std::string_view kOpenMap = R"(size 3 2
enter 1 1
scale 6
land g Normal0
element s 10001
[land]
g g g
g g g
[fog]
. . .
. . .
[elements]
s . .
. . .
)";
/// The same with two healthy tiles left and the rest dead land.
const std::string kLevelMap = std::string(kOpenMap) + "[dead]\n. . 3\n3 3 3\n";

// Runs real worlds and levels frame by frame. The default map leaves two healthy tiles, {0, 0}
// with the stone and {1, 0}, so two pollutions are enough to lose.
class LevelFlowTest : public LevelTest {
protected:
    void SetUp() override {
        // Routines, scene and faults are global, so they are cleared both here and in TearDown;
        // leftovers of another test would otherwise run in this one.
        Routines::Clear();
        Scene::Get().Clear();
        Scene::Get().EndFrame();
        Faults::Reset();
        LevelTest::SetUp();
        live_events::MissionEventsRegistry::Init();
        world::WorldManager::Startup();
        UseMap(kLevelMap);
    }
    void UseMap(std::string_view text) {
        // A failed ASSERT leaves only this function, not the test that called it, so a bad map
        // shows up as this failure followed by others.
        const auto compiled = world::test::Compile(text, {0});
        ASSERT_TRUE(compiled.errors.empty());
        // The map keeps the name Map_1000 whichever level or camp it is later used for.
        _map = world::MapDataDefine::LoadMapData(compiled.bytes, "Map_1000");
        ASSERT_TRUE(_map);
    }
    void TearDown() override {
        // The level stops before the world it plays in. LevelTest::TearDown calls this Shutdown
        // again, so it has to tolerate a second call.
        LevelManager::Shutdown();
        world::WorldManager::Shutdown();
        world::WorldMergingState::ForceIdle();
        live_events::MissionEventsRegistry::UnInit();
        LevelTest::TearDown();
        Routines::Clear();
        Scene::Get().Clear();
        Scene::Get().EndFrame();
        Faults::Reset();
    }

    /// A world that knows only its map, as a new one the bundle would give.
    void OfferMap(int levelId) {
        // Saved progress takes precedence: offering a fresh world here would wipe the board that a
        // continue is supposed to bring back.
        if (LevelManager::HasLevelProgress(levelId)) return;
        world::WorldInfo fresh;
        fresh.mapData = _map;
        LevelManager::LevelProgressInfo().AddLevelWorldInfo(levelId, std::move(fresh));
    }
    // Does what a player's start does: the record is made and the play counted, a world is made
    // available, and only then is the level entered.
    void Enter(int levelId) {
        Record(levelId).AddPlayCount();
        OfferMap(levelId);
        LevelManager::EnterLevel(levelId, 0, false);
    }
    // Advances the game in steps of a sixtieth of a second. The world and the level tick before
    // the engine frame, and the tweens come last because they read the clock's delta for that
    // frame.
    static void Play(float seconds) {
        constexpr float kStep = 1.0f / 60;
        for (float t = 0; t < seconds; t += kStep) {
            world::WorldManager::Tick(kStep);
            LevelManager::Tick(kStep);
            RunFrame(kStep);
            Tweens::Update(Clock::DeltaTime(), Clock::UnscaledDeltaTime());
        }
    }
    static world::GameWorld& World() { return *world::WorldManager::GetWorld(); }
    // Returns 0 for an empty tile, which is not the id of any element used here.
    static int IdAt(core::Tile tile) {
        const auto element = World().GetElementLayer()->GetMainElement(tile);
        return element ? element->ElementID : 0;
    }
    static void Pollute(core::Tile tile) {
        // The lock must be set before the event goes out, since the level counts its healthy tiles
        // when the event arrives. Lock 3 is also the value the map uses for its dead land.
        World().GetUnlockSys()->SetStoneLock(tile, 3);
        core::EventManager::Send(core::NpcPolluteStoneEvent());
    }

    std::shared_ptr<const world::MapData> _map;
};

TEST_F(LevelFlowTest, EnteringLoadsTheLevelsWorldAndLeavingUnloadsIt) {
    Enter(kNormalLevel);
    ASSERT_TRUE(world::WorldManager::HasWorld());
    EXPECT_EQ(world::WorldManager::GetCurrentWorldName(), "Map_1000");
    ASSERT_NE(LevelManager::GetLevelController(), nullptr);
    EXPECT_EQ(LevelManager::GetCurrentPlayingLevelId(), kNormalLevel);
    EXPECT_EQ(IdAt({0, 0}), kStone);

    // A normal level's clock runs also while a dialog pauses the world.
    player::PlayerManager::PauseSys()->PauseWorld(true);
    Play(1);
    player::PlayerManager::PauseSys()->PauseWorld(false);
    // The tolerance covers the float steps of Play, which may run one frame more or less than a
    // second.
    EXPECT_NEAR(Record(kNormalLevel).GetElapseTime(), 1.0f, 0.05f);

    LevelManager::LeaveLevel(LevelExitType::ToLevelMap, false);
    EXPECT_EQ(LevelManager::GetLevelController(), nullptr);
    EXPECT_FALSE(world::WorldManager::HasWorld());
    EXPECT_EQ(LevelManager::GetCurrentPlayingLevelId(), kNormalLevel) << "kept for the next start";
}

TEST_F(LevelFlowTest, LeavingKeepsTheBoardForAContinueAndAResetRenewsIt) {
    Enter(kNormalLevel);
    // Puts a flower on the free healthy tile. It is not part of the map, so finding it later
    // proves that the board was saved and not rebuilt.
    ASSERT_TRUE(world::ElementPush::Builder(*World().GetElementLayer(), kFlower, world::ItemFrom::None, "")
                    ->TargetPosition({1, 0}, true, false)
                    .Push(world::ItemFrom::None, "", true));
    // Gives the push time to finish before the world is unloaded.
    Play(0.5f);
    LevelManager::LeaveLevel(LevelExitType::ToLevelMap, false);
    ASSERT_TRUE(LevelManager::HasLevelProgress(kNormalLevel));
    bool isContinue = false;
    std::string enterType;
    LevelManager::GetPlayString(kNormalLevel, isContinue, enterType);
    EXPECT_EQ(enterType, "continue");

    // OfferMap does nothing this time because leaving stored a world, so the level opens on that
    // one.
    Enter(kNormalLevel);
    EXPECT_EQ(IdAt({1, 0}), kFlower) << "the board as it was left";

    // A reset takes two steps: this call ends the running level, and once it is left with the
    // Reset type neither the saved world nor the elapsed time remains.
    LevelManager::ResetCurrentLevel();
    EXPECT_TRUE(LevelManager::GetLevelController()->IsOver());
    LevelManager::LeaveLevel(LevelExitType::Reset, false);
    EXPECT_FALSE(LevelManager::HasLevelProgress(kNormalLevel));
    EXPECT_EQ(Record(kNormalLevel).GetElapseTime(), 0);

    // With the progress gone, OfferMap supplies a world that knows only its map: the flower is
    // gone and the map's own stone is back.
    Enter(kNormalLevel);
    EXPECT_EQ(IdAt({1, 0}), 0) << "a new board";
    EXPECT_EQ(IdAt({0, 0}), kStone);
}

TEST_F(LevelFlowTest, TheMainMissionWinsTheLevelOnceAndNothingLosesItAfterwards) {
    auto& row = const_cast<design_data::ConfLevel&>(*design_data::ConfLevel::Get(kNormalLevel));
    row.CompleteElement = {design_data::ConfigIdCount{kShell, 100}};
    // Asks for at least 30 elements, far more than fit, so the number that falls is set by the
    // free tiles: six tiles less the one with the stone.
    row.CompleteElementCount = {30, 31};
    // The open map has no dead land, so all six tiles count. It has to replace the default map
    // before the level is entered.
    UseMap(kOpenMap);
    Enter(kNormalLevel);
    // Sent twice on purpose: the second event must not add a victory or a pass.
    core::EventManager::Send(core::WorldMainMissionCompleteEvent());
    core::EventManager::Send(core::WorldMainMissionCompleteEvent());
    EXPECT_EQ(events.victories, std::vector<int>{kNormalLevel});
    EXPECT_TRUE(LevelManager::GetLevelController()->IsOver());
    EXPECT_EQ(Record(kNormalLevel).PassCount, 1);
    EXPECT_FALSE(LevelManager::HasLevelProgress(kNormalLevel)) << "a pass drops the saved world";
    EXPECT_FALSE(player::ChainDataHandler::EnableRecord) << "the victory's elements are not discoveries";

    LevelManager::GetLevelController()->Defeat();
    EXPECT_TRUE(events.defeats.empty()) << "a won level cannot also be lost";

    // The world still stands on its record: one victory element falls for each of the five free
    // tiles, each on its tile or, where an earlier one already stands, as an orb.
    Play(6);
    // Board and orbs are added up because an element may land either way; only the total of five
    // is fixed.
    EXPECT_EQ(World().GetElementLayer()->Matcher().WithID(kShell, true).size() +
                  World().GetLootOrbLayer()->GetLootOrbList().size(),
              5u);
    // Recording was switched off for the victory's elements and is on again once the sequence has
    // run.
    EXPECT_TRUE(player::ChainDataHandler::EnableRecord);
    LevelManager::LeaveLevel(LevelExitType::Success, false);
    EXPECT_FALSE(world::WorldManager::HasWorld());
}

TEST_F(LevelFlowTest, LeavingDuringTheVictoryCancelsItsPendingSteps) {
    Enter(kNormalLevel);
    // Starts the same victory steps without a mission, with recording of discoveries switched off
    // meanwhile.
    LevelManager::SetLevelVictoryForDebug();
    ASSERT_FALSE(player::ChainDataHandler::EnableRecord);
    LevelManager::LeaveLevel(LevelExitType::ToLevelMap, false);
    // The flag is static, so leaving has to restore it; otherwise discoveries would stay off in
    // whatever is played next.
    EXPECT_TRUE(player::ChainDataHandler::EnableRecord);
    // A marker value: a step that survived the leaving would overwrite it during the six seconds
    // played below.
    Record(kNormalLevel).BestScore = -1;
    Play(6);
    EXPECT_EQ(Record(kNormalLevel).BestScore, -1) << "the sequence's last step never ran";
}

TEST_F(LevelFlowTest, PollutingTheLastHealthyTileLosesTheLevelOnce) {
    Enter(kNormalLevel);
    // The tile with the stone stays healthy, so the level goes on; an element on a tile does not
    // make it count as lost.
    Pollute({1, 0});
    EXPECT_TRUE(events.defeats.empty()) << "a healthy tile is left";

    Pollute({0, 0});
    EXPECT_EQ(events.defeats, std::vector<int>{kNormalLevel});
    EXPECT_TRUE(LevelManager::GetLevelController()->IsOver());
    EXPECT_TRUE(world::WorldManager::IsWorldPaused());
    // Once the level is over, neither another pollution nor a forced victory may change the
    // result.
    core::EventManager::Send(core::NpcPolluteStoneEvent());
    LevelManager::SetLevelVictoryForDebug();
    EXPECT_EQ(events.defeats.size(), 1u) << "a lost level is not lost twice";
    EXPECT_TRUE(events.victories.empty()) << "nor won afterwards";
}

TEST_F(LevelFlowTest, TheReportsTellHowALevelWasEnteredAndHowMuchLandWasHealed) {
    std::vector<std::pair<std::string, nlohmann::json>> reports;
    // Stands in for the native statistics call and keeps each report as its event name and parsed
    // values. The callback refers to the local list, so it must be removed before that list goes
    // away.
    NativeBridge::Register(std::string(sdk::kStatisticsClass), "track", [&reports](std::span<const BridgeValue> args) {
        if (args.size() == 2)
            reports.emplace_back(std::get<std::string>(args[0]), nlohmann::json::parse(std::get<std::string>(args[1])));
        return BridgeValue{};
    });
    // Picks the reports of one event in the order they were sent, so the positions below match the
    // three visits.
    const auto named = [&reports](std::string_view name) {
        std::vector<nlohmann::json> found;
        for (const auto& [event, values] : reports)
            if (event == name) found.push_back(values);
        return found;
    };
    Enter(kNormalLevel);
    // One dead tile healed and one healthy tile lost: one tile was healed, whatever is healthy now.
    World().GetUnlockSys()->UnlockPositionDebug({0, 1});
    // After one gain and one loss two tiles are healthy, as at the start. A count taken from the
    // difference would report 0, yet 1 is expected.
    World().GetUnlockSys()->SetStoneLock({1, 0}, 3);
    LevelManager::LeaveLevel(LevelExitType::ToLevelMap, false);
    // Entered directly instead of through Enter, because leaving has already stored a world to
    // continue from.
    LevelManager::EnterLevel(kNormalLevel, 0, false);
    LevelManager::LeaveLevel(LevelExitType::Quit, false);
    // The last argument marks a start made by the game's launch. It takes precedence over
    // "continue", though a saved board exists.
    LevelManager::EnterLevel(kNormalLevel, 0, true);
    LevelManager::LeaveLevel(LevelExitType::Quit, false);
    // Cleared before the checks, since a failed ASSERT returns early and the callback must not
    // outlive the list it fills.
    NativeBridge::Clear();

    const auto quits = named("level_quit");
    ASSERT_EQ(quits.size(), 3u);
    EXPECT_EQ(quits[0]["healed_land"], 1);
    EXPECT_EQ(quits[0]["quit_type"], "world_map");
    EXPECT_EQ(quits[1]["quit_type"], "quit_game");
    const auto starts = named("level_start");
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[1]["enter_type"], "continue") << "the board left on the way to the map";
    EXPECT_EQ(starts[2]["enter_type"], "launch") << "the game's start-up, over the same board";
}

TEST_F(LevelFlowTest, AChestCollectedInTheCampComesOutInTheLiveCamp) {
    bool reset = false;
    // The saved camp is loaded as the live world, so the claim below finds a camp to drop into.
    // Without it the chest would wait as an orb in the saved camp.
    world::WorldManager::LoadWorld("Map_0000", &player::HomeManager::GetWorldInfo(), world::WorldType::Camp, 0, reset,
                                   _map);
    ASSERT_TRUE(world::WorldManager::IsCampLoaded());
    player::LevelChestDataHandler::AddChest(kChest, kNormalLevel);
    // Exactly the full price, as the chest is still locked.
    Give(core::CurrencyType::Gem, 30);
    ASSERT_EQ(player::LevelChestDataHandler::BuyLevelChest(0), player::LevelChestDataHandler::BuyResult::Success);
    player::LevelChestDataHandler::ClaimLevelChest(0);
    // The box needs some frames to reach the board before it can be counted.
    Play(1);
    // On the tile at the screen centre, or as an orb when that tile cannot take it.
    EXPECT_EQ(World().GetElementLayer()->Matcher().WithID(kChestElement, true).size() +
                  World().GetLootOrbLayer()->GetLootOrbList().size(),
              1u);
    EXPECT_EQ(player::LevelChestDataHandler::GetStatus(0), player::LevelChestDataHandler::LevelChestStatus::Empty);
}

}  // namespace
}  // namespace torv::test

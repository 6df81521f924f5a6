/*
 * Gives build tests a running world on a small map and helpers to work with it. SetUp() goes from
 * the engine to the tables, the player and the world, and TearDown() starts with the world and
 * ends with the engine. Tests place elements with Put(), let time pass with Play() and read the
 * outcome with IdAt(). These helpers reach the world through WorldManager, so they need a loaded
 * map.
 */
#pragma once
/// A loaded camp of 6 x 6 open tiles over a started player, with rows for a house, a build site,
/// both storage buildings and the wood pile, and the rule row's limits at 100.
#include <memory>
#include <vector>

#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/tween.h"
#include "engine/core/fault.h"
#include "player/player_fixture.h"
#include "support/engine_test.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_matcher.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/world_merging_state.h"
#include "world/map/map_data.h"
#include "world/records/records_archive.h"
#include "world/records/world_info.h"

namespace torv::world::test {

inline constexpr int kHouse = 1900101;
inline constexpr int kSite = 1900001;
inline constexpr int kCoinStore = 1900201;
inline constexpr int kWoodStore = 1900301;
inline constexpr int kBigStore = 1900302;
inline constexpr int kWoodPile = 1910200;
inline constexpr int kStone = 10001;
inline constexpr int kKin = 200011;
inline constexpr int kEgg = 2000110;
inline constexpr int kJarElement = 14001;
inline constexpr int kBaseLimit = 100;
inline constexpr int kStoreRoom = 50;
inline constexpr int kSleepSeconds = 60;
inline constexpr int kBuildNeed = 10;

// What `param` means depends on the type: the house gets kSleepSeconds, the stores kStoreRoom.
// `size` sets both sides, so the elements are square.
inline design_data::ConfElement BuildRow(int id, design_data::ElementType type, int param = 0, int size = 1) {
    design_data::ConfElement row;
    row.ID = id;
    row.Type = type;
    row.Param = param;
    row.Width = row.Height = size;
    row.isMove = true;
    return row;
}

class BuildTest : public torv::test::PlayerTest {
public:
    /// A clean scene and clocks, as every engine test starts.
    static void ResetEngine() {
        // Routines go first, so none is left to run on nodes the scene is about to drop.
        Routines::Clear();
        Scene::Get().Clear();
        Scene::Get().EndFrame();
        Clock::Reset(kStart, 0);
        // Time scale is global; a test that changed it would otherwise alter the pace of the next
        // one.
        Clock::SetTimeScale(1);
        Faults::Reset();
    }

protected:
    void SetUp() override {
        ResetEngine();
        Prepare();
        // The table hands out constant rows, so the cast lets the limits be changed in place. This
        // has to happen after Prepare() and before Start(), so that the player starts with them.
        auto& rules = const_cast<design_data::ConfRuleParameter&>(*design_data::ConfRuleParameter::Get(1));
        rules.InitialWood = {0, kBaseLimit};
        rules.InitialCoin = {0, kBaseLimit};
        Start();
        WorldManager::Startup();
        LoadWorld(WorldHelperCampName());
    }
    void TearDown() override {
        // The world is shut down while the player under it still exists; the base class takes that
        // down afterwards.
        WorldManager::Shutdown();
        WorldMergingState::ForceIdle();
        torv::test::PlayerTest::TearDown();
        ResetEngine();
    }
    static std::string WorldHelperCampName() { return "Map_0000"; }

    // The name also picks the type of world: the camp's name loads a Camp, another name a
    // NormalLevel.
    void LoadWorld(const std::string& name) {
        auto map = std::make_shared<MapData>();
        map->MapName = name;
        map->Width = map->Height = kSize;
        map->TileDatas.assign(kSize, std::vector<MapTileData>(kSize));
        for (auto& column : map->TileDatas)
            for (auto& tile : column) tile.StoneData = 1;
        bool reset = false;
        info = std::make_unique<WorldInfo>(name);
        WorldManager::LoadWorld(
            name, info.get(), name == WorldHelperCampName() ? WorldType::Camp : WorldType::NormalLevel, 0, reset, map);
    }

public:
    static GameWorld& World() { return *WorldManager::GetWorld(); }
    static ElementLayer& Layer() { return *World().GetElementLayer(); }
    template <class T = ElementMainEntity>
    static std::shared_ptr<T> Put(int id, core::Tile tile) {
        return std::dynamic_pointer_cast<T>(ElementPush::Builder(Layer(), id, ItemFrom::None, "")
                                                ->TargetPosition(tile, true, false)
                                                .Push(ItemFrom::None, "", true));
    }
    /// Frames of the world and of the animations, for `seconds`.
    static void Play(float seconds) {
        constexpr float kStep = 1.0f / 60;
        // Plays whole steps and rounds up: 0.02 seconds take two steps of 1/60, zero seconds none.
        for (float t = 0; t < seconds; t += kStep) {
            WorldManager::Tick(kStep);
            torv::test::RunFrame(kStep);
            Tweens::Update(Clock::DeltaTime(), Clock::UnscaledDeltaTime());
        }
    }
    static int IdAt(core::Tile tile) {
        // 0 stands for a tile without a main element, so no row may use it as its id.
        const auto element = Layer().GetMainElement(tile);
        return element ? element->ElementID : 0;
    }

protected:
    static constexpr int kSize = 6;
    // Owned here while the manager gets a bare pointer. TearDown() shuts the manager down before
    // this member is destroyed.
    std::unique_ptr<WorldInfo> info;
    // As a member it is built before SetUp() and destroyed after TearDown(), so it outlasts the
    // world that uses the rows.
    records_test::ScopedRows<design_data::ConfElement> rows{{
        BuildRow(kHouse, design_data::ElementType::BuildHouse, kSleepSeconds),
        [] {
            auto site = BuildRow(kSite, design_data::ElementType::BuildSite);
            site.CollectNeedValue = kBuildNeed;
            site.CollectChangeID = kCoinStore;
            return site;
        }(),
        BuildRow(kCoinStore, design_data::ElementType::BuildCoin, kStoreRoom),
        BuildRow(kWoodStore, design_data::ElementType::BuildWood, kStoreRoom),
        BuildRow(kBigStore, design_data::ElementType::BuildWood, kStoreRoom, 2),
        BuildRow(kWoodPile, design_data::ElementType::WoodPile),
        BuildRow(kStone, design_data::ElementType::Normal),
        [] {
            auto egg = BuildRow(kEgg, design_data::ElementType::Egg);
            egg.isMerge = true;
            egg.MergeProduct = {design_data::ConfigIdCount{kKin, 1}};
            return egg;
        }(),
        BuildRow(kJarElement, design_data::ElementType::Jar),
    }};
};

}  // namespace torv::world::test

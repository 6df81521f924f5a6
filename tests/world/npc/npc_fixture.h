#pragma once
/// A camp of plain land with a player's creature kind, an enemy kind, a collectable flower and an
/// attackable stump, loaded through the world manager so that every rule sees it as the camp.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"
#include "player/camp/home_manager.h"
#include "player/player_fixture.h"
#include "support/engine_test.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/world_merging_state.h"
#include "world/map/map_data.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_modules.h"
#include "world/npc/npc_layer.h"
#include "world/records/records_archive.h"
#include "world/records/world_info.h"

namespace torv::world::npc_test {

namespace dd = design_data;

/// A worker, its stronger kin, a fighter and an enemy; a flower that yields a bud to a collector,
/// and a stump that creatures may attack.
constexpr int kWorker = 3001, kStrongWorker = 3002, kFighter = 3003, kEnemy = 3901;
constexpr int kFlower = 40001, kBud = 40002, kStump = 40003, kLoot = 40004;
constexpr int kWorkerPower = 5, kWorkerPoints = 7, kEnemyPower = 4;
constexpr int kEnemyHp = 10;
constexpr int kSize = 8;

inline dd::ConfNpc NpcRow(int id, dd::NpcType type, int level, float collectSpeed, int attack) {
    dd::ConfNpc row;
    row.ID = id;
    row.Type = type;
    row.Chain = id / 10;
    row.LevelID = level;
    row.Endurance = 10;
    row.Attack = attack;
    row.AttackSpeed = 0.5f;
    row.AttackJudgeScale = 3;
    row.AttackRank = {0.5f, 1.0f};
    row.BaseSpeed = 2;
    row.MoveSpeed = 4;
    row.CarrySpeed = 1.5f;
    row.WorkJudgeScale = 20;
    row.BuildSpeed = 1;
    row.CollectSpeed = collectSpeed;
    return row;
}

inline std::vector<dd::ConfNpc> NpcRows() {
    auto worker = NpcRow(kWorker, dd::NpcType::Earth, 1, 1, 2);
    worker.Power = kWorkerPower;
    worker.MergePoint = kWorkerPoints;
    auto enemy = NpcRow(kEnemy, dd::NpcType::Enemy, 1, 0, 4);
    enemy.Power = kEnemyPower;
    enemy.AttackNeedValue = kEnemyHp;
    enemy.isAttackNPC = true;
    enemy.AttackProductList = dd::ConfigIdCount{kLoot, 2};
    return {worker, NpcRow(kStrongWorker, dd::NpcType::Earth, 2, 3, 1), NpcRow(kFighter, dd::NpcType::Fire, 2, 1, 9),
            enemy};
}

inline std::vector<dd::ConfElement> ElementRows() {
    dd::ConfElement flower;
    flower.ID = kFlower;
    flower.isMove = true;
    flower.isCollect = true;
    flower.CollectProduct = kBud;
    flower.CollectProductLimit = 3;
    flower.CollectNpcLimit = 1;
    flower.CollectNeedValue = 2;
    dd::ConfElement stump;
    stump.ID = kStump;
    stump.isAttackNPC = true;
    stump.AttackNeedValue = 4;
    dd::ConfElement bud;
    bud.ID = kBud;
    dd::ConfElement loot;
    loot.ID = kLoot;
    std::vector<dd::ConfElement> rows{flower, stump, bud, loot};
    for (auto& row : rows) row.Width = row.Height = 1;
    return rows;
}

class NpcWorldTest : public test::PlayerTest {
public:
    void SetUp() override {
        ResetEngine();
        test::PlayerTest::SetUp();
        WorldManager::Startup();
        Load();
    }
    void TearDown() override {
        WorldManager::Shutdown();
        WorldMergingState::ForceIdle();
        test::PlayerTest::TearDown();
        ResetEngine();
    }
    static void ResetEngine() {
        Routines::Clear();
        Scene::Get().Clear();
        Scene::Get().EndFrame();
        Clock::SetTimeScale(1);
        Faults::Reset();
    }
    void Load() {
        auto map = std::make_shared<MapData>();
        map->MapName = std::string(design_data::Configure::Map::CampMapName);
        map->Width = map->Height = kSize;
        map->TileDatas.assign(kSize, std::vector<MapTileData>(kSize));
        for (int x = 0; x < kSize; ++x)
            for (int y = 0; y < kSize; ++y) map->TileDatas[x][y].StoneData = IsLand(x, y) ? 1 : 0;
        bool reset = false;
        WorldManager::LoadWorld(std::string(design_data::Configure::Map::CampMapName), &info, WorldType::Camp, 0, reset,
                                map);
        ASSERT_TRUE(WorldManager::GetWorld());
    }

    /// Land everywhere, unless a test shapes its island.
    virtual bool IsLand(int x, int y) const { return true; }

    static GameWorld& World() { return *WorldManager::GetWorld(); }
    static NpcLayer& Layer() { return *World().GetNpcLayer(); }
    static NpcPtr Add(int id, core::Tile tile = {2, 2}) {
        return Layer().PushNpc(id, World().GetTileWorldPosWithIndex(tile), true, ItemFrom::None, "");
    }
    static ElementPtr Put(int id, core::Tile tile) {
        return ElementPush::Builder(*World().GetElementLayer(), id, ItemFrom::None, "")
            ->TargetPosition(tile, true, false)
            .Push(ItemFrom::None, "", false);
    }
    /// Game time passes: the world ticks and the frames run the trees, tweens and waits.
    static void Run(float seconds, float step = 0.05f) {
        for (float t = 0; t < seconds; t += step) {
            WorldManager::Tick(step);
            test::RunFrame(step);
        }
    }
    /// Runs until the condition holds, at most `seconds`; whether it did.
    template <class F>
    static bool RunUntil(F&& done, float seconds, float step = 0.05f) {
        for (float t = 0; t < seconds; t += step) {
            if (done()) return true;
            WorldManager::Tick(step);
            test::RunFrame(step);
        }
        return done();
    }

    records_test::ScopedRows<dd::ConfNpc> npcRows{NpcRows()};
    records_test::ScopedRows<dd::ConfElement> elementRows{ElementRows()};
    /// Made new from the map at the first load, kept at the next.
    WorldInfo info;
};

}  // namespace torv::world::npc_test

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/assets/asset_manager.h"
#include "core/host/torv_configure.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/config_manager.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/app/engine_components.h"
#include "engine/assets/bundles.h"
#include "engine/core/fault.h"
#include "support/engine_test.h"
#include "ui/core/ui_components.h"
#include "world/core/world_manager.h"
#include "world/map/map_data.h"
#include "world/map/map_data_define.h"
#include "world/records/world_info.h"

namespace torv::world {
namespace {

namespace fs = std::filesystem;

/// How much of `goal` one `id` is worth: 1 for the goal itself, a third for what merges into it in
/// threes, a ninth one step further down, and nothing off its merge line. What a creature harvests
/// from it counts too, once per harvest it gives.
double ShareOfGoal(int id, int goal) {
    double share = 1;
    double harvested = 0;
    for (int step = 0; step < 16; ++step) {
        if (id == goal) return std::max(share, harvested);
        const auto* row = design_data::ConfElement::Get(id);
        if (row && row->isCollect && row->CollectProduct && row->CollectProduct != id)
            harvested = std::max(harvested, share * row->CollectProductLimit * ShareOfGoal(row->CollectProduct, goal));
        if (!row || row->MergeProduct.empty() || !row->MergeProduct.front()) return harvested;
        id = row->MergeProduct.front()->Id;
        share *= row->MergeProduct.front()->Count / 3.0;
    }
    return harvested;
}

/// What a map's element is worth towards `goal`: an orb that lets out all it holds is worth its items.
double ShareOfGoal(const MapElementData& element, int goal) {
    if (element.Type != MapElementType::Orb) return ShareOfGoal(element.ElementId, goal);
    if (element.OrbItemCount < static_cast<int>(element.ItemListMsg.size())) return 0;
    double share = 0;
    for (const MapWeightItemData& item : element.ItemListMsg) share += item.Count * ShareOfGoal(item.ElementId, goal);
    return share;
}

/// The shipped levels, loaded as the game loads them: the packed tables and the packed maps.
class LevelContent : public test::EngineTest {
protected:
    static void SetUpTestSuite() {
        const fs::path packed = Bundles::PackedFolderBesideProgram();
        if (!fs::exists(packed)) return;
        RegisterEngineComponents();
        ui::RegisterUIComponents();
        const fs::path data = fs::path(::testing::TempDir()) / "torv_level_content";
        fs::create_directories(data);
        ASSERT_EQ(Bundles::Initialize(packed, data), "");
        ready = design_data::ConfigManager::Create();
        ASSERT_TRUE(ready) << design_data::ConfigManager::LastError();
        maps = Bundles::Open("data/map").handle;
        ASSERT_TRUE(maps);
    }
    static void TearDownTestSuite() {
        maps.Reset();
        design_data::ConfigManager::Destroy();
        Bundles::Shutdown();
    }

    void SetUp() override {
        if (!ready) GTEST_SKIP() << "no packed bundles beside the program; `make test` packs them";
        EngineTest::SetUp();
        // The world asks the asset manager for its templates, as the game's start-up prepares it.
        bool started = false;
        Routines::Start(StartAssets(&started));
        for (int frame = 0; frame < kStartFrames && !started; ++frame) test::RunFrame();
        ASSERT_TRUE(started);
        WorldManager::Startup();
    }
    void TearDown() override {
        if (!ready) return;
        WorldManager::Shutdown();
        core::AssetManager::GetInstance().Shutdown();
        EngineTest::TearDown();
    }

    static Task<> StartAssets(bool* started) {
        co_await core::AssetManager::GetInstance().Initialize(std::string(core::TorvConfigure::AssetPackManifestName));
        *started = true;
    }

    static std::shared_ptr<const MapData> Map(const std::string& name) {
        std::string asset = name + ".ld";
        std::transform(asset.begin(), asset.end(), asset.begin(), [](unsigned char c) { return std::tolower(c); });
        return MapDataDefine::LoadMapData(maps->GetBytes(asset), name);
    }

    static constexpr int kStartFrames = 60;
    static inline bool ready = false;
    static inline BundleHandle maps;
};

TEST_F(LevelContent, EveryLevelLoadsWithItsMissionsAndEnoughOnItsBoardForItsGoal) {
    int levels = 0;
    for (const design_data::ConfLevel& level : design_data::ConfLevel::Data) {
        SCOPED_TRACE("level " + std::to_string(level.ID));
        ++levels;
        const auto map = Map(level.Map);
        ASSERT_TRUE(map) << level.Map << " has no packed map";

        WorldInfo info;
        bool errorReset = false;
        const WorldType type = level.Challenge ? WorldType::ChallengeLevel : WorldType::NormalLevel;
        EXPECT_TRUE(WorldManager::LoadWorld(level.Map, &info, type, level.ID, errorReset, map));
        EXPECT_FALSE(errorReset);
        EXPECT_EQ(WorldManager::GetCurrentWorldName(), level.Map);

        // A normal level has three side missions, a challenge none; the main one names its goal.
        const MissionSystemInfo& missions = info.MissionSysInfo;
        ASSERT_TRUE(missions.MainMission && !missions.MainMission->IsEmpty());
        const int sides = static_cast<int>(std::count_if(missions.SubMissions.begin(), missions.SubMissions.end(),
                                                         [](const auto& m) { return m && !m->IsEmpty(); }));
        EXPECT_EQ(sides, level.Challenge ? 0 : 3);
        ASSERT_EQ(missions.MainMission->CertainIDs.size(), 1u);
        const int goal = missions.MainMission->CertainIDs.front();

        // Merged in threes and harvested, what the map holds (under its mist and in its orbs too)
        // makes the goal at least once, and the goal is not there to begin with.
        double shares = 0;
        for (const MapElementData& element : map->ElementDatas) {
            EXPECT_NE(element.ElementId, goal);
            shares += ShareOfGoal(element, goal);
        }
        EXPECT_GE(shares, 1.0 - 1e-9) << "goal " << goal;

        // Every mist of the map opens by creature power, and its panel can show.
        for (const auto& [fogIndex, chunk] : map->FogChunkDatas) {
            if (fogIndex == 0) continue;
            const auto* row = design_data::ConfFog::Get(fogIndex);
            ASSERT_TRUE(row) << "fog " << fogIndex;
            EXPECT_FALSE(row->Charge);
            const auto* first = design_data::ConfFog::Get(0);
            ASSERT_TRUE(first);
            EXPECT_NE(std::find(first->ShowNext.begin(), first->ShowNext.end(), fogIndex), first->ShowNext.end());
        }
        EXPECT_EQ(Faults::Count(), 0);
        WorldManager::UnloadWorld();
    }
    EXPECT_GE(levels, 8);
}

TEST_F(LevelContent, NoTwoLevelsShareALayout) {
    // Two islands look alike when their land, laid corner to corner, differs in fewer tiles than this.
    constexpr std::size_t kFewestDifferentTiles = 6;
    // The shape of a level's land, its super-dead land and its mist, tile by tile; and its land alone,
    // from its top left corner.
    std::map<std::string, int> layouts;
    std::vector<std::pair<int, std::set<std::pair<int, int>>>> islands;
    for (const design_data::ConfLevel& level : design_data::ConfLevel::Data) {
        const auto map = Map(level.Map);
        ASSERT_TRUE(map) << level.Map;
        std::string layout = std::to_string(map->Width) + "x" + std::to_string(map->Height) + ":";
        std::set<std::pair<int, int>> land;
        for (int y = 0; y < map->Height; ++y)
            for (int x = 0; x < map->Width; ++x) {
                const MapTileData* tile = map->GetTile(x, y);
                layout += !tile->StoneData                        ? '.'
                          : tile->State == UnlockState::SuperDead ? 'x'
                          : tile->FogIndex                        ? 'f'
                                                                  : 'o';
                if (tile->StoneData) land.emplace(x, y);
            }
        const auto [it, fresh] = layouts.emplace(layout, level.ID);
        EXPECT_TRUE(fresh) << "level " << level.ID << " has the layout of level " << it->second;
        ASSERT_FALSE(land.empty()) << level.Map;
        int left = map->Width, top = map->Height;
        for (const auto& [x, y] : land) left = std::min(left, x), top = std::min(top, y);
        std::set<std::pair<int, int>> shape;
        for (const auto& [x, y] : land) shape.emplace(x - left, y - top);
        islands.emplace_back(level.ID, std::move(shape));
    }
    for (std::size_t a = 0; a < islands.size(); ++a)
        for (std::size_t b = a + 1; b < islands.size(); ++b) {
            std::vector<std::pair<int, int>> differ;
            std::set_symmetric_difference(islands[a].second.begin(), islands[a].second.end(), islands[b].second.begin(),
                                          islands[b].second.end(), std::back_inserter(differ));
            EXPECT_GE(differ.size(), kFewestDifferentTiles)
                << "the islands of levels " << islands[a].first << " and " << islands[b].first << " look alike";
        }
}

TEST_F(LevelContent, BetweenThemTheLevelsPutEveryKindOfPuzzleOnTheBoard) {
    // The kinds of puzzle some level's map holds.
    std::set<std::string> held;
    for (const design_data::ConfLevel& level : design_data::ConfLevel::Data) {
        const auto map = Map(level.Map);
        ASSERT_TRUE(map) << level.Map;
        const auto found = [&](const char* kind) { held.emplace(kind); };
        for (int y = 0; y < map->Height; ++y)
            for (int x = 0; x < map->Width; ++x)
                if (const MapTileData* tile = map->GetTile(x, y); tile && tile->State == UnlockState::SuperDead)
                    found("super-dead land");
        if (!map->FloatingDatas.empty()) found("bubbles");
        for (const MapElementData& element : map->ElementDatas) {
            if (element.Type == MapElementType::Mask) found("a key to a sealed mist");
            for (const MapWeightItemData& item : element.ItemListMsg)
                if (const auto* npc = design_data::ConfNpc::Get(item.ElementId);
                    npc && npc->Type == design_data::NpcType::Enemy)
                    found("an enemy");
            const auto* row = design_data::ConfElement::Get(element.ElementId);
            if (!row) continue;
            if (row->Type == design_data::ElementType::BlessingWell) found("a well");
            if (row->isCollect && row->CollectProduct) found("a harvest");
        }
    }
    for (const char* kind : {"super-dead land", "bubbles", "a key to a sealed mist", "an enemy", "a well", "a harvest"})
        EXPECT_TRUE(held.contains(kind)) << "no level has " << kind;
}

TEST_F(LevelContent, TheLevelsFormOnePathWithBranchesAndTheirChestsAndChallengeStagesAreComplete) {
    // From the first level the main levels follow one another through `NextID`, each the first
    // level it unlocks; branch and secret levels hang off that path. Every level is unlocked by
    // exactly one other, so a walk over the unlock lists meets each level once.
    const int first = design_data::ConfLevel::Data.Rows().front().ID;
    std::set<int> onPath;
    for (int id = first; id > 0 && onPath.insert(id).second;) {
        const auto* level = design_data::ConfLevel::Get(id);
        ASSERT_TRUE(level) << "level " << id;
        EXPECT_EQ(level->NextID, level->Unlock.empty() ? 0 : level->Unlock.front()) << "level " << id;
        if (level->LevelType != design_data::LevelType::Main) break;
        id = level->NextID;
    }
    std::set<int> seen{first};
    std::vector<int> open{first};
    int branches = 0, secrets = 0, challenges = 0;
    while (!open.empty()) {
        const auto* level = design_data::ConfLevel::Get(open.back());
        open.pop_back();
        ASSERT_TRUE(level);
        branches += level->LevelType == design_data::LevelType::Branch;
        secrets += level->LevelType == design_data::LevelType::Secret;
        challenges += level->Challenge;
        if (level->LevelType != design_data::LevelType::Main)
            EXPECT_EQ(level->NextID, level->Unlock.empty() ? 0 : level->Unlock.front()) << "level " << level->ID;
        for (int next : level->Unlock) {
            ASSERT_TRUE(design_data::ConfLevel::Get(next)) << "level " << level->ID << " unlocks " << next;
            EXPECT_TRUE(seen.insert(next).second) << "level " << next << " is unlocked twice";
            open.push_back(next);
        }
    }
    EXPECT_EQ(seen.size(), design_data::ConfLevel::Data.Rows().size());
    EXPECT_GE(branches, 1);
    EXPECT_GE(secrets, 1);
    EXPECT_GE(challenges, 6);

    for (const design_data::ConfLevel& level : design_data::ConfLevel::Data) {
        SCOPED_TRACE("level " + std::to_string(level.ID));
        // A chest slot empties itself at load when its box lacks a row in either table.
        std::vector<int> boxes{level.RewardBoxShow};
        for (const auto& box : level.CommonBoxRewardProb)
            if (box) boxes.push_back(box->Id);
        for (int box : boxes) {
            EXPECT_TRUE(design_data::ConfRuleLevelBox::Get(box)) << "box " << box;
            EXPECT_TRUE(design_data::ConfElementBox::Get(box)) << "box " << box;
        }
        if (!level.Challenge) continue;
        EXPECT_EQ(level.ChallengeTime.size(), 3u);
        EXPECT_EQ(level.ChallengePower.size(), 3u);
        EXPECT_EQ(level.ChallengeReward.size(), 3u);
    }
}

}  // namespace
}  // namespace torv::world

#pragma once
/// The screens of the screen tests, a player and a small board world of healthy land, and the
/// guide and talk rows the tutorial's steps read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/events/event_manager.h"
#include "core/input/input_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/storage/preferences.h"
#include "player/player_manager.h"
#include "player/systems/pause_system.h"
#include "save/storage/archive_system.h"
#include "tutorial/core/guide_step.h"
#include "ui/shared_screens_fixture.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/world_merging_state.h"
#include "world/map/map_data.h"
#include "world/map/map_entity.h"
#include "world/npc/npc_layer.h"
#include "world/records/element_records.h"
#include "world/records/records_archive.h"
#include "world/records/world_info.h"

namespace torv::tutorial::test {

/// Three seeds merge into a sprout; a stump never merges.
inline constexpr int kSeed = 1, kSprout = 2, kStump = 20;
/// Guide ids with a talk of two lines, one of one line, and one with none.
inline constexpr int kTalkGuide = 100002, kOtherTalkGuide = 100102, kSilentGuide = 100300;
/// A guide id whose row points at the seed and at fog chunk 3.
inline constexpr int kFocusGuide = 100401;

inline design_data::ConfElement ElementRow(int id, bool merge, int product = 0) {
    design_data::ConfElement row;
    row.ID = id;
    row.Width = row.Height = 1;
    row.isMerge = merge;
    row.isMove = true;
    if (product) row.MergeProduct = {design_data::ConfigIdCount{product, 1}};
    return row;
}

inline design_data::ConfGuide GuideRow(int id, int talkGroup, int focusElement = 0, int focusFog = 0, int quest = 0) {
    design_data::ConfGuide row;
    row.ID = id;
    row.GroupId = id / 100;
    row.StepId = id % 100;
    row.TalkGroupId = talkGroup;
    row.TalkIcon = "";
    row.TalkName = "GuideName_Rodurudad";
    row.FocusElementId = focusElement;
    row.FocusFogId = focusFog;
    row.Quest = quest;
    return row;
}

inline design_data::ConfTalk TalkRow(int id, int group, std::string text) {
    design_data::ConfTalk row;
    row.ID = id;
    row.GroupID = group;
    row.TalkText = std::move(text);
    return row;
}

class StepsFixture : public ui::test::ScreensFixture {
protected:
    static constexpr int kSize = 6;

    void SetUp() override {
        // The tutorial's arrow effect, as a bare node.
        BundleWriter effects;
        effects.Add("eff_guide_arrow_3", AssetKind::Template,
                    R"(<Template><Node name="eff_guide_arrow_3"/></Template>)");
        _extraBundles.emplace_back("sfx/guide", std::move(effects));
        // The merge hint's hand, without its pictures.
        BundleWriter map;
        map.Add(
            "mergeguide", AssetKind::Template,
            R"(<Template><Node name="mergeguide"><MergeGuideHand lineRenderer="Line" graphic="Hand"/>)"
            R"(<Node name="Line"><LineRenderer/></Node><Node name="renderer"/><Node name="Hand"/></Node></Template>)");
        _extraBundles.emplace_back("map/map", std::move(map));
        ScreensFixture::SetUp();
        _dir =
            std::filesystem::temp_directory_path() / ("torv-steps-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        ASSERT_EQ(Preferences::Main().Open(_dir / Preferences::kFileName), "");
        save::ArchiveSystem::UseFolder(_dir);
        bool error = false;
        ASSERT_TRUE(player::PlayerManager::Startup(error));
        world::WorldManager::Startup();
        LoadBoard();
        // The bare test world draws its land without the packed art; that is not what is tested.
        Faults::Reset();
    }

    void TearDown() override {
        world::WorldManager::Shutdown();
        world::WorldMergingState::ForceIdle();
        world::WorldMergingState::Reset();
        if (player::PlayerManager::IsInited()) player::PlayerManager::Shutdown(false);
        save::ArchiveSystem::UseFolder({});
        std::filesystem::remove_all(_dir);
        core::InputManager::Reset();
        ScreensFixture::TearDown();
    }

    /// The board, loaded as a level; `camp` loads it under the camp's name, where the camp's
    /// settings apply.
    void LoadBoard(bool camp = false) {
        const std::string name = camp ? std::string(design_data::Configure::Map::CampMapName) : "Map_Steps";
        auto map = std::make_shared<world::MapData>();
        map->MapName = name;
        map->Width = map->Height = kSize;
        map->TileDatas.assign(kSize, std::vector<world::MapTileData>(kSize));
        for (auto& column : map->TileDatas)
            for (auto& tile : column) tile.StoneData = 1;
        bool reset = false;
        _info = std::make_unique<world::WorldInfo>(name);
        world::WorldManager::LoadWorld(name, _info.get(), camp ? world::WorldType::Camp : world::WorldType::NormalLevel,
                                       0, reset, map);
    }

    static world::GameWorld& World() { return *world::WorldManager::GetWorld(); }
    static world::ElementPtr Put(int id, core::Tile tile) {
        return world::ElementPush::Builder(*World().GetElementLayer(), id, world::ItemFrom::None, "")
            ->TargetPosition(tile, true, false)
            .Push(world::ItemFrom::None, "", false);
    }
    /// Frames of the screens, the motions and the world.
    static void Play(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += Clock::kFrameStep) {
            if (world::WorldManager::GetWorld()) world::WorldManager::Tick(static_cast<float>(Clock::kFrameStep));
            Frame();
        }
    }

    static bool TouchFree() { return core::InputManager::TouchEnabled() && core::InputManager::KeyEnabled(); }
    static bool WorldForcePaused() { return player::PlayerManager::PauseSys()->IsForcePause(); }
    static bool NpcPaused() { return World().GetNpcLayer()->IsPaused(); }
    static bool CameraDrag() { return World().GetMap()->GetEnableDrag(); }

    /// Taps through the talk on show, line by line.
    static void TapThroughTalk(int lines) {
        for (int i = 0; i < lines; ++i) {
            FrameFor(0.35);
            Press({0, 0});
        }
        FrameFor(0.4);
    }

    records_test::ScopedRows<design_data::ConfElement> _elements{
        {ElementRow(kSeed, true, kSprout), ElementRow(kSprout, true), ElementRow(kStump, false)}};
    records_test::ScopedRows<design_data::ConfGuide> _guides{{
        GuideRow(kTalkGuide, 7),
        GuideRow(kOtherTalkGuide, 8),
        GuideRow(kSilentGuide, 99),
        GuideRow(kFocusGuide, 0, kSeed, 3),
    }};
    records_test::ScopedRows<design_data::ConfTalk> _talks{
        {TalkRow(1, 7, "Guide_Hello"), TalkRow(2, 7, "Guide_Merge"), TalkRow(3, 8, "Guide_Fog")}};
    std::filesystem::path _dir;
    std::unique_ptr<world::WorldInfo> _info;
};

/// Starts a step outside any group, as the group does.
inline void StartStep(GuideStep& step) {
    step.Start();
}

/// Counts the ends of a step.
struct Ends {
    int finished = 0, aborted = 0;
    void Hook(GuideStep& step) {
        step.OnStepFinish.push_back([this] { ++finished; });
        step.OnStepAbort.push_back([this] { ++aborted; });
    }
};

}  // namespace torv::tutorial::test

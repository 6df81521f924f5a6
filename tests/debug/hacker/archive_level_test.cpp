// The named save copies and the custom levels: what the folders list, how copies are renamed,
// picked and reported, how a picked copy is loaded at the next start, and how a level's missions
// become quest rows.
#include <gtest/gtest.h>

#include <chrono>

#include "core/host/torv_manager.h"
#include "debug/hacker/custom_archive_selector.h"
#include "debug/hacker/custom_level_selector.h"
#include "debug/hacker/display_info_plan.h"
#include "design_data/tables/activity_tables.h"
#include "panel_fixture.h"
#include "save/records/player_info.h"
#include "save/records/record_enums.h"
#include "save/storage/archive_system.h"
#include "world/records/records_archive.h"

namespace torv::debug::hacker::test {
namespace {

namespace dd = design_data;
using core::TorvManager;

class ArchiveSelectorTest : public PanelTest {
protected:
    void TearDown() override {
        TorvManager::Detach<CustomArchiveSelector>();
        PanelTest::TearDown();
    }
    fs::path Copies() const { return dir / "custom_archive"; }
    /// Files written one after another, so that their times order them.
    void Copy(std::string_view name, std::string_view bytes = "x") {
        WriteFile(Copies() / name, bytes);
        const auto now = fs::file_time_type::clock::now();
        fs::last_write_time(Copies() / name, now - std::chrono::hours(100) + std::chrono::minutes(++_written));
    }
    std::vector<std::string> Rows() {
        TorvManager::Detach<CustomArchiveSelector>();
        std::vector<std::string> names;
        for (const auto& row : TorvManager::Attach<CustomArchiveSelector>().Entities()) names.push_back(row->_oldName);
        return names;
    }
    static void WriteArchive(const fs::path& path, double gameTime) {
        save::PlayerInfo info;
        info.InitInfo();
        info.GameTime = gameTime;
        info.Home.DragonPower = 42;
        info.Home.StarCount = 7;
        info.Version.LastArchiveSyncTimeStamp = 1'800'000'000;
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(save::ArchiveSystem::WriteArchiveFile(path, info));
    }

    int _written = 0;
};

TEST_F(ArchiveSelectorTest, OnlyArchivesAreListedOldestFirst) {
    EXPECT_TRUE(Rows().empty());  // no folder yet
    Copy("b.ld");
    Copy("a.ld");
    Copy("x.meta");
    Copy("x.ld.meta");
    Copy("x.txt");
    Copy("x.ld.bak");
    Copy("x.ld");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"b", "a", "x"}));
}

TEST_F(ArchiveSelectorTest, RenamingKeepsNamesUniqueAndInsideTheFolder) {
    for (const char* name : {"a.ld", "b.ld", "b(1).ld", "c.ld"}) Copy(name);
    auto& window = TorvManager::Attach<CustomArchiveSelector>();
    const struct {
        const char *from, *to, *kept;
    } cases[] = {
        {"a", "A", "a"}, {"a", "b", "b(1)(1)"}, {"c", "", "c"}, {"c", "../c", "c"}, {"c", "d\\e", "c"}, {"c", "d", "d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(window.RenameArchive(c.from, c.to), c.kept) << c.from << " -> " << c.to;
        EXPECT_TRUE(fs::exists(Copies() / (std::string(c.kept) + ".ld"))) << c.kept;
    }
    EXPECT_FALSE(fs::exists(dir / "c.ld"));
    // A file that is gone keeps the row's name and rebuilds the list.
    EXPECT_EQ(window.RenameArchive("gone", "new"), "gone");
    EXPECT_TRUE(window.NeedsRefresh());
}

TEST_F(ArchiveSelectorTest, AnEditedNameUndoesItselfInsteadOfActing) {
    Copy("keep.ld");
    auto& window = TorvManager::Attach<CustomArchiveSelector>();
    auto& row = *window.Entities().at(0);
    // An edit keeps to the field's 32 characters, cut between characters and not inside one.
    std::string longName;
    for (int i = 0; i < 40; ++i) longName += "档";
    row.SetName(longName);
    EXPECT_EQ(row._fileName, longName.substr(0, 32 * std::string_view("档").size()));
    row.SetName("other");
    EXPECT_FALSE(row.Press(CustomArchiveSelector::ArchiveEntity::Mode_Delete));
    EXPECT_EQ(row._fileName, "keep");
    EXPECT_TRUE(fs::exists(Copies() / "keep.ld"));
    EXPECT_TRUE(row.Press(CustomArchiveSelector::ArchiveEntity::Mode_Delete));
    EXPECT_FALSE(fs::exists(Copies() / "keep.ld"));
}

TEST(ArchiveSelectorText, SizesAndTimes) {
    EXPECT_EQ(CustomArchiveSelector::LongSizeToString(1048576), "1024.00K");
    EXPECT_EQ(CustomArchiveSelector::LongSizeToString(1048577), "1.00M");
    EXPECT_EQ(CustomArchiveSelector::LongSizeToString(512), "0.50K");
    EXPECT_EQ(CustomArchiveSelector::TimeToString(0), "");
    Clock::Reset(0, 3600);
    EXPECT_EQ(CustomArchiveSelector::TimeToString(1'800'000'000'000), "20270115 09:00:00");
    EXPECT_EQ(CustomArchiveSelector::NameForTime(1'800'000'000'000), "20270115_090000");
    Clock::Reset(0, 0);
}

TEST_F(ArchiveSelectorTest, TheReportShowsTheFileAndTheLiveGame) {
    EXPECT_EQ(CustomArchiveSelector::ArchInfoText((dir / "none.ld").string()),
              "路径: " + (dir / "none.ld").string() + "\n文件不存在!");

    WriteFile(dir / "junk.ld", "not an archive");
    const std::string junk = CustomArchiveSelector::ArchInfoText((dir / "junk.ld").string());
    EXPECT_NE(junk.find("文件大小: 0.01K\n"), std::string::npos) << junk;
    EXPECT_NE(junk.find("引擎版本: "), std::string::npos) << junk;
    EXPECT_EQ(junk.find("存档文件数据"), std::string::npos) << junk;

    WriteArchive(Copies() / "good.ld", 3661.7);
    const std::string good = CustomArchiveSelector::ArchInfoText(CustomArchiveSelector::GetFullPathFromName("good"));
    for (const char* part : {"引擎版本: 1", "\t游戏时间:3661\n", "\t巨龙之力:42\n", "\t星星:7\n",
                             "上次同步时间:20270115 08:00:00\n", "游戏实时数据"})
        EXPECT_NE(good.find(part), std::string::npos) << part << "\n" << good;
}

TEST_F(ArchiveSelectorTest, APickedCopyIsLoadedAtTheNextStartAndTheSaveItReplacesIsKept) {
    WriteArchive(dir / save::ArchiveSystem::kMainFile, 10);
    WriteArchive(Copies() / "picked.ld", 20);
    auto& window = TorvManager::Attach<CustomArchiveSelector>();
    window.LoadArchive("missing");
    EXPECT_FALSE(Preferences::Main().HasKey(save::ArchiveSystem::CustomArchiveKey));
    window.LoadArchive("picked");
    EXPECT_EQ(Preferences::Main().GetString(save::ArchiveSystem::CustomArchiveKey),
              CustomArchiveSelector::GetFullPathFromName("picked"));
    EXPECT_TRUE(TorvManager::IsRestart());
    EXPECT_FALSE(TorvManager::GetHost().TryGet<CustomArchiveSelector>());

    save::ArchiveSystem system(dir);
    bool error = false;
    EXPECT_DOUBLE_EQ(system.LoadArchive(error)->GameTime, 20);
    EXPECT_FALSE(error);
    EXPECT_FALSE(Preferences::Main().HasKey(save::ArchiveSystem::CustomArchiveKey));
    // The save it took the place of is a copy of its own now.
    std::vector<std::string> before;
    for (const auto& e : fs::directory_iterator(Copies()))
        if (e.path().filename().string().find("_before") != std::string::npos) before.push_back(e.path().string());
    ASSERT_EQ(before.size(), 1u);
    save::PlayerInfo kept;
    std::string report;
    EXPECT_EQ(save::ArchiveSystem::LoadFromPath(before[0], kept, report), save::ArchiveLoadResult::Loaded);
    EXPECT_DOUBLE_EQ(kept.GameTime, 10);
    // Only once.
    save::ArchiveSystem again(dir);
    EXPECT_DOUBLE_EQ(again.LoadArchive(error)->GameTime, 20);
}

TEST_F(ArchiveSelectorTest, ADamagedPickLeavesTheMainArchive) {
    WriteArchive(dir / save::ArchiveSystem::kMainFile, 10);
    WriteFile(Copies() / "bad.ld", "junk");
    Preferences::Main().SetString(save::ArchiveSystem::CustomArchiveKey, (Copies() / "bad.ld").string());
    save::ArchiveSystem system(dir);
    bool error = false;
    EXPECT_DOUBLE_EQ(system.LoadArchive(error)->GameTime, 10);
    EXPECT_FALSE(error);
    EXPECT_FALSE(Preferences::Main().HasKey(save::ArchiveSystem::CustomArchiveKey));
}

TEST_F(ArchiveSelectorTest, ClearingTheDataFolderSparesTheCopies) {
    WriteFile(dir / "arc.ld", "x");
    WriteFile(dir / "server" / "files" / "a", "x");
    WriteFile(Copies() / "keep.ld", "x");
    save::ArchiveSystem::ClearEditorPersistentDir(dir);
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(dir)) left.push_back(fs::relative(e.path(), dir).string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"custom_archive", "custom_archive/keep.ld"}));
}

// ---- custom levels -----------------------------------------------------------------------------

class LevelSelectorTest : public PanelTest {
protected:
    void TearDown() override {
        TorvManager::Detach<CustomLevelSelector>();
        PanelTest::TearDown();
    }
    fs::path Maps() const { return dir / "custom_map"; }
};

TEST_F(LevelSelectorTest, TheListHoldsThePathAndOneRowPerMapFile) {
    for (const char* name : {"a.ld.bytes", "a.mission.json", "a.ld.bytes.meta", "notes.txt"})
        WriteFile(Maps() / name, "x");
    const auto& rows = TorvManager::Attach<CustomLevelSelector>().Entities();
    ASSERT_EQ(rows.size(), 2u);
    const auto* path = dynamic_cast<const CustomLevelSelector::ReadOnlyEntity*>(rows[0].get());
    ASSERT_TRUE(path);
    EXPECT_EQ(path->_title, "路径");
    EXPECT_EQ(path->_value, CustomLevelSelector::_GetMapDir(false));
    const auto* level = dynamic_cast<const CustomLevelSelector::LevelEntity*>(rows[1].get());
    ASSERT_TRUE(level);
    EXPECT_EQ(level->_title, "a.ld.bytes");
}

TEST_F(LevelSelectorTest, MissionsBecomeQuestRowsByNameOrNumber) {
    dd::ConfQuest third;
    third.ID = 3;
    third.Name = "from the table";
    records_test::ScopedRows<dd::ConfQuest> quests{{third}};
    std::string error;
    const auto data = SubMissionLayerData::Parse(R"({"SubMissionData":[
        {"QuestType":"MergeNpc","CertainId":[5,6],"RequireCount":3,"RewardGainProb":[{"Id":100,"Count":2}]},
        {"QuestType":1,"Param":9}]})",
                                                 error);
    ASSERT_TRUE(data) << error;
    CustomLevelSelector::WriteCustomMissionToConfig(*data);
    const auto* first = dd::ConfQuest::Get(1);
    const auto* second = dd::ConfQuest::Get(2);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Type, dd::QuestType::MergeNpc);
    EXPECT_EQ(second->Type, dd::QuestType::MergeNpc);
    EXPECT_EQ(first->Name, "MergeNpc");
    EXPECT_EQ(first->Icon, "IconQuest_Orb");
    EXPECT_EQ(first->CertainID, (std::vector<std::int32_t>{5, 6}));
    EXPECT_EQ(first->RequireCount, 3);
    EXPECT_EQ(first->RewardGainProb, (std::vector<std::optional<dd::ConfigIdCount>>{dd::ConfigIdCount{100, 2}}));
    EXPECT_EQ(second->CertainID, std::vector<std::int32_t>(10, 0));
    EXPECT_EQ(second->Param, 9);
    EXPECT_EQ(dd::ConfQuest::Get(3)->Name, "from the table");

    EXPECT_FALSE(SubMissionLayerData::Parse(R"({"SubMissionData":[{"QuestType":"NoSuchType"}]})", error));
    EXPECT_FALSE(SubMissionLayerData::Parse("[1,2]", error));
}

TEST_F(LevelSelectorTest, AFileThatDoesNotReadLeavesThePlayerWhereTheyAre) {
    WriteFile(Maps() / "broken.ld.bytes", "not a map");
    EXPECT_FALSE(CustomLevelSelector::LoadCustomLevel((Maps() / "broken.ld.bytes").string(), "broken.ld.bytes"));
    EXPECT_FALSE(CustomLevelSelector::LoadCustomLevel((Maps() / "missing.ld.bytes").string(), "missing.ld.bytes"));
    EXPECT_TRUE(TorvManager::GetHost().TryGet<DisplayInfoPlan>());
    TorvManager::Detach<DisplayInfoPlan>();
}

TEST(LevelSelectorSwitches, TheOnOffSwitchMovesOnlyUnderControl) {
    ASSERT_FALSE(CustomLevelSelector::ControlMergeExtraProduct);
    CustomLevelSelector::PressExtraProduct();
    EXPECT_FALSE(CustomLevelSelector::IsExtraProductOpen);
    CustomLevelSelector::PressControl();
    CustomLevelSelector::PressExtraProduct();
    EXPECT_TRUE(CustomLevelSelector::IsExtraProductOpen);
    CustomLevelSelector::PressControl();
    CustomLevelSelector::PressExtraProduct();
    EXPECT_TRUE(CustomLevelSelector::IsExtraProductOpen);  // the switch keeps its state while out of control
    CustomLevelSelector::IsExtraProductOpen = false;
}

}  // namespace
}  // namespace torv::debug::hacker::test

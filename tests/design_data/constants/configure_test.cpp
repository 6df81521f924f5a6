/*
 * Checks the constant tables of Configure and the loading of service settings from key=value
 * files. The table tests read static values directly, while the canvas roots need the engine
 * fixture because they are looked up among live nodes. The settings tests write small files to a
 * folder of their own, hand the paths to Configure::ID::Load in order and read the outcome from
 * static members. Load returns an empty text on success and a message otherwise.
 */
#include "design_data/constants/configure.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "core/framework/events/carried_types.h"
#include "design_data/constants/service_settings.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"

namespace torv::design_data {
namespace {

namespace fs = std::filesystem;

TEST(Configure, RandomNpcNamesCoverOneTo124AndNothingElse) {
    // The fixed seed makes the draws repeatable, and 5000 of them over 124 names leave practically
    // no chance of missing one.
    Random::Seed(17);
    std::set<std::string> seen;
    for (int i = 0; i < 5000; ++i) seen.insert(Configure::Npc::GetRandomNameKey());
    EXPECT_EQ(seen.size(), 124u);
    // The numbers are padded with zeros, so the set's text order is also their numeric order and
    // its two ends are the lowest and highest number.
    EXPECT_EQ(*seen.begin(), "Npc_DisplayName_0001");
    EXPECT_EQ(*seen.rbegin(), "Npc_DisplayName_0124");
}

TEST(Configure, AddressesAreLowerCasedAndBuiltFromTheirParts) {
    EXPECT_EQ(Configure::Guide::DailyTradeOwlIcon.AssetPath(), "art/trader");
    EXPECT_EQ(Configure::Guide::DailyTradeOwlIcon.AssetName(), "icon_trader");
    EXPECT_EQ(Configure::Audio::Home::DailyTradeCollectUri.AssetPath(), "jingle");
    const AssetUri npc = Configure::Npc::GetNpcTemplate("Npc_Fire01");
    // The one id supplies both the folder's last part and the asset's name, each in lower case.
    EXPECT_EQ(npc.AssetPath(), "npc/npc_fire01");
    EXPECT_EQ(npc.AssetName(), "npc_fire01");
    EXPECT_EQ(Configure::Map::GetMapElementRes("Tree_3"), AssetUri("atlas/element", "tree_3"));
    EXPECT_EQ(Configure::Floating::FloatingDictionary.at(1000200).AssetName(), "floating_1000200");
}

TEST(Configure, RuleTablesKeepTheirRepeatsAndGaps) {
    EXPECT_TRUE(Configure::Audio::World::MergeComboUri[0].AssetName().empty()) << "a combo of 1 plays nothing";
    EXPECT_EQ(Configure::Effect::World::PaidMistUri[0], Configure::Effect::World::PaidMistUri[3]);
    EXPECT_EQ(Configure::Common::Font::QualityFontColorMaterial[0],
              Configure::Common::Font::QualityFontColorMaterial[1]);
    EXPECT_EQ(Configure::World::ElementPileId.at(core::CurrencyType{2}), -1) << "gems have no pile";
    const auto& stones = Configure::World::WorldStone;
    ASSERT_EQ(stones.size(), 14u);
    EXPECT_EQ(std::count(stones.begin(), stones.end(), stones[0]), 6);
    // A chunk that costs nothing has no entry at all, so callers must test for it before using
    // at(), which throws on a missing key.
    EXPECT_FALSE(Configure::World::FogPaidInfo.count(279)) << "a free chunk";
    EXPECT_EQ(Configure::World::FogPaidInfo.at(281).backgroundIndex, 2);
    for (const auto& row : Configure::World::ComboTestAndUIPairs) EXPECT_FALSE(row.empty());
    EXPECT_FALSE(Configure::World::ElementTapUiOffset.count(core::SInt::Position2Int(3, 3)));
}

class ConfigureScene : public test::EngineTest {};

TEST_F(ConfigureScene, TheCanvasRootsAreFoundByName) {
    auto canvas = Node::Create("Canvas");
    auto ui = Node::Create("UI", canvas);
    EXPECT_EQ(Configure::CanvasRoot().GetUnchecked(), canvas.GetUnchecked());
    EXPECT_EQ(Configure::UIRoot().GetUnchecked(), ui.GetUnchecked());
}

class ServiceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side out of each other's files.
        _root = fs::temp_directory_path() / fmt::format("torv-services-{}", ::getpid());
        fs::create_directories(_root);
    }
    void TearDown() override { fs::remove_all(_root); }
    fs::path Write(std::string_view name, std::string_view text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed out.
        std::ofstream(_root / name) << text;
        return _root / name;
    }
    fs::path _root;
};

TEST_F(ServiceSettingsTest, TheShippedDefaultsAreComplete) {
    const fs::path files[] = {Configure::ID::DefaultsFile()};
    ASSERT_TRUE(fs::exists(files[0])) << files[0];
    EXPECT_EQ(Configure::ID::Load(files), "");
    EXPECT_FALSE(Configure::ID::AppUrl.empty());
    EXPECT_FALSE(Configure::FaceBook::URL.empty());
}

TEST_F(ServiceSettingsTest, TheDataFolderOverridesKeyByKeyAndAnEmptyProductIdIsRefused) {
    const fs::path base =
        Write("base.txt",
              "# shipped\nProductionID=0123456789abcdef01234567\nArchivePassword=abcd\nAppUrl = https://a.example\n");
    const fs::path over = Write("over.txt", "AppUrl=https://b.example\n");
    // Later files win key by key, so ProductionID stays as the base gave it. A path that does not
    // exist is passed over without an error.
    const fs::path files[] = {base, over, _root / "missing.txt"};
    EXPECT_EQ(Configure::ID::Load(files), "");
    EXPECT_EQ(Configure::ID::AppUrl, "https://b.example");
    EXPECT_EQ(Configure::ID::ProductionID, "0123456789abcdef01234567");

    const fs::path weak[] = {base, Write("weak.txt", "ArchivePassword=Ab1\n")};
    EXPECT_NE(Configure::ID::Load(weak).find("ArchivePassword"), std::string::npos);
    const fs::path empty[] = {base, Write("empty.txt", "ProductionID=\n")};
    // An empty value still overrides: the base's valid id does not step in for it.
    EXPECT_NE(Configure::ID::Load(empty), "");
    const fs::path broken[] = {Write("broken.txt", "ProductionID\n")};
    // A line without a separator is reported by file name and line number.
    EXPECT_NE(Configure::ID::Load(broken).find("broken.txt:1"), std::string::npos);
    EXPECT_FALSE(ServiceSettings::IsProductionId("0123456789ABCDEF01234567"));
}

}  // namespace
}  // namespace torv::design_data

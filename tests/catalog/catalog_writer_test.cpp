/*
 * Covers the catalog writer at both ends: scanning a content tree for assets, and merging those
 * assets with a hand-written list of names into macro text. The scanning test needs real files, so
 * the fixture gives it a folder under the temporary directory; the other tests hand list text or
 * asset vectors straight to the functions. Problems come back as lines in a caller's error vector,
 * which the tests inspect. The expected texts are exact, so order and spelling are part of what is
 * checked.
 */
#include "catalog/catalog_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace torv::catalog_tool {
namespace {

namespace fs = std::filesystem;

/// A small content tree in a folder of its own.
class CatalogWriter : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the path, so tests of this suite that run side by
        // side do not write into one another's tree.
        _root = fs::path(::testing::TempDir()) /
                ("torv_catalog_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed leaves its tree behind, and a stale file there could add an asset
        // and upset the exact count below. The folder itself is first created by Write.
        fs::remove_all(_root);
    }
    void TearDown() override { fs::remove_all(_root); }

    // The parent folders are made first because a file stream does not create them. The stream is
    // a temporary, so the file is flushed and closed by the end of the statement and can be
    // scanned straight away.
    void Write(const fs::path& file, std::string_view text = "<x/>") {
        fs::create_directories((_root / file).parent_path());
        std::ofstream(_root / file) << text;
    }
    std::vector<NamedFolder> Named(std::string_view text) {
        std::vector<std::string> errors;
        auto named = ReadNamedList(std::string(text), errors);
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // reached on an empty vector.
        EXPECT_TRUE(errors.empty()) << errors.front();
        return named;
    }

    fs::path _root;
};

// The comparison is exact, letter case included, so a name that should have been lower-cased, such
// as map_1003.ld from Map_1003.map, is not found under its old spelling.
bool Holds(const std::vector<Asset>& assets, std::string_view folder, std::string_view name) {
    return std::any_of(assets.begin(), assets.end(),
                       [&](const Asset& a) { return a.folder == folder && a.name == name; });
}

// Each kind of content lands in the folder the packer gives it, under the name it is loaded by.
TEST_F(CatalogWriter, ContentLandsInThePackersFolders) {
    Write("ui/templates/world/world/WorldStatusUI.xml");
    Write("map/templates/stone/stone_00001.xml");
    Write("npc/npc_200011_ui/npc_200011ui.xml");
    Write("effects/world/eff_common_booty open.xml");
    Write("effects/presets/glow.xml");
    Write("behaviour/NormalNpc.xml");
    Write("sound/Master Bank.strings.sounds", "");
    Write("sound/ui/pop.sox", "");
    // The file's own name does not survive here: the table turns up as the asset config in
    // data/data. For the text below, the language folder gives the name, so texts/fr/world.txt
    // becomes fr.
    Write("tables/element.xml");
    Write("texts/fr/world.txt", "");
    Write("maps/Map_1003.map", "");
    // One file with two styles. The first gives an asset in font/font_new_2; title gives none,
    // which the count at the end confirms.
    Write("ui/text_styles.xml", R"(<styles><style name="new2font_qualityU1" size="1"/><style name="title"/></styles>)");

    const auto assets = ContentAssets(_root);
    const std::pair<std::string_view, std::string_view> expected[] = {
        {"ui/world/world", "WorldStatusUI"},
        {"map/stone", "stone_00001"},
        {"npc/npc_200011_ui", "npc_200011ui"},
        {"sfx/world", "eff_common_booty open"},
        {"ai", "NormalNpc"},
        {"bank", "Master Bank.strings.bank"},
        {"data/data", "config"},
        {"data/i18n", "fr"},
        {"data/map", "map_1003.ld"},
        {"font/font_new_2", "new2font_qualityU1"},
    };
    for (auto [folder, name] : expected) EXPECT_TRUE(Holds(assets, folder, name)) << folder << " / " << name;
    // The loop shows that each expected asset is there; the count shows that nothing else came
    // along. Twelve files go in and ten assets come out, as glow.xml and pop.sox yield none.
    EXPECT_EQ(assets.size(), std::size(expected)) << "presets, recipes and other looks are no catalog assets";
}

// A named entry keeps the spelling the code uses although the content writes it in another letter
// case; one the content lacks stays in the catalog and is reported; the content adds the rest.
TEST_F(CatalogWriter, NamedEntriesKeepTheirNamesAndContentAddsTheRest) {
    // A bracketed line opens a folder and the lines after it name its assets. Quotes keep the
    // trailing space of a name, and a folder with no names under it, like atlas/tile, still gets
    // its class.
    const auto named = Named(
        "# screens\n"
        "[ui/world/world]\nWorldStatusUI\nWorldBgUI\n"
        "[sfx/activity]\n\"EffectEventCommon_Reward_Particle \"\n"
        "[atlas/tile]\n"
        "[npc/npc_200011]\n");
    // The first asset differs from the listed WorldStatusUI only in letter case and must count as
    // the same one. The last comes from another npc folder, yet it is expected inside the Npc
    // class with its own folder in the entry.
    const std::vector<Asset> content = {{"ui/world/world", "worldstatusui"},
                                        {"ui/world/world", "WorldTapConfirmUI"},
                                        {"ui/kit", "CloseButton"},
                                        {"npc/npc_200012_sub", "npc_200012sub"}};
    std::vector<std::string> errors;
    const CatalogText out = WriteCatalog(named, content, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // Counts the names in the list, found or not: WorldStatusUI, WorldBgUI and the particle. The
    // two the content lacks are then in missing, in list order.
    EXPECT_EQ(out.named, 3);
    ASSERT_EQ(out.missing.size(), 2u);
    EXPECT_EQ(out.missing[0].name, "WorldBgUI");
    EXPECT_EQ(out.missing[1].name, "EffectEventCommon_Reward_Particle ");
    // Four folders come from the list and ui/kit from the content alone.
    EXPECT_EQ(out.folders, 5);
    // The text up to the first line break is left out of the comparison. Listed folders and names
    // come first in list order, followed by what only the content has.
    EXPECT_EQ(
        out.entries.substr(out.entries.find('\n') + 1),
        "TORV_FOLDER(UiWorld, \"ui/world/world\")\n"
        "    TORV_ENTRY(WorldStatusUI, \"ui/world/world\", \"WorldStatusUI\", true)\n"
        "    TORV_ENTRY(WorldBgUI, \"ui/world/world\", \"WorldBgUI\", false)\n"
        "    TORV_ENTRY(WorldTapConfirmUI, \"ui/world/world\", \"WorldTapConfirmUI\", true)\n"
        "TORV_FOLDER_END()\n"
        "TORV_FOLDER(SfxActivity, \"sfx/activity\")\n"
        "    TORV_ENTRY(EffectEventCommonRewardParticle, \"sfx/activity\", \"EffectEventCommon_Reward_Particle \", "
        "false)\n"
        "TORV_FOLDER_END()\n"
        "TORV_FOLDER(AtlasTile, \"atlas/tile\")\n"
        "TORV_FOLDER_END()\n"
        "TORV_FOLDER(Npc, \"npc/npc_200011\")\n"
        "    TORV_ENTRY(NpcU200012sub, \"npc/npc_200012_sub\", \"npc_200012sub\", true)\n"
        "TORV_FOLDER_END()\n"
        "TORV_FOLDER(UiKit, \"ui/kit\")\n"
        "    TORV_ENTRY(CloseButton, \"ui/kit\", \"CloseButton\", true)\n"
        "TORV_FOLDER_END()\n");
}

// An asset the code makes itself is no gap in the content: it is reported apart, and a packed one
// of the same name is still the catalog's, as held.
TEST_F(CatalogWriter, BuiltInEntriesAreNotMissing) {
    // The spaces before the mark may vary and are not part of the name, while the space inside the
    // quotes is. Only NormalNpc is in the content, so it is held despite its mark, and the
    // unmarked GuardNpc is the one real gap.
    const auto named = Named(
        "[ai]\nNormalNpc (built in)\nEnemyNpc   (built in)\nGuardNpc\n"
        "[material]\n\"sprite-hsv \" (built in)\n");
    std::vector<std::string> errors;
    const CatalogText out = WriteCatalog(named, {{"ai", "NormalNpc"}}, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(out.named, 4);
    ASSERT_EQ(out.missing.size(), 1u);
    EXPECT_EQ(out.missing[0].name, "GuardNpc");
    ASSERT_EQ(out.builtIn.size(), 2u);
    EXPECT_EQ(out.builtIn[0].name, "EnemyNpc");
    EXPECT_EQ(out.builtIn[1].name, "sprite-hsv ");
    EXPECT_NE(out.entries.find("TORV_ENTRY(NormalNpc, \"ai\", \"NormalNpc\", true)"), std::string::npos);
    EXPECT_NE(out.entries.find("TORV_ENTRY(EnemyNpc, \"ai\", \"EnemyNpc\", false)"), std::string::npos);
}

// What would not compile, or would make two entries one, stops the tool with both names.
TEST_F(CatalogWriter, CollisionsAndUnusableNamesAreErrors) {
    // Each case is written with an empty list, so its content alone must cause exactly one error.
    // In the first, both separators vanish and leave EffAB; in the second, the repeated last part
    // of ui/home/home is dropped. Bundle is refused as a field because the folder classes have a
    // member of that name, as in ResDefine::UiWorld::Bundle.
    const struct {
        std::vector<Asset> content;
        std::string_view message;
    } cases[] = {
        {{{"sfx/world", "eff_a-b"}, {"sfx/world", "eff_a.b"}}, "both make the field SfxWorld.EffAB"},
        {{{"ui/home", "A"}, {"ui/home/home", "B"}}, "both make the class UiHome"},
        {{{"sfx/world", "say \"hi\""}}, "makes no field name"},
        {{{"sfx/world", "é"}}, "makes no field name"},
        {{{"ui/kit", "Bundle"}}, "makes no field name"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        WriteCatalog({}, c.content, errors);
        ASSERT_EQ(errors.size(), 1u) << c.message;
        EXPECT_NE(errors.front().find(c.message), std::string::npos) << errors.front();
    }
    std::vector<std::string> errors;
    // Five lines, of which only [ui/ui] is well formed. The others are a name before any folder,
    // an unclosed quote, an unclosed bracket and a mark without a name, and reading goes on after
    // each so that all four are reported.
    ReadNamedList("Orphan\n[ui/ui]\n\"LoaderUI\n[open\n(built in)\n", errors);
    EXPECT_EQ(errors.size(), 4u);
}

}  // namespace
}  // namespace torv::catalog_tool

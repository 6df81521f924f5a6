/*
 * Holds the generated catalog to its rules: the naming functions are tried on samples first, then
 * each catalog entry is run through them, and entries marked as held are looked up in the packed
 * bundles. The remaining tests check how addresses compare, how NPC addresses are built from an
 * id, and the order of the preload list. The bundle test needs packed files beside the program and
 * is skipped without them; the others work on compiled-in data alone.
 */
#include "catalog/res_define.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "catalog/npc_uri.h"
#include "catalog/preload_define.h"
#include "engine/assets/bundle_format.h"
#include "engine/assets/bundles.h"

namespace torv::catalog {
namespace {

// A separator is dropped and the letter after it raised, while a space is dropped without raising,
// hence Bootyopen. A part that starts with a digit gets a U in front, so 1-1.ld becomes U1U1Ld;
// digits inside a part, as in new2font, are left alone.
TEST(CatalogNames, FieldNameFromAssetName) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Npc_200011_Atlas", "NpcU200011Atlas"},
        {"Npc_200011sub", "NpcU200011sub"},
        {"1-1.ld", "U1U1Ld"},
        {"Master Bank.strings.bank", "MasterBankStringsBank"},
        {"eff_common_booty open", "EffCommonBootyopen"},
        {"sprite-hsv-v1_5x", "SpriteHsvV1U5x"},
        {"new2font_qualityU1", "New2fontQualityU1"},
        {"new2font_11", "New2fontU11"},
        {"zh_CN", "ZhCN"},
        {"WorldComboText_0", "WorldComboTextU0"},
        {"EffectEventCommon_Reward_Particle ", "EffectEventCommonRewardParticle"},
        {"a__b", "AB"},
    };
    for (auto [asset, field] : cases) EXPECT_EQ(FieldNameFor(asset), field) << asset;
}

// Each part of the path follows the field rule, and a last part equal to the one before it is
// dropped: ui/world/world gives UiWorld. floatingeffect merely begins like floating, so it stays.
// A leading spine is written Skel.
TEST(CatalogNames, ClassNameFromFolder) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"ui/ui", "Ui"},
        {"ui/world/world", "UiWorld"},
        {"map/floating/floating", "MapFloating"},
        {"map/floating/floatingeffect", "MapFloatingFloatingeffect"},
        {"ui/activity/activitythemeitem", "UiActivityActivitythemeitem"},
        {"font/font_new_1", "FontFontNewU1"},
        {"sfx/effectelementchain_19205_particle", "SfxEffectelementchainU19205Particle"},
        {"data/custom_map", "DataCustomMap"},
        {"spine/fog", "SkelFog"},
        {"spine/element/assetbundle_1500001", "SkelElementAssetbundleU1500001"},
        {"common", "Common"},
    };
    for (auto [folder, cls] : cases) EXPECT_EQ(ClassNameFor(folder), cls) << folder;
}

// Every line of the catalog must follow the naming rules, sit in its own folder and have an
// address of its own: a typo in a field, a folder or an asset name shows up here.
TEST(Catalog, EveryEntryFollowsTheRules) {
    std::set<std::string> classes;
    // Collected across all folders, not per class, so the same address listed under two classes is
    // caught. The names are the lower-cased ones, so two entries that differ only in letter case
    // clash too.
    std::set<std::pair<std::string, std::string>> addresses;
    for (const CatalogFolder& folder : CatalogFolders()) {
        EXPECT_TRUE(classes.insert(std::string(folder.name)).second) << folder.name;
        // Npc gathers assets from many npc folders, so its name does not follow from its bundle:
        // the rule would turn npc/npc_200011 into NpcNpcU200011. Its entries need only lie
        // somewhere below npc/.
        const bool npc = folder.name == "Npc";
        if (!npc) EXPECT_EQ(ClassNameFor(folder.bundle), folder.name);
        std::set<std::string_view> fields;
        for (const CatalogEntry& entry : folder.entries) {
            EXPECT_TRUE(fields.insert(entry.field).second) << folder.name << "." << entry.field;
            // Asset keeps the spelling of the catalog, whereas AssetName is lower-cased and would
            // lose the capitals the field name needs.
            EXPECT_EQ(FieldNameFor(entry.uri->Asset()), entry.field) << entry.uri->Asset();
            if (npc)
                EXPECT_TRUE(entry.uri->Folder().starts_with("npc/")) << entry.uri->Folder();
            else
                EXPECT_EQ(entry.uri->Folder(), folder.bundle);
            const core::AssetUri& uri = *entry.uri;
            EXPECT_TRUE(addresses.emplace(uri.AssetPackName(), uri.AssetName()).second) << uri.ToString();
        }
    }
}

/// The entry table of a packed bundle file, empty when there is none.
std::vector<BundleEntry> PackedEntries(const std::filesystem::path& packed, std::string_view bundle,
                                       std::vector<std::uint8_t>* bytes = nullptr) {
    std::ifstream in(packed / BundleFileName(bundle), std::ios::binary);
    std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<BundleEntry> entries;
    // The reader returns an error text, empty on success. A file that could not be opened arrives
    // here as no bytes and ends the same way, with an empty table.
    if (!ReadBundleTable(file, entries).empty()) entries.clear();
    if (bytes) *bytes = std::move(file);
    return entries;
}

// The catalog is written from the content tree with the packer's folder rules; an entry it marks
// as held must be where the packed bundles have it, or the two rules have drifted apart.
TEST(Catalog, HeldEntriesAreInThePackedBundles) {
    const std::filesystem::path packed = Bundles::PackedFolderBesideProgram();
    if (!std::filesystem::exists(packed)) GTEST_SKIP() << "no packed bundles beside the program";
    // Colour materials of the font folders are the named text looks of the styles bundle.
    std::vector<std::uint8_t> stylesFile;
    std::string looks;
    // The call fills stylesFile before the first pass of the loop, so the body can cut the text
    // out of it; entry offsets count from the start of the file.
    for (const BundleEntry& e : PackedEntries(packed, "ui/styles", &stylesFile))
        if (e.name == "text_styles")
            looks.assign(stylesFile.begin() + e.offset, stylesFile.begin() + e.offset + e.size);
    ASSERT_FALSE(looks.empty());
    looks = LowerName(looks);                              // addresses are lower-cased, and so are the looks they name
    std::map<std::string, std::set<std::string>> bundles;  // lower-cased names of each packed bundle
    int held = 0;
    for (const CatalogFolder& folder : CatalogFolders())
        for (const CatalogEntry& entry : folder.entries) {
            // An entry not marked as held is absent from the content by design, so there is
            // nothing to look up.
            if (!entry.inContent) continue;
            ++held;
            if (entry.uri->Folder().starts_with("font/")) {
                // The closing quote is part of the search, so new2font_1 is not taken as found
                // just because new2font_11 exists.
                EXPECT_NE(looks.find(fmt::format("name=\"{}\"", entry.uri->AssetName())), std::string::npos)
                    << entry.uri->Asset();
                continue;
            }
            const std::string& bundle = entry.uri->AssetPackName();
            // Each bundle is read once, on its first entry, and its names are kept for the rest.
            // If the file is absent the set stays empty and every held entry of that bundle is
            // reported.
            auto [names, fresh] = bundles.try_emplace(bundle);
            if (fresh)
                for (const BundleEntry& e : PackedEntries(packed, bundle)) names->second.insert(LowerName(e.name));
            EXPECT_TRUE(names->second.count(entry.uri->AssetName())) << bundle << " / " << entry.uri->Asset();
        }
    // With no held entry at all the loop would pass without checking anything.
    EXPECT_GT(held, 0);
}

TEST(Catalog, EntriesAreLowerCasedAndKeepTheirSpaces) {
    // Folder and name are compared lower-cased, so an address written in other capitals is the
    // catalog's own.
    const core::AssetUri built("UI/World/World", "worldstatusui", true);
    EXPECT_TRUE(built.SameWith(&ResDefine::UiWorld::WorldStatusUI));
    EXPECT_EQ(ResDefine::UiWorld::Bundle, "ui/world/world");

    const std::pair<const CatalogUri*, std::string_view> names[] = {
        {&ResDefine::SfxActivity::EffectEventCommonRewardParticle, "effecteventcommon_reward_particle "},
        {&ResDefine::SfxWorld::EffCommonBootyopen, "eff_common_booty open"},
        {&ResDefine::Bank::MasterBankStringsBank, "master bank.strings.bank"},
        {&ResDefine::UiPuzzleevent::Puzzle2U2, "puzzle2_2"},
    };
    for (auto [entry, asset] : names) EXPECT_EQ(entry->AssetName(), asset);
    // The trailing space belongs to the name; trimming it yields the address of a different asset.
    EXPECT_NE(ResDefine::SfxActivity::EffectEventCommonRewardParticle.Uri(),
              core::AssetUri("sfx/activity", "EffectEventCommon_Reward_Particle", true));
    // Read twice, an entry is the same shared address.
    EXPECT_EQ(&ResDefine::Bank::UiBank.Uri(), &ResDefine::Bank::UiBank.Uri());
    EXPECT_EQ(ResDefine::Npc::Bundle, "npc/npc_200011");
}

// From Npc_200011 come three folders: the lower-cased id itself, and the id with _ui or _sub
// added. The asset name takes the same ending without the underscore, so npc_200011ui lies in
// npc/npc_200011_ui.
TEST(NpcUri, ModelAddressesIgnoreTheNameCase) {
    EXPECT_EQ(NpcTemplateUri("Npc_200011"), core::AssetUri("npc/npc_200011", "npc_200011", false));
    EXPECT_EQ(NpcUiUri("Npc_200011"), core::AssetUri("npc/npc_200011_ui", "npc_200011ui", false));
    EXPECT_EQ(NpcSubUri("Npc_200011"), core::AssetUri("npc/npc_200011_sub", "npc_200011sub", false));
    EXPECT_EQ(NpcTemplateUri("npc_290112"), NpcTemplateUri("Npc_290112"));
    EXPECT_EQ(NpcUiUri("npc_290112"), NpcUiUri("NPC_290112"));
}

TEST(PreloadDefine, NpcTemplatesAreTheSeriesInOrder) {
    const auto& list = PreloadDefine::npcTemplate;
    EXPECT_EQ(list.front(), "Npc_200011");
    // The series has gaps: position 31 is 200048 and the next is 200051. Checking positions
    // therefore also catches an id left out or added earlier in the list.
    EXPECT_EQ(list[31], "Npc_200048");
    EXPECT_EQ(list[32], "Npc_200051");
    EXPECT_EQ(list.back(), "Npc_200107");
    EXPECT_EQ(std::find(list.begin(), list.end(), "Npc_200058"), list.end());
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    // Sorting alone allows equal neighbours; the set's size rules out an id listed twice.
    EXPECT_EQ(std::set<std::string_view>(list.begin(), list.end()).size(), list.size());
    EXPECT_TRUE(PreloadDefine::elementTemplate.empty());
}

}  // namespace
}  // namespace torv::catalog

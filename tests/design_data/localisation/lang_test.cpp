/*
 * Checks how the game picks a language, reads its table of texts and serves them to labels and
 * stored messages. LangConfig chooses a code from the saved preference or the device, Lang::Create
 * loads the matching table from the "data/i18n" bundle, and LangLoader answers lookups from it.
 * All of these keep process-wide state, so the fixture isolates preferences and bundles in a
 * temporary folder. Bundles, platform and saved choice must be in place before Lang::Create, as
 * that is when the table is loaded.
 */
#include "design_data/localisation/lang.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "design_data/constants/configure.h"
#include "design_data/localisation/lang_loader.h"
#include "design_data/localisation/localization_text.h"
#include "engine/assets/bundles.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "support/engine_test.h"

namespace torv::design_data {
namespace {

namespace fs = std::filesystem;
using Table = std::map<std::string, std::string, std::less<>>;

/// A clean choice of language over a preferences file of its own.
class LangTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _root = fs::temp_directory_path() / fmt::format("torv-lang-{}", ::getpid());
        fs::remove_all(_root);
        fs::create_directories(_root);
        // The preferences move to a file of this test's own before DeleteAll runs, so clearing
        // them does not touch any other file.
        ASSERT_EQ(Preferences::Main().Open(_root / "preferences.txt"), "");
        Preferences::Main().DeleteAll();
        LangConfig::Reset();
        // Fixes the device to English without debug mode, so results do not depend on the machine
        // that runs the tests.
        LangConfig::SetPlatform(SystemLanguage::English, false);
    }
    void TearDown() override {
        // The lookup is emptied before Lang is destroyed, so that no label can ask it for words on
        // the way down.
        Text::SetKeyLookup({});
        Lang::Destroy();
        LangConfig::Reset();
        Bundles::Shutdown();
        Preferences::Main().DeleteAll();
        fs::remove_all(_root);
        EngineTest::TearDown();
    }

    /// A packed folder whose "data/i18n" holds the given tables by code.
    void PackTexts(const std::map<std::string, std::string>& tables) {
        const fs::path packed = _root / "packed";
        BundleWriter texts;
        for (const auto& [code, text] : tables) texts.Add(code, AssetKind::Text, text);
        Write(packed / BundleFileName("data/i18n"), texts.Finish());
        // The manifest names the text bundle, and both files have to be written before Initialize
        // opens the folder.
        BundleWriter manifest;
        manifest.Add(std::string(bundle_format::kManifestAsset), AssetKind::Manifest,
                     Manifest({{"data/i18n", "1", {}}}).Encode());
        Write(packed / BundleFileName(std::string(bundle_format::kManifestName)), manifest.Finish());
        ASSERT_EQ(Bundles::Initialize(packed, _root / "data"), "");
    }
    static void Write(const fs::path& path, std::span<const std::uint8_t> bytes) {
        // The parent folder is created here because the bundle's name may itself contain folders.
        // Binary mode keeps the bytes exactly as they were encoded.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path _root;
};

TEST(LangParse, SplitsAtTheFirstSeparatorAndUnescapesOnlyLineFeeds) {
    Table table;
    const auto repeated = LangConfig::Parse(
        "a=b=c\r\n"
        "=empty key\r\n"
        "no separator here\n"
        "\n"
        " spaced = both sides \n"
        "lines=one\\ntwo\\tthree\\\n",
        table);
    EXPECT_TRUE(repeated.empty());
    // The carriage return goes but spaces around key and text stay. Of the escapes only
    // backslash-n turns into a line feed; backslash-t and the lone backslash at the end remain as
    // written.
    const Table expected{
        {"a", "b=c"}, {"", "empty key"}, {" spaced ", " both sides "}, {"lines", "one\ntwo\\tthree\\"}};
    EXPECT_EQ(table, expected);
}

TEST(LangParse, ARepeatedKeyIsLoggedAndTheFirstTextKeptWhileTheRestIsRead) {
    std::vector<std::string> logged;
    const int listener = Log::AddListener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) logged.emplace_back(line);
    });
    Table table;
    const auto repeated = LangConfig::Parse("Title=First\nTitle=Second\nAfter=Still read\n", table);
    // The listener refers to a local vector, so it is removed before an assertion can leave the
    // test.
    Log::RemoveListener(listener);
    EXPECT_EQ(repeated, std::vector<std::string>{"Title"});
    EXPECT_EQ(table, (Table{{"Title", "First"}, {"After", "Still read"}}));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("'Title'"), std::string::npos);
}

TEST(LangLoaderLookup, AnswersWithTheTextTheFilledTextOrTheFallback) {
    LangLoader loader;
    // Doubled braces stand for literal ones, so "{{{0}}}" is a placeholder between two braces, and
    // "{1:d4}" pads 35 to 0035.
    ASSERT_TRUE(
        loader.OnTextLoad("Hello=Hi {0}, you have {1:d4} gems\nEmpty=\nOnlyOne={1}\n"
                          "Braces={{{0}}}\n42=The answer\n"));
    EXPECT_EQ(loader.GetWithDefault("Missing", "fb"), "fb");
    EXPECT_EQ(loader.GetWithDefault("Empty", "fb"), "fb") << "no values: an empty text gives the fallback";
    const FormatArg one[] = {7};
    EXPECT_EQ(loader.GetWithDefault("Empty", "fb", one), "") << "with values an empty text stands";
    const FormatArg two[] = {"Ana", 35};
    EXPECT_EQ(loader.GetWithDefault("Hello", "fb", two), "Hi Ana, you have 0035 gems");
    EXPECT_EQ(loader.GetWithDefault("OnlyOne", "fb", one), "fb") << "placeholder 1 without a second value";
    EXPECT_EQ(loader.GetWithDefault("Braces", "fb", one), "{7}");
    // A numeric key is looked up by its decimal text, here "42".
    EXPECT_EQ(loader.GetWithDefault(42, "fb"), "The answer");
    EXPECT_FALSE(loader.Get("Missing").has_value());
}

TEST(LangLoaderLookup, EmptyTextLeavesTheTableAsItWas) {
    LangLoader loader;
    ASSERT_TRUE(loader.OnTextLoad("A=1\n"));
    // Absent or empty text is turned away before the table is touched. Text that is there but
    // holds no entry does replace the table, which is why the count drops to 0 further down.
    EXPECT_FALSE(loader.OnTextLoad(std::nullopt));
    EXPECT_FALSE(loader.OnTextLoad(""));
    EXPECT_EQ(loader.GetCount(), 1u);
    EXPECT_FALSE(loader.OnTextLoad("no separator\n")) << "a text without entries leaves an empty table";
    EXPECT_EQ(loader.GetCount(), 0u);
}

TEST_F(LangTest, DeviceLanguageMapsOntoTheSupportedOnes) {
    struct Case {
        SystemLanguage device;
        bool debug;
        std::string_view code;
    };
    // Chinese is offered only in debug mode, where the traditional form shares the one Chinese
    // table. Unsupported languages fall back to English in either mode.
    const Case cases[] = {
        {SystemLanguage::French, false, "fr"},  {SystemLanguage::German, false, "en"},
        {SystemLanguage::Chinese, false, "en"}, {SystemLanguage::ChineseTraditional, true, "zh_CN"},
        {SystemLanguage::Japanese, true, "en"},
    };
    for (const auto& c : cases) {
        // Each case starts from a reset, so the language settled on for the one before does not
        // carry over.
        LangConfig::Reset();
        LangConfig::SetPlatform(c.device, c.debug);
        EXPECT_EQ(LangConfig::GetCurrentLanguageCode(), c.code) << static_cast<int>(c.device) << " debug " << c.debug;
    }
    // The encoding after the dot plays no part, and the region matters for telling the two Chinese
    // forms apart.
    EXPECT_EQ(LangConfig::LanguageFromLocale("fr_FR.UTF-8"), SystemLanguage::French);
    EXPECT_EQ(LangConfig::LanguageFromLocale("zh_TW.UTF-8"), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(LangConfig::LanguageFromLocale("C"), SystemLanguage::Unknown);
}

TEST_F(LangTest, ASavedCodeOfTheListWinsOverTheDeviceAndOthersAreIgnored) {
    Preferences::Main().SetString(LangConfig::kPreferenceKey, "ja");
    EXPECT_EQ(LangConfig::GetCurrentLanguageCode(), "ja") << "even an unsupported language's code";
    // The language was already settled as "ja" above, so it has to be dropped before another saved
    // code can be tried.
    LangConfig::Reset();
    LangConfig::SetPlatform(SystemLanguage::French, false);
    Preferences::Main().SetString(LangConfig::kPreferenceKey, "xx");
    EXPECT_EQ(LangConfig::GetCurrentLanguageCode(), "fr");
}

TEST_F(LangTest, ChangingTheLanguageReportsOnlyARealChange) {
    EXPECT_EQ(LangConfig::GetCurrentLanguageCode(), "en");
    EXPECT_FALSE(LangConfig::ChangeLanguage(SystemLanguage::German));
    EXPECT_FALSE(LangConfig::GetSaveLanguageCode().has_value()) << "an unsupported language saves nothing";
    // The result tells whether the current language changed, not whether the choice was saved:
    // here nothing changes, yet "en" is stored.
    EXPECT_FALSE(LangConfig::ChangeLanguage(SystemLanguage::English)) << "already current";
    EXPECT_EQ(LangConfig::GetSaveLanguageCode(), "en") << "but it is the player's choice now";
    EXPECT_TRUE(LangConfig::ChangeLanguage(SystemLanguage::French));
    EXPECT_EQ(LangConfig::GetCurrentLanguageCode(), "fr");
    // Unknown deletes the saved choice. The current language then goes from French back to the
    // device's English, hence true.
    EXPECT_TRUE(LangConfig::ChangeLanguage(SystemLanguage::Unknown)) << "back to the device's language";
    EXPECT_FALSE(LangConfig::GetSaveLanguageCode().has_value());
    EXPECT_EQ(LangConfig::GetCurrentLanguageCode(), "en");

    EXPECT_EQ(LangConfig::GetLanguageFromCode("zh_CN"), SystemLanguage::Chinese);
    EXPECT_EQ(LangConfig::GetLanguageFromCode(""), SystemLanguage::Unknown);
    // Codes are compared with their case, so "EN" is not "en".
    EXPECT_EQ(LangConfig::GetLanguageFromCode("EN"), SystemLanguage::Unknown);
}

TEST_F(LangTest, TheSavedFrenchChoiceGivesFrenchTextsAndLabelsFollowAChange) {
    PackTexts({{"en", "Shop_Title=Shop\n7=Seven\n"}, {"fr", "Shop_Title=Boutique\n7=Sept\n"}});
    // The choice is stored before Create, which loads the table for the language that is current
    // at that moment.
    Preferences::Main().SetString(LangConfig::kPreferenceKey, "fr");
    Lang::Create();
    EXPECT_EQ(Lang::Get("Shop_Title"), "Boutique");
    EXPECT_EQ(Lang::Get(7), "Sept");
    EXPECT_EQ(Lang::Get(8), "8") << "a number that is no key reads as itself";
    EXPECT_EQ(Lang::Get("Nope"), "Nope");

    auto node = Node::Create("Title");
    auto label = node->Add<Text>();
    // The label remembers the key and not just the words, which lets the reload below change its
    // text without another call on it.
    label->SetTextKey("Shop_Title");
    EXPECT_EQ(label->GetText(), "Boutique");
    EXPECT_TRUE(Lang::ReloadLanguage(SystemLanguage::English));
    EXPECT_EQ(label->GetText(), "Shop") << "labels that show a key take the new words";
    EXPECT_FALSE(Lang::ReloadLanguage(SystemLanguage::English));
}

TEST_F(LangTest, ThePackedGameTextsFollowTheSavedChoice) {
    const fs::path packed = Bundles::PackedFolderBesideProgram();
    if (!fs::exists(packed)) GTEST_SKIP() << "no packed bundles beside the program; `make test` packs them";
    ASSERT_EQ(Bundles::Initialize(packed, _root / "data"), "");
    Preferences::Main().SetString(LangConfig::kPreferenceKey, "fr");
    Lang::Create();
    EXPECT_EQ(Lang::Get("Merge_ComboNotify_07"), "Légendaire !");
    EXPECT_TRUE(Lang::ReloadLanguage(SystemLanguage::English));
    EXPECT_EQ(Lang::Get("Merge_ComboNotify_07"), "Legendary!");
    // A key without a text reads as itself and would start with "Npc_". Searching backwards from
    // position 0 tests exactly that prefix.
    EXPECT_NE(Lang::Get(Configure::Npc::GetRandomNameKey()).rfind("Npc_", 0), 0u) << "every NPC name has a text";
}

TEST_F(LangTest, TheDevelopmentChineseTableIsFilledFromEnglish) {
    PackTexts({{"en", "Shop_Title=Shop\nShop_Buy=Buy\n"}, {"zh_cn", "Shop_Title=商店\n"}});
    // Debug mode is needed for Chinese to be chosen at all. The key missing from its table is then
    // answered in English rather than with the key.
    LangConfig::SetPlatform(SystemLanguage::ChineseSimplified, true);
    Lang::Create();
    EXPECT_EQ(Lang::Get("Shop_Title"), "商店");
    EXPECT_EQ(Lang::Get("Shop_Buy"), "Buy");
}

TEST_F(LangTest, WithoutALanguageAssetEveryKeyReadsAsItself) {
    PackTexts({{"en", "Shop_Title=Shop\n"}});
    LangConfig::SetPlatform(SystemLanguage::French, false);
    Lang::Create();
    // Outside the Chinese development table there is no filling from English: the French table
    // stays empty although "en" is packed.
    EXPECT_EQ(Lang::Loader()->GetCount(), 0u);
    EXPECT_EQ(Lang::Get("Shop_Title"), "Shop_Title");
}

TEST_F(LangTest, LocalizedTextsReadInTheCurrentLanguageAndSurviveTheirRecord) {
    PackTexts({{"en", "Unknown=Something\nMail_Title=Mail\n"}});
    Lang::Create();
    EXPECT_EQ(LocalizationText::CreateStaticText(std::nullopt).LocalText(), "Something");
    EXPECT_EQ(LocalizationText::CreateStaticText("Mail_Title").LocalText(), "Mail");

    auto map = std::make_shared<LocalizationText::TextMap>(LocalizationText::TextMap{{"fr", "Bonjour"}});
    const auto dynamic = LocalizationText::CreateDynamicText(map);
    EXPECT_EQ(dynamic.LocalText(), "UnKnown");
    (*map)["en"] = "Hello";
    EXPECT_EQ(dynamic.LocalText(), "Hello") << "the map is shared, not copied";

    const auto record = dynamic.ToArchiveInfo();
    // The record holds keys and values as two parallel lists, with the keys in the map's sorted
    // order.
    EXPECT_EQ(record.DynamicTextKey, (std::vector<std::string>{"en", "fr"}));
    EXPECT_EQ(record.ToLocalizationText().LocalText(), "Hello");

    auto shortValues = record;
    // The two lists must be equally long: two keys with one value are refused rather than cut to
    // fit.
    shortValues.DynamicTextValue.pop_back();
    EXPECT_THROW(shortValues.ToLocalizationText(), LocalizationTextError);
    auto repeated = record;
    repeated.DynamicTextKey = {"en", "en"};
    EXPECT_THROW(repeated.ToLocalizationText(), LocalizationTextError);
    LocalizationTextArchiveInfo odd;
    // A type number outside the known ones does not throw. It reads as the unknown text, like a
    // static text without a key.
    odd.Type = static_cast<LocalizationTextType>(5);
    EXPECT_EQ(odd.ToLocalizationText().LocalText(), "Something");
}

}  // namespace
}  // namespace torv::design_data

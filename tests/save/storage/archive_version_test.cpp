// Version texts and numbers, and the wipe of the game's preferences.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/preferences.h"
#include "save/storage/preference_key.h"
#include "save/storage/version_helper.h"

namespace torv::save {
namespace {

// Each part takes three decimal digits: 1.6.6 becomes 1 * 1,000,000 + 6 * 1,000 + 6 = 1'006'006.
// Spaces around a part are ignored, while a text without exactly three numeric parts gives 0.
TEST(ArchiveVersionHelper, TextsToNumbersAndBack) {
    const struct {
        const char* text;
        int number;
    } cases[] = {
        {"1.6.6", 1'006'006},
        {"2.0.10", 2'000'010},
        {" 1 . 2 . 3 ", 1'002'003},
        {"1.6", 0},
        {"1.6.6.1", 0},
        {"1.x.0", 0},
        {"", 0},
        {"  ", 0},
        {"1..2", 0},
    };
    // The quotes let a failure message tell the empty text from the blank one.
    for (const auto& c : cases) EXPECT_EQ(VersionHelper::VersionCodeToNumber(c.text), c.number) << '"' << c.text << '"';
    EXPECT_EQ(VersionHelper::VersionNumberToCode(1'006'006), "1.6.6");
    EXPECT_EQ(VersionHelper::VersionNumberToCode(2'000'010), "2.0.10");
}

TEST(ArchivePreferences, WipeDeletesOnlyTheGameKeys) {
    // The process id keeps parallel runs off each other's file, and removing a leftover makes the
    // store start empty.
    const auto file = std::filesystem::temp_directory_path() / ("torv-prefs-" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(file);
    ASSERT_EQ(Preferences::Main().Open(file), "");
    Preferences::Main().SetInt(PreferenceKey::KeyMusic, 0);
    Preferences::Main().SetString(PreferenceKey::LangCodeStoreKey, "fr");
    // This key is not taken from PreferenceKey, so it has to outlive the wipe with its value
    // unchanged.
    Preferences::Main().SetInt("app_first_oncreate", 5);
    PreferenceManager::DeleteAllGamePreferences();
    EXPECT_FALSE(Preferences::Main().HasKey(PreferenceKey::KeyMusic));
    EXPECT_FALSE(Preferences::Main().HasKey(PreferenceKey::LangCodeStoreKey));
    EXPECT_EQ(Preferences::Main().GetInt("app_first_oncreate"), 5);
    // Saved at once: a fresh read of the file agrees.
    Preferences reread(file);
    // A second object reads from disk, so values held in memory by Main() cannot satisfy these
    // checks.
    ASSERT_EQ(reread.Load(), "");
    EXPECT_FALSE(reread.HasKey(PreferenceKey::KeyMusic));
    EXPECT_EQ(reread.GetInt("app_first_oncreate"), 5);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace torv::save

/*
 * Tests the preference store against real files in a temporary folder: typed values read back, the
 * file replaced on each save, and damaged or foreign content. Open, Load and Save return an empty
 * string on success and a message otherwise.
 */
#include "engine/storage/preferences.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>

namespace torv {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs at the same time apart. Emptying the folder first matters
        // because one test counts the files in it.
        _folder = fs::temp_directory_path() / fmt::format("torv-prefs-{}", ::getpid());
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        _file = _folder / "preferences.txt";
    }
    void TearDown() override { fs::remove_all(_folder); }

    fs::path _folder, _file;
};

TEST_F(PreferencesTest, SavedValuesComeBackWithTheirTypes) {
    Preferences prefs(_file);
    prefs.SetInt("music_volume", -3);
    prefs.SetFloat("zoom", 0.1f);
    prefs.SetString("localization_lang_code", "fr");
    // Tabs part the fields and line breaks part the records in the file, so these characters and
    // the backslash must be escaped to survive.
    prefs.SetString("odd\tkey", "two\nlines \\ and a tab\t");
    ASSERT_EQ(prefs.Save(), "");

    Preferences read;
    ASSERT_EQ(read.Open(_file), "");
    EXPECT_EQ(read.GetInt("music_volume"), -3);
    EXPECT_EQ(read.GetFloat("zoom"), 0.1f) << "floats come back exactly";
    EXPECT_EQ(read.GetString("localization_lang_code"), "fr");
    EXPECT_EQ(read.GetString("odd\tkey"), "two\nlines \\ and a tab\t");
    EXPECT_EQ(read.GetInt("zoom", 7), 7) << "another type gives the fallback";
    EXPECT_EQ(read.GetString("absent", "none"), "none");
    EXPECT_FALSE(read.IsDirty());
}

TEST_F(PreferencesTest, SavingReplacesTheFileWhole) {
    Preferences prefs(_file);
    prefs.SetInt("a", 1);
    ASSERT_EQ(prefs.Save(), "");
    struct stat before{};
    ASSERT_EQ(::stat(_file.c_str(), &before), 0);

    prefs.SetInt("a", 2);
    // This key was never set; deleting it must not disturb the save.
    prefs.DeleteKey("b");
    ASSERT_EQ(prefs.Save(), "");
    struct stat after{};
    ASSERT_EQ(::stat(_file.c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino) << "a new file was renamed over the old one";
    EXPECT_EQ(std::distance(fs::directory_iterator(_folder), fs::directory_iterator()), 1)
        << "no temporary file is left";

    // A save that cannot complete leaves the last good file.
    fs::create_directories(fs::path(_file.string() + ".new") / "blocker");
    // A folder that is not empty now occupies the name of the temporary file, so the save cannot
    // write there.
    prefs.SetInt("a", 3);
    EXPECT_NE(prefs.Save(), "");
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_EQ(Preferences(_file).Load(), "");
    Preferences reread;
    reread.Open(_file);
    EXPECT_EQ(reread.GetInt("a"), 2);
}

TEST_F(PreferencesTest, DamagedLinesAreSkippedAndAForeignFileIsKeptAside) {
    std::ofstream(_file) << "torv-preferences 1\ni\tgood\t5\ni\tbad\tfive\nx\tstrange\t1\ns\tname\tMo\n";
    Preferences prefs;
    const std::string error = prefs.Open(_file);
    EXPECT_NE(error.find("3, 4"), std::string::npos) << error;
    EXPECT_EQ(prefs.GetInt("good"), 5);
    EXPECT_EQ(prefs.GetString("name"), "Mo");
    EXPECT_FALSE(prefs.HasKey("bad"));

    std::ofstream(_file) << "{\"not\": \"ours\"}\n";
    EXPECT_NE(prefs.Open(_file), "");
    EXPECT_TRUE(fs::exists(_file.string() + ".damaged"));
    // Opening again drops the values of the earlier file.
    EXPECT_FALSE(prefs.HasKey("good"));
    EXPECT_EQ(Preferences(_folder / "never-written").Load(), "") << "no file is an empty store";
}

}  // namespace
}  // namespace torv

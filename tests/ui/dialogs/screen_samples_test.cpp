// The gallery's samples: one for every registered screen, in both languages.
#include "ui/dialogs/screen_samples.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/core/ui_configure.h"

namespace torv::ui {
namespace {

// Splits the sample names by language suffix into two sets of screens, then looks up each entry of
// the registered UI list in both. Variants of one screen collapse into a single set entry, so one
// sample per language is enough. The check runs one way, from registered screens to samples.
TEST(ScreenSamplesTest, EveryRegisteredScreenHasASampleInEnglishAndFrench) {
    std::set<std::string, std::less<>> english, french;
    for (const std::string& name : ScreenSamples::Names()) {
        const std::string screen(ScreenSamples::ScreenOf(name));
        (name.ends_with(ScreenSamples::kFrenchSuffix) ? french : english).insert(screen);
    }
    for (const auto& entry : UIConfigure::UIList()) {
        EXPECT_TRUE(english.contains(entry.className)) << entry.className << " has no sample";
        EXPECT_TRUE(french.contains(entry.className)) << entry.className << " has no French sample";
    }
}

TEST(ScreenSamplesTest, ASampleNamesItsScreenBeforeItsVariantAndLanguage) {
    const struct {
        std::string_view name, screen;
    } cases[] = {
        {"TalkUI", "TalkUI"},
        {"TalkUI.fr", "TalkUI"},
        {"MessageBoxUI.Buy", "MessageBoxUI"},
        {"MessageBoxUI.Buy.fr", "MessageBoxUI"},
    };
    for (const auto& c : cases) EXPECT_EQ(ScreenSamples::ScreenOf(c.name), c.screen) << c.name;
}

// An unknown name must come back false from the call itself, with no frame stepped in between. The
// language suffix must not change that.
TEST(ScreenSamplesTest, AnUnknownSampleIsRefusedAtOnce) {
    EXPECT_FALSE(ScreenSamples::Show("NoSuchScreenUI"));
    EXPECT_FALSE(ScreenSamples::Show("NoSuchScreenUI.fr"));
}

}  // namespace
}  // namespace torv::ui

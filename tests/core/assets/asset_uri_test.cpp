/*
 * Checks how an AssetUri is cut from one path or built from two parts, and when two of them
 * compare equal.
 */
#include "core/assets/asset_uri.h"

#include <gtest/gtest.h>

namespace torv::core {
namespace {

TEST(AssetUri, ASinglePathSplitsAtItsLastFolder) {
    const struct {
        const char* path;
        const char* bundle;
        const char* name;
    } cases[] = {
        {"ui/se_event_produce_auto", "ui", "se_event_produce_auto"},
        {"sfx/home/eff_Coin", "sfx/home", "eff_Coin"},
        {"lonely", "", "lonely"},
        {"sfx\\home\\eff_coin", "sfx/home", "eff_coin"},
    };
    for (const auto& c : cases) {
        // The last separator divides the parts, so "sfx/home/eff_Coin" gives "sfx/home" and
        // "eff_Coin" with its capital kept, and backslashes come out as slashes.
        const AssetUri uri(c.path);
        EXPECT_EQ(uri.AssetPath(), c.bundle) << c.path;
        EXPECT_EQ(uri.AssetPackName(), c.bundle) << c.path;
        EXPECT_EQ(uri.AssetName(), c.name) << c.path;
    }
}

TEST(AssetUri, PartsAreLowerCasedUnlessAskedNotTo) {
    const AssetUri lowered("UI/Kit", "CloseButton");
    EXPECT_EQ(lowered.AssetPath(), "ui/kit");
    EXPECT_EQ(lowered.AssetName(), "closebutton");
    const AssetUri kept("UI/Kit", "CloseButton", false);
    EXPECT_EQ(kept.AssetPath(), "UI/Kit");
    EXPECT_EQ(kept.AssetName(), "CloseButton");
    EXPECT_EQ(kept.ToString(), "UI/Kit(CloseButton)");
}

TEST(AssetUri, SameWithComparesBothPartsExactly) {
    const AssetUri a("ui", "click", false);
    // The false matters: lower-cased by default, "Click" would become "click" and no longer differ
    // from the first address.
    const AssetUri same("ui", "click", false), otherCase("ui", "Click", false), otherBundle("sfx", "click", false);
    EXPECT_TRUE(a.SameWith(&same));
    EXPECT_FALSE(a.SameWith(&otherCase));
    EXPECT_FALSE(a.SameWith(&otherBundle));
    EXPECT_FALSE(a.SameWith(nullptr));
}

}  // namespace
}  // namespace torv::core

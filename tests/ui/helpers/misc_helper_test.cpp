// The screens' texts, numbers and lists.
#include "ui/helpers/misc_helper.h"

#include <gtest/gtest.h>

#include "core/assets/asset_fixture.h"
#include "core/audio/sfx_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/localisation/lang_loader.h"
#include "engine/app/engine_components.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/fault.h"
#include "engine/render/sprite_renderer.h"

namespace torv::ui {
namespace {

using design_data::Lang;

/// A language table with the count-down and mail texts, each showing its values.
class MiscHelperTextTest : public ::testing::Test {
protected:
    // LoadLanguage must come first, since it sets up the loader that OnTextLoad fills. Each
    // template marks its values with a letter or a unit, so a result shows both which template was
    // chosen and which values went into it.
    void SetUp() override {
        Lang::LoadLanguage();  // no bundles here: an empty table
        Faults::Reset();
        ASSERT_TRUE(Lang::Loader()->OnTextLoad(
            "Timer_DayHourMin=D{0} H{1} M{2}\nTimer_HourMinSec=H{0} M{1} S{2}\nTimer_MinSec=M{0} S{1}\n"
            "Timer_Sec=S{0}\n659={0} hours\n660={0} days\n"));
    }
    // The language table, the key lookup and the fault count are static and outlive the test. The
    // lookup is cleared before the table is destroyed.
    void TearDown() override {
        Text::SetKeyLookup({});
        Lang::Destroy();
        Faults::Reset();
    }
};

// The unit changes exactly at its boundary: 59 is still seconds, 60 is already minutes. 90061 s is
// 1 day, 1 hour, 1 minute and 1 second, and the day text drops the second. A negative time is not
// clamped.
TEST_F(MiscHelperTextTest, CountDownsShowTheirLargestUnits) {
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {{-5, "S-5"}, {59, "S59"}, {60, "M1 S0"}, {3599, "M59 S59"}, {3600, "H1 M0 S0"}, {90061, "D1 H1 M1"}};
    for (const auto& c : cases) EXPECT_EQ(MiscHelper::FormatDate(c.seconds), c.text) << c.seconds;
}

// Hours round down, so 86399 s shows 23, but half an hour is raised from 0 to 1. Hours are padded
// to two digits and days are not. Zero seconds gives a fixed text that is not in the language
// table.
TEST_F(MiscHelperTextTest, MailExpiryShowsDaysOrHoursNeverZeroHours) {
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {{0, "00m 00s"}, {1800, "01 hours"}, {7200, "02 hours"}, {86399, "23 hours"}, {86400, "1 days"}};
    for (const auto& c : cases) EXPECT_EQ(MiscHelper::FormatMailDate(c.seconds), c.text) << c.seconds;
}

TEST(MiscHelperTest, NumbersVersionsAndLevelLabels) {
    EXPECT_EQ(MiscHelper::FormatNumber(999), "999");
    EXPECT_EQ(MiscHelper::FormatNumber(1000), "1 000");
    EXPECT_EQ(MiscHelper::FormatNumber(1234567), "1 234 567");
    // Groups of three are counted from the right over the digits alone, so the sign gets no space
    // after it.
    EXPECT_EQ(MiscHelper::FormatNumber(-123456), "-123 456");
    // The number packs major * 1,000,000 + minor * 1,000 + patch; the parts are printed without
    // their leading zeros.
    EXPECT_EQ(MiscHelper::FormatVersion(1'006'002), "1.6.2");
    EXPECT_EQ(MiscHelper::FormatVersion(12'000'345), "12.0.345");
    EXPECT_EQ(MiscHelper::LevelIdToLangKey(7), "Level_07");
    EXPECT_EQ(MiscHelper::LevelIdToLangKey(17), "Level_17");
    // Ids just outside 1 to 17 give an empty key, not a key that no table holds.
    EXPECT_EQ(MiscHelper::LevelIdToLangKey(0), "");
    EXPECT_EQ(MiscHelper::LevelIdToLangKey(18), "");
    // Unlike FormatDate, which keeps the sign, a negative span is split into zeros.
    EXPECT_EQ(MiscHelper::GetDate(-10), (std::array<std::int64_t, 4>{0, 0, 0, 0}));
}

TEST(MiscHelperTest, ListCodecsSkipWhatDoesNotParse) {
    EXPECT_EQ(MiscHelper::ParseArray("1, ,x,3"), (std::vector<int>{1, 3}));
    // Leading blanks and a plus sign are accepted, while a trailing letter drops the whole piece:
    // "6z" does not become 6.
    EXPECT_EQ(MiscHelper::ParseArray(" -4 ,+5,6z"), (std::vector<int>{-4, 5}));
    // Nothing to parse gives a result that tests false, not an empty list, so callers must test it
    // before use.
    EXPECT_FALSE(MiscHelper::ParseArray("  "));
    // Zeros are left out, but the comma follows the position in the list: the 1 is not the last
    // entry, so its comma stays.
    EXPECT_EQ(MiscHelper::IntArrayToString({1, 0}), "1,");
    EXPECT_EQ(MiscHelper::IntArrayToString({0, 2, 3}), "2,3");
    EXPECT_EQ(MiscHelper::ParseStringArray("a, ,b c,"), (std::vector<std::string>{"a", "b c"}));
    EXPECT_FALSE(MiscHelper::ParseStringArray(""));
    EXPECT_EQ(MiscHelper::DeParseStringArray({"a", "b"}), "a,b");
    EXPECT_FALSE(MiscHelper::DeParseStringArray({}));
}

TEST(MiscHelperTest, CurrenciesHaveTheirIconAndColourStyleAndOthersNone) {
    using design_data::Configure;
    const auto coin = static_cast<core::CurrencyType>(1), gem = static_cast<core::CurrencyType>(2);
    // The address itself is compared: the helper returns a pointer to the constant in Configure,
    // not to a copy.
    EXPECT_EQ(MiscHelper::GetCurrencyUri(coin), &Configure::Common::CoinIconUri);
    EXPECT_EQ(MiscHelper::GetCurrencyTextMaterialUri(gem), &Configure::Common::GemTextMaterial);
    // Values outside the known currencies give null, so a caller must check before it
    // dereferences.
    for (int unknown : {-1, 3}) {
        EXPECT_EQ(MiscHelper::GetCurrencyUri(static_cast<core::CurrencyType>(unknown)), nullptr) << unknown;
        EXPECT_EQ(MiscHelper::GetCurrencyTextMaterialUri(static_cast<core::CurrencyType>(unknown)), nullptr);
    }
}

TEST(MiscHelperTest, SplitListGivesTheRestToTheLastChunk) {
    const std::vector<int> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // 10 / 3 gives 3 items per chunk, and the last chunk takes the remaining 4.
    const auto chunks = MiscHelper::SpiltList(ten, 3);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0], (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(chunks[2], (std::vector<int>{6, 7, 8, 9}));
    // With fewer items than chunks the share would be 0, so the whole list comes back as one
    // chunk.
    EXPECT_EQ(MiscHelper::SpiltList(std::vector<int>{1, 2}, 3), (std::vector<std::vector<int>>{{1, 2}}));
    auto shuffled = MiscHelper::RandomSortList(ten);
    // The order is random, so only the contents can be checked: sorted again, nothing may be lost
    // or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, ten);
}

}  // namespace
}  // namespace torv::ui

namespace torv::ui {
namespace {

// Bundle and asset name must match those the fixture's constructor writes.
const core::AssetUri kLayerSpark("sfx/layer_test", "spark");

/// A screen effect authored at order 0, played under panels of a canvas tree.
class EffectLayerTest : public torv::test::AssetFixture {
protected:
    // The bundle is queued in the constructor so that it is there before AssetFixture::SetUp runs,
    // and the component types are registered before the template that names them is used.
    EffectLayerTest() {
        RegisterEngineComponents();
        BundleWriter effects;
        effects.Add("spark", AssetKind::Template,
                    R"(<Template><Node name="Spark"><SpriteRenderer sortingOrder="0"/></Node></Template>)");
        _extraBundles.emplace_back("sfx/layer_test", effects);
    }
    void SetUp() override {
        AssetFixture::SetUp();
        // Started after the assets are up and shut down before they go, because effects come from
        // bundles.
        core::SfxManager::Startup();
        root = Node::Create("Root");
        root->Add<RectTransform>();
        auto canvas = root->Add<Canvas>();
        canvas->SetOverrideSorting(true);
        // The base order that the expected values build on.
        canvas->SetSortingOrder(100);
    }
    void TearDown() override {
        core::SfxManager::Shutdown();
        AssetFixture::TearDown();
    }
    Ref<Node> Panel(bool ownOrder) {
        Ref<Node> panel = Node::Create("Panel", root);
        panel->Add<RectTransform>();
        if (ownOrder) {
            auto canvas = panel->Add<Canvas>();
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(100);
        }
        return panel;
    }
    Ref<Node> root;
};

// Over a base of 100, a gap of 5 lifts the panel to 105 and puts the effect behind at 101, one
// above the base. In the middle, a gap of 20 lifts the panel to 120 and puts the effect halfway,
// at 110.
TEST_F(EffectLayerTest, AnEffectLiesBetweenThePanelAndWhatLayUnderIt) {
    const struct {
        const char* what;
        bool ownOrder, mid;
        int gap, panelOrder, effectOrder;
    } cases[] = {
        {"behind, on the panel's own canvas", true, false, 5, 105, 101},
        {"in the middle, on the panel's own canvas", true, true, 20, 120, 110},
        {"behind, on a panel drawn at its parent's order", false, false, 5, 105, 101},
    };
    for (const auto& c : cases) {
        const Ref<Node> panel = Panel(c.ownOrder);
        const auto effect = c.mid ? MiscHelper::PlayParticleSfxMid(panel, kLayerSpark, false, c.gap)
                                  : MiscHelper::PlayParticleSfxBack(panel, kLayerSpark, false, c.gap);
        ASSERT_TRUE(effect) << c.what;
        // In the third case the panel starts without a Canvas, so the helper has to add one;
        // otherwise this would dereference null.
        EXPECT_EQ(panel->Get<Canvas>()->GetSortingOrder(), c.panelOrder) << c.what;
        EXPECT_EQ(effect->GetTransform()->Get<SpriteRenderer>()->GetSortingOrder(), c.effectOrder) << c.what;
        // Removes the panel with its effect at once, so the next case starts under an empty root.
        panel->DestroyImmediate();
    }
}

}  // namespace
}  // namespace torv::ui

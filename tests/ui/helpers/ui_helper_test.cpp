// The UI toolbox: tags, colour styles, colours down a tree, sorting orders of trees, and the
// layout helpers built on them.
#include "ui/helpers/ui_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "design_data/constants/configure.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/fault.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_test.h"
#include "ui/helpers/engine_helper.h"
#include "ui/layout/masked_progress.h"
#include "ui/layout/safe_area_adapter.h"
#include "ui/layout/ui_order_helper.h"

namespace torv::ui {
namespace {

using UIHelperTest = test::EngineTest;

// Only a '<' with a matching '>' counts as a tag. In "x<y>z<w" the first pair goes, while the
// unclosed '<' and the text after it stay.
TEST(UIHelperText, RemoveRichTextTagKeepsTheWordsBetweenTags) {
    const struct {
        std::string_view text, bare;
    } cases[] = {
        {"a <color=#fff>bold</color> word", "a bold word"},
        {"<b></b>", ""},
        {"3 < 4", "3 < 4"},
        {"x<y>z<w", "xz<w"},
    };
    for (const auto& c : cases) EXPECT_EQ(UIHelper::RemoveRichTextTag(c.text), c.bare) << c.text;
}

TEST_F(UIHelperTest, AChildThatIsNotThereIsAFaultUnlessItIsOptional) {
    auto root = Node::Create("Screen");
    auto icon = Node::Create("Icon", Node::Create("Panel", root));
    EXPECT_EQ(UIHelper::FindChild(root, "Panel/Icon"), icon);
    EXPECT_EQ(UIHelper::FindOptionalChild(root, "Panel/Icon"), icon);
    EXPECT_FALSE(UIHelper::FindChild({}, "Panel/Icon"));  // the parent's absence was told where it was looked for
    EXPECT_EQ(Faults::Count(), 0);

    EXPECT_FALSE(UIHelper::FindOptionalChild(root, "Panel/Dot"));
    EXPECT_EQ(Faults::Count(), 0);
    EXPECT_FALSE(UIHelper::FindChild(root, "Panel/Dot"));
    EXPECT_EQ(Faults::Count(), 1);
    // The helpers that take a child path ask for it the same way.
    UIHelper::SetActive(root, "Panel/Dot", false);
    EXPECT_FALSE(UIHelper::GetComponent<Text>(root, "Panel/Dot"));
    // One fault from FindChild above, one from SetActive and one from GetComponent.
    EXPECT_EQ(Faults::Count(), 3);
    // These faults were provoked on purpose, so they are cleared before the test ends.
    Faults::Reset();
}

// Quality indexes the table directly after clamping to 0 to 6, so -3 reads entry 0 and 9 reads
// entry 6.
TEST_F(UIHelperTest, QualityColoursAreClampedToTheTable) {
    auto label = Node::Create("Label")->Add<Text>();
    const auto& table = design_data::Configure::Common::Font::QualityFontColorMaterial;
    const struct {
        int quality;
        std::size_t entry;
    } cases[] = {{-3, 0}, {0, 0}, {1, 0}, {4, 4}, {6, 6}, {9, 6}};
    for (const auto& c : cases) {
        UIHelper::SetTextColorByQuality(label, c.quality, false);
        EXPECT_EQ(label->GetStyle(), table[c.entry].AssetName()) << "quality " << c.quality;
    }
    // Entries 0 and 1 name the same style, which is why quality 1 can be listed with entry 0
    // above.
    EXPECT_EQ(table[0].AssetName(), table[1].AssetName());
    Faults::Reset();  // the colour styles themselves are content, not loaded here
}

TEST_F(UIHelperTest, LabelsFittedAlikeAllTakeTheSizeTheLongestFitsAt) {
    constexpr float kMin = 16, kMax = 30;
    const std::string_view words[] = {"Go", "Merge three coins", "Merge on withered land to bring it back to life"};
    std::vector<Ref<Text>> labels;
    for (const std::string_view text : words) {
        auto node = Node::Create("Line");
        node->GetOrAdd<RectTransform>()->SetSizeDelta({300, 40});
        auto label = node->Add<Text>();
        // Without wrapping, a long line cannot escape into a second row, so its width decides the
        // font size.
        label->SetWrapping(false);
        label->SetText(std::string(text));
        labels.push_back(label);
    }
    // The longest line is first fitted alone, to learn the size that the whole group must then
    // share.
    labels.back()->SetShrinkToFit(true, kMin, kMax);
    const float longest = labels.back()->GetLayout().fontSize;
    ASSERT_LT(longest, kMax) << "the long line must need shrinking";

    UIHelper::FitTextsAlike(labels, kMin, kMax);
    for (const Ref<Text>& label : labels) EXPECT_FLOAT_EQ(label->GetLayout().fontSize, longest) << label->GetText();

    // Fitted again after the long line went, the rest grow back together.
    labels.pop_back();
    UIHelper::FitTextsAlike(labels, kMin, kMax);
    EXPECT_FLOAT_EQ(labels[0]->GetLayout().fontSize, labels[1]->GetLayout().fontSize);
    // The second fit has to start from kMax again; starting from the size left by the first fit,
    // the labels could never grow.
    EXPECT_GT(labels[1]->GetLayout().fontSize, longest);
}

TEST_F(UIHelperTest, ChangeColorStopsAtANodeWithoutAGraphic) {
    auto root = Node::Create("Root");
    auto top = root->Add<Image>();
    auto plain = Node::Create("Plain", root);
    auto below = Node::Create("Below", plain)->Add<Image>();
    auto sibling = Node::Create("Sibling", root)->Add<Image>();
    const Color red{1, 0, 0, 1};
    // The last argument asks for the children too. Plain has no graphic, so it ends its own branch
    // and Below keeps its colour, but Sibling, which comes after it, is still reached.
    UIHelper::ChangeColor(root, red, true);
    EXPECT_EQ(top->GetColor(), red);
    EXPECT_EQ(sibling->GetColor(), red);
    EXPECT_NE(below->GetColor(), red) << "the descent stops at the node without a graphic";
}

TEST_F(UIHelperTest, SortingOrdersOfTreesSkipInactiveNodes) {
    auto root = Node::Create("Root");
    auto on = Node::Create("On", root)->Add<SpriteRenderer>();
    auto offNode = Node::Create("Off", root);
    auto off = offNode->Add<SpriteRenderer>();
    on->SetSortingOrder(5);
    off->SetSortingOrder(5);
    offNode->SetActive(false);
    // The active renderer goes from 5 to 4; the inactive one keeps its 5.
    EngineHelper::AddSortingOrder(root, -1);
    EXPECT_EQ(on->GetSortingOrder(), 4);
    EXPECT_EQ(off->GetSortingOrder(), 5);

    // A canvas without its own sorting is passed over for the nearest drawable.
    auto inner = Node::Create("Inner", Node::Create("Outer"));
    inner->GetParent()->Add<SpriteRenderer>()->SetSortingOrder(7);
    inner->Add<Canvas>();
    EXPECT_EQ(EngineHelper::GetSortingOrderUpper(inner), 7);
    // With its own sorting switched on, the canvas answers for itself and the parent's 7 no longer
    // counts.
    inner->Get<Canvas>()->SetOverrideSorting(true);
    inner->Get<Canvas>()->SetSortingOrder(300);
    EXPECT_EQ(EngineHelper::GetSortingOrderUpper(inner), 300);
}

// The helper works at the moment it is enabled: adding it to an active node sets the order at
// once, and a later change above it is picked up only when the node is switched off and on.
TEST_F(UIHelperTest, AnOrderHelperLiftsItsTreeAboveItsParentEachTimeItIsEnabled) {
    auto parent = Node::Create("Parent");
    auto effect = Node::Create("Effect", parent);
    auto renderer = effect->Add<SpriteRenderer>();
    effect->Add<UIOrderHelper>();
    EXPECT_EQ(renderer->GetSortingOrder(), 10) << "nothing above: 0 + 10";
    UIHelper::AddCanvasLayer(parent, 120);
    effect->SetActive(false);
    effect->SetActive(true);
    // 120 + 10: the lift is added to the parent's order, not to the 10 left from the first time,
    // so enabling it repeatedly does not pile up.
    EXPECT_EQ(renderer->GetSortingOrder(), 130);
}

// The mask's width is the clamped progress times the maximum width, 0.25 * 200 = 50, and its
// height must stay as it was. Values outside 0 to 1 are stored clamped, so GetProgress need not
// return what was set.
TEST_F(UIHelperTest, MaskedProgressClampsAndSizesItsMask) {
    auto mask = Node::Create("Mask");
    auto rect = mask->Add<RectTransform>();
    rect->SetSizeDelta({50, 20});
    auto bar = Node::Create("Bar")->Add<MaskedProgress>();
    bar->SetMaskRect(mask);
    bar->SetMaxWidth(200);
    const struct {
        float set, stored, width;
    } cases[] = {{0.25f, 0.25f, 50}, {1.5f, 1, 200}, {-0.2f, 0, 0}};
    for (const auto& c : cases) {
        bar->SetProgress(c.set);
        EXPECT_FLOAT_EQ(bar->GetProgress(), c.stored) << c.set;
        EXPECT_FLOAT_EQ(rect->GetSize().x, c.width) << c.set;
        EXPECT_FLOAT_EQ(rect->GetSize().y, 20) << c.set;
    }
}

TEST(SafeAreaAdapterTest, InsetsAreTheUnsafeMarginsInCanvasUnits) {
    // The arguments are the safe rectangle in pixels, the canvas size in its own units, and the
    // pixels per unit: 1080 / 720 = 1.5. Here the safe area fills the screen, so every inset is 0.
    SafeAreaAdapter::Init({0, 0, 1080, 1920}, {720, 1280}, 1.5f);
    EXPECT_EQ(SafeAreaAdapter::Top(), 0);
    EXPECT_EQ(SafeAreaAdapter::Bottom(), 0);
    EXPECT_EQ(SafeAreaAdapter::Left(), 0);
    EXPECT_EQ(SafeAreaAdapter::Right(), 0);
    // A notch of 132 px at the top and a bar of 102 px at the bottom of a 1080 x 2340 phone.
    SafeAreaAdapter::Init({0, 102, 1080, 2106}, {720, 1560}, 1.5f);
    EXPECT_FLOAT_EQ(SafeAreaAdapter::Top(), 88);
    EXPECT_FLOAT_EQ(SafeAreaAdapter::Bottom(), 68);
    // The insets are static, so a full-screen safe area is put back for the tests that follow.
    SafeAreaAdapter::Init({0, 0, 720, 1280}, {720, 1280}, 1);
}

}  // namespace
}  // namespace torv::ui

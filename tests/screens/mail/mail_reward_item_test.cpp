// A letter's reward cell: the reward's picture in both of its slots and its count, or the unknown
// item while the game is too old for the reward; the picture for a taken reward shows once taken.
#include "screens/mail/mail_reward_item.h"

#include "design_data/tables/element_tables.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "pack/atlas_packer.h"
#include "ui/core/ui_components.h"
#include "ui/screen_fixture.h"

namespace torv::screens {
namespace {

/// Element 701 has a screen template; the game's unknown-item icon is packed.
class MailRewardItemTest : public ui::test::ScreenFixture {
protected:
    // The id ties three things together: the template name element_701ui, the row added in SetUp
    // and the reward passed to each cell.
    static constexpr int kElement = 701;

    void SetUp() override {
        BundleWriter elementUi;
        elementUi.Add("element_701ui", AssetKind::Template,
                      R"(<Template><Node name="element_701ui"><Node name="Tree"/></Node></Template>)");
        _extraBundles.emplace_back("map/element_ui", std::move(elementUi));
        // Two by two pixels of four bytes each make the 16 bytes. The sprite list keeps a pointer
        // to this picture, so it must outlive the packing.
        static const pack::Picture square{2, 2, std::vector<std::uint8_t>(16, 200), {}, {0.5f, 0.5f}};
        const std::vector<pack::AtlasSprite> sprites{{"atlas/main/ui_main_icon105", &square}};
        const auto pages = pack::PackAtlas(sprites);
        BundleWriter icons;
        icons.Add("atlas_0.png", AssetKind::Image, pack::EncodePng(pages[0].width, pages[0].height, pages[0].rgba));
        // The atlas description names its image as atlas_0.png, so both entries must use the same
        // name for the sprite to find its pixels.
        icons.Add("atlas_0", AssetKind::Atlas, pack::DescribeAtlas(pages[0], "atlas_0.png"));
        _extraBundles.emplace_back("atlas/main", std::move(icons));
        ui::RegisterUIComponents();
        ScreenFixture::SetUp();
        design_data::ConfElement row;
        row.ID = kElement;
        // The table is shared by the whole test program. It is emptied to hold this one row, and
        // TearDown empties it again so that other tests do not see element 701.
        design_data::ConfElement::Data.Reset(1);
        design_data::ConfElement::Data.Add(row);
    }
    void TearDown() override {
        design_data::ConfElement::Data.Reset(0);
        ScreenFixture::TearDown();
    }

    /// A cell as the reward cells are: the two pictures, the count, the two actor slots.
    static Ref<Node> Cell() {
        // The cell finds its parts by these names, and a missing one would leave it nothing to
        // fill.
        Ref<Node> cell = Node::Create("Cell");
        cell->Add<RectTransform>()->SetSizeDelta({100, 100});
        for (const char* image : {"Image", "GetImage"}) Node::Create(image, cell)->Add<Image>();
        Node::Create("Count", cell)->Add<Text>();
        for (const char* slot : {"UIActor", "UIActor_GET"})
            Node::Create(slot, cell)->Add<RectTransform>()->SetSizeDelta({100, 100});
        return cell;
    }
    // Names what a slot shows, telling three states apart: no actor at all, an actor without
    // content, or the first node of the template, here Tree.
    static std::string Actor(const Ref<Node>& cell, std::string_view slot) {
        const Ref<Node> node = cell->Find(slot);
        if (node->GetChildCount() == 0) return "nothing";
        const Node& actor = *node->Children().front();
        return actor.GetChildCount() ? actor.Children().front()->GetName() : "an empty actor";
    }
};

TEST_F(MailRewardItemTest, AKnownRewardShowsInBothSlotsWithItsCount) {
    // Taking a reward changes which picture is visible, not what is loaded: both actor slots and
    // the count are the same either way.
    for (const bool collected : {false, true}) {
        const Ref<Node> cell = Cell();
        MailRewardItem item("Reward0", cell, kElement, 3, false, collected);
        // The checks wait one step, so the slots are read after the cell has had an update.
        Step();
        EXPECT_EQ(cell->GetName(), "Reward0");
        EXPECT_EQ(Actor(cell, "UIActor"), "Tree");
        EXPECT_EQ(Actor(cell, "UIActor_GET"), "Tree");
        EXPECT_TRUE(cell->Find("Count")->IsActiveSelf());
        EXPECT_EQ(cell->Find("Count")->Get<Text>()->GetText(), "x3");
        EXPECT_EQ(cell->Find("Image")->IsActiveSelf(), !collected) << collected;
        EXPECT_EQ(cell->Find("GetImage")->IsActiveSelf(), collected) << collected;
    }
}

// The cell gets the same element and count as the known reward; the one difference is the flag
// that it is too new, so the change of picture comes from that flag alone.
TEST_F(MailRewardItemTest, ARewardTooNewForTheGameShowsTheUnknownItemWithoutCount) {
    for (const bool collected : {false, true}) {
        const Ref<Node> cell = Cell();
        MailRewardItem item("Reward0", cell, kElement, 3, true, collected);
        const Ref<Image> shown = cell->Find(collected ? "GetImage" : "Image")->Get<Image>();
        // The icon comes from the packed atlas and may take several frames to arrive, so the test
        // waits for a sprite name and stops if none comes.
        ASSERT_TRUE(FramesUntil([&] { return !shown->GetSprite().empty(); })) << collected;
        EXPECT_EQ(shown->GetSprite(), "atlas/main/ui_main_icon105");
        EXPECT_TRUE(shown->GetNode().IsActiveSelf());
        EXPECT_FALSE(cell->Find(collected ? "Image" : "GetImage")->IsActiveSelf());
        EXPECT_FALSE(cell->Find("Count")->IsActiveSelf());
        // Element 701 has a template here, so empty slots show that it was deliberately not used.
        EXPECT_EQ(Actor(cell, "UIActor"), "nothing");
        EXPECT_EQ(Actor(cell, "UIActor_GET"), "nothing");
    }
}

}  // namespace
}  // namespace torv::screens

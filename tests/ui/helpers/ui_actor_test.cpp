// UI actors: one template instance per slot, stretched with the slot, chosen by an id's table,
// stood on its bottom offset, and an element's board picture where it has no screen template.
#include "design_data/tables/element_tables.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/fault.h"
#include "engine/render/sprite.h"
#include "ui/core/ui_components.h"
#include "ui/helpers/ui_helper.h"
#include "ui/rewards/reward_confirm_ui.h"
#include "ui/screen_fixture.h"

namespace torv::ui {
namespace {

using UIActorTest = test::ScreenFixture;
using Anchor = UIHelper::UIActorAnchorType;

TEST_F(UIActorTest, AnActorReplacesWhatTheSlotHeldAndStretchesWithIt) {
    auto slot = Node::Create("Slot");
    slot->Add<RectTransform>()->SetSizeDelta({200, 100});
    auto leftover = Node::Create("Leftover", slot);
    auto first = UIHelper::SetActorUIElement(test::kPanelUri, slot, {});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetName(), UIHelper::kActorContentName);
    EXPECT_EQ(first->GetLocalScale(), glm::vec3(2, 1, 1));

    auto second = UIHelper::SetActorUIElement(test::kPanelUri, slot, {}, 0.5f);
    EXPECT_EQ(second->GetLocalScale(), glm::vec3(1, 0.5f, 1));
    Step();
    EXPECT_FALSE(leftover);
    EXPECT_FALSE(first);
    EXPECT_EQ(slot->GetChildCount(), 1);

    EXPECT_FALSE(UIHelper::SetActorUIElement(test::kPanelUri, slot, "No/Such/Child"));
    EXPECT_EQ(Faults::Count(), 1) << "a slot path that finds nothing is a fault of the template";
    Faults::Reset();
    UIHelper::SetMissionUIActor("Reward_7", slot);  // no marker: the slot keeps its actor
    EXPECT_TRUE(second);
}

/// Element 701 has a screen template that stands on a bottom offset, element 702 only a board
/// picture of 50 x 200 px, element 703 one of 100 x 200 px of which only a part shows; creature
/// 801 a screen model, creature 802 none (the stand-in shows), creature 803 a tall one standing on
/// its feet; box 901 shows element 701.
class ActorChoiceTest : public test::ScreenFixture {
protected:
    static constexpr int kElement = 701, kBoardOnly = 702, kPartShown = 703, kNpc = 801, kModelless = 802, kTall = 803,
                         kBox = 901;
    static constexpr std::string_view kBoardSprite = "element/board_702", kPartSprite = "element/board_703";

    void SetUp() override {
        BundleWriter elementUi;
        elementUi.Add("element_701ui", AssetKind::Template,
                      R"(<Template><Node name="element_701ui"><UIActorRuntimeInfo BottomAnchorOffset="0,-30"/>
                         <Node name="Tree"/></Node></Template>)");
        _extraBundles.emplace_back("map/element_ui", std::move(elementUi));
        BundleWriter npcUi;
        npcUi.Add("Npc_Kinui", AssetKind::Template,
                  R"(<Template><Node name="Npc_Kinui"><Node name="Kin"/></Node></Template>)");
        _extraBundles.emplace_back("npc/npc_kin_ui", std::move(npcUi));
        BundleWriter tallUi;
        tallUi.Add("Npc_Tallui", AssetKind::Template,
                   R"(<Template><Node name="Npc_Tallui"><RectTransform sizeDelta="100,200" pivot="0.5,0"/>
                      <Node name="Tall"/></Node></Template>)");
        _extraBundles.emplace_back("npc/npc_tall_ui", std::move(tallUi));
        BundleWriter standIn;
        standIn.Add("Npc_1041ui", AssetKind::Template,
                    R"(<Template><Node name="Npc_1041ui"><Node name="StandIn"/></Node></Template>)");
        _extraBundles.emplace_back("npc/npc_1041_ui", std::move(standIn));
        BundleWriter board;
        board.Add("board_702", AssetKind::Template,
                  R"(<Template><Node name="board_702"><Node name="base"><SpriteRenderer sprite="element/board_702"/>
                     </Node></Node></Template>)");
        board.Add("board_703", AssetKind::Template,
                  R"(<Template><Node name="board_703"><Node name="base"><SpriteRenderer sprite="element/board_703"/>
                     </Node></Node></Template>)");
        _extraBundles.emplace_back("map/element", std::move(board));
        _extraBundles.emplace_back("art/element", BundleWriter());
        RegisterUIComponents();  // before the templates are read
        ScreenFixture::SetUp();
        Sprites::Add(SpriteFrame{std::string(kBoardSprite), nullptr, {0, 0}, {1, 1}, {50, 200}});
        // What shows of it: the upper middle, 50 x 50 px, round a point 25 px above the middle.
        SpriteFrame part{std::string(kPartSprite), nullptr, {0, 0}, {1, 1}, {100, 200}};
        part.outline.count = part.closeOutline.count = 4;
        part.outline.points =
            part.closeOutline.points = {{{0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 0.75f}, {0.25f, 0.75f}}};
        Sprites::Add(part);

        auto& elements = design_data::ConfElement::Data;
        elements.Reset(3);
        for (auto [id, pack] : {std::pair{kElement, "tree_701"}, std::pair{kBoardOnly, "board_702"},
                                std::pair{kPartShown, "board_703"}}) {
            design_data::ConfElement row;
            row.ID = id;
            row.AssetPack = pack;
            elements.Add(row);
        }
        design_data::ConfNpc::Data.Reset(3);
        for (auto [id, model] :
             {std::pair{kNpc, "Npc_Kin"}, std::pair{kModelless, "Npc_Gone"}, std::pair{kTall, "Npc_Tall"}}) {
            design_data::ConfNpc npc;
            npc.ID = id;
            npc.AssetPack = model;
            design_data::ConfNpc::Data.Add(npc);
        }
        design_data::ConfElementBox box;
        box.ID = kBox;
        box.ElementID = kElement;
        design_data::ConfElementBox::Data.Reset(1);
        design_data::ConfElementBox::Data.Add(box);

        slot = Node::Create("Slot");
        slot->Add<RectTransform>()->SetSizeDelta({200, 100});
    }
    void TearDown() override {
        design_data::ConfElement::Data.Reset(0);
        design_data::ConfNpc::Data.Reset(0);
        design_data::ConfElementBox::Data.Reset(0);
        Sprites::Remove(kBoardSprite);
        Sprites::Remove(kPartSprite);
        ScreenFixture::TearDown();
    }

    /// The name of the first node inside the slot's actor, after the old one has gone.
    std::string Shown() {
        Step();
        if (slot->GetChildCount() != 1) return slot->GetChildCount() == 0 ? "nothing" : "several";
        const Node& actor = *slot->Children().front();
        return actor.GetChildCount() ? actor.Children().front()->GetName() : "an empty actor";
    }

    Ref<Node> slot;
};

TEST_F(ActorChoiceTest, AnIdShowsItsTablesPictureAndAnUnknownIdEmptiesTheSlot) {
    const struct {
        int id;
        std::string_view shown;
    } cases[] = {{kElement, "Tree"}, {kNpc, "Kin"},           {kModelless, "StandIn"},
                 {kBox, "Tree"},     {kBoardOnly, "Content"}, {5, "nothing"}};
    for (const auto& [id, shown] : cases) {
        Node::Create("Leftover", slot);
        UIHelper::SetAnyActorUIElement(id, slot, {});
        EXPECT_EQ(Shown(), shown) << id;
    }
}

TEST_F(ActorChoiceTest, MissionIconsShowTheirElementOrCreature) {
    const struct {
        std::string_view icon, shown;
    } cases[] = {{"IconElement_701", "Tree"}, {"Npc_801", "Kin"}, {"IconElement_12", "nothing"}};
    for (const auto& [icon, shown] : cases) {
        UIHelper::SetMissionUIActor(icon, slot);
        EXPECT_EQ(Shown(), shown) << icon;
    }
}

TEST_F(ActorChoiceTest, AnElementWithoutScreenTemplateShowsItsBoardPictureFittedToTheSlot) {
    const auto& row = *design_data::ConfElement::Get(kBoardOnly);
    const Ref<Node> actor = UIHelper::SetElementUIElement(row, slot, {});
    ASSERT_TRUE(actor);
    EXPECT_EQ(actor->GetName(), UIHelper::kActorContentName);
    EXPECT_EQ(actor->GetLocalScale(), glm::vec3(2, 1, 1));
    const auto content = UIHelper::GetComponent<Image>(actor, "Content");
    ASSERT_TRUE(content);
    EXPECT_EQ(content->GetSprite(), kBoardSprite);
    // The longer side, 200 px, is brought to the authored 100 units.
    EXPECT_EQ(content->GetNode().GetLocalScale(), glm::vec3(0.5f, 0.5f, 0.5f));
}

TEST_F(ActorChoiceTest, OnlyThePartOfABoardPictureThatShowsIsFittedAndCentred) {
    const Ref<Node> actor = UIHelper::SetAnyActorUIElement(kPartShown, slot, {});
    ASSERT_TRUE(actor);
    const auto content = UIHelper::GetComponent<Image>(actor, "Content");
    ASSERT_TRUE(content);
    // 50 px shown are brought to nine tenths of the authored 100 units, the part's middle to the
    // slot's: it sat 25 px above the picture's middle, 45 units once scaled.
    EXPECT_FLOAT_EQ(content->GetNode().GetLocalScale().x, 1.8f);
    EXPECT_FLOAT_EQ(content->GetNode().GetLocalScale().y, 1.8f);
    EXPECT_NEAR(content->GetNode().GetLocalPosition().x, 0, 1e-4);
    EXPECT_NEAR(content->GetNode().GetLocalPosition().y, -45, 1e-4);
}

TEST_F(ActorChoiceTest, ATallCreatureOfAMissionIconStandsInsideItsSlot) {
    // Its 100 x 200 box stands on its feet at the slot's middle: brought to the authored 100
    // units, half its size, on top of the slot's stretch, it is lowered by half its new height.
    UIHelper::SetMissionUIActor("Npc_803", slot);
    ASSERT_EQ(Shown(), "Tall");
    const Ref<Node> actor(slot->Children().front().get());
    EXPECT_EQ(actor->GetLocalScale(), glm::vec3(1, 0.5f, 1));
    EXPECT_EQ(actor->GetLocalPosition(), glm::vec3(0, -50, 0));
    // A model with no box of its own keeps the slot's stretch.
    UIHelper::SetMissionUIActor("Npc_801", slot);
    ASSERT_EQ(Shown(), "Kin");
    EXPECT_EQ(slot->Children().front()->GetLocalScale(), glm::vec3(2, 1, 1));
}

TEST_F(ActorChoiceTest, ACreatureOfARewardRowStandsInsideItsSlotAndAnItemFillsIt) {
    // A reward row's picture slot, 100 units square as the confirm screen's are.
    const auto rowWith = [](int id) {
        Ref<Node> row = Node::Create("Row");
        row->Add<RectTransform>();
        Ref<Node> picture = Node::Create("UIActor", Node::Create("Slot", row));
        picture->Add<RectTransform>()->SetSizeDelta({100, 100});
        Node::Create("CountText", row)->Add<Text>();
        RewardItem item(row, id, 1);
        Step();
        return picture;
    };
    const Ref<Node> creature = rowWith(kTall);
    ASSERT_EQ(creature->GetChildCount(), 1u);
    EXPECT_EQ(creature->Children().front()->GetLocalScale(), glm::vec3(0.5f, 0.5f, 1));
    EXPECT_EQ(creature->Children().front()->GetLocalPosition(), glm::vec3(0, -50, 0));
    const Ref<Node> item = rowWith(kElement);
    ASSERT_EQ(item->GetChildCount(), 1u);
    EXPECT_EQ(item->Children().front()->GetLocalScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(item->Children().front()->GetLocalPosition(), glm::vec3(0, 0, 0));
}

TEST_F(ActorChoiceTest, TheBottomAnchorStandsAnActorOnItsScaledOffset) {
    const struct {
        int id;
        float scale;
        Anchor anchor;
        glm::vec3 position;
    } cases[] = {
        {kElement, 1, Anchor::Normal, {0, 0, 0}},
        {kElement, 1, Anchor::Bottom, {0, -30, 0}},
        {kElement, 2, Anchor::Bottom, {0, -60, 0}},
        {kNpc, 1, Anchor::Bottom, {0, 0, 0}},  // no offset in its template
    };
    for (const auto& c : cases) {
        const Ref<Node> actor = UIHelper::SetAnyActorUIElement(c.id, slot, {}, c.scale, c.anchor);
        ASSERT_TRUE(actor) << c.id;
        EXPECT_EQ(actor->GetLocalPosition(), c.position) << c.id << " at scale " << c.scale;
        EXPECT_EQ(actor->GetLocalScale(), glm::vec3(2 * c.scale, c.scale, 1)) << c.id;
    }
}

}  // namespace
}  // namespace torv::ui

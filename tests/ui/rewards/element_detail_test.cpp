// The reward detail dialog picks its view by the kind of id it is given.
#include "ui/rewards/element_detail_ui.h"

#include "design_data/tables/element_tables.h"
#include "engine/canvas/text.h"
#include "ui/core/ui_components.h"
#include "ui/screen_fixture.h"

namespace torv::ui {
namespace {

const core::AssetUri kDetailUri("ui/detail_test", "detail");

class ElementDetail : public test::ScreenFixture {
protected:
    // Each id is a row of one table alone. The box 901 carries element 701, so opening 901 must
    // show the same texts as opening 701.
    static constexpr int kElement = 701, kNpc = 801, kBox = 901;

    void SetUp() override {
        BundleWriter bundle;
        bundle.Add("detail", AssetKind::Template, R"(<Template><Node name="detail">
            <RectTransform anchorMin="0,0" anchorMax="1,1"/><Image/>
            <Node name="Dialog"><RectTransform sizeDelta="500,500"/><Node name="Text"><Text/></Node>
              <Node name="CloseButton"><RectTransform sizeDelta="80,80"/><HitArea/><Button/></Node>
              <Node name="Element"><Node name="UIActor"><RectTransform sizeDelta="100,100"/></Node>
                <Node name="LevelText"><Text/></Node><Node name="DescriptionText"><Text/></Node></Node>
              <Node name="Npc"><Node name="UIActor"><RectTransform sizeDelta="100,100"/></Node>
                <Node name="LevelText"><Text/></Node><Node name="PowerText"><Text/></Node></Node>
              <Node name="Talent"/></Node></Node></Template>)");
        _extraBundles.emplace_back("ui/detail_test", std::move(bundle));
        // Pictures are not the point here: empty bundles of the addresses the views ask for.
        _extraBundles.emplace_back("map/element_ui", BundleWriter());
        _extraBundles.emplace_back("map/element", BundleWriter());
        BundleWriter npcUi;
        // The names go with the row's AssetPack below: Npc_Kin gives the template Npc_Kinui in the
        // bundle npc/npc_kin_ui. Change them together.
        npcUi.Add("Npc_Kinui", AssetKind::Template, R"(<Template><Node name="Npc_Kinui"/></Template>)");
        _extraBundles.emplace_back("npc/npc_kin_ui", std::move(npcUi));
        _extraBundles.emplace_back("npc/npc_1041_ui", BundleWriter());
        RegisterUIComponents();
        ScreenFixture::SetUp();
        // Must follow the base set-up, which clears the registry and would drop an earlier
        // registration.
        Register("ElementDetailUI", kDetailUri, UIDepthMode::Top, 20);

        design_data::ConfElement element;
        element.ID = kElement;
        element.Name = "Bloom";
        element.Level = "Lv 3";
        element.Des = "Merge three";
        // The tables are static and outlive the test, so TearDown resets them to 0 rows. Reset is
        // given the number of rows that are then added.
        design_data::ConfElement::Data.Reset(1);
        design_data::ConfElement::Data.Add(element);
        design_data::ConfNpc npc;
        npc.ID = kNpc;
        npc.Name = "Kin";
        npc.Level = "Lv 2";
        npc.Power = 45;
        npc.AssetPack = "Npc_Kin";
        design_data::ConfNpc::Data.Reset(1);
        design_data::ConfNpc::Data.Add(npc);
        design_data::ConfElementBox box;
        box.ID = kBox;
        box.ElementID = kElement;
        design_data::ConfElementBox::Data.Reset(1);
        design_data::ConfElementBox::Data.Add(box);
    }
    void TearDown() override {
        design_data::ConfElement::Data.Reset(0);
        design_data::ConfNpc::Data.Reset(0);
        design_data::ConfElementBox::Data.Reset(0);
        ScreenFixture::TearDown();
    }
    // The component is used without a null check, so the path must exist in the template above and
    // hold a Text.
    static std::string TextAt(const Ref<ElementDetailUI>& ui, std::string_view path) {
        return ui->GetComponent<Text>(path)->GetText();
    }
};

TEST_F(ElementDetail, EachKindOfIdShowsItsView) {
    using View = ElementDetailUI::View;
    // The id 5 is in no table. The dialog still opens for it, but with View::None, both view nodes
    // inactive and an empty title.
    const struct {
        int id;
        View view;
        std::string_view name;
    } cases[] = {{kElement, View::Element, "Bloom"},
                 {kNpc, View::Npc, "Kin"},
                 {kBox, View::Element, "Bloom"},
                 {5, View::None, ""}};
    for (const auto& c : cases) {
        // The checks below run with no frame in between, so the view, the active nodes and the
        // texts must all be set by the time OpenUI returns.
        auto ui = UIManager::OpenUI<ElementDetailUI>(c.id);
        ASSERT_TRUE(ui) << c.id;
        EXPECT_EQ(ui->GetView(), c.view) << c.id;
        EXPECT_EQ(ui->IsActive("Dialog/Element"), c.view == View::Element) << c.id;
        EXPECT_EQ(ui->IsActive("Dialog/Npc"), c.view == View::Npc) << c.id;
        // The template does not mark Talent inactive, so the dialog itself has to hide it,
        // whichever view it picks.
        EXPECT_FALSE(ui->IsActive("Dialog/Talent"));
        EXPECT_EQ(TextAt(ui, "Dialog/Text"), c.name) << c.id;
        if (c.view == View::Npc) EXPECT_EQ(TextAt(ui, "Dialog/Npc/PowerText"), "45");
        if (c.view == View::Element) EXPECT_EQ(TextAt(ui, "Dialog/Element/DescriptionText"), "Merge three");
        UIManager::CloseUI(ui);
        // The class is registered without openMore, so these frames give the closed dialog time to
        // leave before the next case opens it again.
        for (int i = 0; i < 30; ++i) Step();
    }
}

}  // namespace
}  // namespace torv::ui

// The navigation bar over a small template with the paths its code reads: which buttons stand
// on the level map, the folder's badge, and the slides.
#include "ui/navigation/navigation_ui.h"

#include "core/framework/events/world_events.h"
#include "engine/canvas/rect_transform.h"
#include "tutorial/core/guide_manager.h"
#include "tutorial/ui/guide_mask_ui.h"
#include "ui/navigation/feature_nodes.h"
#include "ui/player_screens_fixture.h"

namespace torv::ui {
namespace {

const core::AssetUri kBarUri("ui/navigation_test", "bar");
const core::AssetUri kMaskUri("ui/navigation_test", "mask");

constexpr std::string_view kBarXml = R"(<Template><Node name="bar"><RectTransform anchorMin="0,0" anchorMax="1,1"/>
    <Node name="Content"><RectTransform anchorMin="0,0" anchorMax="1,1"/>
      <Node name="NavLevel"><RectTransform sizeDelta="100,100"/><ClipPlayer/>
        <Node name="Button"><RectTransform sizeDelta="100,100"/><HitArea/><Button/>
          <Node name="UserPower"><Node name="NumText"><Text/></Node></Node></Node>
        <Node name="Arrow" active="false"/><Node name="UnlockGraphic"><Node name="Label"><Node name="Text"><Text/></Node></Node></Node></Node>
      <Node name="LevelChest"><RectTransform sizeDelta="100,100"/>
        <Node name="Content"><RectTransform sizeDelta="100,100"/><HitArea/><Button/></Node></Node>
      <Node name="NavShop"><RectTransform sizeDelta="100,100"/><HitArea/><Button/><ClipPlayer/><Node name="RedDot"/><Node name="UnlockGraphic"><Node name="Label"><Node name="Text"><Text/></Node></Node></Node></Node>
      <Node name="NavCamp"><RectTransform sizeDelta="100,100"/><HitArea/><Button/><Node name="RedDot"/></Node>
      <Node name="NavBack"><RectTransform sizeDelta="100,100"/><HitArea/><Button/><Node name="RedDot"/></Node>
      <Node name="Chain"><RectTransform sizeDelta="100,100"/><HitArea/><Button/></Node>
      <Node name="Events">
        <Node name="Activity"><HitArea/><Node name="ActivityIconImage"><Image/><Node name="Bg"><Node name="Text"><Text/></Node><Node name="TimeText"><Text/></Node></Node></Node></Node>
        <Node name="EventFireDragon"><HitArea/><Node name="Time"><Node name="Text"><Text/></Node></Node></Node>
        <Node name="PuzzleEvent"><HitArea/><Node name="LightBackground"/><Node name="Bg"><Node name="Text"><Text/></Node><Node name="TimeText"><Text/></Node></Node></Node>
        <Node name="EventRichMan"><HitArea/><Node name="RedDot"/><Node name="Bg"><Node name="Text"><Text/></Node><Node name="TimeText"><Text/></Node></Node></Node></Node>
      <Node name="EventBundles">
        <Node name="ActivityBundle"><HitArea/><Node name="TimeText"><Text/></Node></Node>
        <Node name="RichManBundle"><HitArea/><Node name="TimeText"><Text/></Node></Node></Node>
      <Node name="BattlePass"><Node name="Content"><HitArea/><Node name="RedDot"/></Node></Node>
      <Node name="FirstPurchase"><HitArea/><Node name="RedDot"/></Node>
      <Node name="Folder"><RectTransform sizeDelta="100,400"/>
        <Node name="RedDot"/><Node name="OpenButton"><RectTransform sizeDelta="80,80"/><HitArea/><Button/></Node>
        <Node name="Book"><RectTransform sizeDelta="100,100"/><HitArea/><Button/><Node name="RedDot"/></Node>
        <Node name="Content"><RectTransform sizeDelta="100,300"/><CanvasGroup/>
          <Node name="DailyReward"><RectTransform sizeDelta="100,100"/><HitArea/><Button/><ClipPlayer/><Node name="RedDot"/>
            <Node name="UnlockGraphic"><Node name="Label"><Node name="Text"><Text/></Node></Node></Node></Node>
          <Node name="Quest"><RectTransform sizeDelta="100,100"/><HitArea/><Button/></Node>
          <Node name="Mail"><RectTransform sizeDelta="100,100"/><HitArea/><Button/><Node name="RedDot"/></Node>
          <Node name="Setting"><RectTransform sizeDelta="100,100"/><HitArea/><Button/><Node name="RedDot"/></Node>
          <Node name="CloseButton"><RectTransform sizeDelta="80,80"/><HitArea/><Button/></Node></Node></Node>
    </Node></Node></Template>)";

class NavigationBar : public test::PlayerScreensFixture {
protected:
    void SetUp() override {
        BundleWriter bundle;
        bundle.Add("bar", AssetKind::Template, kBarXml);
        bundle.Add("mask", AssetKind::Template,
                   R"(<Template><Node name="mask"><RectTransform anchorMin="0,0" anchorMax="1,1"/></Node></Template>)");
        _extraBundles.emplace_back("ui/navigation_test", std::move(bundle));
        PlayerScreensFixture::SetUp();
        Register("NavigationUI", kBarUri, UIDepthMode::Normal, 5, false, true);
        Register("GuideMaskUI", kMaskUri, UIDepthMode::Top, 50);
    }
    static Ref<NavigationUI> OpenBar() {
        auto bar = UIManager::OpenUI<NavigationUI>();
        Frame();
        return bar;
    }
    static bool Shown(const Ref<NavigationUI>& bar, std::string_view path) { return bar->IsActive(path); }
    static glm::vec2 At(const Ref<NavigationUI>& bar, std::string_view path) {
        return bar->GetComponent<RectTransform>(path)->GetAnchoredPosition();
    }
};

TEST_F(NavigationBar, OnTheLevelMapOnlyTheWayBackAndTheChestsStand) {
    for (bool levelOpen : {false, true}) {
        Gates().IsLevelOpen = levelOpen;
        Gates().IsShopOpen = Gates().IsBookOpen = Gates().IsChainOpen = true;
        auto bar = OpenBar();
        EXPECT_TRUE(Shown(bar, "Content/NavCamp"));
        for (const char* hidden :
             {"Content/NavLevel", "Content/NavBack", "Content/NavShop", "Content/Folder/Book", "Content/Chain"})
            EXPECT_FALSE(Shown(bar, hidden)) << hidden;
        EXPECT_EQ(Shown(bar, "Content/LevelChest"), levelOpen);
        EXPECT_FALSE(Shown(bar, "Content/Folder")) << "its settings button shows only in the camp";
        UIManager::CloseUI(bar);
        FrameFor(0.2);
    }
}

TEST_F(NavigationBar, AGateOpeningReachesItsButtonAtTheNextWorldChange) {
    Gates().IsLevelOpen = false;
    auto bar = OpenBar();
    EXPECT_FALSE(Shown(bar, "Content/LevelChest"));
    Gates().IsLevelOpen = true;
    core::EventManager::Send(core::WorldStateChangedEvent(""));
    EXPECT_TRUE(Shown(bar, "Content/LevelChest"));
}

TEST_F(NavigationBar, TheFolderBadgeLightsForItsButtonsWhileItIsClosed) {
    auto bar = OpenBar();
    auto* mail = bar->GetNode<NavigationMailNode>(NavigationIndex::Mail);
    auto* folder = bar->GetNode<NavigationFolderNode>(NavigationIndex::Folder);
    ASSERT_TRUE(mail && folder && mail->RedDotChecker);
    mail->RedDotChecker->Num = 1;
    Frame();
    EXPECT_FALSE(Shown(bar, "Content/Folder/RedDot")) << "an open folder shows its buttons' own dots";
    folder->Close();
    Frame();
    EXPECT_TRUE(Shown(bar, "Content/Folder/RedDot"));
    folder->Open();
    Frame();
    EXPECT_FALSE(Shown(bar, "Content/Folder/RedDot"));
    EXPECT_EQ(bar->GetNode(NavigationIndex::PiggyBank), nullptr);
    EXPECT_EQ(bar->GetNode(NavigationIndex::None), nullptr);
}

TEST_F(NavigationBar, HidingAndShowingSlideTheButtonsToTheirEnds) {
    auto bar = OpenBar();
    bar->Hide(false);
    FrameFor(0.4);
    EXPECT_EQ(At(bar, "Content/NavShop"), glm::vec2(77, -77));
    EXPECT_FLOAT_EQ(At(bar, "Content/Folder").x, 0);
    EXPECT_FALSE(bar->IsInPlace());
    bar->Show(true);
    FrameFor(0.4);
    EXPECT_EQ(At(bar, "Content/NavLevel"), glm::vec2(75, -125));
    EXPECT_EQ(At(bar, "Content/NavCamp"), glm::vec2(-75, 81));
    EXPECT_TRUE(bar->IsInPlace());
}

TEST_F(NavigationBar, TheEnergyTagStepsAsideWhileALessonsHoleIsOnTheMapButton) {
    Gates().IsLevelOpen = true;
    auto bar = OpenBar();
    constexpr std::string_view kTag = "Content/NavLevel/Button/UserPower";
    ASSERT_TRUE(Shown(bar, kTag));
    const auto hole = [&](std::string_view button) {
        tutorial::GuideManager::ShowMask(bar->GetComponent<RectTransform>(button), tutorial::GuideArrowDirection::None,
                                         0, false, tutorial::GuideMaskShape::Circle, false);
        Frame();
    };
    hole("Content/NavLevel");
    EXPECT_FALSE(Shown(bar, kTag)) << "it would cut into the hole's upper edge";
    tutorial::GuideManager::ShowMask(glm::vec2{200, 300}, glm::vec2{100, 100}, tutorial::GuideArrowDirection::None, 0,
                                     false, tutorial::GuideMaskShape::Circle, false);
    Frame();
    EXPECT_TRUE(Shown(bar, kTag)) << "the hole moved on";
    hole("Content/NavLevel");
    tutorial::GuideManager::HideMask();
    Frame();
    EXPECT_TRUE(Shown(bar, kTag)) << "back once the mask is gone";
}

}  // namespace
}  // namespace torv::ui

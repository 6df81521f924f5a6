// The guide's mask (placement, where taps go, what a tap reports, the back key), the banner's
// finish, and a masked step that waits for a screen whose opening is cut short.
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "feature_screens/shop/shop_ui.h"
#include "tutorial/core/guide_manager.h"
#include "tutorial/steps/shop_steps.h"
#include "tutorial/steps/step_ends.h"
#include "tutorial/ui/guide_head_up_ui.h"
#include "tutorial/ui/guide_hole.h"
#include "tutorial/ui/guide_mask_ui.h"
#include "tutorial/ui/guide_overlay_bundles.h"
#include "ui/core/ui_components.h"
#include "ui/dialogs/talk_ui.h"
#include "ui/helpers/ui_helper.h"
#include "ui/screen_fixture.h"

namespace torv::tutorial {
namespace {

using torv::test::StartCounted;
using ui::UIDepthMode;
using ui::UIManager;

const core::AssetUri kMaskUri("ui/guide_test", "mask");
const core::AssetUri kDeadMaskUri("ui/guide_test", "dead");
const core::AssetUri kBannerUri("ui/guide_test", "banner");
const core::AssetUri kTalkUri("ui/guide_test", "talk");

/// What the mask reports when tapped.
struct MaskTaps : Object {
    std::vector<int> ids;
    void OnClickMask(const core::ClickMaskEvent& e) { ids.push_back(e.GuideId); }
};

class GuideOverlays : public ui::test::ScreenFixture {
protected:
    // The node paths the overlays read, panels pivoted on the edges that face the hole.
    static constexpr std::string_view kMaskXml = R"(<Template><Node name="mask">
        <RectTransform anchorMin="0,0" anchorMax="1,1"/>
        <Node name="DarkMaskGroup"><RectTransform anchorMin="0,0" anchorMax="1,1"/><CanvasGroup/>
          <Node name="Left"><RectTransform pivot="1,0.5"/><Image/></Node>
          <Node name="Right"><RectTransform pivot="0,0.5"/><Image/></Node>
          <Node name="Top"><RectTransform pivot="0.5,0"/><Image/></Node>
          <Node name="Bottom"><RectTransform pivot="0.5,1"/><Image/></Node>
          <Node name="Round"><RectTransform/><Node name="Corners"><Image raycastTarget="false"/></Node>
            <Node name="Ring"><RectTransform anchorMin="0,0" anchorMax="1,1"/><Image raycastTarget="false"/></Node></Node>
          <Node name="Rectangle"><RectTransform/><Node name="Edge"><Image raycastTarget="false"/></Node></Node></Node>
        <Node name="Center"><UIRaycast raycastTarget="false"/></Node>
        <Node name="TipsContent"><RectTransform anchorMin="0,0" anchorMax="0,0" sizeDelta="400,120"/><CanvasGroup/>
          <Node name="DesText"><RectTransform anchorMin="0,0" anchorMax="1,1"/><Text/><TypeWriterEffect/></Node></Node>
        </Node></Template>)";
    /// Moss's words at the screen's foot over a screen-wide tap area.
    static constexpr std::string_view kTalkXml = R"(<Template><Node name="talk">
        <RectTransform anchorMin="0,0" anchorMax="1,1"/><HitArea/>
        <Node name="FadeOutBg"/>
        <Node name="Dialog"><RectTransform anchorMin="0,0" anchorMax="1,0" pivot="0.5,0" sizeDelta="0,380"/>
          <ClipPlayer/>
          <Node name="Bubble"><RectTransform anchorMin="0,0" anchorMax="1,0" pivot="0,0" sizeDelta="-276,200"/></Node>
          <Node name="Text"><RectTransform sizeDelta="400,200"/><Text/><TypeWriterEffect/></Node>
          <Node name="LeftAvatar"><Image/></Node><Node name="RightAvatar"><Image/></Node>
          <Node name="LeftDeco"/><Node name="RightDeco"/>
          <Node name="LeftName"><Node name="Text"><Text/></Node></Node><Node name="RightName"/>
        </Node></Node></Template>)";
    /// The dead-land mask: its round hole fixed in the template, its frame's corners on the hole.
    static constexpr std::string_view kDeadMaskXml = R"(<Template><Node name="dead">
        <RectTransform anchorMin="0,0" anchorMax="1,1"/>
        <Node name="DarkMaskGroup"><RectTransform anchorMin="0,0" anchorMax="1,1"/><CanvasGroup/>
          <Node name="Round"><RectTransform sizeDelta="588,588"/>
            <Node name="Corners"><RectTransform sizeDelta="280,280"/><Image raycastTarget="false"/></Node>
            <Node name="Ring"><RectTransform anchorMin="0,0" anchorMax="1,1"/><Image raycastTarget="false"/></Node>
          </Node></Node></Node></Template>)";
    void SetUp() override {
        BundleWriter screens;
        screens.Add("mask", AssetKind::Template, kMaskXml);
        screens.Add("dead", AssetKind::Template, kDeadMaskXml);
        screens.Add("banner", AssetKind::Template, tutorial::test::kGuideBannerXml);
        screens.Add("talk", AssetKind::Template, kTalkXml);
        _extraBundles.emplace_back("ui/guide_test", std::move(screens));
        tutorial::test::AddGuideEffectBundles(_extraBundles);
        ui::RegisterUIComponents();
        ScreenFixture::SetUp();
        Register("GuideMaskUI", kMaskUri, UIDepthMode::Top, 50);
        Register("GuideMaskUIDead", kDeadMaskUri, UIDepthMode::Top, 50);
        Register("GuideHeadUpUI", kBannerUri, UIDepthMode::Top, 100, true, true);
        core::EventManager::Register(&taps, &MaskTaps::OnClickMask);
    }

    void TearDown() override {
        core::EventManager::UnRegister(&taps, &MaskTaps::OnClickMask);
        ScreenFixture::TearDown();
    }

    /// Every frame while a spotlight's frame closes in, from its first: the dark corners drawn exactly
    /// the hole's size (larger, they would lie over the panels as dark squares), and its gold line
    /// showing only as it arrives (drawn as many times as thick as the frame is large, it would sweep
    /// over the screen as a broad band). The frame starts far outside and ends on the hole.
    static void ExpectTheFinishedHoleWhileTheFrameClosesIn(const Ref<Node>& frame, glm::vec2 hole) {
        const Ref<Node> corners = frame->Find("Corners"), ring = frame->Find("Ring");
        const auto* line = ring->TryGet<Image>();
        float first = 0;
        for (int frameIndex = 0; frameIndex < 30; ++frameIndex) {
            const float scale = frame->GetLocalScale().x;
            if (frameIndex == 0) first = scale;
            const glm::vec2 drawn =
                corners->TryGet<RectTransform>()->GetSizeDelta() * scale * corners->GetLocalScale().x;
            EXPECT_NEAR(drawn.x, hole.x, 0.01f) << "frame " << frameIndex;
            EXPECT_NEAR(drawn.y, hole.y, 0.01f) << "frame " << frameIndex;
            // The line no brighter than it is thin.
            EXPECT_LE(line->GetColor().a * scale, 1.01f)
                << "frame " << frameIndex << ", the frame " << scale << " times";
            Step();
        }
        EXPECT_GT(first, 8.0f) << "the frame starts far outside";
        EXPECT_FLOAT_EQ(frame->GetLocalScale().x, 1.0f) << "and closes in on the target";
        EXPECT_FLOAT_EQ(line->GetColor().a, 1.0f) << "its line whole once there";
    }

    static glm::vec2 Anchored(const Ref<GuideMaskUI>& mask, std::string_view path) {
        return mask->GetComponent<RectTransform>(path)->GetAnchoredPosition();
    }
    static glm::vec2 Size(const Ref<GuideMaskUI>& mask, std::string_view path) {
        return mask->GetComponent<RectTransform>(path)->GetSizeDelta();
    }

    /// A tap at canvas coordinates, then long enough for its click to arrive.
    static void Press(glm::vec2 at) {
        Tap(at.x, at.y);
        StepFor(0.2);
    }

    /// A control on the normal layer that counts its clicks.
    void AddControl(glm::vec2 at, glm::vec2 size) {
        const Ref<Node> layer = Node::FindAnywhere("Canvas-Normal");
        control = Node::Create("Control", layer);
        auto rect = control->Add<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        control->Add<HitArea>();
        ui::UIHelper::AddEvent(control, &taps, ui::PlainCallback([this] { ++controlClicks; }),
                               ui::EventSystemType::Click);
    }

    MaskTaps taps;
    Ref<Node> control;
    int controlClicks = 0;
};

TEST_F(GuideOverlays, TheHoleThePanelsAndTheFrameFollowTheTargetAndItsShape) {
    const auto mask = UIManager::OpenUI<GuideMaskUI>(3);
    ASSERT_TRUE(mask);
    const struct {
        GuideMaskShape shape;
        glm::vec2 size;
        std::string_view frame;
        glm::vec2 frameSize;
    } cases[] = {{GuideMaskShape::Circle, {80, 40}, "DarkMaskGroup/Round", {168, 168}},
                 {GuideMaskShape::Ellipse, {80, 40}, "DarkMaskGroup/Round", {168, 84}},
                 {GuideMaskShape::Rectangle, {100, 50}, "DarkMaskGroup/Rectangle", {150, 135}}};
    const glm::vec2 at{120, -200};
    for (const auto& c : cases) {
        mask->Set(at, c.size, GuideArrowDirection::None, "", {}, false, c.shape, false);
        const float w = c.size.x, h = c.size.y;
        EXPECT_EQ(Anchored(mask, "Center"), at);
        EXPECT_EQ(Size(mask, "Center"), c.size);
        EXPECT_EQ(Anchored(mask, "DarkMaskGroup/Left"), at + glm::vec2(-w / 2, 0));
        EXPECT_EQ(Anchored(mask, "DarkMaskGroup/Right"), at + glm::vec2(w / 2, 0));
        EXPECT_EQ(Anchored(mask, "DarkMaskGroup/Top"), at + glm::vec2(0, h / 2));
        EXPECT_EQ(Anchored(mask, "DarkMaskGroup/Bottom"), at + glm::vec2(0, -h / 2));
        EXPECT_EQ(Size(mask, "DarkMaskGroup/Top"), glm::vec2(w, kHoleCapPanelHeight));
        EXPECT_EQ(Size(mask, "DarkMaskGroup/Left"), kHoleSidePanelSize);
        EXPECT_EQ(Size(mask, c.frame), c.frameSize) << static_cast<int>(c.shape);
        // The round frame's dark corners cover the hole's rectangle and no more: an overlap with
        // the panels would show as a darker line, a gap as a light one.
        if (c.shape != GuideMaskShape::Rectangle) EXPECT_EQ(Size(mask, "DarkMaskGroup/Round/Corners"), c.size);
        // The rectangle's gold edge hugs the hole rather than the larger frame.
        if (c.shape == GuideMaskShape::Rectangle)
            EXPECT_EQ(Size(mask, "DarkMaskGroup/Rectangle/Edge"), c.size + glm::vec2(2 * GuideMaskUI::kRectEdgeMargin));
        EXPECT_TRUE(mask->IsActive(c.frame));
        EXPECT_NE(mask->IsActive("DarkMaskGroup/Round"), mask->IsActive("DarkMaskGroup/Rectangle"));
    }
}

TEST_F(GuideOverlays, TheRingClosesInWhileTheDarkCornersStayOnTheHoleFromTheFirstFrame) {
    const auto mask = UIManager::OpenUI<GuideMaskUI>(3);
    ASSERT_TRUE(mask);
    const glm::vec2 hole{80, 60};
    mask->Set({0, 0}, hole, GuideArrowDirection::None, "", {}, false, GuideMaskShape::Circle, true);
    ExpectTheFinishedHoleWhileTheFrameClosesIn(mask->FindChild("DarkMaskGroup/Round"), hole);
}

TEST_F(GuideOverlays, TheDeadLandSpotlightShowsItsRoundHoleFromTheFirstFrame) {
    const auto dead = UIManager::OpenUI<GuideMaskUIDead>();
    ASSERT_TRUE(dead);
    ExpectTheFinishedHoleWhileTheFrameClosesIn(dead->FindChild("DarkMaskGroup/Round"), {280, 280});
}

TEST_F(GuideOverlays, TheHoleFollowsATargetThatMovesUntilTheMaskIsSetAgain) {
    // A bar that slides back in after the mask went up: the hole stays on the control.
    AddControl({0, 0}, {160, 80});
    const auto mask = GuideManager::ShowMask(Ref<RectTransform>(control->TryGet<RectTransform>()),
                                             GuideArrowDirection::Up, 7, false, GuideMaskShape::Rectangle, false);
    ASSERT_TRUE(mask);
    Step();
    const glm::vec2 before = mask->HolePosition();
    control->TryGet<RectTransform>()->SetAnchoredPosition({100, -200});
    Step();
    EXPECT_NEAR(mask->HolePosition().x - before.x, 100, 1);
    EXPECT_NEAR(mask->HolePosition().y - before.y, -200, 1);
    Press({100, -200});
    EXPECT_EQ(controlClicks, 1) << "the tap goes through the hole where the control now is";
    EXPECT_TRUE(taps.ids.empty());
    // Set by hand, the hole stays where it is put.
    mask->Set({0, 0}, {160, 80}, GuideArrowDirection::None, "", {}, false, GuideMaskShape::Rectangle, false);
    control->TryGet<RectTransform>()->SetAnchoredPosition({-100, 0});
    Step();
    EXPECT_EQ(mask->HolePosition(), glm::vec2(0, 0));
}

TEST_F(GuideOverlays, TheDarkPartReportsTheTapAndTheHoleLetsItThroughUnlessAskedToTakeIt) {
    AddControl({0, 0}, {160, 80});
    const auto mask = UIManager::OpenUI<GuideMaskUI>(7);
    ASSERT_TRUE(mask);
    mask->Set({0, 0}, {160, 80}, GuideArrowDirection::Up, "", {}, false, GuideMaskShape::Rectangle, false);
    Step();

    Press({0, 300});  // the dark part above the hole
    EXPECT_EQ(taps.ids, std::vector<int>{7});
    EXPECT_EQ(controlClicks, 0);

    Press({0, 0});  // the hole: the control below takes it
    EXPECT_EQ(taps.ids, std::vector<int>{7});
    EXPECT_EQ(controlClicks, 1);

    // Opened again for another guide: the same screen, which keeps its first id; now the hole
    // takes the tap itself.
    EXPECT_EQ(UIManager::OpenUI<GuideMaskUI>(9), mask);
    mask->Set({0, 0}, {160, 80}, GuideArrowDirection::None, "", {}, true, GuideMaskShape::Circle, false);
    Step();
    Press({0, 0});
    EXPECT_EQ(taps.ids, (std::vector<int>{7, 7}));
    EXPECT_EQ(controlClicks, 1);
}

TEST_F(GuideOverlays, ATapInTheHoleOnMossLastLineEndsHerTalkAndReachesTheThingThere) {
    Register("TalkUI", kTalkUri, UIDepthMode::Top, 60, false, true);
    AddControl({0, 0}, {160, 80});
    const auto mask = UIManager::OpenUI<GuideMaskUI>(7);
    ASSERT_TRUE(mask);
    mask->Set({0, 0}, {160, 80}, GuideArrowDirection::None, "", {}, false, GuideMaskShape::Rectangle, false);
    int calledBack = 0;
    const auto talk = [&calledBack](std::vector<std::string> lines) {
        UIManager::OpenUI<ui::TalkUI>(std::move(lines), std::string(), std::string("Keeper_Name"),
                                      std::function<void()>([&calledBack] { ++calledBack; }));
        StepFor(0.4);  // past the pause in which a tap is not taken
    };
    // On the dark the tap only ends the talk; in the hole on an earlier line it only goes on.
    talk({"Last"});
    Press({0, 300});
    StepFor(0.3);
    EXPECT_EQ(calledBack, 1);
    EXPECT_EQ(controlClicks, 0);
    EXPECT_TRUE(taps.ids.empty()) << "the talk took it";
    talk({"First", "Last"});
    Press({0, 0});
    StepFor(0.4);
    EXPECT_EQ(controlClicks, 0);
    // In the hole on the last line: the talk calls back, then the control takes the tap.
    Press({0, 0});
    EXPECT_EQ(calledBack, 1) << "the talk calls back after its closing, as ever";
    StepFor(0.3);
    EXPECT_EQ(calledBack, 2);
    EXPECT_EQ(controlClicks, 1);
    EXPECT_FALSE(UIManager::IsOpened<ui::TalkUI>());
}

TEST_F(GuideOverlays, ASetDuringTheClosingFadeKeepsTheMaskOpenAtFullDarkness) {
    const auto mask = UIManager::OpenUI<GuideMaskUI>(1);
    ASSERT_TRUE(mask);
    mask->Set({0, 0}, {100, 100}, GuideArrowDirection::Up, "", {}, false, GuideMaskShape::Circle, true);
    StepFor(0.5);
    mask->CloseAfterEffect();
    StepFor(0.1);
    mask->Set({50, 50}, {60, 60}, GuideArrowDirection::None, "", {}, false, GuideMaskShape::Circle, false);
    StepFor(0.5);
    EXPECT_TRUE(UIManager::IsOpened<GuideMaskUI>());
    EXPECT_EQ(mask->GetComponent<CanvasGroup>("DarkMaskGroup")->GetAlpha(), 1.0f);
    EXPECT_EQ(Anchored(mask, "Center"), glm::vec2(50, 50));

    mask->CloseAfterEffect();
    StepFor(0.5);
    EXPECT_FALSE(UIManager::IsOpened<GuideMaskUI>());
}

TEST_F(GuideOverlays, TheMaskHoldsTheBackKeyUntilItFadesOut) {
    const auto mask = UIManager::OpenUI<GuideMaskUI>(1);
    ASSERT_TRUE(mask);
    mask->Set({0, 0}, {100, 100}, GuideArrowDirection::Up, "", {}, false, GuideMaskShape::Circle, false);
    EXPECT_TRUE(mask->HoldsBackKey());
    mask->CloseAfterEffect();
    EXPECT_FALSE(mask->HoldsBackKey()) << "a fading mask holds up the back key for nothing";
}

TEST_F(GuideOverlays, AShopClosedBeforeItsOpeningEndedLeavesTheShopStepWaitingUnderItsMask) {
    const Ref<Node> entry = Node::Create("NavShop", Node::FindAnywhere("Canvas-Normal"));
    entry->Add<RectTransform>()->SetSizeDelta({100, 100});
    ClickShop step(900100);
    const auto ends = StartCounted(step);
    ASSERT_TRUE(UIManager::IsOpened<GuideMaskUI>());
    const auto* shop = &ui::ScreenTypeOf<feature_screens::ShopUI>();
    const auto maskUp = [] {
        const auto mask = UIManager::FindUI<GuideMaskUI>();
        return mask && !mask->IsClosing();
    };

    // Tapped open, then shut by the back key while it still slides in: its opening still ends.
    core::EventManager::Send(core::OpenUIEvent(shop));
    EXPECT_FALSE(maskUp());
    core::EventManager::Send(core::CloseUIEvent(shop));
    core::EventManager::Send(core::OpenUIAnimEndEvent(shop));
    StepFor(0.5);
    EXPECT_EQ(ends->finished + ends->aborted, 0) << "the step went on with the shop closed";
    EXPECT_TRUE(maskUp()) << "nothing points at the shop entry any more";

    // Opened for good.
    core::EventManager::Send(core::OpenUIEvent(shop));
    core::EventManager::Send(core::OpenUIAnimEndEvent(shop));
    EXPECT_EQ(ends->finished, 1);
    StepFor(0.5);
    EXPECT_FALSE(UIManager::IsOpened<GuideMaskUI>());
}

TEST_F(GuideOverlays, TheShopEntrysRoundHoleTakesInTheWordUnderItsButtonWiderThanTheEntry) {
    // The navigation bar's shop entry: a round face over a word wider than the entry, as some
    // languages write it.
    const Ref<Node> entry = Node::Create("NavShop", Node::FindAnywhere("Canvas-Normal"));
    entry->Add<RectTransform>()->SetSizeDelta({120, 140});
    const auto part = [&entry](const std::string& name, glm::vec2 at, glm::vec2 size) {
        const Ref<Node> node = Node::Create(name, entry);
        auto rect = node->Add<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return node;
    };
    const Ref<Node> face = part("Face", {0, 8}, {100, 106});
    const Ref<Node> caption = part("Caption", {0, -46}, {150, 40});
    StepFor(0.1);
    const auto canvasAt = [](const Ref<Node>& node) {
        return ui::UIHelper::WorldPosToCanvasPos(Node::FindAnywhere("Canvas"), node->GetWorldPosition());
    };
    ClickShop step(900100);
    const auto ends = StartCounted(step);
    StepFor(0.1);
    const auto mask = UIManager::FindUI<GuideMaskUI>();
    ASSERT_TRUE(mask);
    const glm::vec2 at = mask->HolePosition();
    const float radius = mask->HoleSize().x / 2;
    EXPECT_FLOAT_EQ(mask->HoleSize().x, mask->HoleSize().y);
    EXPECT_LE(glm::length(canvasAt(face) - at) + 53, radius + 0.5f) << "the button's face stands in the hole";
    for (const glm::vec2 corner : {glm::vec2(-75, -20), glm::vec2(75, -20), glm::vec2(-75, 20), glm::vec2(75, 20)})
        EXPECT_LE(glm::length(canvasAt(caption) + corner - at), radius + 0.5f)
            << "the word's corner " << corner.x << "," << corner.y << " lies under the dark";
    EXPECT_EQ(ends->finished + ends->aborted, 0);
}

TEST_F(GuideOverlays, TheBannerFinishesOnceWithTheFirstCallback) {
    const auto banner =
        UIManager::OpenUI<GuideHeadUpUI>(std::string(), std::string("Merge three"), std::string("Well done"), 900000);
    ASSERT_TRUE(banner);
    EXPECT_FALSE(banner->IsFinish());
    EXPECT_FALSE(banner->IsActive("PraiseText"));
    std::vector<std::string> calls;
    banner->Finish([&calls] { calls.push_back("first"); });
    banner->Finish([&calls] { calls.push_back("second"); });
    EXPECT_TRUE(banner->IsFinish());
    EXPECT_TRUE(banner->IsActive("PraiseText"));
    EXPECT_TRUE(banner->IsActive("Target/Check"));
    StepFor(0.5);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_FALSE(UIManager::IsOpened<GuideHeadUpUI>());
}

}  // namespace
}  // namespace torv::tutorial

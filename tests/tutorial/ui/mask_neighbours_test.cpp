// What stands beside a lesson's mask: the speaker rises above a hole at the screen's foot, and a
// tip in the world stands above the dark when it names the thing in the hole, goes while the mask
// keeps its thing dark, and stays inside the screen.
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "tutorial/core/guide_manager.h"
#include "tutorial/ui/guide_mask_ui.h"
#include "tutorial/ui/guide_overlay_bundles.h"
#include "tutorial/ui/guide_tip_ui.h"
#include "ui/core/ui_components.h"
#include "ui/dialogs/talk_ui.h"
#include "ui/helpers/ui_helper.h"
#include "ui/screen_fixture.h"

namespace torv::tutorial {
namespace {

using ui::TalkUI;
using ui::UIDepthMode;
using ui::UIManager;

// Checks how the speaker's dialog and the world tips give way to a lesson's mask. The fixture
// mounts small templates and registers their screens, then each screen test opens some, steps the
// virtual clock so they can react to the mask, and reads back positions, sorting orders and active
// nodes. Canvas positions are measured from the centre of a canvas 1280 units high, so the
// screen's foot is at y = -640, while the dialog's own position counts up from the foot. The
// choice between the speaker's places is also tested by itself, as plain arithmetic on rectangles.
const core::AssetUri kMaskUri("ui/mask_neighbours_test", "mask");
const core::AssetUri kTalkUri("ui/mask_neighbours_test", "talk");
const core::AssetUri kTipUri("ui/mask_neighbours_test", "tip");
const core::AssetUri kPressUri("ui/mask_neighbours_test", "press");

// Has no behaviour of its own: it only puts the buttons of kPressXml on the screen. The class name
// must match the row registered in SetUp, since a screen is opened by its class.
class PressUI : public ui::BaseUI {};

// The templates hold just the nodes, names and sizes that the screens and the tests look up. The
// numbers worked out in the tests come from these layouts, so moving a node here changes what they
// should expect.
class MaskNeighbours : public ui::test::ScreenFixture {
protected:
    // The speaker's dialog stands on the screen's foot, as in the game.
    static constexpr std::string_view kTalkXml = R"(<Template><Node name="talk">
        <RectTransform anchorMin="0,0" anchorMax="1,1"/><HitArea/>
        <Node name="FadeOutBg"><RectTransform anchorMin="0,0" anchorMax="1,0" pivot="0.5,0" sizeDelta="0,560"/></Node>
        <Node name="Dialog"><RectTransform anchorMin="0,0" anchorMax="1,0" pivot="0.5,0" sizeDelta="0,380"
                                           anchoredPosition="0,24"/><ClipPlayer/>
          <Node name="Bubble"><RectTransform anchorMin="0,0" anchorMax="1,0" pivot="0,0" sizeDelta="-276,200"
                                             anchoredPosition="262,110"/></Node>
          <Node name="Text"><RectTransform sizeDelta="400,200"/><Text/><TypeWriterEffect/></Node>
          <Node name="LeftAvatar"><RectTransform anchorMin="0,0" anchorMax="0,0" pivot="0.5,0" sizeDelta="320,360"
                                                 anchoredPosition="168,0"/><Image/></Node>
          <Node name="RightAvatar" active="false"><Image/></Node>
          <Node name="LeftDeco"/><Node name="RightDeco"/>
          <Node name="LeftName"><RectTransform anchorMin="0,0" anchorMax="0,0" sizeDelta="220,60"
                                               anchoredPosition="380,62"/><Node name="Text"><Text/></Node></Node>
          <Node name="RightName" active="false"/>
        </Node></Node></Template>)";
    /// A screen under the speaker with the button to press at the screen's foot, as a reward
    /// dialog's, and a second one standing higher up.
    static constexpr std::string_view kPressXml = R"(<Template><Node name="press">
        <RectTransform anchorMin="0,0" anchorMax="1,1"/>
        <Node name="Collect"><RectTransform anchorMin="0.5,0" anchorMax="0.5,0" sizeDelta="300,100"
                                            anchoredPosition="0,230"/><HitArea/><Button/></Node>
        <Node name="Pick"><RectTransform anchorMin="0,0" anchorMax="0,0" sizeDelta="120,50"
                                         anchoredPosition="160,700"/><HitArea/><Button/></Node>
        </Node></Template>)";
    // The box, its point and its words all hang under Arrow, so that one node's active flag tells
    // whether the tip shows anything.
    static constexpr std::string_view kTipXml = R"(<Template><Node name="tip"><RectTransform sizeDelta="300,150"/>
        <Node name="Arrow"><RectTransform sizeDelta="300,96" anchoredPosition="0,70"/>
          <Node name="Box"><RectTransform anchorMin="0,0" anchorMax="1,1"/></Node>
          <Node name="Point"><RectTransform sizeDelta="30,20" anchoredPosition="0,-48"/></Node>
          <Node name="Text"><RectTransform anchorMin="0,0" anchorMax="1,1"/><Text/></Node></Node>
        </Node></Template>)";

    // The bundle and the component types are handed over before the base SetUp runs, and the rows
    // are registered after it. Within the Top layer the depths put the press screen (10) under the
    // mask (50) and the mask under the speaker (60). The tip lives in the Bottom layer, so it lies
    // below the mask unless it is raised. The last two flags are "opens more than once" and
    // "permanent": two tips can hang at the same time, but there is one speaker.
    void SetUp() override {
        BundleWriter screens;
        screens.Add("mask", AssetKind::Template, tutorial::test::kGuideMaskXml);
        screens.Add("talk", AssetKind::Template, kTalkXml);
        screens.Add("tip", AssetKind::Template, kTipXml);
        screens.Add("press", AssetKind::Template, kPressXml);
        _extraBundles.emplace_back("ui/mask_neighbours_test", std::move(screens));
        ui::RegisterUIComponents();
        ScreenFixture::SetUp();
        Register("GuideMaskUI", kMaskUri, UIDepthMode::Top, 50);
        Register("TalkUI", kTalkUri, UIDepthMode::Top, 60, false, true);
        Register("GuideFloatingTipTextUI", kTipUri, UIDepthMode::Bottom, 0, true, false);
        Register("PressUI", kPressUri, UIDepthMode::Top, 10);
    }

    /// A mask with its hole at a place of the canvas root, measured from its centre as the guide
    /// measures it.
    static Ref<GuideMaskUI> Mask(glm::vec2 at, glm::vec2 size) {
        auto mask =
            GuideManager::ShowMask(at, size, GuideArrowDirection::None, 0, false, GuideMaskShape::Circle, false);
        // The neighbours answer the mask as time passes, not inside ShowMask, so a check made
        // without this step would read their old places.
        StepFor(0.1);
        return mask;
    }

    // A node with no parent, so the position given is simply its place in the world.
    static Ref<Node> Thing(glm::vec3 at) {
        Ref<Node> thing = Node::Create("Thing");
        thing->SetWorldPosition(at);
        return thing;
    }

    // Gives a world thing's place in the units that Mask takes, so a hole can be laid right over
    // it.
    static glm::vec2 CanvasAt(const Ref<Node>& node) {
        return ui::UIHelper::WorldPosToCanvasPos(Node::FindAnywhere("Canvas"), node->GetWorldPosition());
    }
};

TEST_F(MaskNeighbours, TheSpeakerRisesAboveAHoleAtTheScreensFootAndComesDownWhenTheMaskGoes) {
    // Screen parameters travel as std::any, which gives a value back only as the exact type it was
    // stored with. That is why the empty strings and the empty callback are spelled out as
    // std::string and std::function.
    const auto talk = UIManager::OpenUI<TalkUI>(std::vector<std::string>{"line"}, std::string(), std::string(),
                                                std::function<void()>{});
    StepFor(0.1);
    ASSERT_TRUE(talk && talk->IsInitialized());
    // Reads the node anew at each call, so one lambda serves before, during and after the mask.
    const auto dialogY = [&] { return talk->GetComponent<RectTransform>("Dialog")->GetAnchoredPosition().y; };
    EXPECT_FLOAT_EQ(dialogY(), TalkUI::kDialogBottom);

    // The map button's hole: its top 265 units above the screen's foot, in the dialog's way.
    const auto mask = Mask({-285, -445}, {120, 140});
    // The hole's centre is 640 - 445 = 195 above the foot and half its height is 70, so its top is
    // at 265. The dialog's foot stands kHoleGap over that.
    EXPECT_FLOAT_EQ(dialogY(), 265 + TalkUI::kHoleGap);

    // Lift is counted from the dialog's resting place, not from the screen's foot, which is why
    // the last case takes kDialogBottom off.
    struct Case {
        const char* what;
        glm::vec2 at;
        float lift;
    };
    // The order of the cases matters, as they share one mask and one speaker. The first starts
    // with the speaker still lifted by the hole above, so its 0 proves that it comes down; the
    // last proves that it rises again from rest. Counted from the foot, the first hole spans 634
    // to 774 and the second 550 to 690.
    for (const Case& c :
         {Case{"a hole above the dialog", {0, 64}, 0}, Case{"a hole too high to stand over", {0, -20}, 0},
          Case{"a hole at the foot again", {-285, -445}, 265 + TalkUI::kHoleGap - TalkUI::kDialogBottom}}) {
        // Moves the hole of the mask that is already open, so the speaker has to follow a change
        // and not just an opening.
        mask->Set(c.at, {130, 140}, GuideArrowDirection::None, "", {0, 0}, false, GuideMaskShape::Circle, false);
        StepFor(0.1);
        EXPECT_FLOAT_EQ(talk->Lift(), c.lift) << c.what;
    }
    GuideManager::HideMask();
    StepFor(0.1);
    EXPECT_FLOAT_EQ(dialogY(), TalkUI::kDialogBottom) << "back down once the mask is going";
}

TEST_F(MaskNeighbours, TheSpeakerLeavesTheButtonsOfTheScreenUnderItInSightAndTheHoleBeforeThem) {
    // Opened before the speaker, so its buttons are already there when the speaker first picks a
    // place.
    const auto press = UIManager::OpenUI<PressUI>();
    const auto talk = UIManager::OpenUI<TalkUI>(std::vector<std::string>{"line"}, std::string(), std::string(),
                                                std::function<void()>{});
    StepFor(0.1);
    ASSERT_TRUE(press && talk && talk->IsInitialized());
    const auto dialogY = [&] { return talk->GetComponent<RectTransform>("Dialog")->GetAnchoredPosition().y; };
    // Collect (180 to 280 above the foot) under the bubble: the speaker goes to the top, where no
    // currency bar stands.
    const float top = 1280 - TalkUI::kHoleGap - TalkUI::kDialogHeight;
    EXPECT_FLOAT_EQ(dialogY(), top);
    EXPECT_FALSE(talk->IsActive("FadeOutBg")) << "no dusk over what it stands clear of";

    // A hole above Collect: just above the hole it would hide Pick, so it stays at the top.
    Mask({0, -280}, {200, 120});
    // The hole spans 300 to 420 above the foot. With the dialog standing over it, the left avatar,
    // 360 high, would cross Pick, which spans 675 to 725 at the same side of the screen.
    EXPECT_FLOAT_EQ(dialogY(), top);
    GuideManager::HideMask();
    StepFor(0.1);
    // Pick stays active, but at 675 and up it is well clear of a dialog resting at the foot, so
    // only Collect has to go for the speaker to come down.
    press->GetUITransform()->Find("Collect")->SetActive(false);
    StepFor(0.1);
    EXPECT_FLOAT_EQ(dialogY(), TalkUI::kDialogBottom) << "back at the foot with nothing there";
    EXPECT_TRUE(talk->IsActive("FadeOutBg"));
}

// Places are candidate heights for the dialog's foot, in order of preference. The hole and the
// presses are in screen units counted from the foot, while the drawn parts are relative to the
// dialog and move up with each place tried.
struct PlaceCase {
    const char* what;
    std::vector<float> places;
    std::optional<Rect> hole;
    std::vector<Rect> presses;
    float bottom;
};

// ChooseBottom works on its arguments alone, so this needs no fixture and no open screen.
TEST(TalkPlace, TheFirstPlaceClearOfTheHoleAndThePressesOrElseTheOneHidingLeast) {
    // One drawn part, 300 wide and 100 high from the dialog's foot.
    const std::vector<Rect> parts{Rect{{0, 0}, {300, 100}}};
    // With the part 100 high, place 24 covers heights 24 to 124 and so hits low (50 to 90), and
    // place 200 covers 200 to 300 and so hits mid (250 to 290). The rectangle far starts at x =
    // 400, beyond the part's width of 300, and is never hit.
    const Rect low{{0, 50}, {100, 40}}, mid{{0, 250}, {100, 40}}, far{{400, 50}, {100, 40}};
    // A dialog's main button at the foot and its small close higher up.
    const Rect wide{{0, 50}, {300, 60}}, close{{0, 250}, {40, 40}};
    // In the third case place 24 hides one press, while 200 and 260 each hide the two at mid, so
    // 24 wins. In the fourth each place hides exactly one press, so a count would tie; the 40 by
    // 40 close is given up rather than the 300 by 60 button. In the fifth 24 would cover the hole
    // and 200 only a press, so 200 wins.
    for (const PlaceCase& c : {
             PlaceCase{"nothing in the way", {24, 200}, std::nullopt, {far}, 24},
             PlaceCase{"a press at the foot", {24, 200}, std::nullopt, {low}, 200},
             PlaceCase{"no place clear: the fewest hidden", {24, 200, 260}, std::nullopt, {low, mid, mid}, 24},
             PlaceCase{"no place clear: the close hidden before the main button",
                       {24, 200},
                       std::nullopt,
                       {wide, close},
                       200},
             PlaceCase{"the hole before the presses", {24, 200}, Rect{{0, 50}, {50, 20}}, {mid}, 200},
             PlaceCase{"a hole every place covers: the first", {24, 60}, Rect{{0, 0}, {300, 400}}, {}, 24},
         }) {
        EXPECT_FLOAT_EQ(TalkUI::ChooseBottom(c.places, parts, c.hole, c.presses), c.bottom) << c.what;
    }
}

TEST_F(MaskNeighbours, ATipStandsAboveTheMaskOverTheHolesThingAndGoesWhileItsOwnIsKeptDark) {
    // The second thing is far enough from the first that a hole 200 across around the first leaves
    // it in the dark.
    const Ref<Node> inHole = Thing({0, 0, 0}), outside = Thing({2.5f, -3, 0});
    const auto named = GuideManager::ShowFloatingTipText(inHole, "GuideText_TipTap").As<GuideFloatingTipTextUI>();
    const auto other = GuideManager::ShowFloatingTipText(outside, "GuideText_TipTap").As<GuideFloatingTipTextUI>();
    StepFor(0.1);
    ASSERT_TRUE(named && other);
    // Read before any mask opens. The loop at the end holds both tips to this one number, so two
    // instances of the tip must sort alike.
    const int ownOrder = named->GetUICanvas()->GetSortingOrder();

    const auto mask = Mask(CanvasAt(inHole), {200, 200});
    EXPECT_EQ(named->MaskState(), TipOverMask::Raised);
    EXPECT_GT(named->GetUICanvas()->GetSortingOrder(), mask->GetUICanvas()->GetSortingOrder());
    EXPECT_TRUE(named->IsActive("Arrow"));
    // The hidden tip stays open and only its Arrow is switched off, which is what lets it come
    // back when the mask goes.
    EXPECT_EQ(other->MaskState(), TipOverMask::Hidden);
    EXPECT_FALSE(other->IsActive("Arrow"));

    GuideManager::HideMask();
    StepFor(0.1);
    for (const auto& tip : {named, other}) {
        EXPECT_EQ(tip->MaskState(), TipOverMask::None);
        EXPECT_TRUE(tip->IsActive("Arrow"));
        EXPECT_EQ(tip->GetUICanvas()->GetSortingOrder(), ownOrder);
    }
}

TEST_F(MaskNeighbours, ATipOverSomethingAtTheScreensTopIsMovedDownBelowTheCurrencyBar) {
    const Ref<Node> high = Thing({0, 6.2f, 0}), low = Thing({0, -2, 0});
    const auto top = GuideManager::ShowFloatingTipText(high, "GuideText_TipTap");
    const auto below = GuideManager::ShowFloatingTipText(low, "GuideText_TipTap");
    // Both places are taken before the first step, while the tips still hang where they were
    // opened and nothing has moved them to fit the screen.
    const glm::vec3 highPlace = top->GetUITransform()->GetLocalPosition();
    const glm::vec3 lowPlace = below->GetUITransform()->GetLocalPosition();
    StepFor(0.1);
    // Takes the point kBoxReach above the tip's root through the world to the screen, so the
    // result is in pixels with y growing upwards.
    const auto boxTop = [](const Ref<ui::BaseUI>& tip) {
        const Ref<Node> root = tip->GetUITransform();
        return ui::UIHelper::WorldPosToScreenPos(root->LocalToWorld(glm::vec3(0, TipPlacement::kBoxReach, 0))).y;
    };
    const float line = static_cast<float>(Screen::GetSize().y) - TipPlacement::kScreenTopMargin;
    EXPECT_NEAR(boxTop(top), line, 1.0f);
    // Compared exactly, since a tip that fits must not be touched at all, not even by a rounding
    // error.
    EXPECT_EQ(below->GetUITransform()->GetLocalPosition(), lowPlace) << "a tip with room stays where it hangs";
    const Ref<Node> offScreen = Thing({0, 7, 0});
    const auto away = GuideManager::ShowFloatingTipText(offScreen, "GuideText_TipTap");
    const glm::vec3 awayPlace = away->GetUITransform()->GetLocalPosition();
    StepFor(0.1);
    EXPECT_EQ(away->GetUITransform()->GetLocalPosition(), awayPlace) << "held at the edge it would name nothing";

    // When its thing moves down again, the tip goes back to its own place.
    high->SetWorldPosition({0, 0, 0});
    StepFor(0.1);
    EXPECT_LT(boxTop(top), line);
    // The place is local to the tip's parent, so the value read while the thing stood at 6.2 still
    // holds now that it stands at 0.
    EXPECT_EQ(top->GetUITransform()->GetLocalPosition(), highPlace);
}

TEST_F(MaskNeighbours, ARoundHoleWithACaptionTakesInTheWordsUnderItsButton) {
    // A round button on the canvas with its words standing below it, as over a chunk of mist.
    const Ref<Node> canvas = Node::FindAnywhere("Canvas");
    const Ref<Node> button = Node::Create("Button", canvas);
    button->Add<RectTransform>()->SetSizeDelta({200, 200});
    const Ref<Node> words = Node::Create("Words", button);
    const Ref<RectTransform> wordsRect = words->Add<RectTransform>();
    wordsRect->SetSizeDelta({260, 40});
    // The words' box is 40 high around -118, so it spans -98 to -138 below the button's centre,
    // and its lower edge falls outside the button's radius of 100.
    wordsRect->SetAnchoredPosition({0, -118});
    StepFor(0.1);
    const Ref<RectTransform> buttonRect = button->Get<RectTransform>(), captionRect = wordsRect;
    const glm::vec2 centre = CanvasAt(button);

    // This overload takes the rectangles themselves instead of a position and a size, so the mask
    // can measure them again while it is open.
    const auto mask = GuideManager::ShowMask(buttonRect, captionRect, GuideArrowDirection::None, 0, false,
                                             GuideMaskShape::Circle, false);
    StepFor(0.1);
    ASSERT_TRUE(mask);
    // To reach from the button's top at +100 to the words' foot at -138 the circle has to be at
    // least 238 across, so it can't keep both the button's centre and its size.
    const glm::vec2 at = mask->HolePosition(), size = mask->HoleSize();
    EXPECT_FLOAT_EQ(size.x, size.y);
    const float radius = size.x / 2;
    // The circle holds the button's own circle and the words' lowest line.
    EXPECT_LE(glm::length(centre - at) + 100, radius + 0.5f);
    EXPECT_LE(glm::length(centre + glm::vec2(0, -138) - at), radius + 0.5f);
    EXPECT_LT(at.y, centre.y) << "the hole moves down towards the words";

    // Without its words showing, the hole is the button's.
    words->SetActive(false);
    // The mask isn't shown again: a step is enough for it to notice that the caption has gone and
    // to shrink back to 200.
    StepFor(0.1);
    EXPECT_NEAR(mask->HolePosition().x, centre.x, 0.5f);
    EXPECT_NEAR(mask->HolePosition().y, centre.y, 0.5f);
    EXPECT_NEAR(mask->HoleSize().x, 200, 0.5f);
}

}  // namespace
}  // namespace torv::tutorial

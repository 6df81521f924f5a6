// The level HUD's goal panel and star bar, the challenge clock's looks by the time left, and the
// price of added time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "engine/anim/clip.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "screens/level/add_challenge_time_ui.h"
#include "screens/level/level_clock_ui.h"
#include "screens/level/level_goal.h"
#include "screens/level/level_main_ui.h"
#include "screens/mission/mission_card_xml.h"
#include "ui/core/ui_components.h"
#include "ui/screen_fixture.h"

namespace torv::screens {
namespace {

using ui::UIDepthMode;
using ui::UIManager;

const core::AssetUri kHudUri("ui/level_test", "hud");
const core::AssetUri kClockUri("ui/level_test", "clock");

/// The HUD's paths that its code reads, and nothing else; the mission card's children go between the
/// two halves.
constexpr std::string_view kHudHeadXml = R"(<Template><Node name="hud">
    <RectTransform anchorMin="0,0" anchorMax="1,1"/><ClipPlayer playOnStart="false"/>
    <Node name="MissionDetailPanel"><RectTransform pivot="0,0.5" sizeDelta="430,240"/>)";
constexpr std::string_view kHudTailXml = R"(</Node>
    <Node name="Stars"><RectTransform sizeDelta="120,400"/>
      <Node name="Goal"><RectTransform sizeDelta="100,100" anchoredPosition="0,150"/>
        <Node name="BackGround" active="false"/><Node name="Graphic"><Node name="Actor"/></Node></Node>
      <Node name="Mission0"><RectTransform sizeDelta="100,100" anchoredPosition="0,40"/>
        <Node name="Fill"><Image/></Node></Node>
      <Node name="Mission1"><Node name="Fill"><Image/></Node></Node>
      <Node name="Mission2"><Node name="Fill"><Image/></Node></Node></Node>
    <Node name="Point"><Node name="PointText"><Text/></Node><Node name="Content"><Node name="Value"><Text/></Node></Node>
    </Node>
    <Node name="AnimGraphic"><Node name="Actor"/></Node>
    <Node name="LevelGoal" active="false"><RectTransform sizeDelta="600,600"/>
      <Node name="Time"><Node name="Text"><Text/></Node><Node name="ClockAnimStartPos"/></Node>
      <Node name="SubMission"/><Node name="DesText"/>
      <Node name="TopBackGround"><Node name="NameText"/></Node>
      <Node name="Target"><Node name="BgImage"><Node name="CountText"/><Node name="Graphic"><Node name="Actor"/></Node></Node></Node>
      <Node name="BackGround"><Node name="NormalLevel"/><Node name="ChallengeLevel"/></Node></Node>
    <Node name="RayCastMask" active="false"/>
    </Node></Template>)";

// The head ends inside the open MissionDetailPanel node and the tail begins with its closing tag,
// so the three pieces make well-formed XML only in this order.
std::string HudXml() {
    return std::string(kHudHeadXml) + std::string(test::kMissionCardChildrenXml) + std::string(kHudTailXml);
}

// ClockPanelOriginPos is a sibling of ClockPanel and not its child, so it stays put while the
// panel flies and can serve as the landing place. AddTimeButton starts inactive; the time left
// decides when it appears.
constexpr std::string_view kClockXml = R"(<Template><Node name="clock">
    <RectTransform anchorMin="0,0" anchorMax="1,1"/>
    <Node name="ClockPanelOriginPos"><RectTransform sizeDelta="10,10" anchoredPosition="0,500"/></Node>
    <Node name="ClockPanel"><RectTransform sizeDelta="300,80"/><CanvasGroup/>
      <Node name="Progress"><RectTransform sizeDelta="200,40"/>
        <MaskedProgress maskRect="ClockPanel/Progress/Mask" maxWidth="200"/>
        <Node name="Mask"><RectTransform sizeDelta="200,40"/><Node name="Fill"><Image/></Node></Node></Node>
      <Node name="TimeText"><Text/></Node>
      <Node name="IconImage"><Image/><ClipPlayer playOnStart="false"/></Node>
      <Node name="AddTimeButton" active="false"><Image/></Node>
    </Node></Node></Template>)";

// Counts the goal's close events and the show events of the screens. A test that cares about one
// action compares the count with its value just before, since earlier steps may have added to it.
struct Counter : Object {
    int closed = 0, shown = 0;
    void OnGoalClose(const core::LevelGoalCloseEvent&) { ++closed; }
    void OnShow(const core::ShowUIEvent&) { ++shown; }
};

class LevelScreensTest : public ui::test::ScreenFixture {
protected:
    void SetUp() override {
        BundleWriter screens;
        screens.Add("hud", AssetKind::Template, HudXml());
        screens.Add("clock", AssetKind::Template, kClockXml);
        _extraBundles.emplace_back("ui/level_test", std::move(screens));
        // The bar pictures' folder: present, though empty here.
        _extraBundles.emplace_back("art/level", BundleWriter());
        // Runs before the base SetUp, and so before any screen is built from a template.
        ui::RegisterUIComponents();
        ScreenFixture::SetUp();
        Register("LevelMainUI", kHudUri, UIDepthMode::Top, 0, false, true);
        Register("LevelClockUI", kClockUri, UIDepthMode::Normal, 0, false, true);
        core::EventManager::Register(&counter, &Counter::OnGoalClose);
        core::EventManager::Register(&counter, &Counter::OnShow);
    }

    /// The HUD with a closing clip of `closeSeconds`, so that a hide takes that long.
    Ref<LevelMainUI> OpenHud(float closeSeconds = 0.5f) {
        // A failed opening is handed back as null, and the tests stop on it with ASSERT_TRUE
        // before they touch the HUD.
        const Ref<LevelMainUI> hud = UIManager::OpenUI<LevelMainUI>(1000);
        if (!hud) return hud;
        auto clip = std::make_shared<Clip>();
        // The goal looks its closing clip up by this name. The clip moves nothing; its length
        // alone sets how long a close lasts.
        clip->name = std::string(LevelGoal::CloseAnimationName);
        clip->length = closeSeconds;
        hud->GetComponent<ClipPlayer>()->AddClip(std::move(clip));
        return hud;
    }

    Counter counter;
};

// The timeline from the show: the tap at 1.0 s is ignored, the tap at 1.3 s starts the 0.5 s clip,
// at 1.6 s the clip still runs, and at 1.9 s it has ended. IsOpen turns false as the close begins,
// while the panel's node stays active and the action and the close event wait for the end of the
// clip.
TEST_F(LevelScreensTest, GoalPanelIgnoresEarlyTapsAndRunsItsCloseActionOnceTheClipHasPlayed) {
    const Ref<LevelMainUI> hud = OpenHud();
    ASSERT_TRUE(hud);
    LevelGoal& goal = *hud->GetLevelGoal();
    int first = 0, second = 0;
    hud->ShowGoal(false, [&] { ++first; });
    hud->ShowGoal(false, [&] { ++second; });  // already open: the first action stays
    EXPECT_TRUE(hud->IsActive("LevelGoal"));

    StepFor(1.0);
    goal.OnClick();
    EXPECT_TRUE(goal.IsOpen()) << "a tap within 1.2 s of the show is ignored";
    StepFor(0.3);
    goal.OnClick();
    EXPECT_FALSE(goal.IsOpen());
    StepFor(0.3);
    EXPECT_EQ(first, 0) << "the action waits for the closing clip";
    EXPECT_TRUE(hud->IsActive("LevelGoal"));
    StepFor(0.3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(counter.closed, 1);
    EXPECT_FALSE(hud->IsActive("LevelGoal"));
}

TEST_F(LevelScreensTest, ShowingAgainDuringTheCloseDropsThatCloseAndTheStoredActionRunsAtTheNext) {
    const Ref<LevelMainUI> hud = OpenHud();
    ASSERT_TRUE(hud);
    int ran = 0, replaced = 0;
    // With true the goal closes by itself. At 5.2 s it is closing but its 0.5 s clip has not
    // ended, so the close must have begun after 4.7 s.
    hud->ShowGoal(true, [&] { ++ran; });
    StepFor(5.2);  // the auto close has started the clip
    EXPECT_FALSE(hud->GetLevelGoal()->IsOpen());
    // Shows the goal again in the middle of its closing clip and keeps the stored action. The
    // second that follows is longer than the whole clip, so a close that had not been dropped
    // would have delivered by then.
    hud->ShowGoalWithOriginCallback(false);
    StepFor(1.0);
    EXPECT_EQ(ran, 0) << "the close that a show cut short delivers nothing";
    EXPECT_EQ(counter.closed, 0);

    // Replaces the action that ShowGoal stored, so `ran` stays at 0 for the rest of the test.
    hud->SetGoalCloseCallback([&] { ++replaced; });
    // Two seconds of waiting and 0.5 s of clip make 2.5 s, just inside the 2.6 s stepped next.
    hud->ScheduleAutoClose(2);
    StepFor(2.6);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(counter.closed, 1);

    hud->ShowGoalWithOriginCallback(true);  // the stored action runs again at the next hide
    // This show's own closing delay and the 0.5 s clip must fit into 2.6 s. Running the action
    // does not use it up, so `replaced` reaches 2.
    StepFor(2.6);
    EXPECT_EQ(replaced, 2);
}

// The bar rests at x = 0 when shown and at kHiddenX when hidden. With false a slide starts from
// where the bar is; with true it first jumps to the far end, so its start does not depend on a
// slide that was cut short.
TEST_F(LevelScreensTest, StarBarSlidesFromWhereItIsUnlessReset) {
    const Ref<LevelMainUI> hud = OpenHud();
    ASSERT_TRUE(hud);
    const auto stars = hud->GetComponent<RectTransform>("Stars");
    const auto x = [&] { return stars->GetAnchoredPosition().x; };
    hud->Hide(false);
    // Partway through the slide the bar must lie strictly between its two ends, which tells a
    // slide from a jump.
    StepFor(0.15);
    EXPECT_LT(x(), 0);
    EXPECT_GT(x(), LevelMainUI::kHiddenX);
    StepFor(0.3);
    EXPECT_FLOAT_EQ(x(), LevelMainUI::kHiddenX);

    hud->Show(true);  // from the far side: it jumps to -120, which it already is, and slides in
    StepFor(0.4);
    EXPECT_FLOAT_EQ(x(), 0);
    hud->Hide(true);
    // Two steps in, the bar may have moved only a little from 0; a start from further left would
    // fail the check below.
    Step();
    Step();
    EXPECT_GT(x(), -40) << "a reset hide starts from 0";
    // Lets the hide finish, so that the goal effect below has to bring the bar in from its hidden
    // place.
    StepFor(0.4);

    const int shownBefore = counter.shown;
    // The effect slides the bar in and lights the goal's background, but it also switches the
    // HUD's raycaster off, so the HUD takes no taps meanwhile, and it sends no ShowUIEvent as an
    // ordinary show might.
    hud->ShowGoalEffect();
    StepFor(0.4);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_TRUE(hud->IsActive("Stars/Goal/BackGround"));
    EXPECT_FALSE(hud->GetGraphicRaycaster()->IsEnabled());
    EXPECT_EQ(counter.shown, shownBefore) << "no show event";
}

TEST_F(LevelScreensTest, TheGoalsCardHangsFromTheGoalsTopWhileASlotsCardCentresOnItsSlot) {
    const Ref<LevelMainUI> hud = OpenHud();
    ASSERT_TRUE(hud);
    Step();
    const Ref<Node> card = hud->FindChild("MissionDetailPanel");
    // World corners run from the bottom left clockwise, so corner 1 is the top left.
    const auto top = [&](std::string_view path) {
        return hud->GetComponent<RectTransform>(path)->GetWorldCorners()[1].y;
    };
    const auto centre = [&](std::string_view path) { return hud->FindChild(path)->GetWorldPosition().y; };
    // The card's pivot is at half its height, so at the template's 240 its top lies 120 above its
    // position. The parent's scale turns that into world units, which leaves a scale on the card
    // itself out of the measure.
    const auto cardTop = [&] {
        return card->GetWorldPosition().y +
               card->Get<RectTransform>()->GetRect().Max().y * card->GetParent()->GetLossyScale().y;
    };

    // Centred on the goal, the card would rise over the currency bar above the star bar.
    hud->OnBtnGoalClick();
    EXPECT_NEAR(cardTop(), top("Stars/Goal"), 1e-3);
    EXPECT_LT(card->GetWorldPosition().y, centre("Stars/Goal"));

    // In the star bar's units, at the template's sizes, the goal is centred at 150 and ends at
    // 200. The slot is centred at 40, so a card centred on it ends at 40 + 120 = 160, below the
    // goal's top, and needs no shift.
    hud->ShowMissionDetail(0);
    EXPECT_NEAR(card->GetWorldPosition().y, centre("Stars/Mission0"), 1e-3);
    EXPECT_LT(cardTop(), top("Stars/Goal"));
}

// Both limits belong to yellow: 0.3 is no longer green and 0.15 is not yet red. The warning goes
// with red, so it starts below 0.15 and not at it.
TEST(LevelClock, BarTurnsYellowAtThirtyPercentAndRedBelowFifteen) {
    const struct {
        float share;
        std::string_view sprite;
        bool warning;
    } cases[] = {{1.0f, LevelClockUI::GreenProgressImg, false},  {0.31f, LevelClockUI::GreenProgressImg, false},
                 {0.3f, LevelClockUI::YellowProgressImg, false}, {0.15f, LevelClockUI::YellowProgressImg, false},
                 {0.149f, LevelClockUI::RedProgressImg, true},   {0.0f, LevelClockUI::RedProgressImg, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(LevelClockUI::ProgressImageFor(c.share), c.sprite) << "at " << c.share;
        EXPECT_EQ(LevelClockUI::IsWarning(c.share), c.warning) << "at " << c.share;
    }
}

// The clock opens with a limit of 100 seconds, so the seconds passed to UpdateTime read as
// percent.
TEST_F(LevelScreensTest, ClockOffersTimeOnlyWhileShortAndTakesItsLooksBackWhenTimeIsAdded) {
    int asked = 0;
    const Ref<LevelClockUI> clock = UIManager::OpenUI<LevelClockUI>(100, std::function<void()>([&] { ++asked; }));
    ASSERT_TRUE(clock);
    EXPECT_EQ(clock->GetProgressImage(), LevelClockUI::GreenProgressImg) << "the full limit at opening";
    EXPECT_FALSE(clock->IsActive("ClockPanel/IconImage")) << "the parts wait for the flight";

    // At 16 the bar is yellow already, as it is at 15, yet the tap does not ask. The tap has its
    // own limit, which includes 15, while the plus button shows only below it.
    clock->UpdateTime(16, true);
    clock->OnAddClick();
    EXPECT_EQ(asked, 0);
    clock->UpdateTime(15, true);  // exactly 15 %: yellow, no plus, but the clock's tap still asks
    EXPECT_EQ(clock->GetProgressImage(), LevelClockUI::YellowProgressImg);
    EXPECT_FALSE(clock->IsActive("ClockPanel/AddTimeButton"));
    clock->OnAddClick();
    EXPECT_EQ(asked, 1);

    clock->UpdateTime(9, true);
    EXPECT_EQ(clock->GetProgressImage(), LevelClockUI::RedProgressImg);
    EXPECT_TRUE(clock->IsActive("ClockPanel/AddTimeButton"));
    // Adding 60 to the 9 seconds left takes the share back over 0.3, so the red bar and the plus
    // button must both be undone by the same call that set them.
    clock->UpdateTime(69, true);  // time added
    EXPECT_EQ(clock->GetProgressImage(), LevelClockUI::GreenProgressImg);
    EXPECT_FALSE(clock->IsActive("ClockPanel/AddTimeButton"));
}

TEST_F(LevelScreensTest, ClockFliesFromWhereItWasPutToItsPlaceAndComesDownAgain) {
    // A level's camera, further out than the screens' usual one: a pixel is 0.03 world units.
    Camera::Main()->SetOrthographicSize(19.2f);
    // Lays the canvases out for the new camera size before any world position is read; `origin`
    // and the distances below depend on it.
    Canvas::RefreshAll();
    const Ref<LevelClockUI> clock = UIManager::OpenUI<LevelClockUI>(100, std::function<void()>());
    ASSERT_TRUE(clock);
    // Remembered because the flight raises the canvas, and the landing has to give back exactly
    // this order.
    const int order = clock->GetUICanvas()->GetSortingOrder();
    const Ref<Node> panel = clock->FindChild("ClockPanel");
    const glm::vec3 origin = clock->FindChild("ClockPanelOriginPos")->GetWorldPosition();
    // Puts the panel 2 units right of its place and 3 below it, at scale 1, from where the flight
    // starts.
    clock->SetClockPosition(origin.x + 2, origin.y - 3, 1);
    clock->UpCanvasOrder();
    EXPECT_TRUE(clock->IsActive("ClockPanel/IconImage"));
    EXPECT_EQ(clock->GetUICanvas()->GetSortingOrder(), LevelClockUI::kFlyingOrder);

    clock->PlayClockBackToOriginPos();
    StepFor(0.75);
    EXPECT_GT(panel->GetLocalScale().x, 1.2f) << "it grows while it sets off";
    // From (2, -3) off its place: the middle control points 2 world units left of the midpoint put
    // the curve's leftmost point 0.6 units left of its place, whatever the canvas's scale.
    float leftmost = panel->GetWorldPosition().x;
    // Sampled frame by frame, because the turning point lies inside the flight. Measured from its
    // place, the clock starts at x = 2, ends at 0 and has both middle control points at 1 - 2 =
    // -1, so x(t) = 2(1-t)^3 - 3t(1-t). That is lowest near t = 0.63, at about -0.598. The
    // tolerance covers a lowest point that falls between two frames.
    for (double t = 0; t < 1.0; t += Clock::kFrameStep) {
        Step();
        leftmost = std::min(leftmost, panel->GetWorldPosition().x);
    }
    EXPECT_NEAR(leftmost - origin.x, -0.6f, 0.05f);
    EXPECT_NEAR(panel->GetWorldPosition().x, origin.x, 1e-3);
    EXPECT_NEAR(panel->GetWorldPosition().y, origin.y, 1e-3);
    // The growth seen at 0.75 s must be gone on landing, along with the raised order and the
    // offset.
    EXPECT_FLOAT_EQ(panel->GetLocalScale().x, 1);
    EXPECT_EQ(clock->GetUICanvas()->GetSortingOrder(), order);
    EXPECT_TRUE(clock->IsActive("ClockPanel/TimeText"));
    Step();
    EXPECT_TRUE(clock->IsPlayedEntryAnim());
}

// The purchases of a lifetime decide only whether the time is free; those of the run pick the
// price. The index is held inside the list, so the eighth purchase of a run still costs 40 and a
// count of -1 reads the first price, 10. Without any purchase ever, the run's count does not
// matter.
TEST(AddChallengeTime, FirstTimeEverIsFreeThenThePriceClimbsWithThePurchasesOfTheRun) {
    const std::array<int, 3> prices{10, 20, 40};
    const struct {
        int lifetime, inRun, price;
    } cases[] = {{0, 0, 0}, {0, 2, 0}, {1, 0, 10}, {3, 1, 20}, {3, 2, 40}, {9, 7, 40}, {1, -1, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(AddChallengeTimeUi::GetPrice(c.lifetime, c.inRun, prices), c.price)
            << c.lifetime << " ever, " << c.inRun << " in this run";
    EXPECT_EQ(AddChallengeTimeUi::GetPrice(2, 0, {}), 0) << "no prices configured";
}

}  // namespace
}  // namespace torv::screens

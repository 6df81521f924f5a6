// The world's screens: what they show from their values, how long they live, and the tips
// system that keeps one tip per board object.
#include <gtest/gtest.h>

#include "core/framework/events/world_events.h"
#include "core/host/user_time_stamp.h"
#include "core/input/touch_system.h"
#include "design_data/localisation/lang.h"
#include "design_data/localisation/lang_loader.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/core/fault.h"
#include "engine/render/camera.h"
#include "player/camp/home_manager.h"
#include "save/records/record_enums.h"
#include "screens/world/dragon_power_not_enough_ui.h"
#include "screens/world/screen_room.h"
#include "screens/world/world_bars_ui.h"
#include "screens/world/world_hint_ui.h"
#include "screens/world/world_text_ui.h"
#include "screens/world/world_tips_ui.h"
#include "tutorial/core/guide_manager.h"
#include "tutorial/ui/guide_overlay_bundles.h"
#include "ui/core/ui_components.h"
#include "ui/scene/scene_helper.h"
#include "ui/screen_fixture.h"
#include "ui/toast/toast_helper.h"
#include "world/core/world_base.h"
#include "world/core/world_tips_system.h"
#include "world/labels/label_helper.h"

namespace torv::screens {
namespace {

using design_data::Lang;
using ui::SceneHelper;
using ui::UIDepthMode;
using ui::UIManager;

// The second part of each address must match a name that SetUp adds to the ui/world_test bundle.
// Many screens share one template, so there are far fewer addresses than screens.
const core::AssetUri kDialogUri("ui/world_test", "power");
const core::AssetUri kTipUri("ui/world_test", "tip");
const core::AssetUri kBarUri("ui/world_test", "bar");
const core::AssetUri kTextUri("ui/world_test", "text");
const core::AssetUri kBubbleUri("ui/world_test", "bubble");
const core::AssetUri kLessonTipUri("ui/world_test", "lesson_tip");
const core::AssetUri kMaskUri("ui/world_test", "mask");
const core::AssetUri kToastUri("ui/world_test", "toast");

/// A bar under "Slider" with the counts beside it: the shape of every tip and bar.
constexpr std::string_view kTipXml = R"(<Template><Node name="tip"><RectTransform sizeDelta="300,100"/>
    <Node name="Slider"><RectTransform sizeDelta="200,40"/><Slider value="0.5"/>
      <Node name="TimeText"><Text/></Node></Node>
    <Node name="Text"><Text/></Node><Node name="TipsText"><Text/></Node><Node name="NameText"><Text/></Node>
    <Node name="Bg"><Node name="Tips1"><Text/></Node><Node name="Tips2"><Text/></Node></Node>
    </Node></Template>)";
// The words sit under Scale, and Scale stretches over the root. The pop enlarges Scale alone, so
// the root can go on holding the position, and tests that measure what is drawn have to measure
// Scale.
constexpr std::string_view kTextXml = R"(<Template><Node name="text"><RectTransform sizeDelta="300,100"/>
    <Node name="Scale"><RectTransform anchorMin="0,0" anchorMax="1,1"/><Node name="Text"><Text/></Node></Node>
    </Node></Template>)";
constexpr std::string_view kBubbleXml = R"(<Template><Node name="bubble"><RectTransform sizeDelta="300,100"/>
    <Node name="Root"><RectTransform sizeDelta="300,100"/><Image/><Button/><Node name="Text"><Text/></Node></Node>
    </Node></Template>)";
// Arrow/Box is the area that a new thing's name must keep clear of, and a test below names it by
// that path.
constexpr std::string_view kLessonTipXml = R"(<Template><Node name="tip"><RectTransform sizeDelta="300,150"/>
    <Node name="Arrow"><RectTransform sizeDelta="300,96" anchoredPosition="0,70"/>
      <Node name="Box"><RectTransform anchorMin="0,0" anchorMax="1,1"/></Node>
      <Node name="Point"><RectTransform sizeDelta="30,20" anchoredPosition="0,-48"/></Node>
      <Node name="Text"><RectTransform anchorMin="0,0" anchorMax="1,1"/><Text/></Node></Node>
    </Node></Template>)";
// The slider has no value of its own and the texts are empty, so what the tests read there was put
// in by the dialog.
constexpr std::string_view kPowerXml = R"(<Template><Node name="power">
    <RectTransform anchorMin="0,0" anchorMax="1,1"/><Image/>
    <Node name="Dialog"><RectTransform sizeDelta="600,600"/>
      <Node name="TitleText"><Text/></Node>
      <Node name="CloseButton"><RectTransform sizeDelta="80,80" anchoredPosition="250,250"/><HitArea/><Button/></Node>
      <Node name="ShopButton"><RectTransform sizeDelta="200,100" anchoredPosition="0,-200"/><Image/><Button/>
        <Node name="Text"><Text/></Node></Node>
      <Node name="Content"><Node name="TipsText"><Text/></Node>
        <Node name="Des"><Node name="Text"><Text/></Node></Node>
        <Node name="Need"><Node name="Progress"><Node name="LastCount"><Text/></Node>
          <Node name="Slider"><RectTransform sizeDelta="200,40"/><Slider/></Node></Node></Node>
      </Node></Node></Node></Template>)";
constexpr std::string_view kToastXml = R"(<Template><Node name="toast"><RectTransform sizeDelta="500,80"/>
    <Node name="Value"><Text/></Node></Node></Template>)";

/// Something on the board that tips hang over.
struct BoardThing final : world::WorldBaseEntity {
    // The entity and its node share one name. The node has no parent and Tick does nothing, as the
    // tips need just an owner that can be disposed of.
    explicit BoardThing(std::string name) : WorldBaseEntity(name, Node::Create(name)) {}
    void Tick(float) override {}
};

// Registers the world's screens over the small templates and gives each test a bare anchor node to
// hang them on. Step and StepFor pass the time. Power, toasts, touch input and language are
// global, so SetUp puts some of them into a known state and TearDown puts them all back.
class WorldScreensTest : public ui::test::ScreenFixture {
protected:
    void SetUp() override {
        BundleWriter screens;
        screens.Add("power", AssetKind::Template, kPowerXml);
        screens.Add("tip", AssetKind::Template, kTipXml);
        screens.Add("bar", AssetKind::Template, kTipXml);
        screens.Add("text", AssetKind::Template, kTextXml);
        screens.Add("bubble", AssetKind::Template, kBubbleXml);
        screens.Add("toast", AssetKind::Template, kToastXml);
        screens.Add("lesson_tip", AssetKind::Template, kLessonTipXml);
        screens.Add("mask", AssetKind::Template, tutorial::test::kGuideMaskXml);
        _extraBundles.emplace_back("ui/world_test", std::move(screens));
        ui::RegisterUIComponents();
        ScreenFixture::SetUp();
        // Three texts are enough. A key without a text shows as the key itself, which is why tests
        // below expect words such as Element_ConfirmUse on the screen.
        Lang::LoadLanguage();
        ASSERT_TRUE(
            Lang::Loader()->OnTextLoad("Power_Progress={0} of {1}\nPower_Des=Needs {0}\n"
                                       "Interact_HealLand=Healing\n"));
        Register("DragonPowerNotEnoughUi", kDialogUri, UIDepthMode::Top, 2);
        Register("ToastUI", kToastUri, UIDepthMode::Top, 20, true, true);
        // Each of these screens reads a different part of the one template, which therefore holds
        // the nodes for all of them.
        for (std::string_view name : {"WorldHpTipsUI", "WorldDeadTipsUI", "WorldSuperDeadTipsUI", "WorldCountDownUi"})
            Register(name, kTipUri, UIDepthMode::Bottom, 0, true);
        for (std::string_view name : {"WorldBuildUI", "WorldNpcWorkUI"})
            Register(name, kBarUri, UIDepthMode::Bottom, 0, true);
        for (std::string_view name :
             {"WorldComboTextUI2", "WorldPointTextUI", "WorldNpcTalkTextUI", "WorldNewItemTextUI", "WorldSceneTextUI"})
            Register(name, kTextUri, UIDepthMode::Bottom, 0, true, true);
        Register("WorldTapConfirmUI", kBubbleUri, UIDepthMode::Bottom, 0, true);
        Register("GuideMaskUI", kMaskUri, UIDepthMode::Top, 50);
        Register("GuideFloatingTipTextUI", kLessonTipUri, UIDepthMode::Bottom, 0, true, false);
        anchor = Node::Create("Board");
        // Adding the negative of the present power brings it to 0, whatever an earlier test left
        // behind.
        player::HomeManager::AddDragonPower(-player::HomeManager::GetDragonPower());
    }
    void TearDown() override {
        player::HomeManager::AddDragonPower(-player::HomeManager::GetDragonPower());
        ui::ToastHelper::Clear();
        core::TouchSystem::Cleanup();
        // The lookup is emptied before Lang is destroyed, so that no text is looked up in a
        // language that has gone.
        Text::SetKeyLookup({});
        Lang::Destroy();
        ScreenFixture::TearDown();
    }

    // The path must lead to a node with a Text, since the result is used without a check. BarOf
    // asks the same for a Slider.
    static std::string TextOf(const Ref<ui::BaseUI>& ui, std::string_view path) {
        return ui->GetComponent<Text>(path)->GetText();
    }
    static float BarOf(const Ref<ui::BaseUI>& ui, std::string_view path = "Slider") {
        return ui->GetComponent<Slider>(path)->GetValue();
    }

    Ref<Node> anchor;
};

TEST_F(WorldScreensTest, PowerDialogShowsThePowerAgainstTheNeed) {
    // Short of the need, the count goes through the Power_Progress text, giving 20 of 50, and the
    // bar stands at 20 / 50 = 0.4. With 80 of 50 the count is capped at the need and written as
    // 50/50, the bar is full, and the shop button and its description are hidden.
    const struct {
        int need, power;
        std::string count;
        float bar;
        bool shopShown;
    } cases[] = {{50, 20, "20 of 50", 0.4f, true}, {50, 80, "50/50", 1.0f, false}};
    for (const auto& c : cases) {
        // Sets an exact power by adding the difference. It also undoes the 100 added at the end of
        // the previous round: the second round finds 120 and adds -40 to reach 80.
        player::HomeManager::AddDragonPower(c.power - player::HomeManager::GetDragonPower());
        ui::UIHelper::OpenDragonPowerNotEnoughUiDialog(c.need, "T", "R", "Power_Des", "Power_Progress", "B");
        const auto dialog = UIManager::FindUI<DragonPowerNotEnoughUi>();
        ASSERT_TRUE(dialog) << c.power;
        EXPECT_EQ(TextOf(dialog, "Dialog/Content/Need/Progress/LastCount"), c.count);
        EXPECT_FLOAT_EQ(BarOf(dialog, "Dialog/Content/Need/Progress/Slider"), c.bar);
        EXPECT_EQ(dialog->IsActive("Dialog/ShopButton"), c.shopShown);
        EXPECT_EQ(dialog->IsActive("Dialog/Content/Des"), c.shopShown);
        // Checked in both cases, though Des is hidden in the second: the text is filled in whether
        // or not it shows.
        EXPECT_EQ(TextOf(dialog, "Dialog/Content/Des/Text"), "Needs 50");
        if (!c.shopShown)
            EXPECT_EQ(dialog->GetComponent<Text>("Dialog/Content/Need/Progress/LastCount")->GetColor(),
                      (Color{0, 1, 0, 1}));
        // The power is read once: a later change leaves the dialog as it opened.
        player::HomeManager::AddDragonPower(100);
        EXPECT_EQ(TextOf(dialog, "Dialog/Content/Need/Progress/LastCount"), c.count);
        dialog->OnBtnCloseClick();
        // Lets the closed dialog go away, so that FindUI in the next round cannot return the old
        // one.
        StepFor(0.5);
    }
}

// One tap has three results to check: the dialog closes, no shop opens, and exactly one toast
// gives the reason. The toast's text is its bare key, since SetUp loads no text for it.
TEST_F(WorldScreensTest, TheShopButtonOfALockedShopOnlyWarns) {
    ui::UIHelper::OpenDragonPowerNotEnoughUiDialog(50, "T", "R", "Power_Des", "Power_Progress", "B");
    const auto dialog = UIManager::FindUI<DragonPowerNotEnoughUi>();
    ASSERT_TRUE(dialog);
    dialog->OnBtnShopClick();
    StepFor(0.5);
    EXPECT_FALSE(UIManager::IsOpened<DragonPowerNotEnoughUi>());
    EXPECT_FALSE(UIManager::FindUI("ShopUI"));
    const auto toasts = UIManager::FindAllUI(*ui::ScreenTypes::Find("ToastUI"));
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(TextOf(toasts[0], "Value"), "CommonToast_SmallNotify_ShopLocked");
}

// The rows cover a plain share, more than full, less than empty, and a maximum of 0, which must
// give an empty bar and not a division by zero.
TEST_F(WorldScreensTest, BarsShowTheirShareClampedToFullAndEmpty) {
    const struct {
        float cur, max, shown;
    } cases[] = {{5, 10, 0.5f}, {15, 10, 1}, {-3, 10, 0}, {4, 0, 0}};
    for (const auto& c : cases) {
        const auto bar =
            SceneHelper::OpenUI<WorldBuildUI>(anchor, glm::vec3(0), {ui::BoxParam(c.cur), ui::BoxParam(c.max)});
        ASSERT_TRUE(bar);
        EXPECT_FLOAT_EQ(bar->GetValue(), c.shown) << "opened at " << c.cur << " of " << c.max;
        // Refreshing with max - cur tries the limits from the other side: 15 of 10 becomes -5 and
        // must show 0, -3 of 10 becomes 13 and must show 1, and 4 of 0 becomes -4 of 0 and stays
        // empty.
        bar->RefreshInfo(c.max - c.cur, c.max);
        EXPECT_FLOAT_EQ(bar->GetValue(), std::clamp(c.max > 0 ? (c.max - c.cur) / c.max : 0, 0.0f, 1.0f));
        SceneHelper::CloseUI(bar);
    }
    // The gathering bar starts where its template puts it.
    const auto work =
        SceneHelper::OpenUI<WorldNpcWorkUI>(anchor, glm::vec3(0), {ui::BoxParam(9.0f), ui::BoxParam(10.0f)});
    // Opened with 9 of 10, it still shows the 0.5 written in the template, so the values passed at
    // opening are not applied to this bar at once.
    EXPECT_FLOAT_EQ(work->GetValue(), 0.5f);
}

// The first value is the moment of the end and the second the whole length in seconds. With 30 of
// 60 left the bar stands at 0.5, and the tolerance of 0.02 allows for 1.2 seconds of real clock
// between taking the time and reading the bar. Five seconds past the end the share would be
// negative, so it is held at 0, also after later updates.
TEST_F(WorldScreensTest, ACountdownPastItsEndStaysEmpty) {
    const auto now = core::UserTimeStamp::currentTimeSeconds();
    const auto running = SceneHelper::OpenUI<WorldCountDownUi>(
        anchor, glm::vec3(0), {ui::BoxParam(now + 30), ui::BoxParam(60), ui::BoxParam(std::string())});
    const auto over = SceneHelper::OpenUI<WorldCountDownUi>(
        anchor, glm::vec3(0), {ui::BoxParam(now - 5), ui::BoxParam(60), ui::BoxParam(std::string())});
    EXPECT_NEAR(BarOf(running), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(BarOf(over), 0);
    StepFor(2.5);
    EXPECT_FLOAT_EQ(BarOf(over), 0);
}

// The shown value runs evenly from old to new in 1.5 seconds: from 10 to 4, half of that time
// takes off half of 6 and leaves 7.
TEST_F(WorldScreensTest, AHitPointTipRunsFromTheOldValueToTheNew) {
    const auto tip = SceneHelper::OpenUI<WorldHpTipsUI>(anchor, glm::vec3(0));
    tip->RefreshInfo(10, 4, 10);
    EXPECT_EQ(TextOf(tip, "Text"), "Hp:");
    EXPECT_EQ(TextOf(tip, "TipsText"), "10 / 10");
    StepFor(0.75);
    EXPECT_EQ(TextOf(tip, "TipsText"), "7 / 10");
    // A second hit in mid-run starts again from its own value.
    tip->RefreshInfo(6, 2, 10);
    // The display had stood at 7. The new run begins at the 6 it was given and does not continue
    // from what was on screen.
    EXPECT_EQ(TextOf(tip, "TipsText"), "6 / 10");
    // A little longer than a whole run, so the value has settled at 2, and 2 of 10 puts the bar at
    // 0.2.
    StepFor(1.6);
    EXPECT_EQ(TextOf(tip, "TipsText"), "2 / 10");
    EXPECT_FLOAT_EQ(BarOf(tip), 0.2f);
}

// The event goes to every listener, so each tip has to compare the tile in it with the tile it was
// opened for.
TEST_F(WorldScreensTest, ADeadLandTipFollowsOnlyItsOwnTile) {
    const auto tip = SceneHelper::OpenUI<WorldDeadTipsUI>(anchor, glm::vec3(0), {ui::BoxParam(core::Tile{3, 4})});
    ASSERT_TRUE(tip);
    // A neighbour's progress must be ignored. What the tip shows before its first own event is not
    // the point, so the check only rules out the neighbour's numbers.
    core::EventManager::Send(core::UnlockStoneBlessingChangedEvent({3, 5}, 4, 5));
    EXPECT_NE(TextOf(tip, "TipsText"), "4 / 5");
    core::EventManager::Send(core::UnlockStoneBlessingChangedEvent({3, 4}, 2, 5));
    EXPECT_EQ(TextOf(tip, "TipsText"), "2 / 5");
    EXPECT_EQ(TextOf(tip, "Text"), "Healing");
    EXPECT_FLOAT_EQ(BarOf(tip), 0.4f);
    SceneHelper::CloseUI(tip);
    // Lets the closed tip go before the last event is sent. No check follows that event: the test
    // passes if sending it to nobody does no harm.
    Step();
    // A closed tip no longer listens.
    core::EventManager::Send(core::UnlockStoneBlessingChangedEvent({3, 4}, 3, 5));
}

// Tick gets 0 throughout, so the life of a tip is used up by the time StepFor passes, and Tick is
// where the system acts on it. The stone's tip opens at 0 s, is renewed at 1.5 s, still stands at
// 3.0 s and is gone at 3.6 s, 2.1 seconds after its renewal.
TEST_F(WorldScreensTest, TheTipsSystemKeepsOneTipPerObjectAndEndsItsLife) {
    world::WorldTipsSystem tips(nullptr);
    auto stone = std::make_shared<BoardThing>("stone");
    auto other = std::make_shared<BoardThing>("other");

    const auto first = tips.OpenTips<WorldSuperDeadTipsUI>(stone, {-0.5f, 1.4f});
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->LifeTime, world::WorldTipsSystem::kTipsLifeTime);
    // The offset supplies x and y; the system adds its own depth as z.
    EXPECT_EQ(first->GetUITransform()->GetLocalPosition(), glm::vec3(-0.5f, 1.4f, world::WorldTipsSystem::kTipsDepth));
    StepFor(1.5);
    tips.Tick(0);
    // A second tap keeps the one tip and gives it its whole life again.
    EXPECT_EQ(tips.OpenTips<WorldSuperDeadTipsUI>(stone, {}), first);
    EXPECT_FLOAT_EQ(first->LifeTime, world::WorldTipsSystem::kTipsLifeTime);
    // A tip of another kind is refused with an empty result while the object's present tip lives.
    // It does not replace that tip.
    EXPECT_FALSE(tips.OpenTips<WorldHpTipsUI>(stone, {})) << "an object has one tip at a time";
    EXPECT_TRUE(tips.OpenTips<WorldHpTipsUI>(other, {}));
    EXPECT_EQ(tips.Count(), 2);

    StepFor(1.5);
    tips.Tick(0);
    EXPECT_TRUE(first) << "renewed, it outlives its first two seconds";
    StepFor(0.6);
    tips.Tick(0);
    // Tick ends the tip, but the reference reads as empty only after the frame in which the tip is
    // really removed.
    Step();
    EXPECT_FALSE(first);

    // An object that goes takes its tip along at the next tick.
    EXPECT_FALSE(tips.GetTips(other.get())) << "its own two seconds ran out as well";
    const auto hp = tips.OpenTips<WorldHpTipsUI>(other, {});
    ASSERT_TRUE(hp);
    // The tip has its whole life left here, so its end below can come only from the object's
    // going.
    other->Dispose();
    tips.Tick(0);
    Step();
    EXPECT_FALSE(hp);
    EXPECT_EQ(tips.Count(), 0);
}

// WorldDeadTipsUI is the healing panel. The other two kinds are opened first, so they would be
// ended as well if the rule went by age and not by kind.
TEST_F(WorldScreensTest, OneHealingTipShowsAtATimeWhileOtherTipsStay) {
    // Blessing that lands on a row of withered tiles asks each for its healing panel; those of
    // neighbouring tiles would pile up, so the newest ends the others.
    world::WorldTipsSystem tips(nullptr);
    auto dead = std::make_shared<BoardThing>("dead");
    auto nextDead = std::make_shared<BoardThing>("nextDead");
    auto superDead = std::make_shared<BoardThing>("superDead");
    auto hit = std::make_shared<BoardThing>("hit");

    const auto hp = tips.OpenTips<WorldHpTipsUI>(hit, {});
    const auto rooted = tips.OpenTips<WorldSuperDeadTipsUI>(superDead, {});
    const auto first = tips.OpenTips<WorldDeadTipsUI>(dead, {}, {ui::BoxParam(core::Tile{1, 1})});
    ASSERT_TRUE(first);
    const auto second = tips.OpenTips<WorldDeadTipsUI>(nextDead, {}, {ui::BoxParam(core::Tile{2, 1})});
    // Opening a panel of this kind ends the others, and the panel being renewed must not count as
    // one of them, or a second tap would close what it was meant to keep.
    EXPECT_EQ(tips.OpenTips<WorldDeadTipsUI>(nextDead, {}, {ui::BoxParam(core::Tile{2, 1})}), second)
        << "renewing its own panel ends nothing";
    tips.Tick(0);
    Step();
    EXPECT_FALSE(first) << "the newer panel of another tile ended it";
    EXPECT_TRUE(second);
    EXPECT_TRUE(rooted) << "the tip of land dead to the root is no healing panel";
    EXPECT_TRUE(hp) << "nor is a hit-point tip";
    // The three are the hit-point tip, the tip on superDead and the panel on nextDead.
    EXPECT_EQ(tips.Count(), 3);
}

// The combo's words are drawn one step above kPraiseOrder, and the points at kTextOrder. Points
// still stand after 2.9 seconds and both texts are gone after 3.1.
TEST_F(WorldScreensTest, FloatingTextsSortAndLeaveOnTime) {
    const auto points = SceneHelper::OpenUI<WorldPointTextUI>(anchor, glm::vec3(0), {ui::BoxParam("+5")});
    world::LabelHelper::ShowComboFloatLabel(anchor, {0, 0}, 7);
    const auto combos = UIManager::FindAllUI<WorldComboTextUI2>();
    ASSERT_EQ(combos.size(), 1u) << "a combo of 7 takes the last tier's only look";
    const auto combo = combos[0];
    EXPECT_EQ(TextOf(combo, "Scale/Text"), "Merge_ComboNotify_07");
    EXPECT_EQ(TextOf(points, "Scale/Text"), "+5");
    EXPECT_EQ(combo->GetUICanvas()->GetSortingOrder(), WorldTextUI::kPraiseOrder + 1);
    EXPECT_EQ(points->GetUICanvas()->GetSortingOrder(), WorldTextUI::kTextOrder);
    StepFor(2.9);
    EXPECT_TRUE(points);
    StepFor(0.2);
    EXPECT_FALSE(points);
    EXPECT_FALSE(combo);
}

TEST_F(WorldScreensTest, ANoticeTappedAgainAtItsPlaceStartsAfreshInsteadOfPilingUp) {
    // The frame after each opening lets a notice settle, including the move into sight at the
    // screen's side, before the next one is opened.
    const auto open = [&](std::string_view text, glm::vec3 at) {
        const auto notice = SceneHelper::OpenUI<WorldSceneTextUI>(anchor, at, {ui::BoxParam(std::string(text))});
        Step();
        return notice;
    };
    // The three notices separate the two conditions: one shares the words but stands 3 units away,
    // the other stands 0.2 away with different words. Both must survive the repeat below, which
    // has the same words about 0.36 units from the first.
    const auto first = open("No creature is free", glm::vec3(0));
    const auto elsewhere = open("No creature is free", glm::vec3(3, 0, 0));
    const auto other = open("No room", glm::vec3(0.2f, 0, 0));
    StepFor(1.0);
    const auto again = open("No creature is free", glm::vec3(0.3f, 0.2f, 0));
    EXPECT_FALSE(first) << "the same words at the same place: the older copy goes";
    EXPECT_TRUE(elsewhere);
    EXPECT_TRUE(other);
    ASSERT_TRUE(again);
    // The new copy lives its whole life from its own opening.
    StepFor(2.9);
    EXPECT_TRUE(again);
    StepFor(0.2);
    EXPECT_FALSE(again);
    // At the screen's side a notice stands moved into sight; tapped again there, it still starts afresh.
    const auto atSide = open("No creature is free", glm::vec3(3.5f, 0, 0));
    // The copy on screen no longer stands where it was asked to, and yet a second request for the
    // same place must still be matched with it.
    const auto sideAgain = open("No creature is free", glm::vec3(3.5f, 0, 0));
    EXPECT_FALSE(atSide);
    EXPECT_TRUE(sideAgain);
}

TEST_F(WorldScreensTest, LabelValues) {
    // The scale goes up in steps, and the upper bound of a step belongs to it: 50 still gives 1
    // while 51 gives 1.1, and 5000 gives 1.4 while 5001 gives 1.45. With 0 points the scale is 0,
    // so nothing would be seen.
    const struct {
        int point;
        float scale;
    } scales[] = {{0, 0}, {1, 1}, {50, 1}, {51, 1.1f}, {5000, 1.4f}, {5001, 1.45f}, {20001, 1.5f}};
    for (const auto& c : scales) EXPECT_FLOAT_EQ(world::LabelHelper::GetScaleValueByPoint(c.point), c.scale) << c.point;
    // Coins get a $ after the plus and gems a ! at the end, while wood shows the bare number.
    EXPECT_EQ(world::LabelHelper::GetCurrencyText(core::CurrencyType::Coin, 25), "+$25");
    EXPECT_EQ(world::LabelHelper::GetCurrencyText(core::CurrencyType::Gem, 25), "+25!");
    EXPECT_EQ(world::LabelHelper::GetCurrencyText(core::CurrencyType::Wood, 25), "+25");
    // The end point may differ from call to call, so the range is checked on fifty of them.
    // Keeping x within y on either side means that a label flies upwards, at most 45 degrees off
    // the vertical.
    for (int i = 0; i < 50; ++i) {
        const glm::vec3 end = world::LabelHelper::GetEndPosValue();
        EXPECT_TRUE(end.y >= 100 && end.y <= 180 && std::abs(end.x) <= end.y) << end.x << "," << end.y;
    }
}

// Runs the animation on a bare node, without a screen. Two motions overlap: the scale pops from 0
// to its peak and back to 0, while the rise to 150 goes on for longer.
TEST_F(WorldScreensTest, ASpeechLabelPeaksThenVanishesWhileItStillRises) {
    const Ref<Node> scale = Node::Create("Scale", anchor);
    world::LabelHelper::PlayNpcTalkSequence(scale, world::LabelHelper::kTalkSpeed);
    EXPECT_EQ(scale->GetLocalScale(), glm::vec3(0));
    float peak = 0;
    // The moment of the peak is not fixed by the test, so the largest scale over all frames is
    // kept. The loop ends just short of the 1.5 seconds the pop takes.
    for (double t = 0; t < 1.45; t += Clock::kFrameStep) {
        Step();
        peak = std::max(peak, scale->GetLocalScale().x);
    }
    EXPECT_NEAR(peak, 1.15f * world::LabelHelper::kTalkSpeed, 0.05f);
    StepFor(0.1);
    EXPECT_NEAR(scale->GetLocalScale().x, 0, 1e-3) << "the pop ends after 1.5 s";
    const float risen = scale->GetLocalPosition().y;
    EXPECT_LT(risen, 150);
    // Brings the total to about 2 seconds, past the end of the rise.
    StepFor(0.45);
    EXPECT_NEAR(scale->GetLocalPosition().y, 150, 0.5f) << "the rise ends after 1.95 s";
    EXPECT_GT(scale->GetLocalPosition().y, risen);
}

TEST_F(WorldScreensTest, ANewThingsNameHidesWhileALessonsMaskIsUp) {
    const auto label = SceneHelper::OpenUI<WorldNewItemTextUI>(anchor, glm::vec3(0), {ui::BoxParam("New: Cottage!")});
    ASSERT_TRUE(label);
    // Reads the flag of Scale itself, since the label's root stays as it is while the words are
    // hidden. Hiding the words and keeping the screen lets its lifetime go on under the mask.
    const auto shown = [&] { return label->GetUITransform()->Find("Scale")->IsActiveSelf(); };
    Step();
    EXPECT_TRUE(shown());
    const auto mask = UIManager::OpenUI("GuideMaskUI");
    ASSERT_TRUE(mask);
    Step();
    EXPECT_FALSE(shown());
    UIManager::CloseUI(mask);
    StepFor(0.1);
    EXPECT_TRUE(label) << "its time runs on under the mask, no longer";
    EXPECT_TRUE(shown());
}

// Both names rise and pop while they are shown, so one check after opening would prove little;
// their distance is measured anew on each of sixty frames.
TEST_F(WorldScreensTest, TheNamesOfThingsFoundTogetherStandOneAboveTheOther) {
    // A merge's product and the next find of its chain are named at almost the same place.
    const auto open = [&](std::string text, glm::vec3 at) {
        return SceneHelper::OpenUI<WorldNewItemTextUI>(anchor, at, {ui::BoxParam(std::move(text))});
    };
    const auto first = open("New: Rosecup!", glm::vec3(0));
    Step();
    const auto second = open("New: Dewsprout!", glm::vec3(0.3f, 0.1f, 0));
    const auto apart = open("New: Twig!", glm::vec3(0, -3, 0));
    ASSERT_TRUE(first && second && apart);
    // Takes two opposite corners of Scale, lower and upper, into screen pixels. Measuring Scale
    // and not the root makes the enlargement of the pop count.
    const auto box = [](const Ref<ui::SceneUI>& label) {
        const Ref<Node> scale = label->GetUITransform()->Find("Scale");
        const auto corners = scale->Get<RectTransform>()->GetWorldCorners();
        const Camera* camera = Camera::Main();
        return std::pair{camera->WorldToScreen(corners[0]), camera->WorldToScreen(corners[2])};
    };
    // Taken before the first frame runs, so any later shift of these two, even in that frame,
    // would show.
    const auto firstAt = first->GetUITransform()->GetWorldPosition();
    const auto apartAt = apart->GetUITransform()->GetWorldPosition();
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        const auto [low, high] = box(first);
        const auto [otherLow, otherHigh] = box(second);
        EXPECT_GE(otherLow.y, high.y) << "the later one stands clear above, frame " << frame;
        // An upper bound as well, since a name thrown far up the screen would also stand clear but
        // would no longer seem to belong to its thing.
        EXPECT_LT(otherLow.y - high.y, 2 * kScreenMargin) << "and no further, frame " << frame;
    }
    EXPECT_EQ(first->GetUITransform()->GetWorldPosition(), firstAt) << "the first keeps its place";
    EXPECT_EQ(apart->GetUITransform()->GetWorldPosition(), apartAt) << "one clear of the others keeps its place";
}

TEST_F(WorldScreensTest, ANewThingsNameLeavesALessonsTipItsWords) {
    // The lesson's tip over a thing, and a find named just where the tip's words stand.
    const Ref<Node> thing = Node::Create("Thing", anchor);
    const auto tip = tutorial::GuideManager::ShowFloatingTipText(thing, "GuideText_TipTap");
    ASSERT_TRUE(tip);
    Step();
    // The parts of each screen that are compared: the box around the tip's words and the pill of
    // the name. The tip's pointer is left out.
    constexpr std::string_view kBox[] = {"Arrow/Box"}, kPill[] = {"Scale"};
    const Ref<Node> tipRoot = tip->GetUITransform();
    // The middle of the tip's box in world space. It can be passed on as a local position because
    // the anchor stands unmoved at the origin.
    const glm::vec3 words = tipRoot->Find("Arrow/Box")->LocalToWorld(glm::vec3(0));
    const auto name = SceneHelper::OpenUI<WorldNewItemTextUI>(anchor, words, {ui::BoxParam("New: Gem chip!")});
    ASSERT_TRUE(name);
    StepFor(0.2);
    // KeepClearOfScreen is asked once more about the same pair. A false result means that it found
    // nothing left to move, so the name had already made way by itself.
    EXPECT_FALSE(KeepClearOfScreen(*name->GetUITransform(), kPill, *tipRoot, kBox)) << "it stands clear";
}

// A screen's shown extent takes in its parts that show and leaves out the hidden ones; a part its
// template lacks is a fault of the template, not a part that happens to be hidden.
TEST_F(WorldScreensTest, AShownExtentCoversTheShowingPartsAndAMissingPartIsAFault) {
    // The panel spans -50 to 50 both ways. Below is 40 high around y = -100, so it reaches down to
    // -120. Hidden lies around x = 200 and would stretch the result to 220 if it were counted.
    const Ref<Node> root = Node::Create("Panel");
    root->Add<RectTransform>()->SetSizeDelta({100, 100});
    const Ref<Node> below = Node::Create("Below", root);
    below->Add<RectTransform>()->SetSizeDelta({40, 40});
    below->SetLocalPosition({0, -100, 0});
    const Ref<Node> hidden = Node::Create("Hidden", root);
    hidden->Add<RectTransform>()->SetSizeDelta({40, 40});
    hidden->SetLocalPosition({200, 0, 0});
    hidden->SetActive(false);
    constexpr std::array<std::string_view, 2> kParts{"Below", "Hidden"};
    // A Rect is its lower corner and its size: from -50 to 50 gives 100, and from -120 to 50 gives
    // 170.
    EXPECT_EQ(ShownExtent(*root, kParts), (Rect{{-50, -120}, {100, 170}}));
    EXPECT_EQ(Faults::Count(), 0);
    constexpr std::array<std::string_view, 1> kMissing{"Caption"};
    // The missing part adds nothing to the extent, which is the panel alone, but one fault is
    // counted.
    EXPECT_EQ(ShownExtent(*root, kMissing), (Rect{{-50, -50}, {100, 100}}));
    EXPECT_EQ(Faults::Count(), 1);
    EXPECT_FALSE(PartsOverlapOnScreen(*root, *root, kMissing));
    EXPECT_EQ(Faults::Count(), 2);
    // The two faults were provoked on purpose, so the count is cleared before the fixture takes
    // over again.
    Faults::Reset();
}

// Each kind of label is opened at five places across the screen, then its creature is moved to the
// middle. A label partly outside has to be pushed in, one in the middle or wholly outside has to
// be left alone, and no push may outlast its reason.
TEST_F(WorldScreensTest, ASpeechBubbleANewThingsNameANoticeOrAHealingTipAtTheScreensSideIsPushedBackIntoSight) {
    // Each opens a little above its anchor, as the openers put them.
    const glm::vec3 over{0, 0.5f, 0};
    using Open = Ref<ui::SceneUI> (*)(const Ref<Node>&, glm::vec3);
    // The lambdas capture nothing, so that they convert to the plain function pointer type Open;
    // the anchor and the offset are therefore handed in as arguments.
    const struct {
        const char* kind;
        Open open;
    } kinds[] = {
        {"speech bubble",
         [](const Ref<Node>& at, glm::vec3 local) -> Ref<ui::SceneUI> {
             return SceneHelper::OpenUI<WorldNpcTalkTextUI>(at, local, {ui::BoxParam("Hello there")});
         }},
        {"new thing's name",
         [](const Ref<Node>& at, glm::vec3 local) -> Ref<ui::SceneUI> {
             return SceneHelper::OpenUI<WorldNewItemTextUI>(at, local, {ui::BoxParam("New: Rosecup!")});
         }},
        {"notice",
         [](const Ref<Node>& at, glm::vec3 local) -> Ref<ui::SceneUI> {
             return SceneHelper::OpenUI<WorldSceneTextUI>(at, local, {ui::BoxParam("Every creature is busy")});
         }},
        {"withered land's tip",
         [](const Ref<Node>& at, glm::vec3 local) -> Ref<ui::SceneUI> {
             return SceneHelper::OpenUI<WorldDeadTipsUI>(at, local, {ui::BoxParam(core::Tile{2, 30})});
         }},
    };
    // The sides on the screen, in pixels, of what draws it: a floating text's pill, popped larger
    // than its rectangle as its rise begins, else the whole tip.
    const auto drawn = [](const Ref<ui::SceneUI>& bubble) -> Node& {
        const Ref<Node> root = bubble->GetUITransform();
        // TryFind gives null where Find would expect the node. The template of the withered land's
        // tip has no Scale, so there the whole root is measured.
        Node* pill = root->TryFind("Scale");
        return pill ? *pill : *root;
    };
    const auto sides = [&](const Ref<ui::SceneUI>& bubble) {
        const Node& part = drawn(bubble);
        const Rect box = part.Get<RectTransform>()->GetRect();
        const Camera* camera = Camera::Main();
        return glm::vec2(camera->WorldToScreen(part.LocalToWorld(glm::vec3(box.min, 0))).x,
                         camera->WorldToScreen(part.LocalToWorld(glm::vec3(box.Max(), 0))).x);
    };
    const float width = Screen::GetSize().x, margin = kScreenMargin;
    const struct {
        float x;  // where the creature stands, in world units from the middle
        bool moved;
        bool inSight;  // false: wholly off the screen, where it stays with its creature
    } cases[] = {{-3.5f, true, true}, {3.5f, true, true}, {0, false, true}, {-20, false, false}, {20, false, false}};
    for (const auto& kind : kinds)
        for (const auto& c : cases) {
            SCOPED_TRACE(kind.kind);
            const Ref<Node> creature = Node::Create("Creature", anchor);
            creature->SetWorldPosition(glm::vec3(c.x, 0, 0));
            const auto bubble = kind.open(creature, over);
            ASSERT_TRUE(bubble);
            // Enlarges the pill by hand, from 300 wide to 390. A push worked out from the plain
            // rectangle would leave its ends outside the margin.
            if (Node& part = drawn(bubble); &part != bubble->GetUITransform().Get())
                part.SetLocalScale(glm::vec3(1.3f));
            // Measured before any frame has run, so this is the place the label was opened at, and
            // the next frame contains the push.
            const glm::vec2 before = sides(bubble);
            Step();
            const glm::vec2 after = sides(bubble);
            if (c.inSight) {
                EXPECT_GE(after.x, margin - 0.5f) << c.x;
                EXPECT_LE(after.y, width - margin + 0.5f) << c.x;
            }
            // The label has to be moved, not squeezed: its width on the screen stays the same
            // within half a pixel.
            EXPECT_NEAR(after.y - after.x, before.y - before.x, 0.5f) << c.x;
            // Works both ways: the labels at 3.5 units must have moved, while those at 0 and at 20
            // must not have.
            EXPECT_EQ(std::abs(after.x - before.x) > 0.5f, c.moved) << c.x;
            // Still over its creature, where it was opened, when the creature walks back into the middle.
            creature->SetWorldPosition(glm::vec3(0, 0, 0));
            Step();
            EXPECT_NEAR((sides(bubble).x + sides(bubble).y) / 2, width / 2, 0.5f) << c.x;
            EXPECT_NEAR(bubble->GetUITransform()->GetWorldPosition().y, over.y, 1e-3f) << c.x;
            SceneHelper::CloseUI(bubble);
            // Removed at once, so that neither the creature nor its label is left on the screen to
            // influence the next case.
            creature->DestroyImmediate();
        }
}

// The action and the closing have separate causes: the button runs the action, and a touch
// anywhere closes the bubble.
TEST_F(WorldScreensTest, TheTapBubbleRunsItsActionAndClosesOnTheNextTouch) {
    int used = 0;
    const auto bubble = SceneHelper::OpenUI<WorldTapConfirmUI>(
        anchor, glm::vec3(0), {ui::BoxParam(std::function<void()>([&] { ++used; })), ui::BoxParam(1000001)});
    ASSERT_TRUE(bubble);
    EXPECT_EQ(TextOf(bubble, "Root/Text"), "Element_ConfirmUse");
    bubble->GetComponent<Button>("Root")->onClick.Emit();
    StepFor(0.2);
    EXPECT_EQ(used, 1);
    // Sent as the global signal and not to the button, so the bubble has to listen to it by
    // itself. The count checked at the end shows that closing does not run the action again.
    core::TouchSystem::Instance().GlobalPointerDown.Emit(core::EventSystemData());
    StepFor(0.1);
    EXPECT_FALSE(bubble);
    EXPECT_EQ(used, 1);
}

}  // namespace
}  // namespace torv::screens

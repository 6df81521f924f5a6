// The guide's pointers over a bare scene: the banner steps aside under covering screens until the
// last has gone, a tip goes with a tap on its own thing of the kind it asks for (or after its
// time), and the dragging hand glides from its target, rests hidden and starts again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "tutorial/core/guide_manager.h"
#include "tutorial/ui/guide_hand_ui.h"
#include "tutorial/ui/guide_head_up_ui.h"
#include "tutorial/ui/guide_overlay_bundles.h"
#include "tutorial/ui/guide_tip_ui.h"
#include "ui/core/screen_type.h"
#include "ui/core/ui_components.h"
#include "ui/scene/scene_helper.h"
#include "ui/screen_fixture.h"
#include "world/element/entities/element_box_entity.h"
#include "world/records/element_records.h"

namespace torv::tutorial {
namespace {

using ui::UIDepthMode;
using ui::UIManager;

// The bundle half of these three addresses must match the name the fixture gives its bundle in
// SetUp, and the second half the name each template is added under.
const core::AssetUri kBannerUri("ui/guide_pointers_test", "banner");
const core::AssetUri kTipUri("ui/guide_pointers_test", "tip");
const core::AssetUri kHandUri("ui/guide_pointers_test", "hand");

class GuidePointers : public ui::test::ScreenFixture {
protected:
    // Point lies 48 below Arrow's middle, half of Arrow's height of 96, so it sits on the lower
    // edge of the box that Box and Text stretch to fill.
    static constexpr std::string_view kTipXml = R"(<Template><Node name="tip"><RectTransform sizeDelta="300,150"/>
        <Node name="Arrow"><RectTransform sizeDelta="300,96" anchoredPosition="0,70"/>
          <Node name="Box"><RectTransform anchorMin="0,0" anchorMax="1,1"/></Node>
          <Node name="Point"><RectTransform sizeDelta="30,20" anchoredPosition="0,-48"/></Node>
          <Node name="Text"><RectTransform anchorMin="0,0" anchorMax="1,1"/><Text/></Node></Node>
        </Node></Template>)";

    // The bundles are handed over and the components registered before the base SetUp runs, and
    // the screens are registered after it; a new template or screen has to keep to that order.
    void SetUp() override {
        BundleWriter screens;
        screens.Add("banner", AssetKind::Template, tutorial::test::kGuideBannerXml);
        screens.Add("tip", AssetKind::Template, kTipXml);
        screens.Add("hand", AssetKind::Template, tutorial::test::kGuideHandXml);
        // The writer is moved from here, so every template has to be added above this line.
        _extraBundles.emplace_back("ui/guide_pointers_test", std::move(screens));
        tutorial::test::AddGuideEffectBundles(_extraBundles);
        ui::RegisterUIComponents();
        ScreenFixture::SetUp();
        Register("GuideHeadUpUI", kBannerUri, UIDepthMode::Top, 100, true, true);
        Register("GuideElementTipTextUI", kTipUri, UIDepthMode::Bottom, 0, true, false);
        // One template serves two screens: the hand on the top layer and the hand in the world on
        // the bottom one. A change to its nodes reaches both.
        Register("GuideHandUI", kHandUri, UIDepthMode::Top, 27, true, true);
        Register("GuideHandSceneUI", kHandUri, UIDepthMode::Bottom, 0, true, false);
    }

    // Each call builds a fresh info with the same id 1, so two elements made here differ as
    // objects and in name but not in id. The tip test needs this to tell its own thing from a
    // twin.
    static std::shared_ptr<world::ElementBoxEntity> Element(const char* name) {
        auto info = std::make_shared<world::ElementInfo>(1, world::ItemFrom::None, "", false);
        return std::make_shared<world::ElementBoxEntity>(name, Node::Create(name), nullptr, info,
                                                         core::WorldLocation({0, 0}, {1, 1}));
    }
};

TEST_F(GuidePointers, TheBannerStaysAsideUntilTheLastCoveringScreenHasClosed) {
    const auto banner =
        UIManager::OpenUI<GuideHeadUpUI>(std::string(), std::string("Merge three"), std::string("Well done"), 900000);
    ASSERT_TRUE(banner);
    // Both the canvas and the Operate node have to be on, so a false result does not tell which of
    // them went off.
    const auto shown = [&] { return banner->GetUICanvas()->IsEnabled() && banner->IsActive("Target/Operate"); };
    // The events carry the addresses of these locals, so they must outlive every Send below. The
    // book and the toast are built from a name alone, yet only the book is expected to cover the
    // banner.
    const ui::ScreenType dialog{"MessageBoxUI", nullptr, true}, book{"BookUi"}, toast{"ToastUI"};
    ASSERT_TRUE(shown());

    core::EventManager::Send(core::OpenUIEvent(&toast));
    EXPECT_TRUE(shown()) << "a toast covers nothing";
    core::EventManager::Send(core::OpenUIEvent(&dialog));
    core::EventManager::Send(core::OpenUIEvent(&book));
    EXPECT_FALSE(shown());
    // Three screens have opened by now, but the toast is not counted: the dialog and the book make
    // two. Each closing below takes one away, and the banner returns at none.
    EXPECT_EQ(banner->AvoidUICount(), 2);
    core::EventManager::Send(core::CloseUIAnimEndEvent(&book));
    EXPECT_FALSE(shown()) << "the dialog still covers it";
    core::EventManager::Send(core::CloseUIAnimEndEvent(&dialog));
    EXPECT_TRUE(shown());
}

TEST_F(GuidePointers, ATipGoesWithATapOfItsKindOnItsOwnThingOrAfterItsTime) {
    const auto mine = Element("Mine"), twin = Element("Twin");
    // One row: the kind of tip to show, what is then done to it, and whether it should be gone
    // afterwards.
    struct Case {
        const char* what;
        bool doubleTap, loop;
        std::function<void()> act;
        bool closed;
    };
    const std::vector<Case> cases{
        {"a tap on it", false, true, [&] { core::EventManager::Send(core::ClickElementEvent(mine)); }, true},
        {"a tap on another of its id", false, true, [&] { core::EventManager::Send(core::ClickElementEvent(twin)); },
         false},
        {"a double tap where a tap is asked", false, true,
         [&] { core::EventManager::Send(core::DoubleClickElementEvent(mine)); }, false},
        {"a tap where a double tap is asked", true, true,
         [&] { core::EventManager::Send(core::ClickElementEvent(mine)); }, false},
        {"a double tap on it", true, true, [&] { core::EventManager::Send(core::DoubleClickElementEvent(mine)); },
         true},
        {"ten seconds", false, false, [] { StepFor(10.1); }, true},
        {"ten seconds of a looping tip", false, true, [] { StepFor(10.1); }, false},
    };
    for (const Case& c : cases) {
        // The tip takes loop before doubleTap, the reverse of their order in Case; both are bool,
        // so a swap would compile unnoticed.
        const auto tip = GuideManager::ShowElementTipText(*mine, {0, 1, 0}, "GuideText_TipTap", c.loop, c.doubleTap);
        ASSERT_TRUE(tip) << c.what;
        StepFor(0.1);
        c.act();
        StepFor(0.1);
        // The handle may already be empty once the tip has gone, so it is tested before IsClosed
        // is asked.
        const bool closed = !tip || tip->IsClosed();
        EXPECT_EQ(closed, c.closed) << c.what;
        // A tip that rightly stayed is closed by hand, so that the next row starts with a new one
        // on the same element.
        if (!closed) UIManager::CloseUI(tip);
        StepFor(0.1);
    }
}

TEST_F(GuidePointers, TheHandGlidesFromItsTargetRestsHiddenAndStartsAgainUntilTheTargetGoes) {
    Ref<Node> target = Node::Create("Target");
    target->SetWorldPosition({1, 2, 0});
    const auto hand = UIManager::OpenUI<GuideHandUI>();
    ASSERT_TRUE(hand);
    // The stroke runs from x = 1 to x = 3. Being at x = 2 after 0.25 s makes it half a second
    // long, so at 0.55 s it is over and the hand rests.
    hand->ShowDrag(target, {2, 0});
    const Ref<Node> picture = hand->HandNode();
    StepFor(0.25);
    EXPECT_NEAR(picture->GetWorldPosition().x, 2, 0.1f) << "half way along after a quarter second";
    EXPECT_NEAR(picture->GetWorldPosition().y, 2, 0.01f);
    StepFor(0.3);
    EXPECT_FALSE(picture->IsActiveSelf()) << "hidden once the stroke is over";
    // This brings the clock to 1.55 s. The hand must be showing again and within 0.25 of its
    // start, so the next stroke has only just begun: the rest lasts about a second.
    StepFor(1.0);
    EXPECT_TRUE(picture->IsActiveSelf());
    EXPECT_NEAR(picture->GetWorldPosition().x, 1, 0.25f) << "back on the target for the next stroke";
    // Nothing closes the hand by hand here: losing its target has to be enough to end it.
    target->Destroy();
    StepFor(0.1);
    EXPECT_TRUE(!hand || hand->IsClosed());
}

TEST_F(GuidePointers, TheHandInTheWorldTapsOnlyForTapsOnAnElement) {
    const struct {
        HandMotionType motion;
        const char* effect;  // none when no effect plays
    } cases[] = {{HandMotionType::ClickElement, "eff_guide_click"},
                 {HandMotionType::DoubleClickElement, "eff_guide_doubleclick"},
                 {HandMotionType::ClickUI, nullptr},
                 {HandMotionType::DragElement, nullptr},
                 {HandMotionType::None, nullptr}};
    const Ref<Node> element = Node::Create("Element");
    for (const auto& c : cases) {
        // The motion travels in a std::any, which gives its value back only as the exact type
        // stored, so it must go in as a HandMotionType and not as a number.
        const auto hand =
            ui::SceneHelper::OpenUI<GuideHandSceneUI>(element, {0, 0.3f, 0}, ui::UIParams{std::any(c.motion)});
        ASSERT_TRUE(hand);
        const Ref<Node> picture = hand->FindChild("Hand");
        ASSERT_TRUE(picture);
        // Both names are looked up for every motion, so a wrong effect fails as well as a missing
        // one. For ClickElement the first must be there and the second not; a null effect stops at
        // the && before a string_view is made from it.
        for (const char* name : {"eff_guide_click", "eff_guide_doubleclick"})
            EXPECT_EQ(picture->TryFind(name) != nullptr, c.effect && std::string_view(c.effect) == name)
                << static_cast<int>(c.motion) << " " << name;
        ui::SceneHelper::CloseUI(hand);
        Step();
    }
}

}  // namespace
}  // namespace torv::tutorial

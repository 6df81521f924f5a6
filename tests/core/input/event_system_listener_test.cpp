/*
 * Checks how pointer callbacks attach to canvas nodes and how presses are shared between a screen
 * and the world behind it. The fixtures build pressable boxes, send taps through the simulated
 * input and compare a log of what ran with the expected order. Callbacks are tied to an owner node
 * as well as to the button, so either one's life can end first. The animated kinds need frames and
 * tween updates between press and action, which is why some cases step the clock by hand. The
 * second fixture adds colliders behind a full-screen root, so that one tap has two possible
 * receivers.
 */
#include "core/input/event_system_listener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input/event_system_click_anim.h"
#include "core/input/game_ui_raycast_filter.h"
#include "engine/anim/tween.h"
#include "engine/canvas/graphic.h"
#include "engine/input/collider.h"
#include "support/canvas_test.h"
#include "ui/core/base_ui.h"

namespace torv::core {
namespace {

using Log = std::vector<std::string>;
using test::RunFrame;

/// A frame with the tweens advanced, as the application runs it.
void Step(double dt = Clock::kFrameStep) {
    RunFrame(dt);
    // The deltas are read after the frame has run, so the tweens move by this frame's time and not
    // by that of the one before.
    Tweens::Update(Clock::DeltaTime(), Clock::UnscaledDeltaTime());
}

// Gives each case a clean canvas, one owner node and an empty log. The callbacks capture the
// fixture and write into the log, so its content is the exact order of calls.
class EventSystemListenerTest : public test::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        owner = Node::Create("Owner");
    }

    /// A pressable square on the normal layer.
    Ref<Node> Button(std::string name, glm::vec2 size, glm::vec2 at = {0, 0}) {
        auto rect = Box(normal, std::move(name), size, at);
        rect->GetNode().Add<HitArea>();
        Canvas::RefreshAll();
        return rect->GetNodeRef();
    }

    // Counts the live components that are a T or derive from it, so asking for the base handler
    // type covers every kind of handler. A component that is destroyed but still listed on the
    // node is left out.
    template <class T>
    static int CountOf(const Node& node) {
        int n = 0;
        for (const auto& c : node.Components()) n += dynamic_cast<T*>(c.get()) && c->IsAlive() ? 1 : 0;
        return n;
    }

    // Kept apart from the buttons, so that a case can end the callbacks' owner while the button
    // lives on, or the other way round.
    Ref<Node> owner;  // owns the callbacks
    Log log;
};

// Three callbacks of one kind must not add three components, or a single tap would be handled
// three times. The 3 passed to Tap is the pointer's number and comes back as the ID in the event
// data, hence "first 3".
TEST_F(EventSystemListenerTest, CallbacksOfOneKindShareOneComponentAndRunInOrder) {
    auto button = Button("Button", {100, 100});
    EventSystemListener::AddCallback(
        button, EventSystemType::Click, owner.Get(),
        DataCallback([this](const EventSystemData& e) { log.push_back("first " + std::to_string(e.ID)); }));
    EventSystemListener::AddCallback(button, EventSystemType::Click, owner.Get(),
                                     DataCallback([this](const EventSystemData& e) { log.push_back("second"); }));
    EventSystemListener::AddCallback(button, EventSystemType::Click, owner.Get(),
                                     PlainCallback([this] { log.push_back("plain"); }));
    EXPECT_EQ(CountOf<EventSystemPointerClickHandler>(*button), 1);
    Tap(At(0, 0), 3);
    EXPECT_EQ(log, (Log{"first 3", "second", "plain"})) << "callbacks with data run before plain ones";
}

TEST_F(EventSystemListenerTest, ClearingWithoutAKindDestroysEveryHandler) {
    auto button = Button("Button", {100, 100});
    EventSystemListener::AddCallback(button, EventSystemType::Down, owner.Get(),
                                     PlainCallback([this] { log.push_back("down"); }));
    EventSystemListener::AddCallback(button, EventSystemType::Click, owner.Get(),
                                     PlainCallback([this] { log.push_back("tap"); }));
    // Without a kind, both the Down and the Click handler go. They must stop reacting at once, so
    // the tap comes before any frame has run; the components themselves are counted only after the
    // next frame.
    EventSystemListener::ClearCallback(button);
    Tap(At(0, 0));
    EXPECT_EQ(log, Log{}) << "a cleared handler takes nothing more this frame";
    EXPECT_FALSE(EventSystemListener::GetHandler(button, EventSystemType::Down));
    RunFrame();
    EXPECT_EQ(CountOf<EventSystemBaseHandler>(*button), 0);
    EventSystemListener::RemoveCallbacksOf({}, EventSystemType::Down, owner.Get());  // an empty node is no error
}

// The button stays alive and pressable here. Only the owner goes, and its callback must go with
// it, since it could otherwise run on behalf of a destroyed object.
TEST_F(EventSystemListenerTest, CallbacksGoWithTheirOwner) {
    auto button = Button("Button", {100, 100});
    EventSystemListener::AddCallback(button, EventSystemType::Click, owner.Get(),
                                     PlainCallback([this] { log.push_back("tap"); }));
    owner->DestroyImmediate();
    Tap(At(0, 0));
    EXPECT_EQ(log, Log{});
}

// Follows both animated kinds through press, hold, release and action. The scale drops to 0.9 in x
// and y while z stays at 1, and it must be back at 1 once the action has run.
TEST_F(EventSystemListenerTest, AnAnimatedButtonShrinksWhilePressedAndActsAfterTheTap) {
    for (EventSystemType kind : {EventSystemType::ClickAnim, EventSystemType::ClickTap}) {
        auto button = Button("Button", {100, 100});
        EventSystemListener::AddCallback(button, kind, owner.Get(), PlainCallback([this] { log.push_back("act"); }));
        Step();
        Input::PointerDown(0, At(0, 0));
        // Enough frames for the shrinking to finish, so the scale can be compared with its end
        // value and not with one on the way.
        for (int i = 0; i < 12; ++i) Step();
        EXPECT_FLOAT_EQ(button->GetLocalScale().x, 0.9f) << EnumName(kind);
        EXPECT_FLOAT_EQ(button->GetLocalScale().y, 0.9f) << EnumName(kind);
        EXPECT_FLOAT_EQ(button->GetLocalScale().z, 1.0f) << EnumName(kind);
        Input::PointerUp(0, At(0, 0));
        Step(0.05);
        EXPECT_EQ(log, Log{}) << EnumName(kind) << ": the action waits for the feedback";
        for (int i = 0; i < 30; ++i) Step();
        EXPECT_EQ(log, Log{"act"}) << EnumName(kind);
        EXPECT_FLOAT_EQ(button->GetLocalScale().x, 1.0f) << EnumName(kind);
        log.clear();
        // The next round puts its button in the same place, so the old one has to be gone before
        // that press, and the log must be empty.
        button->DestroyImmediate();
        Step();
    }
}

// The action is pending when the button is destroyed, while the owner still lives. It depends on
// the owner only, so it must run once all the same. The frames go through RunFrame and not Step,
// so the case does not update the tweens itself.
TEST_F(EventSystemListenerTest, AnAnimatedTapStillActsWhenItsButtonWentAway) {
    auto button = Button("Button", {100, 100});
    EventSystemListener::AddCallback(button, EventSystemType::ClickTap, owner.Get(),
                                     PlainCallback([this] { log.push_back("act"); }));
    RunFrame();
    Tap(At(0, 0));
    button->Destroy();
    for (int i = 0; i < 10; ++i) RunFrame();
    EXPECT_EQ(log, Log{"act"});
}

/// A screen over the board: a full-screen pressable root whose presses may belong to the world.
class GameUIRaycastFilterTest : public EventSystemListenerTest {
protected:
    void SetUp() override {
        EventSystemListenerTest::SetUp();
        auto background = Node::Create(std::string(GameUIRaycastFilter::kGameMapName));
        // Depth 1 puts the background behind the house at depth 0, so where both lie under the
        // pointer the house is the one picked.
        background->SetLocalPosition(glm::vec3(0, 0, 1));
        background->Add<BoxCollider2D>()->SetSize({20, 20});
        house = Node::Create("House");
        house->SetLocalPosition(glm::vec3(2, 0, 0));
        house->Add<BoxCollider2D>()->SetSize({1, 1});
        auto world = house->Add<PointerHandler>();
        for (auto kind : {PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click})
            world->On(kind).Connect(world.Get(), [this, kind](const PointerEvent&) {
                log.push_back("house " + std::string(EnumName(kind)));
            });
        auto root = Box(normal, "Screen", {720, 1280});
        root->GetNode().Add<HitArea>();
        screen = root->GetNode().Add<ui::BaseUI>();
        Canvas::RefreshAll();
        // The filter works on the screen it is given, so the root and its BaseUI have to exist
        // first. The screen's own tap is then added through the filter, not through the listener,
        // so that the filter can decide whom a press belongs to.
        filter = std::make_unique<GameUIRaycastFilter>(*screen);
        filter->AddEvent(
            root->GetNodeRef(), [this](const EventSystemData&) { log.push_back("screen tap"); },
            EventSystemType::Click);
    }

    Ref<Node> house;
    Ref<ui::BaseUI> screen;
    std::unique_ptr<GameUIRaycastFilter> filter;
};

// At 100 px to the unit, 200 px right of the centre is x = 2, the middle of the house. The
// full-screen root lies there too, yet its tap must stay silent.
TEST_F(GameUIRaycastFilterTest, APressOverAWorldObjectGoesToItAndNotToTheScreen) {
    Tap(At(200, 0));
    EXPECT_EQ(log, (Log{"house Down", "house Up", "house Click"}));
    EXPECT_FALSE(filter->HitsUI());
}

// 200 px to the left is x = -2, where only the background lies. A hit on the node with the map's
// name does not take the press away from the screen.
TEST_F(GameUIRaycastFilterTest, APressOverTheBackgroundBelongsToTheScreen) {
    Tap(At(-200, 0));
    EXPECT_EQ(log, Log{"screen tap"});
    EXPECT_TRUE(filter->HitsUI());
}

TEST_F(GameUIRaycastFilterTest, AChildAskedForByPathIsRequiredOfTheScreen) {
    Box(screen->GetUITransform(), "Button", {100, 100})->GetNode().Add<HitArea>();
    Canvas::RefreshAll();
    // The child lies on top of the screen's root, so its callback alone runs; the root's "screen
    // tap" must not appear as well.
    filter->AddClickEventToChild("Button", [this] { log.push_back("button"); }, nullptr, EventSystemType::Click);
    Tap(At(0, 0));
    EXPECT_EQ(log, Log{"button"});
    EXPECT_EQ(Faults::Count(), 0);
    filter->AddClickEventToChild("Missing", [] {}, nullptr, EventSystemType::Click);
    EXPECT_EQ(Faults::Count(), 1) << "a child the screen's code asks for and the template lacks is a fault";
    // The fault was provoked on purpose, so the count is put back to zero.
    Faults::Reset();
}

}  // namespace
}  // namespace torv::core

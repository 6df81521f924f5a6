/*
 * Checks how raw finger presses become events on world objects. The fixture registers a map and
 * two elements with the touch system and logs every event by entity name, so a case compares whole
 * sequences and not single calls. One finger drives the element under it; a second one moves both
 * over to the map until one lifts. Presses, releases and frames are sent in turn, since the time
 * between them decides between click, double click and long click. The system is shared state and
 * is cleaned up around each case.
 */
#include "core/input/touch_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/input/input_manager.h"
#include "engine/input/collider.h"
#include "support/canvas_test.h"

namespace torv::core {
namespace {

using Log = std::vector<std::string>;
using test::RunFrame;

/// World objects on the board under the test camera (100 px to the unit, the origin at the
/// screen's centre): two elements side by side over the map's background.
class TouchSystemTest : public test::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        InputManager::Reset();
        TouchSystem::Cleanup();
        // Fetched only after Cleanup, which leaves a fresh system behind for the next call of
        // Instance. A reference taken earlier would belong to the old one.
        auto& system = TouchSystem::Instance();
        map = Listen("Map", system.RegisterToucher(Collider("GameMap", {0, 0, 1}, {20, 20}), true));
        // The map is registered like the elements and then named as the receiver of two-finger
        // gestures and of the cancel after the last finger.
        system.SetMapTouchEntity(map);
        left = Listen("Left", system.RegisterToucher(Collider("Left", {-2, 0, 0}, {1, 1}), true));
        right = Listen("Right", system.RegisterToucher(Collider("Right", {2, 0, 0}, {1, 1}), true));
        system.GlobalPointerUp.Connect(Object::Forever(),
                                       [this](const EventSystemData&) { log.push_back("GlobalUp"); });
        RunFrame(1.0);  // the clock starts past the double-tap interval
    }
    void TearDown() override {
        // The connections are owned by an object that never goes away, yet they write into this
        // fixture's log. The entities have to be dropped here, while the log still exists.
        TouchSystem::Cleanup();
        InputManager::Reset();
        CanvasTest::TearDown();
    }

    // Makes a node with a box centred on the given place. A size of 1 at x = -2 covers -2.5 to
    // -1.5, which is 100 px wide on the screen.
    static Ref<Node> Collider(std::string name, glm::vec3 at, glm::vec2 size) {
        auto node = Node::Create(std::move(name));
        node->SetLocalPosition(at);
        node->Add<BoxCollider2D>()->SetSize(size);
        return node;
    }

    // Connects one logger to each signal of the entity and hands the entity back, so that
    // registering and listening fit in one expression.
    std::shared_ptr<TouchEntity> Listen(const std::string& name, std::shared_ptr<TouchEntity> entity) {
        // Builds the handler for one signal. The text is kept as a bare pointer, so it must be a
        // literal or something else that outlives the entity.
        const auto note = [this, name](const char* what) {
            return [this, name, what](const EventSystemData&) { log.push_back(name + ":" + what); };
        };
        const auto& owner = Object::Forever();
        entity->PointerDown.Connect(owner, note("Down"));
        entity->PointerUp.Connect(owner, note("Up"));
        entity->Drag.Connect(owner, note("Drag"));
        entity->Click.Connect(owner, note("Click"));
        entity->DoubleClick.Connect(owner, note("DoubleClick"));
        entity->LongClick.Connect(owner, note("LongClick"));
        // This signal carries no event data, so the shared handler does not fit it.
        entity->Cancel.Connect(owner, [this, name] { log.push_back(name + ":Cancel"); });
        return entity;
    }

    // Turns board units into screen pixels: (-2, 0) becomes 200 px left of the centre.
    static glm::vec2 Screen(float x, float y) { return At(x * 100, y * 100); }
    static glm::vec2 OnLeft() { return Screen(-2, 0); }
    static glm::vec2 OnRight() { return Screen(2, 0); }

    /// The log without the map's cancel and the global release, for tests of one entity.
    Log Of(const std::string& name) const {
        Log out;
        for (const auto& line : log)
            if (line.starts_with(name + ":")) out.push_back(line);
        return out;
    }

    std::shared_ptr<TouchEntity> map, left, right;
    Log log;
};

// Runs the same press with a different hold and movement. The drag goes 15 px and then 30 px, one
// Drag for each move, and ends without a click. At 0.3 units it never leaves the element, whose
// half width is 0.5.
TEST_F(TouchSystemTest, OneFingerMakesTapsLongPressesAndDrags) {
    struct Case {
        const char* gesture;
        double hold;
        glm::vec2 moveBy;
        Log expected;
    };
    const Case cases[] = {
        {"tap", 0.1, {0, 0}, {"Left:Down", "Left:Up", "Left:Click"}},
        {"0.8 s hold", 0.8, {0, 0}, {"Left:Down", "Left:Up", "Left:LongClick"}},
        {"drag", 0.1, {30, 0}, {"Left:Down", "Left:Drag", "Left:Drag", "Left:Up"}},
    };
    for (const Case& c : cases) {
        log.clear();
        // Separates the rounds by more than the double-tap interval; the tap would otherwise be
        // able to pair with an earlier one.
        RunFrame(1.0);
        Input::PointerDown(0, OnLeft());
        RunFrame(c.hold);
        if (c.moveBy != glm::vec2(0)) {
            Input::PointerMove(0, OnLeft() + c.moveBy * 0.5f);
            Input::PointerMove(0, OnLeft() + c.moveBy);
        }
        Input::PointerUp(0, OnLeft() + c.moveBy);
        EXPECT_EQ(Of("Left"), c.expected) << c.gesture;
        EXPECT_EQ(Of("Map"), Log{"Map:Cancel"}) << c.gesture << ": the last finger up cancels the map once";
        const auto cancel = std::find(log.begin(), log.end(), "Map:Cancel");
        // Stops the case here if there was no cancel, since the next check reads the entry after
        // it.
        ASSERT_NE(cancel, log.end());
        EXPECT_EQ(*std::next(cancel), "GlobalUp") << c.gesture << ": listeners hear the release after the cancel";
        EXPECT_EQ(TouchSystem::Instance().CountTracked(), 0);
    }
}

// Each tap still gives its plain Click first. The third tap pairs with the second just as the
// second did with the first, so three taps make two double clicks and not one.
TEST_F(TouchSystemTest, TapsWithinTheIntervalAreDoubleTaps) {
    for (int i = 0; i < 3; ++i) {
        Input::PointerDown(0, OnLeft());
        Input::PointerUp(0, OnLeft());
        RunFrame(0.2);
    }
    EXPECT_EQ(Of("Left"), (Log{"Left:Down", "Left:Up", "Left:Click", "Left:Down", "Left:Up", "Left:Click",
                               "Left:DoubleClick", "Left:Down", "Left:Up", "Left:Click", "Left:DoubleClick"}));
}

TEST_F(TouchSystemTest, TwoFingersDriveTheMapAndOneLiftingHandsTheOtherBack) {
    // Pressing the second finger changes who is driven: the left element keeps its Down but gets
    // nothing more, the right one gets no Down at all, and the map receives one press per finger.
    Input::PointerDown(0, OnLeft());
    Input::PointerDown(1, OnRight());
    EXPECT_EQ(Of("Map"), (Log{"Map:Down", "Map:Down"})) << "the first finger's press is replayed to the map";
    EXPECT_EQ(Of("Right"), Log{});
    Input::PointerMove(0, OnLeft() + glm::vec2(40, 0));
    EXPECT_EQ(Of("Map").back(), "Map:Drag");
    EXPECT_EQ(Of("Left"), Log{"Left:Down"}) << "a finger of a pinch does not drive its element";

    log.clear();
    // Lets half a second pass before the release, so the hold is part of what the clicks below are
    // decided by.
    RunFrame(0.5);
    Input::PointerUp(1, OnRight());
    // The right element never had the press, and the map's second release sees the press time
    // that the first one cleared: both count as long presses.
    EXPECT_EQ(log, (Log{"Right:Up", "Right:LongClick", "Map:Up", "Map:Up", "Map:LongClick", "Left:Down", "GlobalUp"}));

    log.clear();
    // The remaining finger drives its element again after the new Down it was given. It has moved,
    // so its release is no click, and as the last finger up it brings the map's cancel, which was
    // absent while one finger was still down.
    Input::PointerMove(0, OnLeft() + glm::vec2(60, 0));
    Input::PointerUp(0, OnLeft() + glm::vec2(60, 0));
    EXPECT_EQ(log, (Log{"Left:Drag", "Left:Up", "Map:Cancel", "GlobalUp"}));
}

// With two fingers down, neither the press nor the release of another one reaches the element
// under it. The first two must stay tracked through both.
TEST_F(TouchSystemTest, AThirdFingerIsIgnored) {
    auto third = Listen("Third", TouchSystem::Instance().RegisterToucher(Collider("Third", {0, 3, 0}, {1, 1}), true));
    Input::PointerDown(0, OnLeft());
    Input::PointerDown(1, OnRight());
    Input::PointerDown(2, Screen(0, 3));
    Input::PointerUp(2, Screen(0, 3));
    EXPECT_EQ(Of("Third"), Log{});
    EXPECT_EQ(TouchSystem::Instance().CountTracked(), 2);
}

TEST_F(TouchSystemTest, UnregisteringAnEntityForgetsItsFinger) {
    Input::PointerDown(0, OnLeft());
    // The fixture still holds the entity, so it is the registration that ends and not the object.
    // The map and the right element are the two that remain.
    TouchSystem::Instance().UnregisterToucher(left);
    EXPECT_EQ(TouchSystem::Instance().CountTracked(), 0);
    Input::PointerUp(0, OnLeft());
    EXPECT_EQ(Of("Left"), Log{"Left:Down"});
    EXPECT_EQ(TouchSystem::Instance().CountEntities(), 2);
}

// Both ways of stopping are applied between press and release. The blocked finger gets its Up
// without a Click, while the switched-off system lets the real release through and the tap is
// completed. In neither case may the finger stay tracked, since it would make the next press count
// as a second finger.
TEST_F(TouchSystemTest, AFingerIsNeverLeftTrackedWhenInputStopsMidPress) {
    // Blocking input gives the finger up; switching the system off must not swallow its release.
    const struct {
        const char* how;
        void (*stop)();
        void (*resume)();
        Log left;
    } cases[] = {
        {"input blocked",
         [] { InputManager::DisableTouch("fade"); },
         [] { InputManager::EnableTouch("fade"); },
         {"Left:Down", "Left:Up"}},
        {"system off",
         [] { TouchSystem::Instance().SetEnabled(false); },
         [] { TouchSystem::Instance().SetEnabled(true); },
         {"Left:Down", "Left:Up", "Left:Click"}},
    };
    for (const auto& c : cases) {
        log.clear();
        RunFrame(1.0);
        Input::PointerDown(0, OnLeft());
        c.stop();
        Input::PointerUp(0, OnLeft());
        c.resume();
        EXPECT_EQ(TouchSystem::Instance().CountTracked(), 0) << c.how;
        // Pressed on the other element, so that this tap cannot pair with the one on the left.
        Input::PointerDown(0, OnRight());
        Input::PointerUp(0, OnRight());
        EXPECT_EQ(Of("Left"), c.left) << c.how;
        EXPECT_EQ(Of("Right"), (Log{"Right:Down", "Right:Up", "Right:Click"})) << c.how << ": the next press works";
    }
}

TEST_F(TouchSystemTest, ADisabledEntityAndASwitchedOffSystemTakeNoPress) {
    left->SetEnabled(false);
    // The element is still registered and under the finger, so the empty log comes from its own
    // switch.
    Input::PointerDown(0, OnLeft());
    Input::PointerUp(0, OnLeft());
    EXPECT_EQ(Of("Left"), Log{});
    TouchSystem::Instance().SetEnabled(false);
    Input::PointerDown(0, OnRight());
    Input::PointerUp(0, OnRight());
    EXPECT_EQ(Of("Right"), Log{}) << "the tap passes the switch, but without its press it is no tap";
}

TEST_F(TouchSystemTest, CleanupDisposesEveryEntity) {
    // The fixture still holds all three entities, but they must hear nothing more. The whole log
    // is compared, so the global release, connected to the old system, has to be silent too.
    // TearDown then cleans up a second time.
    TouchSystem::Cleanup();
    Input::PointerDown(0, OnLeft());
    Input::PointerUp(0, OnLeft());
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(TouchSystem::Instance().CountEntities(), 0) << "a fresh system";
}

}  // namespace
}  // namespace torv::core

/*
 * Builds small trees of canvas squares and world colliders, sends made-up pointer, wheel and key
 * input through Input, and checks what EventSystem does with it. Two kinds of name list are
 * compared: the hits that Front returns for a screen point, front first, and the log that handlers
 * connected by Listen write as events arrive. All listeners of a test share that one log, so its
 * order is the order of delivery across nodes, not just within one. Tests on canvas squares call
 * Canvas::RefreshAll after building the tree and before the first input or raycast. Tests with
 * several phases clear the log between them, so a later expectation lists new events alone.
 */
#include "engine/input/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/input/collider.h"
#include "engine/input/pointer_handler.h"
#include "support/canvas_test.h"

namespace torv::test {
namespace {

class EventSystemTest : public CanvasTest {
protected:
    /// A square that receives hits, on the normal layer.
    Ref<Node> Square(std::string name, glm::vec2 size, glm::vec2 at = {0, 0}, Ref<Node> parent = {}) {
        // An empty parent handle means the normal layer, so tests name a parent only for nested
        // squares.
        auto rect = Box(parent ? parent : normal, std::move(name), size, at);
        rect->GetNode().Add<HitArea>();
        return rect->GetNodeRef();
    }

    /// Records every event of the given kinds on a node as "Name:Kind".
    void Listen(Ref<Node> node, std::initializer_list<PointerEventKind> kinds) {
        // Reuses a handler already on the node, so listening twice adds connections rather than a
        // second component. The name is copied into the callback here, and a later rename would
        // not show in the log.
        auto handler = node->GetOrAdd<PointerHandler>();
        for (PointerEventKind kind : kinds)
            handler->On(kind).Connect(handler.Get(), [this, name = node->GetName(), kind](const PointerEvent& e) {
                log.push_back(name + ":" + std::string(EnumName(kind)));
                // Overwritten by each logged event, so a test reads the fields of the latest one
                // whichever node heard it.
                last = e;
            });
    }

    // Keeps the order in which RaycastAll filled the list, so comparing the result checks order as
    // well as membership. A point over nothing gives an empty list.
    std::vector<std::string> Front(glm::vec2 p) {
        std::vector<RaycastHit> hits;
        EventSystem::RaycastAll(p, hits);
        std::vector<std::string> names;
        for (const auto& h : hits) names.push_back(h.node->GetName());
        return names;
    }

    std::vector<std::string> log;
    PointerEvent last;
};

using Names = std::vector<std::string>;
using enum PointerEventKind;

TEST_F(EventSystemTest, HitsComeFrontFirstAcrossCanvasesAndColliders) {
    Square("Back", {200, 200});
    Square("Front", {100, 100});  // later in the tree: drawn over Back
    auto top = Node::Create("Popup", root->Find("Canvas-Top"));
    top->Add<RectTransform>()->Stretch();
    auto canvas = top->Add<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(10000);
    Square("Dialog", {50, 50}, {0, 0}, top);
    // Low is the last child of the normal layer and would be drawn over Front by tree order. Its
    // own canvas with order -5 puts it behind Back instead.
    auto low = Square("Low", {50, 50});
    auto lowCanvas = low->Add<Canvas>();
    lowCanvas->SetOverrideSorting(true);
    lowCanvas->SetSortingOrder(-5);
    auto tile = Node::Create("Tile");
    tile->Add<BoxCollider2D>()->SetSize({2, 2});
    Canvas::RefreshAll();
    EXPECT_EQ(Front(At(0, 0)), (Names{"Dialog", "Front", "Back", "Low", "Tile"}));
    // Dialog and Low reach 25 px from the centre and Front 50 px, so 80 px is past them. Back
    // reaches 100 px and still takes the hit, with the world collider after the canvas graphics.
    EXPECT_EQ(Front(At(80, 80)), (Names{"Back", "Tile"}));
    EXPECT_EQ(Front(At(300, 300)), Names{});
}

TEST_F(EventSystemTest, MasksGroupsAndSwitchedOffTargetsLetHitsThrough) {
    auto viewport = Square("Viewport", {100, 100});
    viewport->Add<RectMask>();
    // Content reaches 200 px from the centre but its parent's mask ends at 50 px. The point 100 px
    // below the centre is therefore inside Content's rectangle and still hits nothing.
    Square("Content", {400, 400}, {0, 0}, viewport);
    auto panel = Square("Panel", {300, 300}, {0, 200});
    auto group = panel->Add<CanvasGroup>();
    Square("Item", {50, 50}, {0, 0}, panel);
    Canvas::RefreshAll();
    EXPECT_EQ(Front(At(0, 0)), (Names{"Content", "Viewport"}));
    EXPECT_EQ(Front(At(0, -100)), Names{}) << "content outside the mask is not hit";
    EXPECT_EQ(Front(At(0, 200)), (Names{"Item", "Panel"}));
    // The group's switch covers Item below it as well as Panel itself, so both names vanish.
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(Front(At(0, 200)), Names{});
    group->SetBlocksRaycasts(true);
    // Unlike the group, this switch concerns the one hit area: Item, a child of Panel, goes on
    // being hit.
    panel->Get<HitArea>()->SetRaycastTarget(false);
    EXPECT_EQ(Front(At(0, 200)), Names{"Item"});
    // Panel becomes a canvas of its own here. With its raycaster disabled Item is lost too,
    // although its hit area is still on.
    panel->Add<GraphicRaycaster>();
    panel->Add<Canvas>();
    panel->Get<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(Front(At(0, 200)), Names{}) << "a canvas whose hit tester is off";
}

TEST_F(EventSystemTest, HitsFollowRotationAndScaleOfTheTree) {
    // Holder comes from Box and gets no HitArea, so it never shows up in the hits; it just carries
    // the rotation and scale down to Diamond.
    auto holder = Box(normal, "Holder", {10, 10}, {100, 0});
    holder->GetNode().SetLocalAngle(45);
    holder->GetNode().SetLocalScale(glm::vec3(2, 2, 1));
    Square("Diamond", {50, 50}, {0, 0}, holder->GetNodeRef());
    Canvas::RefreshAll();
    // A square of 100 turned by 45 degrees: its corner points along the axes, 70.7 from the centre.
    EXPECT_EQ(Front(At(165, 0)), Names{"Diamond"});
    // Relative to the centre at x 100 the diamond holds points whose |x| + |y| is at most 70.7.
    // The probes give 65 and 68, both inside, and 45 + 45 = 90 for the last one, outside.
    EXPECT_EQ(Front(At(100, 68)), Names{"Diamond"});
    EXPECT_EQ(Front(At(145, 45)), Names{}) << "inside the unturned square's corner, outside the diamond";
}

TEST_F(EventSystemTest, WorldCollidersByOrderThenNearness) {
    auto back = Node::Create("Ground");
    back->Add<BoxCollider2D>()->SetSize({4, 4});
    auto near = Node::Create("Near");
    // No sorting order is set in this test, so depth decides: z -1 comes before Ground's z 0.
    near->SetLocalPosition(glm::vec3(0, 0, -1));
    near->Add<BoxCollider2D>()->SetSize({1, 1});
    auto shape = Node::Create("Shape");
    shape->SetLocalPosition(glm::vec3(1, 0, 0));
    // Taking 100 px to the world unit, the probe at (120, 20) is (0.2, 0.2) from the shape's
    // origin, and 0.4 is below the long edge x + y = 1. The probe at (180, 80) is (0.8, 0.8), and
    // 1.6 is beyond it.
    shape->Add<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_EQ(Front(At(0, 0)), (Names{"Near", "Ground"}));
    EXPECT_EQ(Front(At(120, 20)), (Names{"Shape", "Ground"})) << "inside the triangle";
    EXPECT_EQ(Front(At(180, 80)), (Names{"Ground"})) << "beside the triangle's long edge";
    EXPECT_EQ(shape->Get<PolygonCollider2D>()->GetPoints().size(), 3u);
}

TEST_F(EventSystemTest, WorldCollidersOfOneOrderAndDepthComeLaterInTheTreeFirst) {
    // Makes boxes of one size at one place, so nothing but the position in the tree can order
    // their hits.
    const auto collider = [](std::string name, Ref<Node> parent = {}) {
        auto node = Node::Create(std::move(name), parent);
        node->Add<BoxCollider2D>()->SetSize({4, 4});
        return node;
    };
    collider("First");
    auto group = collider("Group");
    auto inner = collider("Inner", group);
    collider("Later", group);
    collider("Last");
    // This is the tree walked parent first, First, Group, Inner, Later, Last, and then read
    // backwards.
    EXPECT_EQ(Front(At(0, 0)), (Names{"Last", "Later", "Inner", "Group", "First"}))
        << "a child comes before its parent, a later subtree before an earlier one";
    inner->SetActive(false);
    EXPECT_EQ(Front(At(0, 0)), (Names{"Last", "Later", "Group", "First"}));
    EXPECT_EQ(Front(At(0, 500)), Names{});
}

TEST_F(EventSystemTest, AHandlerThatSendsAndRaycastsInsideItsEventLeavesTheRestOfThatEventWhole) {
    auto a = Square("A", {100, 100});
    auto b = Square("B", {100, 100}, {200, 0});
    // B reports through the fixture's log, while A's two handlers write to the local list. The "B"
    // in that list comes from the raycast, not from B's own event.
    Listen(b, {Down});
    auto first = a->Add<PointerHandler>();
    auto second = a->Add<PointerHandler>();
    Names seen;
    first->On(Down).Connect(first.Get(), [&](const PointerEvent& e) {
        seen.push_back("first");
        // Delivers to B directly although the pointer is over A. The event is passed on as it
        // stands, so its hit still names A.
        EventSystem::Send(b.Get(), Down, e);
        seen.push_back(EventSystem::Raycast(At(200, 0)).node->GetName());
        seen.push_back(EventSystem::IsOverCanvas(At(0, 300)) ? "over" : "clear");
    });
    // A second handler on the same node must still hear the press after the first has sent and
    // raycast in the middle of it.
    second->On(Down).Connect(second.Get(), [&](const PointerEvent&) { seen.push_back("second"); });
    Canvas::RefreshAll();
    Input::PointerDown(0, At(0, 0));
    EXPECT_EQ(seen, (Names{"first", "B", "clear", "second"}));
    EXPECT_EQ(log, Names{"B:Down"});
    EXPECT_EQ(last.hit.node.Get(), a.Get()) << "the event sent on carries the press of A";
}

TEST_F(EventSystemTest, ClickOnlyAfterUpOnTheObjectThatWasPressed) {
    auto a = Square("A", {100, 100}, {-100, 0});
    auto b = Square("B", {100, 100}, {100, 0});
    Listen(a, {Down, Up, Click});
    Listen(b, {Down, Up, Click});
    Canvas::RefreshAll();

    Tap(At(-100, 0));
    EXPECT_EQ(log, (Names{"A:Down", "A:Up", "A:Click"}));
    log.clear();

    // A was pressed, so A gets the Up even though the pointer is over B by then. B saw no press
    // and hears nothing.
    Input::PointerDown(0, At(-100, 0));
    Input::PointerMove(0, At(100, 0));
    Input::PointerUp(0, At(100, 0));
    EXPECT_EQ(log, (Names{"A:Down", "A:Up"})) << "released over another object: no click";
    log.clear();

    // A child without handlers passes its press to the parent that has them.
    auto icon = Square("Icon", {20, 20}, {0, 0}, b);
    Tap(At(100, 0));
    EXPECT_EQ(log, (Names{"B:Down", "B:Up", "B:Click"}));
    // The raw target is the node that was hit, the press target is the ancestor whose handler took
    // the press. They differ whenever the hit node has no handler for it.
    EXPECT_EQ(last.rawPressTarget.Get(), icon.Get());
    EXPECT_EQ(last.pressTarget.Get(), b.Get());
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndTakesThePressFromAChild) {
    auto list = Square("List", {300, 300});
    Listen(list, {BeginDrag, Drag, EndDrag});
    auto item = Square("Item", {100, 100}, {0, 0}, list);
    Listen(item, {Down, Up, Click});
    EventSystem::SetDragThreshold(10);
    Canvas::RefreshAll();

    Input::PointerDown(0, At(0, 0));
    Input::PointerMove(0, At(6, 6));  // 8.5 px: still a press
    EXPECT_EQ(log, (Names{"Item:Down"}));
    // A travel of exactly 10 px is enough. This one move brings BeginDrag, the item's Up and the
    // first Drag; the next move brings the second Drag with a delta of 30 - 10 = 20.
    Input::PointerMove(0, At(10, 0));
    Input::PointerMove(0, At(30, 0));
    EXPECT_EQ(last.delta, glm::vec2(20, 0));
    EXPECT_EQ(last.pressPosition, At(0, 0));
    Input::PointerUp(0, At(30, 0));
    EXPECT_EQ(log, (Names{"Item:Down", "List:BeginDrag", "Item:Up", "List:Drag", "List:Drag", "List:EndDrag"}))
        << "the item gets its up when the list takes the drag, and no click";
}

TEST_F(EventSystemTest, ADraggedObjectStillGetsItsClick) {
    // The object that took the press also takes the drag; a release over it is a click.
    auto piece = Square("Piece", {200, 200});
    Listen(piece, {Down, Up, Click, Drag});
    Canvas::RefreshAll();
    Input::PointerDown(0, At(0, 0));
    Input::PointerMove(0, At(50, 0));
    // Compare the test above: there the drag went to a parent and the child lost its click. Here
    // one node holds both roles and keeps the press to the end.
    Input::PointerUp(0, At(50, 0));
    EXPECT_EQ(log, (Names{"Piece:Down", "Piece:Drag", "Piece:Up", "Piece:Click"}));
}

TEST_F(EventSystemTest, APressGivenUpInItsDownStartsOverOnWhatLayUnderIt) {
    // A cover that stops catching hits in its own down hands the press to the button under it,
    // which then takes the release, the click and the drag of that press.
    auto button = Square("Button", {100, 100});
    Listen(button, {Down, Up, Click, Drag});
    auto cover = Square("Cover", {400, 400});
    auto handler = cover->Add<PointerHandler>();
    handler->On(Down).Connect(handler.Get(), [this, cover](const PointerEvent& e) {
        log.push_back("Cover:Down");
        // The cover has to stop taking hits before the press is looked up afresh, or it would be
        // found again at the same point.
        cover->Get<HitArea>()->SetRaycastTarget(false);
        EventSystem::PressAgain(e.pointerId);
    });
    // The Cancel pairs with the cover's Down, and the log shows it arriving before the button gets
    // its own Down.
    handler->On(Cancel).Connect(handler.Get(), [this](const PointerEvent&) { log.push_back("Cover:Cancel"); });
    Canvas::RefreshAll();
    Input::PointerDown(0, At(10, 0));
    Input::PointerMove(0, At(30, 0));
    EXPECT_EQ(last.delta, glm::vec2(20, 0)) << "the first move goes from where the press went down";
    Input::PointerUp(0, At(30, 0));
    EXPECT_EQ(log, (Names{"Cover:Down", "Cover:Cancel", "Button:Down", "Button:Drag", "Button:Up", "Button:Click"}));
    EXPECT_EQ(last.pressPosition, At(10, 0));
    log.clear();

    // Over nothing else the press ends with the cancel; a pointer that is up is left alone.
    button->SetActive(false);
    cover->Get<HitArea>()->SetRaycastTarget(true);
    Input::PointerDown(0, At(10, 0));
    // The press has already ended with its cancel, so neither this release nor the PressAgain
    // after it adds to the log.
    Input::PointerUp(0, At(10, 0));
    EventSystem::PressAgain(0);
    EXPECT_EQ(log, (Names{"Cover:Down", "Cover:Cancel"}));
}

TEST_F(EventSystemTest, SwitchingOffMidPressCancelsAndTracksNoFinger) {
    auto a = Square("A", {100, 100});
    Listen(a, {Down, Up, Click, Cancel, Drag, Exit});
    Canvas::RefreshAll();
    Input::PointerDown(1, At(0, 0));
    Input::PointerDown(2, At(10, 0));
    ASSERT_EQ(EventSystem::CountPointersDown(), 2);
    log.clear();

    // Each of the two held fingers ends with its own Cancel and Exit on A, finished for one before
    // the other begins.
    EventSystem::SetEnabled(false);
    EXPECT_EQ(EventSystem::CountPointersDown(), 0);
    EXPECT_EQ(log, (Names{"A:Cancel", "A:Exit", "A:Cancel", "A:Exit"}));
    log.clear();
    Input::PointerMove(1, At(50, 0));
    Input::PointerUp(1, At(0, 0));
    // Finger 3 goes down while input is off and leaves no trace, so there is no press to continue
    // once input returns.
    Input::PointerDown(3, At(0, 0));
    EXPECT_TRUE(log.empty()) << "nothing arrives while input is off";

    EventSystem::SetEnabled(true);
    Input::PointerUp(2, At(10, 0));
    EXPECT_TRUE(log.empty()) << "a release of a finger pressed before the switch is ignored";
    // A new finger gets the whole sequence. The closing Exit is there because a lifted finger no
    // longer hovers over anything.
    Tap(At(0, 0), 4);
    EXPECT_EQ(log, (Names{"A:Down", "A:Up", "A:Click", "A:Exit"}));
}

TEST_F(EventSystemTest, GoingToTheBackgroundCancelsPressesAndKeepsTheSwitch) {
    auto a = Square("A", {100, 100});
    Listen(a, {Down, Up, Click, Cancel});
    Canvas::RefreshAll();
    Input::PointerDown(1, At(0, 0));
    // Reset plays the trip to the background. The press is cancelled by it, so the release that
    // follows finds nothing to finish.
    Input::Reset();
    Input::PointerUp(1, At(0, 0));
    EXPECT_EQ(log, (Names{"A:Down", "A:Cancel"}));
    EventSystem::SetEnabled(false);
    Input::Reset();
    EXPECT_FALSE(EventSystem::IsEnabled()) << "an input block outlasts a trip to the background";
}

TEST_F(EventSystemTest, HandlerThatSwitchesInputOffMidEventIsSafe) {
    auto a = Square("A", {100, 100});
    auto handler = a->Add<PointerHandler>();
    // The switch-off happens while A's Down is still being delivered. The press is cancelled
    // exactly once, and the move and release after it are dropped.
    handler->On(Down).Connect(handler.Get(), [](const PointerEvent&) { EventSystem::SetEnabled(false); });
    handler->On(Cancel).Connect(handler.Get(), [this](const PointerEvent&) { log.push_back("cancel"); });
    Canvas::RefreshAll();
    Input::PointerDown(0, At(0, 0));
    Input::PointerMove(0, At(40, 0));
    Input::PointerUp(0, At(40, 0));
    EXPECT_EQ(log, Names{"cancel"});
    EXPECT_EQ(EventSystem::CountPointersDown(), 0);
}

TEST_F(EventSystemTest, MouseHoverEntersAndExitsAlongTheTree) {
    auto panel = Square("Panel", {300, 300});
    auto button = Square("Button", {100, 100}, {0, 0}, panel);
    Listen(panel, {Enter, Exit});
    Listen(button, {Enter, Exit});
    Canvas::RefreshAll();
    // Panel reaches 150 px and Button 50 px from the centre. Going from 120 to 0 enters Button
    // without leaving Panel, because Panel is its ancestor; going back exits Button alone, and 500
    // exits Panel.
    Input::PointerMove(0, At(120, 0));
    Input::PointerMove(0, At(0, 0));
    Input::PointerMove(0, At(120, 0));
    Input::PointerMove(0, At(500, 0));
    EXPECT_EQ(log, (Names{"Panel:Enter", "Button:Enter", "Button:Exit", "Panel:Exit"}));
    log.clear();
    Input::PointerMove(7, At(0, 0));
    EXPECT_TRUE(log.empty()) << "a finger that is not down does not hover";
}

TEST_F(EventSystemTest, WheelScrollsCanvasOrZoomsTheBoard) {
    auto list = Square("List", {100, 100});
    Listen(list, {Scroll});
    // Label has no listener, yet being under the pointer is enough to keep the wheel from the
    // board.
    Square("Label", {100, 100}, {200, 0});
    Canvas::RefreshAll();
    std::vector<std::pair<float, glm::vec2>> zooms;
    Input::OnZoom().Connect(root.Get(), [&](float f, glm::vec2 p) { zooms.emplace_back(f, p); });

    Input::Wheel(2, At(0, 0));
    EXPECT_EQ(log, Names{"List:Scroll"});
    EXPECT_EQ(last.scrollDelta, 2);
    Input::Wheel(1, At(200, 0));
    EXPECT_TRUE(zooms.empty()) << "over a canvas graphic the board keeps still";
    Input::Wheel(1, At(0, 400));
    Input::Wheel(-1, At(0, 400));
    ASSERT_EQ(zooms.size(), 2u);
    EXPECT_GT(zooms[0].first, 1);
    // The two zoom factors are reciprocal, so one notch in and one notch out bring the board back
    // to its size.
    EXPECT_NEAR(zooms[0].first * zooms[1].first, 1, 1e-5f) << "in and out by the same step";
    EXPECT_EQ(zooms[0].second, At(0, 400));
}

TEST_F(EventSystemTest, KeysAndTypedTextLastOneFrame) {
    Input::Key(Key::Escape, true);
    Input::TypeText("hé");
    EXPECT_TRUE(Keys::IsDown(Key::Escape));
    EXPECT_TRUE(Keys::WasPressed(Key::Escape));
    EXPECT_EQ(Input::GetTypedText(), "hé");
    // A new frame drops the pressed mark and the typed text but keeps the key held, since no
    // release has come.
    Input::BeginFrame();
    EXPECT_TRUE(Keys::IsDown(Key::Escape));
    EXPECT_FALSE(Keys::WasPressed(Key::Escape));
    EXPECT_EQ(Input::GetTypedText(), "");
    Input::Key(Key::Escape, false);
    EXPECT_TRUE(Keys::WasReleased(Key::Escape));
    EXPECT_FALSE(Keys::IsDown(Key::Escape));
}

}  // namespace
}  // namespace torv::test

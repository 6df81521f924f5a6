/*
 * Drives buttons, toggles, sliders, scroll views and input fields with simulated pointer, wheel
 * and key input and checks the state they end in. Widgets are built under the canvas node
 * `normal`, and At gives points measured from the screen's centre with y up, which is also where a
 * box placed at {0, 0} sits. Steps that depend on time or frame boundaries go through Frame; other
 * steps call Input directly, because presses and taps take effect within the call. The derived
 * fixtures add one scroll view or one input field to this base. The last test sets component
 * fields from text, as templates do.
 */
#include <gtest/gtest.h>

#include "engine/canvas/canvas_components.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/component_type.h"
#include "support/canvas_test.h"

namespace torv::test {
namespace {

class WidgetsTest : public CanvasTest {
protected:
    // Adds the Image before the widget, so that a graphic is already on the node when W arrives.
    // An empty parent falls back to `normal`. The caller gets the widget and reaches its rectangle
    // or Image through the node.
    template <class W>
    Ref<W> Widget(std::string name, glm::vec2 size, glm::vec2 at = {0, 0}, Ref<Node> parent = {}) {
        auto rect = Box(parent ? parent : normal, std::move(name), size, at);
        rect->GetNode().Add<Image>();
        return rect->GetNode().Add<W>();
    }

    /// One frame of the application: input first, then the scene.
    void Frame(const std::function<void()>& input = {}) {
        // BeginFrame opens the input frame before the events arrive, and RunFrame comes last so
        // that the scene update sees them. An empty function is skipped, since calling one would
        // throw.
        Input::BeginFrame();
        if (input) input();
        RunFrame();
    }
};

// The button is never handed a target graphic, yet the Image on its own node is tinted. No frame
// runs between the pointer calls and the checks, so the look has to change within each call.
TEST_F(WidgetsTest, ButtonClicksScalesWhilePressedAndTintsItsGraphic) {
    auto button = Widget<Button>("Button", {200, 80});
    int clicks = 0;
    button->onClick.Connect(button.Get(), [&] { ++clicks; });
    auto image = button->GetNode().Get<Image>();
    Canvas::RefreshAll();

    Input::PointerDown(0, At(0, 0));
    EXPECT_FLOAT_EQ(button->GetNode().GetLocalScale().x, Button::kDefaultPressScale);
    EXPECT_EQ(button->GetState(), SelectableState::Pressed);
    EXPECT_LT(image->GetColor().r, 1);
    Input::PointerUp(0, At(0, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(button->GetNode().GetLocalScale().x, 1);

    // A colour set by the screen becomes the base the states tint.
    image->SetColor({0.2f, 0.4f, 1, 1});
    // The tap leaves the pointer over the button, so the colour is compared only after the move to
    // (300, 300), well outside the 200 x 80 rectangle.
    Tap(At(0, 0));
    Input::PointerMove(0, At(300, 300));  // the mouse leaves: back to the normal look
    EXPECT_EQ(image->GetColor(), (Color{0.2f, 0.4f, 1, 1}));
    EXPECT_EQ(clicks, 2);

    // Not interactable through a canvas group: pressed and released, but no click and no scale.
    normal->Add<CanvasGroup>()->SetInteractable(false);
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 2);
    EXPECT_FLOAT_EQ(button->GetNode().GetLocalScale().x, 1);
    // The button's own flag is true, but the group above still forbids interaction, and one
    // refusal is enough: the state stays Disabled.
    button->SetInteractable(true);  // re-applies the state
    EXPECT_EQ(button->GetState(), SelectableState::Disabled);
}

TEST_F(WidgetsTest, ButtonSwapsSpritesByState) {
    Sprites::Add({"test/up"});
    Sprites::Add({"test/down"});
    auto button = Widget<Button>("Button", {200, 80});
    auto image = button->GetNode().Get<Image>();
    image->SetSprite("test/up");
    button->SetTargetGraphic(image);
    button->SetTransition(Transition::SpriteSwap);
    // The second name is the one shown while pressed. On release the image returns to test/up, the
    // sprite it was given before.
    button->SetSprites("", "test/down", "");
    Canvas::RefreshAll();
    Input::PointerDown(0, At(0, 0));
    EXPECT_EQ(image->GetSprite(), "test/down");
    Input::PointerUp(0, At(0, 0));
    EXPECT_EQ(image->GetSprite(), "test/up");
    Sprites::Clear();
}

TEST_F(WidgetsTest, ToggleGroupKeepsExactlyOneOn) {
    auto group = normal->Add<ToggleGroup>();
    std::vector<Ref<Toggle>> toggles;
    for (int i = 0; i < 3; ++i) {
        // The centres lie at x = -150, 0 and 150 and each box is 100 wide, so a tap at x = 150
        // falls inside the third toggle (100 to 200) and no other.
        toggles.push_back(Widget<Toggle>("Toggle", {100, 100}, {-150.0f + 150 * i, 0}));
        toggles.back()->SetGroup(group);
    }
    toggles[0]->SetIsOn(true);
    Canvas::RefreshAll();
    std::vector<bool> changes;
    // Connected after the first toggle was switched on, so the only change recorded is the group
    // switching it off.
    toggles[0]->onValueChanged.Connect(toggles[0].Get(), [&](bool on) { changes.push_back(on); });

    Tap(At(150, 0));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(changes, std::vector<bool>{false});
    Tap(At(150, 0));
    EXPECT_TRUE(toggles[2]->IsOn()) << "the one that is on stays on";
    // The same tap that changed nothing before now switches the third toggle off and leaves the
    // group with none on.
    group->SetAllowSwitchOff(true);
    Tap(At(150, 0));
    EXPECT_FALSE(group->AnyOn());
}

TEST_F(WidgetsTest, SliderFollowsThePointerAlongItsTrack) {
    auto slider = Widget<Slider>("Slider", {400, 40});
    auto fill = Box(slider->GetNodeRef(), "Fill", {0, 0});
    fill->Stretch();
    slider->SetFill(fill);
    // Whole steps from 0 to 10. The track runs from x = -200 to 200, so a pointer at -90 is (-90 +
    // 200) / 400 = 0.275 along, which is 2.75 and rounds to 3. At 40 it is 0.6 along, giving 6.
    slider->SetRange(0, 10, true);
    std::vector<float> values;
    slider->onValueChanged.Connect(slider.Get(), [&](float v) { values.push_back(v); });
    Canvas::RefreshAll();

    Input::PointerDown(0, At(-90, 0));  // 0.275 along
    EXPECT_FLOAT_EQ(slider->GetValue(), 3);
    Input::PointerMove(0, At(40, 0));
    Input::PointerMove(0, At(500, 0));  // past the end: clamped
    Input::PointerUp(0, At(500, 0));
    // The release at the same point adds no fourth entry, because an unchanged value is not
    // reported again.
    EXPECT_EQ(values, (std::vector<float>{3, 6, 10}));
    EXPECT_FLOAT_EQ(fill->GetAnchorMax().x, 1);

    // Measured from the right, 2 of 10 fills the last fifth of the track, so the fill's anchors
    // run from 0.8 to 1.
    slider->SetDirection(SlideDirection::RightToLeft);
    slider->SetValue(2);
    EXPECT_FLOAT_EQ(fill->GetAnchorMin().x, 0.8f);
    EXPECT_FLOAT_EQ(fill->GetAnchorMax().x, 1);
}

// Fixture for a view that scrolls vertically only. With the content's anchors and pivot at the top
// left, its anchored y is the distance scrolled: 0 at the top and 1000 - 300 = 700 at the bottom.
// The normalized position runs the other way, from 1 at the top to 0 at the bottom.
class ScrollViewTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // A 200 x 300 viewport over a 200 x 1000 column whose top starts at the viewport's top.
        auto viewport = Box(normal, "View", {200, 300});
        viewport->GetNode().Add<RectMask>();
        viewport->GetNode().Add<HitArea>();
        view = viewport->GetNode().Add<ScrollRect>();
        content = Box(viewport->GetNodeRef(), "Content", {200, 1000});
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0});
        view->SetContent(content);
        view->SetAxes(false, true);
        Canvas::RefreshAll();
    }

    // Gives the press, each part of the move and the release a frame of their own, so that the
    // motion is spread over time. DragBy(300, 3) passes through y = 100, 200 and 300. Since dy is
    // a float, dy * i / steps loses nothing to integer division.
    void DragBy(float dy, int steps = 4) {
        Frame([] { Input::PointerDown(0, At(0, 0)); });
        for (int i = 1; i <= steps; ++i) Frame([&] { Input::PointerMove(0, At(0, dy * i / steps)); });
        Frame([&] { Input::PointerUp(0, At(0, dy)); });
    }

    Ref<ScrollRect> view;
    Ref<RectTransform> content;
};

TEST_F(ScrollViewTest, DraggedPastTheEndStretchesLessAndSpringsBack) {
    EXPECT_FLOAT_EQ(view->GetNormalizedPosition(1), 1) << "at the top";
    Frame([] { Input::PointerDown(0, At(0, 0)); });
    // A small move first gets past the drag threshold. The pointer goes down, which pulls the
    // content's top below the viewport's top and makes the anchored y negative.
    Frame([] { Input::PointerMove(0, At(0, -20)); });
    Frame([] { Input::PointerMove(0, At(0, -200)); });
    const float stretched = content->GetAnchoredPosition().y;
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -200) << "the rubber band gives less than the drag";
    Frame([] { Input::PointerUp(0, At(0, -200)); });
    RunFrames(60);
    EXPECT_NEAR(content->GetAnchoredPosition().y, 0, 0.5f);
    EXPECT_EQ(view->GetVelocity(), glm::vec2(0));
}

TEST_F(ScrollViewTest, FlingGlidesOnThenStops) {
    DragBy(300, 3);
    const float released = content->GetAnchoredPosition().y;
    // The drag counts from where it began (past the threshold), and the release frame glides a little.
    EXPECT_GT(released, 200);
    RunFrames(10);
    EXPECT_GT(content->GetAnchoredPosition().y, released + 10) << "inertia carries it on";
    RunFrames(600);
    EXPECT_NEAR(content->GetAnchoredPosition().y, 700, 0.5f) << "and it comes to rest at the bottom end";
    EXPECT_NEAR(view->GetNormalizedPosition(1), 0, 1e-3f);
}

TEST_F(ScrollViewTest, ClampedNeverPassesTheEndsAndTheWheelScrolls) {
    view->SetMovementType(MovementType::Clamped);
    Frame([] { Input::PointerDown(0, At(0, 0)); });
    Frame([] { Input::PointerMove(0, At(0, -200)); });
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 0);
    Frame([] { Input::PointerUp(0, At(0, -200)); });

    // The wheel scrolls within the call, so no frame is needed before the check.
    Input::Wheel(-2, At(0, 0));  // towards the player: further down the list
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 2 * ScrollRect::kWheelStepPixels);
    Input::Wheel(-100, At(0, 0));
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 700);
    // The second argument is the axis, 1 being vertical. Half of the 700 of travel is 350.
    view->SetNormalizedPosition(0.5f, 1);
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 350);
}

TEST_F(ScrollViewTest, ScrollbarShowsAndMovesThePosition) {
    // Centred at x = 150 and 20 wide, the bar lies clear of the viewport, whose right edge is at x
    // = 100, so a press on it does not land on the view.
    auto track = Box(normal, "Bar", {20, 300}, {150, 0});
    track->GetNode().Add<HitArea>();
    auto bar = track->GetNode().Add<Scrollbar>();
    bar->SetDirection(SlideDirection::BottomToTop);
    auto handle = Box(track->GetNodeRef(), "Handle", {0, 0});
    handle->Stretch();
    bar->SetHandle(handle);
    // No horizontal bar, only a vertical one. Its size and value are set at once, as the checks
    // run without a frame in between. At the top of the list the handle covers the track from 0.7
    // to 1.
    view->SetScrollbars({}, bar);
    EXPECT_FLOAT_EQ(bar->GetSize(), 0.3f) << "300 of 1000 shown";
    EXPECT_FLOAT_EQ(bar->GetValue(), 1);
    EXPECT_FLOAT_EQ(handle->GetAnchorMin().y, 0.7f);

    // Grab the handle at its middle and pull it to the track's middle: half way down the list.
    Frame([] { Input::PointerDown(0, At(150, 105)); });
    // The track spans y = -150 to 150, so the handle, 90 tall, lies between 60 and 150 with its
    // middle at 105. It can travel 300 - 90 = 210, and pulling it down by 105 is half of that.
    Frame([] { Input::PointerMove(0, At(150, 50)); });
    Frame([] { Input::PointerMove(0, At(150, 0)); });
    Frame([] { Input::PointerUp(0, At(150, 0)); });
    EXPECT_NEAR(bar->GetValue(), 0.5f, 1e-3f);
    EXPECT_NEAR(content->GetAnchoredPosition().y, 350, 0.5f);
}

TEST_F(ScrollViewTest, ButtonInsideStillClicksButGivesUpItsPressToADrag) {
    auto button = Widget<Button>("Row", {200, 100}, {0, 0}, content->GetNodeRef());
    auto row = button->GetNode().Get<RectTransform>();
    row->SetAnchors({0, 1}, {0, 1});
    // The pivot is in the row's centre, so this offset from the content's top left puts the row at
    // y = 50 to 150 on the canvas, and a tap at (0, 100) meets its middle.
    row->SetAnchoredPosition({100, -50});
    int clicks = 0;
    button->onClick.Connect(button.Get(), [&] { ++clicks; });
    Canvas::RefreshAll();
    Frame([] { Tap(At(0, 100)); });
    EXPECT_EQ(clicks, 1);
    Frame([] { Input::PointerDown(0, At(0, 100)); });
    // Moving by 20 is enough to turn the press into a drag. The later release is over the scroll
    // view's drag, so the click count stays at 1.
    Frame([] { Input::PointerMove(0, At(0, 120)); });
    EXPECT_FALSE(button->IsPressed()) << "the scroll view took the press";
    Frame([] { Input::PointerMove(0, At(0, 150)); });
    Frame([] { Input::PointerUp(0, At(0, 150)); });
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(content->GetAnchoredPosition().y, 0);
}

// Fixture for a field at the canvas centre, where a tap at (0, 0) focuses it, with a label below
// it that shows the text. `changes` collects each value reported while editing, and `submitted`
// keeps the latest one sent by onSubmit.
class InputFieldTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        field = Widget<InputField>("Name", {300, 60});
        auto label = Box(field->GetNodeRef(), "Text", {280, 50});
        field->SetTextComponent(label->GetNode().Add<Text>());
        field->onValueChanged.Connect(field.Get(), [this](const std::string& t) { changes.push_back(t); });
        field->onSubmit.Connect(field.Get(), [this](const std::string& t) { submitted = t; });
        Canvas::RefreshAll();
    }

    void Type(std::string_view text) {
        Frame([&] { Input::TypeText(text); });
    }
    void Press(Key key) {
        // The key goes down and up within one frame, so a press has to count even though the key
        // is already released when the scene updates.
        Frame([&] {
            Input::Key(key, true);
            Input::Key(key, false);
        });
    }

    Ref<InputField> field;
    std::vector<std::string> changes;
    std::string submitted;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndEditsAtTheCaret) {
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    Frame([] { Tap(At(0, 0)); });
    ASSERT_TRUE(field->IsFocused());
    Type("Zoë");
    // Left puts the caret between "o" and "ë", so Backspace takes the "o" and the "e" typed next
    // lands in its place.
    Press(Key::Left);
    Press(Key::Backspace);  // the "o" before the caret
    Type("e");
    EXPECT_EQ(field->GetText(), "Zeë");
    Press(Key::End);
    Press(Key::Backspace);  // the two bytes of "ë" go together
    EXPECT_EQ(field->GetText(), "Ze");
    EXPECT_EQ(field->GetNode().Find("Text")->Get<Text>()->GetText(), "Ze");
    Press(Key::Enter);
    EXPECT_EQ(submitted, "Ze");
    EXPECT_FALSE(field->IsFocused());
    // The typed string arrives as a single change, and the typing before the focus reported none.
    EXPECT_EQ(changes.front(), "Zoë");
}

TEST_F(InputFieldTest, CaretSitsAfterTheTextAndBlinks) {
    auto text = field->GetNode().Find("Text")->Get<Text>();
    text->SetAlignment(Alignment::MiddleLeft);
    Frame([] { Tap(At(0, 0)); });
    Type("Mossy");
    // The caret is a node below the label, so its x is in the label's coordinates. The label is
    // 280 wide and centred, which puts its left edge at -140.
    auto caret = field->GetNode().Find("Text/Caret");
    const float atEnd = caret->GetLocalPosition().x;
    Press(Key::Home);
    const float atStart = caret->GetLocalPosition().x;
    EXPECT_GT(atEnd, atStart + 40) << "five letters lie between";
    EXPECT_NEAR(atStart, -140, 5) << "at the label's left edge";
    bool hidden = false;
    // Stops at the first frame in which the caret is inactive, so the test needs a blink within 60
    // frames but not an exact blink time.
    for (int i = 0; i < 60 && !hidden; ++i) {
        RunFrame();
        hidden = !caret->IsActiveSelf();
    }
    EXPECT_TRUE(hidden) << "it blinks";
}

TEST_F(InputFieldTest, LimitAndContentTypeFilterTypedAndSetText) {
    field->SetContentType(ContentType::IntegerNumber);
    field->SetCharacterLimit(4);
    Frame([] { Tap(At(0, 0)); });
    // The letter and the point are dropped, and the minus counts towards the limit of 4, so
    // "-1234" is cut to "-123".
    Type("-1a2.34");
    EXPECT_EQ(field->GetText(), "-123");
    // Filtering comes before cutting: 987654 becomes 9876, whereas cutting first would leave 98x7
    // and then only 987.
    field->SetText("98x7654");
    EXPECT_EQ(field->GetText(), "9876");
    field->SetContentType(ContentType::Standard);
    // These are a two-byte lead without its second byte, a continuation byte without a lead, and a
    // three-byte sequence missing its last byte. The pieces are joined at run time because inside
    // one literal the "b" after \xC3 would be read as a further hex digit.
    field->SetText(std::string("a\xC3") + "b\x80" + "\xE2\x82");  // cut and stray bytes
    EXPECT_EQ(field->GetText(), "ab");
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEdit) {
    std::string ended;
    field->onEndEdit.Connect(field.Get(), [&](const std::string& t) { ended = t; });
    Frame([] { Tap(At(0, 0)); });
    Type("hi");
    // The field reaches only 30 above the centre, so this tap misses it. Losing the focus reports
    // the text so far, and later typing changes nothing.
    Frame([] { Tap(At(0, 400)); });
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, "hi");
    Type("more");
    EXPECT_EQ(field->GetText(), "hi");
}

/// Resolves template paths below one node, as a template instantiation would.
class BelowNode : public ReferenceResolver {
public:
    explicit BelowNode(Node& root) : _root(root) {}
    Node* ResolvePath(std::string_view path) override { return path == "." ? &_root : _root.TryFind(path); }
    // Nothing is cloned in this test, so nodes and components stand for themselves.
    Node* Remap(Node* n) override { return n; }
    Component* Remap(Component* c) override { return c; }

private:
    // Held by reference, so the node must outlive the resolver.
    Node& _root;
};

TEST_F(WidgetsTest, TemplatesSetWidgetFieldsByName) {
    RegisterCanvasComponents();
    auto node = Box(normal, "Button", {10, 10})->GetNodeRef();
    auto label = Box(node, "Label", {10, 10})->GetNode().Add<Text>();
    BelowNode resolver(*node);
    const struct {
        const char* type;
        const char* field;
        const char* text;
    } fields[] = {
        {"Button", "transition", "SpriteSwap"}, {"Button", "pressScale", "0.9"},
        {"Button", "targetGraphic", "Label"},   {"Button", "pressedColor", "#ff000080"},
        {"Text", "alignment", "LowerRight"},
    };
    for (const auto& f : fields) {
        const ComponentType* type = ComponentTypes::Find(f.type);
        ASSERT_NE(type, nullptr) << f.type;
        // The first Button row adds the component and the later ones reuse it. Both branches are
        // cast to Component*, because Button* and Text* share no type the conditional could pick
        // by itself.
        Component* component = type->type == &typeid(Button) ? static_cast<Component*>(node->GetOrAdd<Button>().Get())
                                                             : static_cast<Component*>(label.Get());
        const FieldInfo* info = type->FindField(f.field);
        ASSERT_NE(info, nullptr) << f.field;
        EXPECT_EQ(info->parse(*component, f.text, resolver), "") << f.field;
    }
    auto button = node->Get<Button>();
    EXPECT_EQ(button->GetTransition(), Transition::SpriteSwap);
    EXPECT_EQ(button->GetTargetGraphic(), label.Get());
    EXPECT_EQ(label->GetAlignment(), Alignment::LowerRight);
    // An unknown enum name has to be reported through the returned string, which must differ from
    // the one a successful parse gives.
    EXPECT_NE(ComponentTypes::Find("Button")->FindField("transition")->parse(*button, "Wobble", resolver), "");
}

}  // namespace
}  // namespace torv::test

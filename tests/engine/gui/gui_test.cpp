#include "engine/gui/gui.h"

#include <gtest/gtest.h>

#include "engine/canvas/graphic.h"
#include "engine/gui/gui_pass.h"
#include "engine/input/collider.h"
#include "engine/input/pointer_handler.h"
#include "engine/scene/scene.h"
#include "support/canvas_test.h"

namespace torv::test {
namespace {

/// A window in the top half of the screen with a button that counts its clicks; pressing
/// "Close" removes the component from inside its own drawing.
class Panel : public Component {
public:
    void OnGUI() override {
        rect = gui::Window(
            7, rect,
            [this](int) {
                gui::DragWindow({0, 0, 400, 25});
                gui::Space(25);
                gui::Label("<b>Title</b> <color=#ff0000>red</color>");
                if (gui::Button("Press")) ++clicks;
                if (gui::RepeatButton("Hold")) ++held;
                gui::BeginHorizontal();
                on = gui::Toggle(on, "Switch");
                if (gui::Button("Close")) DestroyImmediate();
                gui::EndHorizontal();
            },
            "<b>Panel</b>");
    }
    gui::Rect rect{10, 10, 400, 500};
    int clicks = 0, held = 0;
    bool on = false;
};

class GuiTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        host = Node::Create("Host");
        panel = host->Add<Panel>();
        // A game button under the whole screen, to see which taps reach the game.
        auto back = Box(normal, "Back", {720, 1280});
        back->GetNode().Add<HitArea>();
        back->GetNode()
            .GetOrAdd<PointerHandler>()
            ->On(PointerEventKind::Click)
            .Connect(back->GetNodeRef().Get(), [this](const PointerEvent&) { ++gameClicks; });
        Frames(2);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Scene::Get().Update(1.f / 60);
            gui::GuiPass::Run(1.f / 60, {720, 1280});
            Input::BeginFrame();
        }
    }
    glm::vec2 Find(std::string_view text) {
        auto at = gui::FindControl(text);
        EXPECT_TRUE(at) << text;
        return at.value_or(glm::vec2(-1));
    }

    Ref<Node> host;
    Ref<Panel> panel;
    int gameClicks = 0;
};

TEST_F(GuiTest, ATapOnAButtonClicksItOnceAndNeverReachesTheGame) {
    const glm::vec2 press = Find("Press");
    EXPECT_GT(press.y, 640) << "the window is in the top half";
    Tap(press);  // down and up between two frames
    Frames(3);
    EXPECT_EQ(panel->clicks, 1);
    EXPECT_EQ(gameClicks, 0);

    Tap({360, 100});  // below the window
    Frames(2);
    EXPECT_EQ(gameClicks, 1);
    EXPECT_EQ(panel->clicks, 1);
}

TEST_F(GuiTest, RichTextIsFoundByItsWordsAndHeldButtonsRepeat) {
    Find("Title red");
    const glm::vec2 hold = Find("Hold");
    Input::PointerDown(0, hold);
    Frames(4);
    Input::PointerUp(0, hold);
    Frames(2);
    EXPECT_GE(panel->held, 3);

    const glm::vec2 toggle = Find("Switch");
    Tap(toggle);
    Frames(3);
    EXPECT_TRUE(panel->on);
}

TEST_F(GuiTest, DraggingTheTitleMovesTheWindowAndAWindowMayCloseItself) {
    const glm::vec2 start{200, 1280 - 20};
    Input::PointerDown(0, start);
    Frames(2);
    Input::PointerMove(0, start + glm::vec2(40, -60));
    Frames(2);
    Input::PointerUp(0, start + glm::vec2(40, -60));
    Frames(2);
    EXPECT_NEAR(panel->rect.x, 50, 1);
    EXPECT_NEAR(panel->rect.y, 70, 1);

    Tap(Find("Close"));
    Frames(3);
    EXPECT_FALSE(host->TryGet<Panel>());
    EXPECT_FALSE(gui::FindControl("Press"));
    Tap({360, 1000});  // where the window was
    Frames(2);
    EXPECT_EQ(gameClicks, 1);
}

TEST(GuiStyleTest, WrappedTextGrowsWithItsLines) {
    gui::Style style;
    style.fontSize = 20;
    const float one = style.CalcHeight("word", 300);
    const float many = style.CalcHeight("word word word word word word word word word word word word", 100);
    EXPECT_GT(one, 15);
    EXPECT_GT(many, one * 3);
}

}  // namespace
}  // namespace torv::test

/*
 * Runs a small immediate-mode window above a full-screen canvas button and checks which of the two
 * receives a tap, drag or hold. The panel's controls exist only through being drawn in OnGUI, so
 * its tests change the panel or feed input, run some frames and then read its counters. Buttons
 * are located by their text or picture name once they have been drawn. Window rectangles count y
 * from the top of the screen, pointer positions from the bottom. The remaining tests check that
 * characters used in the developer windows can be shown, and that wrapped text grows in height.
 */
#include "engine/gui/gui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/canvas/graphic.h"
#include "engine/gui/gui_pass.h"
#include "engine/input/collider.h"
#include "engine/input/pointer_handler.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "support/canvas_test.h"

namespace torv::test {
namespace {

/// A window in the top half of the screen with a button that counts its clicks; pressing
/// "Close" removes the component from inside its own drawing.
class Panel : public Component {
public:
    void OnGUI() override {
        // Window returns the rectangle after any dragging. Storing it and passing it in again next
        // frame is what makes a move last.
        rect = gui::Window(
            7, rect,
            [this](int) {
                // The drag strip is the top 25 of the window, and the Space after it keeps the
                // controls out of that strip.
                gui::DragWindow({0, 0, 400, 25});
                gui::Space(25);
                gui::Label("<b>Title</b> <color=#ff0000>red</color>");
                if (gui::Button("Press")) ++clicks;
                if (gui::RepeatButton("Hold")) ++held;
                gui::BeginHorizontal();
                on = toggleWidth > 0 ? gui::Toggle(on, "Switch", nullptr, {gui::Width(toggleWidth)})
                                     : gui::Toggle(on, "Switch");
                if (gui::Button("Close")) DestroyImmediate();
                gui::EndHorizontal();
                if (!extra.empty()) gui::Label(extra);
                if (picture && gui::ImageButton(*picture)) ++pictureClicks;
            },
            "<b>Panel</b>");
    }
    // Covers y = 10 to 510 from the top, which is 770 to 1270 in pointer coordinates on the 1280
    // high screen.
    gui::Rect rect{10, 10, 400, 500};
    std::string extra;
    // Null means no picture button. The frame is borrowed, so it must stay alive while the panel
    // draws it.
    const SpriteFrame* picture = nullptr;
    // Zero or less leaves the toggle at its natural width.
    float toggleWidth = 0;
    int clicks = 0, held = 0, pictureClicks = 0;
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
        // The controls must have been drawn before FindControl can find them.
        Frames(2);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The scene updates first, then the GUI pass runs, and BeginFrame closes the loop.
            // Input that a test feeds between two calls therefore belongs to the frame that the
            // next call runs first.
            Scene::Get().Update(1.f / 60);
            gui::GuiPass::Run(1.f / 60, {720, 1280});
            Input::BeginFrame();
        }
    }
    glm::vec2 Find(std::string_view text) {
        auto at = gui::FindControl(text);
        EXPECT_TRUE(at) << text;
        // EXPECT_TRUE does not stop the test, so a missing control yields (-1, -1), a point off
        // the screen, rather than reading an empty optional.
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
    // The label is found without its markup, by the words as they appear on the screen.
    Find("Title red");
    const glm::vec2 hold = Find("Hold");
    Input::PointerDown(0, hold);
    Frames(4);
    Input::PointerUp(0, hold);
    Frames(2);
    // Held over four frames, the button must fire in at least three, which leaves one frame for
    // the press to register.
    EXPECT_GE(panel->held, 3);

    const glm::vec2 toggle = Find("Switch");
    Tap(toggle);
    Frames(3);
    EXPECT_TRUE(panel->on);
}

TEST_F(GuiTest, DraggingTheTitleMovesTheWindowAndAWindowMayCloseItself) {
    // Pointer y 1260 is 20 from the top, inside the strip that spans 10 to 35. Moving by (40, -60)
    // goes right and down, so the window's corner goes from (10, 10) to (50, 70).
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
    // Exactly one click also shows that neither the drag nor the tap on Close reached the game.
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(GuiTest, ASizedToggleKeepsToItsWidth) {
    // The button after the toggle starts where the toggle's width ends, be the label shorter or
    // longer than that width (a longer one is drawn smaller).
    const float left = panel->rect.x + 6;  // the window's inner margin
    const struct {
        float width;
        float closeFrom, closeTo;
    } cases[] = {{200, 200, 280}, {40, 40, 90}};
    for (const auto& c : cases) {
        panel->toggleWidth = c.width;
        // Gives the new width time to reach the layout before Close is looked up.
        Frames(2);
        const float close = Find("Close").x - left;
        EXPECT_GT(close, c.closeFrom) << "toggle " << c.width << " wide";
        EXPECT_LT(close, c.closeTo) << "toggle " << c.width << " wide";
    }
}

TEST_F(GuiTest, APictureButtonIsFoundByItsPictureAndClicks) {
    SpriteFrame icon;
    icon.name = "debug/icon_info";
    icon.size = {48, 48};
    panel->picture = &icon;
    Frames(2);
    const glm::vec2 at = Find("debug/icon_info");
    Tap(at);
    Frames(3);
    EXPECT_EQ(panel->pictureClicks, 1);
    EXPECT_EQ(gameClicks, 0);
}

/// Each character beyond ASCII in the sources of the developer windows (their Chinese labels,
/// signs and arrows), one string apiece.
std::vector<std::string> DeveloperWindowCharacters() {
    const std::filesystem::path here = std::filesystem::path(__FILE__).parent_path();
    // The executable's path comes from Linux's /proc, and the directory above the one holding it
    // is taken as the build directory.
    const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    std::set<std::string> found;
    // __FILE__ may be relative, so the path is tried from the working directory and then from the
    // build directory. An absolute path gives the same root both times, as joining with one
    // discards the left side.
    for (const auto& root : {here / "../../..", build / here / "../../.."}) {
        std::error_code ec;
        // The error_code overload makes a missing directory a plain false instead of an exception.
        if (!std::filesystem::is_directory(root / "src/debug", ec)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "src/debug")) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            for (std::size_t i = 0; i < text.size();) {
                const auto lead = static_cast<unsigned char>(text[i]);
                // The first byte of a UTF-8 character tells its length. "辑" starts with 0xE8, so
                // three bytes are taken and skipped together. This relies on valid UTF-8, where
                // each step lands on a first byte.
                const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
                if (length > 1) found.insert(text.substr(i, length));
                i += length;
            }
        }
        break;
    }
    return {found.begin(), found.end()};
}

TEST_F(GuiTest, EveryCharacterOfTheDeveloperWindowsGetsAGlyph) {
    const std::vector<std::string> characters = DeveloperWindowCharacters();
    // Without this guard, a scan that found no sources would let the test pass with nothing
    // checked.
    ASSERT_GT(characters.size(), 200u) << "the panel's labels are Chinese";
    for (const char* rare : {"辑", "擎"})
        EXPECT_NE(std::find(characters.begin(), characters.end(), rare), characters.end());
    // Everything goes into one label, so the characters are really drawn before CanShow is asked
    // about them.
    for (const auto& c : characters) panel->extra += c;
    Frames(3);
    // Gathers the failures, so that one message names all the characters without a glyph.
    std::string missing;
    for (const auto& c : characters)
        if (!gui::CanShow(c)) missing += c;
    EXPECT_EQ(missing, "");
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

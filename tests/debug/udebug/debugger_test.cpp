// The on-screen debugger's frame: layout by screen shape, the frame-rate count, the page tree and
// the switch that puts the window on the main camera only in a development run.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/host/torv_configure.h"
#include "debug/udebug/debugger.h"
#include "debug/udebug/debugger_draw_item.h"
#include "debug/udebug/log_page.h"
#include "debug/udebug/u_debugger.h"
#include "debug/udebug/udebug_setup.h"
#include "engine/core/log.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_pass.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"

namespace torv::udebug::debug {
namespace {

using debug_item::DebugGroupItem;

// Counts its calls so that the tree tests can tell a page being entered from a page merely being
// drawn again.
class Page final : public debug_item::BaseDebuggerDrawItem {
public:
    void Enter() override { ++entered; }
    void Exit() override { ++exited; }
    void Draw() override { ++drawn; }
    int entered = 0, exited = 0, drawn = 0;
};

// Short sides of 1080, 720 and 320 give the scales 3, 2 and 1, whichever way the screen is turned.
// The bounds are in units before scaling, and a square screen takes the portrait rectangle.
TEST(DebuggerLayout, TheScaleFollowsTheShortSide) {
    const struct {
        glm::vec2 screen;
        float scale;
        gui::Rect normal;
    } cases[] = {
        {{1080, 1920}, 3, {5, 5, 350, 630}},
        {{1920, 1080}, 3, {5, 5, 630, 350}},
        {{320, 480}, 1, {5, 5, 350, 630}},
        {{720, 720}, 2, {5, 5, 350, 630}},
    };
    for (const auto& c : cases) {
        // The layout lives in static members, so each case overwrites the one before and the last
        // one stays behind after the test.
        Debugger::ResetLayout(c.screen);
        EXPECT_FLOAT_EQ(Debugger::Scale, c.scale) << c.screen.x << " x " << c.screen.y;
        EXPECT_EQ(Debugger::NormalBounds, c.normal) << c.screen.x << " x " << c.screen.y;
        EXPECT_EQ(Debugger::MiniBounds, (gui::Rect{5, 5, 100, 60}));
    }
}

TEST(DebuggerTree, APageInTheWayBecomesAGroupAtItsTab) {
    DebugGroupItem root("Debugger");
    root.Register("Log", std::make_shared<Page>());
    auto first = std::make_shared<Page>();
    root.Register("Info", first);
    root.Register("Setting", std::make_shared<Page>());
    // "Info" is a page at this point, so a group takes over its tab between "Log" and "Setting",
    // and the page moves inside under its own name, ahead of "Second".
    root.Register("Info/Second", std::make_shared<Page>());

    EXPECT_EQ(root.GetItemNames(), (std::vector<std::string>{"Log", "Info", "Setting"}));
    const auto group = std::dynamic_pointer_cast<DebugGroupItem>(root.Find("Info"));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetItemNames(), (std::vector<std::string>{"Info", "Second"}));
    // The moved page is the same object, so whoever registered it can go on using the pointer.
    EXPECT_EQ(group->Find("Info"), first);
    EXPECT_THROW(root.Register("Info/Second", std::make_shared<Page>()), std::invalid_argument);

    root.UnRegister("Info/Missing");
    root.UnRegister("Log/Anything");  // a page is no group: nothing happens
    // Taking out both children also takes the emptied "Info" group off the root, which is why no
    // bare "Info" tab is left below.
    root.UnRegister("Info/Info");
    root.UnRegister("Info/Second");
    EXPECT_EQ(root.GetItemNames(), (std::vector<std::string>{"Log", "Setting"}));
}

TEST(DebuggerTree, AGroupOpensOnItsFirstTabAndSwitchesPagesOnce) {
    DebugGroupItem root("Debugger");
    auto a = std::make_shared<Page>(), b = std::make_shared<Page>();
    root.Register("A", a);
    root.Register("B", b);
    // The first draw enters the first tab and the second only draws it again: one entry, two
    // drawings.
    root.Draw();
    root.Draw();
    EXPECT_EQ(a->entered, 1);
    EXPECT_EQ(a->drawn, 2);
    root.Exit();
    EXPECT_EQ(a->exited, 1);
    // B was never opened, so a page's Exit has to cope with coming without an Enter before it.
    EXPECT_EQ(b->exited, 1);  // every child hears the exit
    root.Enter();
    root.Draw();
    // Enter followed by Draw adds one entry, not two, to the one from the first opening.
    EXPECT_EQ(a->entered, 2);
    EXPECT_EQ(root.GetCurrentItem(), a);
}

// Gives each test a main camera, the place where the debugger's window is attached, and puts the
// process-wide debug flag back afterwards.
class UDebuggerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _wasDebug = core::TorvConfigure::IsDebugMode();
        Node::Create("Main Camera")->Add<Camera>();
    }
    void TearDown() override {
        // Without this the mode a test chose would carry over into whatever runs next in the same
        // process.
        core::TorvConfigure::SetDebugMode(_wasDebug);
        EngineTest::TearDown();
    }
    static Debugger* Shown() { return Camera::Main()->GetNode().TryGet<Debugger>(); }

private:
    bool _wasDebug = false;
};

TEST_F(UDebuggerTest, OnlyADevelopmentRunGetsTheWindow) {
    core::TorvConfigure::SetDebugMode(false);
    torv::debug::UDebugger::Create();
    EXPECT_FALSE(torv::debug::UDebugger::IsShown());

    core::TorvConfigure::SetDebugMode(true);
    torv::debug::UDebugger::Create();
    // A second Create must not add a second set of pages: the tab names below still appear once
    // each.
    torv::debug::UDebugger::Create();
    ASSERT_TRUE(torv::debug::UDebugger::IsShown());
    // The pages are built by a frame and not by Create, so the tree is read only after one has
    // run.
    test::RunFrame();
    EXPECT_EQ(Shown()->GetRootGroup().GetItemNames(), (std::vector<std::string>{"Log", "Info", "Setting", "Profiler"}));
    const auto profiler = std::dynamic_pointer_cast<DebugGroupItem>(Shown()->GetRootGroup().Find("Profiler"));
    const auto memory = std::dynamic_pointer_cast<DebugGroupItem>(profiler->Find("Memory"));
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->GetItemNames(),
              (std::vector<std::string>{"Summary", "All", "Texture", "Mesh", "Material", "Shader", "TextAsset",
                                        "DataAsset", "AnimationClip", "AudioClip", "Font"}));

    torv::debug::UDebugger::Destroy();
    EXPECT_FALSE(torv::debug::UDebugger::IsShown());
}

TEST_F(UDebuggerTest, AScriptOpensAPageOnlyOnceThePagesAreBuilt) {
    core::TorvConfigure::SetDebugMode(true);
    // The command answers with an empty text when it worked and with a message when it did not.
    ASSERT_EQ(torv::debug::DeveloperToolsSetup("udebugger on"), "");
    EXPECT_NE(torv::debug::DeveloperToolsSetup("udebugger page Log"), "") << "no page exists before the first frame";
    test::RunFrame();
    EXPECT_EQ(torv::debug::DeveloperToolsSetup("udebugger page Info/System"), "");
    // Opening a page by command also unfolds the window, which otherwise starts folded.
    EXPECT_FALSE(Shown()->IsMiniMode());
    EXPECT_NE(torv::debug::DeveloperToolsSetup("udebugger page Nowhere"), "");
}

TEST_F(UDebuggerTest, TheFrameThatClosesASecondCountsTowardsTheNext) {
    auto debugger = Node::Create("Window")->Add<Debugger>();
    // The time runs 0.4, 0.8, 1.2. The third frame passes the second, so the two before it become
    // the published rate, while it counts as the first of the next second and 0.2 is carried over.
    for (int i = 0; i < 3; ++i) debugger->CountFrame(0.4f);
    EXPECT_EQ(debugger->GetFps(), 2);
    EXPECT_EQ(debugger->GetCurrentFps(), 1);
    EXPECT_NEAR(debugger->GetFpsTime(), 0.2f, 1e-5f);
}

TEST_F(UDebuggerTest, OpeningShowsTheLogAndClosingStopsItsListening) {
    core::TorvConfigure::SetDebugMode(true);
    torv::debug::UDebugger::Create();
    test::RunFrame();
    Debugger& debugger = *Shown();
    EXPECT_TRUE(debugger.IsMiniMode());
    debugger.SwitchMode();
    // Drawing is what enters the first tab, the log page. Before that there is nothing listening
    // for the line logged below.
    debugger.GetRootGroup().Draw();  // what the opened window draws each pass
    // This shared pointer keeps the page alive past Destroy, so its list can still be read at the
    // end, whereas `debugger` is not touched again.
    const auto log = std::dynamic_pointer_cast<debug_item::LogDebuggerItem>(debugger.GetRootGroup().GetCurrentItem());
    ASSERT_TRUE(log);
    Log::Info("seen by the page");
    EXPECT_EQ(log->GetLogs().size(), 1u);

    torv::debug::UDebugger::Destroy();
    Log::Info("after the window went");
    // A count of 2 here would mean that the page was still registered with the log after its
    // window had gone.
    EXPECT_EQ(log->GetLogs().size(), 1u);
}

/// The debugger drawn over a portrait screen, frame after frame.
class DrawnDebuggerTest : public UDebuggerTest {
protected:
    static constexpr glm::vec2 kScreen{720, 1280};
    void SetUp() override {
        UDebuggerTest::SetUp();
        core::TorvConfigure::SetDebugMode(true);
        torv::debug::UDebugger::Create();
        // One frame builds the pages before the window is unfolded. The two after it draw the open
        // window, so that its controls can be found by name.
        Frames(1);
        Shown()->SwitchMode();
        Frames(2);
    }
    void TearDown() override {
        torv::debug::UDebugger::Destroy();
        // Tests change the static bounds, so the layout is computed afresh for the next one.
        Debugger::ResetLayout(kScreen);
        UDebuggerTest::TearDown();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            test::RunFrame();
            // The GUI pass runs before the input moves on to its next frame, so a press fed in
            // before this call is still there for the first pass.
            gui::GuiPass::Run(1.f / 60, kScreen);
            Input::BeginFrame();
        }
    }
    static void Tap(std::string_view control) {
        const auto at = gui::FindControl(control);
        // The control must have been drawn already. A failed assertion leaves only this helper,
        // and the calling test carries on.
        ASSERT_TRUE(at) << control;
        Input::PointerDown(0, *at);
        Input::PointerUp(0, *at);
        Frames(3);
    }
};

TEST_F(DrawnDebuggerTest, TabsOfANarrowedWindowStayInsideIt) {
    // The narrowest the settings page makes the window.
    Debugger::NormalBounds.width = 100;
    Frames(2);
    // Bounds are in units and control positions in pixels: with x 5, width 100 and scale 2 the
    // edge lies at 210.
    const float right = (Debugger::NormalBounds.x + Debugger::NormalBounds.width) * Debugger::Scale;
    for (const char* tab : {"Log", "Info", "Setting", "Profiler"}) {
        const auto at = gui::FindControl(tab);
        ASSERT_TRUE(at) << tab;
        EXPECT_LT(at->x, right) << tab;
    }
}

/// The centre of the last drawn control whose text starts with `prefix`, in the input's coordinates.
std::optional<glm::vec2> ControlStarting(std::string_view prefix) {
    // Matching by prefix is needed because the rest of such a text is a changing number. The first
    // match in the list's order wins.
    for (const std::string& text : gui::ListControls())
        if (text.starts_with(prefix)) return gui::FindControl(text);
    return std::nullopt;
}

TEST_F(DrawnDebuggerTest, TheLogsFiltersAndTheFoldedWindowsTitleFitInside) {
    // The log page's last filter, its count included, ends inside the window.
    const float right = (Debugger::NormalBounds.x + Debugger::NormalBounds.width) * Debugger::Scale;
    const auto errors = ControlStarting("Error(");
    ASSERT_TRUE(errors);
    // The position is the control's centre, so 20 units are kept free for its right half: at scale
    // 2 and an edge of 710 it must lie left of 670.
    EXPECT_LT(errors->x, right - 20 * Debugger::Scale);

    // Folded, the window holds its title over the button, not under it.
    Shown()->SwitchMode();
    Frames(3);
    const auto fps = ControlStarting("Fps:");
    ASSERT_TRUE(fps);
    constexpr float kTitleBottom = 20;  // a line of the windows' title, below the window's top
    // Input positions count up from the bottom of the screen and window bounds down from the top,
    // so y is flipped before half the button's height is taken off.
    const float buttonTop = kScreen.y - fps->y - Debugger::kFpsButtonHeight / 2 * Debugger::Scale;
    const float buttonBottom = buttonTop + Debugger::kFpsButtonHeight * Debugger::Scale;
    // With y 5 and scale 2 the title ends at pixel 50. One pixel of slack here and below absorbs
    // rounding.
    EXPECT_GE(buttonTop, (Debugger::MiniBounds.y + kTitleBottom) * Debugger::Scale - 1);
    EXPECT_LE(buttonBottom, (Debugger::MiniBounds.y + Debugger::MiniBounds.height) * Debugger::Scale + 1);
}

TEST_F(DrawnDebuggerTest, WhatTheSettingsPageSetsIsTheWindowsNextRectangle) {
    Tap("Setting");
    ASSERT_EQ(Shown()->GetPagePath(), "Setting");
    const gui::Rect reset = Debugger::NormalBounds;

    // Held, the width's "-" takes a unit off each frame.
    Debugger::NormalBounds.x = 40;
    Frames(2);
    const auto minus = gui::FindControl("Width:");
    ASSERT_TRUE(minus);
    const glm::vec2 at{*minus + glm::vec2(60 * Debugger::Scale, 0)};  // the button beside the label
    Input::PointerDown(0, at);
    // Eleven held frames should take about eleven units off. The checks ask only for more than
    // five, so the exact frame on which the press starts to count does not matter.
    Frames(11);
    Input::PointerUp(0, at);
    Frames(2);
    EXPECT_LT(Debugger::NormalBounds.width, reset.width - 5);
    EXPECT_GT(Debugger::NormalBounds.width, 100);

    Tap("Reset Layout");
    EXPECT_EQ(Debugger::NormalBounds, reset);
}

}  // namespace
}  // namespace torv::udebug::debug

// The driver's pointer and key commands reach real widgets through hit tests.
#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <vector>

#include "driver.h"
#include "engine/app/app.h"
#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/input/keys.h"
#include "engine/window/window.h"
#include "support/canvas_test.h"
#include "support/engine_test.h"

namespace torv::drive {
namespace {

/// Counts the frames in which Escape was pressed, as game code polls it.
class EscapeWatcher final : public Component {
public:
    void Update(float) override {
        if (Keys::WasPressed(Key::Escape)) ++presses;
    }
    int presses = 0;
};

// Scripts run against an app on a virtual clock with no window, over the canvases that CanvasTest
// sets up. Each Run reads a fresh stream, so the line in a failure counts from 1 again, while the
// driver and clicks carry on from the Run before.
class DriverInputTest : public test::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        app.Start(0.0);
    }
    bool Run(const std::string& script) {
        std::istringstream in(script);
        return driver.RunScript(in, "input.drive");
    }
    // The name is the last part of the path a script taps. Buttons made in one test add to the
    // same clicks, so the total tells that a click happened but not on which button.
    Ref<Button> MakeButton(std::string name, glm::vec2 at) {
        auto rect = Box(normal, std::move(name), {160, 80}, at);
        rect->GetNode().Add<Image>();
        auto button = rect->GetNode().Add<Button>();
        button->onClick.Connect(button.Get(), [this] { ++clicks; });
        return button;
    }

    // The app takes the game and the driver takes both, so this order of declaration makes the
    // driver go first on destruction and the game outlive them.
    AppDelegate game;
    App app{game, {}, ClockMode::Virtual};
    Driver driver{app, game, 1, [](const std::string&) {}};
    int clicks = 0;
};

TEST_F(DriverInputTest, TapsFindTheirNodeOnScreenAndMissesDoNotClick) {
    MakeButton("Buy Button", {150, -300});
    ASSERT_TRUE(Run("tap Canvas-Normal/Buy Button\n")) << driver.GetFailure();
    EXPECT_EQ(clicks, 1);
    // The point is the button's offset added to the middle of a 720 by 1280 screen: 360 + 150 =
    // 510 and 640 - 300 = 340. One click for the tap and two for the double-tap bring the total
    // from 1 to 4.
    ASSERT_TRUE(Run("tap px:510,340\ndouble-tap px:510,340\n")) << driver.GetFailure();
    EXPECT_EQ(clicks, 4) << "px targets are screen pixels from the bottom left";
    ASSERT_TRUE(Run("tap px:100,1200\ndrag px:510,340 px:100,1200\n")) << driver.GetFailure();
    EXPECT_EQ(clicks, 4) << "a tap elsewhere and a drag away from the button do not click";
}

TEST_F(DriverInputTest, DragsAndHoldsSplitTargetsWhosePathsHoldSpaces) {
    MakeButton("Buy Button", {150, -300});
    MakeButton("Sell Button", {-150, -300});
    // Spaces separate the arguments and also occur inside the paths, so the drag has to be cut
    // after the first "Button" and the hold before its trailing 0.5.
    ASSERT_TRUE(Run("drag Canvas-Normal/Buy Button Canvas-Normal/Sell Button\nhold Canvas-Normal/Buy Button 0.5\n"))
        << driver.GetFailure();
    EXPECT_EQ(clicks, 1) << "only the hold ends over the button it pressed";
    EXPECT_FALSE(Run("drag Canvas-Normal/Buy Button Nowhere\n"));
    EXPECT_EQ(driver.GetFailure(), "input.drive:1: no active node Nowhere");
}

TEST_F(DriverInputTest, AKeyIsSeenByTheNextFramesUpdateOnce) {
    auto watcher = Node::Create("watcher")->Add<EscapeWatcher>();
    // The wait gives a press that lingered past its frame the chance to be counted again, which
    // would make presses exceed 1.
    ASSERT_TRUE(Run("key Escape\nwait 0.5\n")) << driver.GetFailure();
    EXPECT_EQ(watcher->presses, 1);
}

/// What game code polling the keys saw, frame by frame.
class ChordWatcher final : public Component {
public:
    void Update(float) override {
        // Keys pressed in the same frame are appended in this list's order, not in the order they
        // went down. The order in pressed is therefore no proof of a chord's order; lWithShift is
        // what shows that the shift was down when L was pressed.
        for (const Key key : {Key::RightShift, Key::L, Key::Delete})
            if (Keys::WasPressed(key)) pressed.push_back(key);
        if (Keys::WasPressed(Key::L) && Keys::IsDown(Key::RightShift)) ++lWithShift;
        if (Keys::IsDown(Key::Delete)) ++deleteFrames;
    }
    std::vector<Key> pressed;
    int lWithShift = 0;
    int deleteFrames = 0;
};

/// With a window the driver's keys take the way a keyboard's do: SDL's event queue, then the
/// window's poll at the start of the next frame.
class DriverKeysTest : public test::EngineTest {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // After release() the raw static pointer owns the window. The tests of the suite share it
        // through their own App, and TearDownTestSuite deletes it once they are done.
        window = Window::Open({{720, 1280}, true, false, "driver keys"}, error).release();
        ASSERT_NE(window, nullptr) << error;
    }
    static void TearDownTestSuite() { delete window; }
    void SetUp() override {
        EngineTest::SetUp();
        app = std::make_unique<App>(game, AppOptions{}, ClockMode::Virtual, window);
        driver = std::make_unique<Driver>(*app, game, 1, [](const std::string&) {});
        app->Start(0.0);
        SDL_AddEventWatch(&CountKeyEvents, &queued);
    }
    void TearDown() override {
        // SDL finds a watch by its callback and pointer together, so both must match those in
        // SetUp. A watch left behind would write to queued after the fixture is gone.
        SDL_DelEventWatch(&CountKeyEvents, &queued);
        // The driver was built over the app, so it goes first, and both go before the base class
        // tears the engine down.
        driver.reset();
        app.reset();
        EngineTest::TearDown();
    }
    static int CountKeyEvents(void* count, SDL_Event* event) {
        if (event->type == SDL_KEYDOWN || event->type == SDL_KEYUP) ++*static_cast<int*>(count);
        return 0;
    }
    bool Run(const std::string& script) {
        std::istringstream in(script);
        return driver->RunScript(in, "keys.drive");
    }

    static inline Window* window = nullptr;
    AppDelegate game;
    std::unique_ptr<App> app;
    std::unique_ptr<Driver> driver;
    int queued = 0;
};

TEST_F(DriverKeysTest, AChordHoldsTheFirstKeyWhileTheNextGoesDown) {
    auto watcher = Node::Create("watcher")->Add<ChordWatcher>();
    ASSERT_TRUE(Run("key RightShift+L\n")) << driver->GetFailure();
    EXPECT_EQ(watcher->pressed, (std::vector<Key>{Key::RightShift, Key::L}));
    EXPECT_EQ(watcher->lWithShift, 1);
    EXPECT_FALSE(Keys::IsDown(Key::RightShift) || Keys::IsDown(Key::L)) << "both come up again";
    EXPECT_EQ(queued, 4) << "two downs and two ups went through the event queue";
}

TEST_F(DriverKeysTest, AHeldKeyStaysDownAcrossCommandsUntilReleased) {
    auto watcher = Node::Create("watcher")->Add<ChordWatcher>();
    ASSERT_TRUE(Run("key Delete held\nwait 0.5\n")) << driver->GetFailure();
    EXPECT_TRUE(Keys::IsDown(Key::Delete));
    EXPECT_EQ(watcher->pressed, std::vector<Key>{Key::Delete}) << "one press, however long it is held";
    EXPECT_EQ(watcher->deleteFrames, 31) << "the frame it went down in and half a second of them";
    ASSERT_TRUE(Run("release Delete\nwait 0.5\n")) << driver->GetFailure();
    EXPECT_FALSE(Keys::IsDown(Key::Delete));
    // The count stays at 31 because the key is already up when the release command's first frame
    // updates.
    EXPECT_EQ(watcher->deleteFrames, 31);

    const struct {
        const char* script;
        const char* failure;
    } cases[] = {
        {"release Delete\n", "keys.drive:1: Delete is not held"},
        {"key Delete held\nkey Delete\n", "keys.drive:2: Delete is held; release it first"},
        {"key L+\n", "keys.drive:1: no key called \"\""},
        {"key L+L\n", "keys.drive:1: L is named twice"},
        {"release Hyper\n", "keys.drive:1: no key called \"Hyper\""},
    };
    for (const auto& [script, failure] : cases) {
        EXPECT_FALSE(Run(script)) << script;
        EXPECT_EQ(driver->GetFailure(), failure);
    }
}

}  // namespace
}  // namespace torv::drive

// The driver's pointer and key commands reach real widgets through hit tests.
#include <gtest/gtest.h>
#include <sstream>

#include "driver.h"
#include "engine/app/app.h"
#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/input/keys.h"
#include "support/canvas_test.h"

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
    Ref<Button> MakeButton(std::string name, glm::vec2 at) {
        auto rect = Box(normal, std::move(name), {160, 80}, at);
        rect->GetNode().Add<Image>();
        auto button = rect->GetNode().Add<Button>();
        button->onClick.Connect(button.Get(), [this] { ++clicks; });
        return button;
    }

    AppDelegate game;
    App app{game, {}, ClockMode::Virtual};
    Driver driver{app, game, 1, [](const std::string&) {}};
    int clicks = 0;
};

TEST_F(DriverInputTest, TapsFindTheirNodeOnScreenAndMissesDoNotClick) {
    MakeButton("Buy Button", {150, -300});
    ASSERT_TRUE(Run("tap Canvas-Normal/Buy Button\n")) << driver.GetFailure();
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(Run("tap px:510,340\ndouble-tap px:510,340\n")) << driver.GetFailure();
    EXPECT_EQ(clicks, 4) << "px targets are screen pixels from the bottom left";
    ASSERT_TRUE(Run("tap px:100,1200\ndrag px:510,340 px:100,1200\n")) << driver.GetFailure();
    EXPECT_EQ(clicks, 4) << "a tap elsewhere and a drag away from the button do not click";
}

TEST_F(DriverInputTest, DragsAndHoldsSplitTargetsWhosePathsHoldSpaces) {
    MakeButton("Buy Button", {150, -300});
    MakeButton("Sell Button", {-150, -300});
    ASSERT_TRUE(Run("drag Canvas-Normal/Buy Button Canvas-Normal/Sell Button\nhold Canvas-Normal/Buy Button 0.5\n"))
        << driver.GetFailure();
    EXPECT_EQ(clicks, 1) << "only the hold ends over the button it pressed";
    EXPECT_FALSE(Run("drag Canvas-Normal/Buy Button Nowhere\n"));
    EXPECT_EQ(driver.GetFailure(), "input.drive:1: no active node Nowhere");
}

TEST_F(DriverInputTest, AKeyIsSeenByTheNextFramesUpdateOnce) {
    auto watcher = Node::Create("watcher")->Add<EscapeWatcher>();
    ASSERT_TRUE(Run("key Escape\nwait 0.5\n")) << driver.GetFailure();
    EXPECT_EQ(watcher->presses, 1);
}

}  // namespace
}  // namespace torv::drive

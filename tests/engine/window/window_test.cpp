/*
 * Opens small windows through SDL and checks how window pixels map to the logical view, how window
 * events become background and foreground changes, and how a failed opening is reported. Resizing
 * keeps the view's proportions and centres it, so the viewport, the pixel scale and
 * WindowToLogical must agree after each change. Window coordinates run downwards from the top,
 * logical ones upwards from the bottom.
 */
#include "engine/window/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/epsilon.hpp>

#include "engine/render/camera.h"

namespace torv {
namespace {

TEST(Window, ParsesTheSizeOption) {
    const struct {
        const char* text;
        std::optional<glm::ivec2> size;
    } cases[] = {{"720x1280", glm::ivec2(720, 1280)},
                 {"360X640", glm::ivec2(360, 640)},
                 {"720", std::nullopt},
                 {"0x100", std::nullopt},
                 {"-5x100", std::nullopt},
                 {"12x34x", std::nullopt},
                 {"axb", std::nullopt}};
    for (const auto& [text, size] : cases) EXPECT_EQ(Window::ParseSize(text), size) << text;
}

TEST(Window, LetterboxesTheLogicalViewWhenResized) {
    std::string error;
    auto window = Window::Open({{72, 128}, true, false, "test"}, error);
    ASSERT_NE(window, nullptr) << error;
    EXPECT_EQ(window->GetViewport().width, 72);
    EXPECT_EQ(Screen::GetSize(), glm::ivec2(72, 128));

    // The height allows a scale of 1, so the view stays 72 wide and each bar is (200 - 72) / 2 =
    // 64. Window x 100 is then logical x 36, and window y 0 is the logical top, 128.
    window->Resize({200, 128});  // wider: bars left and right
    const Viewport& wide = window->GetViewport();
    EXPECT_EQ(wide.x, 64);
    EXPECT_EQ(wide.width, 72);
    EXPECT_EQ(wide.height, 128);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(window->WindowToLogical({100, 0}), glm::vec2(36, 128), 1e-3f)));
    EXPECT_LT(window->WindowToLogical({10, 64}).x, 0) << "in the bar, outside the view";

    // The width allows a scale of 2 and the height 4; the smaller one wins. The view is 256 high
    // with bars of (512 - 256) / 2 = 128, so window y 384 is its bottom edge, logical 0.
    window->Resize({144, 512});  // taller: scaled up twice, bars above and below
    const Viewport& tall = window->GetViewport();
    EXPECT_EQ(tall.width, 144);
    EXPECT_EQ(tall.height, 256);
    EXPECT_EQ(tall.y, 128);
    EXPECT_FLOAT_EQ(Screen::GetPixelScale(), 2);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(window->WindowToLogical({72, 384}), glm::vec2(36, 0), 1e-3f)));

    window->Render();
    glm::ivec2 size;
    // The pixels read back cover the viewport without its bars, at four bytes a pixel.
    EXPECT_EQ(window->ReadPixels(size).size(), 144u * 256 * 4);
    EXPECT_EQ(size, glm::ivec2(144, 256));
}

TEST(Window, MinimisingAndRestoringAreBackgroundAndForeground) {
    std::string error;
    auto window = Window::Open({{72, 128}, true, false, "test"}, error);
    ASSERT_NE(window, nullptr) << error;
    // SDL copies the event into its queue, so the local variable may go out of scope before the
    // next poll.
    const auto send = [](Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        SDL_PushEvent(&event);
    };
    // This poll drains what opening the window queued, so that the later ones report just the
    // events sent here.
    window->PollEvents();
    send(SDL_WINDOWEVENT_RESTORED);  // from maximised: not a return from the background
    EXPECT_FALSE(window->PollEvents().cameToForeground);
    send(SDL_WINDOWEVENT_MINIMIZED);
    const WindowEvents away = window->PollEvents();
    EXPECT_TRUE(away.wentToBackground);
    EXPECT_FALSE(away.cameToForeground);
    send(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(window->PollEvents().cameToForeground);
    // Both events arrive in one poll and cancel out, so neither flag is set.
    send(SDL_WINDOWEVENT_MINIMIZED);
    send(SDL_WINDOWEVENT_RESTORED);
    const WindowEvents blink = window->PollEvents();
    EXPECT_FALSE(blink.wentToBackground || blink.cameToForeground) << "away and back within a frame";
}

TEST(Window, NoDisplayIsAClearError) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // The values are copied because setenv and unsetenv may invalidate the pointers that getenv
    // returned.
    const std::string saved = driver ? driver : "";
    const char* display = std::getenv("DISPLAY");
    const std::string savedDisplay = display ? display : "";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("DISPLAY");
    std::string error;
    auto window = Window::Open({}, error);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("display"), std::string::npos) << error;
    // The environment belongs to the whole process, so it is put back for the tests that run
    // later. A variable that held nothing before is left unset.
    saved.empty() ? unsetenv("SDL_VIDEODRIVER") : setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    if (!savedDisplay.empty()) setenv("DISPLAY", savedDisplay.c_str(), 1);
}

}  // namespace
}  // namespace torv

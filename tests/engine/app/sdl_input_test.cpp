/*
 * Hands hand-built SDL events straight to FeedInput and checks what the engine's polls then say
 * about the pointer, the keys and the typed text. One window serves the whole suite, because
 * FeedInput needs it to turn window positions into logical ones. The input state is global, so it
 * is reset before and after each test.
 */
#include "engine/app/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/window/window.h"

namespace torv {
namespace {

class SdlInputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // The suite takes the window out of its owning pointer, and TearDownTestSuite deletes it.
        window = Window::Open({{720, 1280}, true, false, "input test"}, error).release();
        ASSERT_NE(window, nullptr) << error;
    }
    static void TearDownTestSuite() { delete window; }
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // The event starts zeroed, so fields not set here are 0. The which value names the device, and
    // SDL_TOUCH_MOUSEID there marks a mouse event made from a touch.
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        FeedInput(e, *window);
    }
    static void KeyEvent(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        FeedInput(e, *window);
    }

    static inline Window* window = nullptr;
};

TEST_F(SdlInputTest, TheMouseIsPointerZeroInLogicalPixelsFromTheBottomLeft) {
    // Window rows count down from the top and logical ones up from the bottom, so row 0 becomes a
    // large y.
    const glm::vec2 top = window->WindowToLogical({0, 0});
    Mouse(SDL_MOUSEBUTTONDOWN, 0, 0);
    EXPECT_TRUE(EventSystem::IsPointerDown(0));
    EXPECT_FLOAT_EQ(Input::GetPointerPosition(0).y, top.y);
    EXPECT_GT(top.y, 1000) << "the window's top row is near the logical top";
    Mouse(SDL_MOUSEBUTTONUP, 0, 0);
    EXPECT_FALSE(EventSystem::IsPointerDown(0));

    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
    EXPECT_FALSE(EventSystem::IsPointerDown(0)) << "mice that SDL makes from touches are not a second input";
}

TEST_F(SdlInputTest, KeysAndTextReachThePolls) {
    KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
    KeyEvent(SDL_KEYDOWN, SDLK_q);
    KeyEvent(SDL_KEYDOWN, SDLK_7);
    EXPECT_TRUE(Keys::WasPressed(Key::Escape));
    EXPECT_TRUE(Keys::IsDown(Key::Q));
    EXPECT_TRUE(Keys::IsDown(Key::Digit7));
    KeyEvent(SDL_KEYUP, SDLK_ESCAPE);
    EXPECT_FALSE(Keys::IsDown(Key::Escape));

    // Q went down earlier in this test, so without a new frame WasPressed would still report that
    // first press.
    Input::BeginFrame();
    KeyEvent(SDL_KEYDOWN, SDLK_q, true);
    EXPECT_FALSE(Keys::WasPressed(Key::Q)) << "a held key's repeats are no new presses";

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text field is a fixed array inside the event, so the copy is bounded by its size.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "é!");
    FeedInput(text, *window);
    EXPECT_EQ(Input::GetTypedText(), "é!");
}

TEST_F(SdlInputTest, EveryKeyHasTheCodeThatGivesItBack) {
    // Walks the enum itself, so a key added without an SDL code fails here by name. Value 0 is
    // left out, and None is checked after the loop.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        const int code = SdlKeycodeOf(key);
        ASSERT_NE(code, SDLK_UNKNOWN) << EnumName(key);
        // Clears the key of the previous round, so IsDown can only come from the code fed next.
        Input::Reset();
        KeyEvent(SDL_KEYDOWN, code);
        EXPECT_TRUE(Keys::IsDown(key)) << EnumName(key);
        KeyEvent(SDL_KEYUP, code);
        EXPECT_FALSE(Keys::IsDown(key)) << EnumName(key);
    }
    EXPECT_EQ(SdlKeycodeOf(Key::None), SDLK_UNKNOWN);
    // Either shift key holds Shift for the developer windows; the right one is also a key of its own.
    KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT);
    KeyEvent(SDL_KEYDOWN, SDLK_RCTRL);
    EXPECT_TRUE(Keys::IsDown(Key::Shift) && Keys::IsDown(Key::Control));
    // The left shift was pressed, so the key of its own for the right one must stay up.
    EXPECT_FALSE(Keys::IsDown(Key::RightShift));
}

}  // namespace
}  // namespace torv

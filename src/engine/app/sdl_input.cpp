#include "engine/app/sdl_input.h"

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/window/window.h"

namespace torv {

namespace {

/// Touches are pointers 1 and up; the mouse is pointer 0.
constexpr int kFirstTouchPointer = 1;
constexpr int kMostTouches = 10;

Key FromSdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_PLUS:
        case SDLK_KP_PLUS:
        case SDLK_EQUALS:
            return Key::Plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return Key::Minus;
        case SDLK_RSHIFT:
            return Key::RightShift;
        default:
            return Key::None;
    }
}

glm::vec2 TouchPoint(const SDL_TouchFingerEvent& finger, const Window& window) {
    const glm::vec2 size = window.GetLogicalSize();
    return {finger.x * size.x, (1 - finger.y) * size.y};
}

int TouchPointer(SDL_FingerID finger) {
    return kFirstTouchPointer + static_cast<int>(static_cast<unsigned long long>(finger) % kMostTouches);
}

}  // namespace

void FeedInput(const SDL_Event& event, const Window& window) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                Input::PointerDown(0, window.WindowToLogical({event.button.x, event.button.y}));
            else
                Input::PointerUp(0, window.WindowToLogical({event.button.x, event.button.y}));
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            Input::PointerMove(0, window.WindowToLogical({event.motion.x, event.motion.y}));
            return;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            Input::Wheel(event.wheel.preciseY, window.WindowToLogical({x, y}));
            return;
        }
        case SDL_FINGERDOWN:
            Input::PointerDown(TouchPointer(event.tfinger.fingerId), TouchPoint(event.tfinger, window));
            return;
        case SDL_FINGERMOTION:
            Input::PointerMove(TouchPointer(event.tfinger.fingerId), TouchPoint(event.tfinger, window));
            return;
        case SDL_FINGERUP:
            Input::PointerUp(TouchPointer(event.tfinger.fingerId), TouchPoint(event.tfinger, window));
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) return;
            if (const Key key = FromSdl(event.key.keysym.sym); key != Key::None)
                Input::Key(key, event.type == SDL_KEYDOWN);
            return;
        case SDL_TEXTINPUT:
            Input::TypeText(event.text.text);
            return;
        default:
            return;
    }
}

}  // namespace torv

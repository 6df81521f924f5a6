/*
 * Translates SDL events into calls on Input, with positions in the window's logical coordinates.
 * FeedInput is the entry point: the mouse becomes pointer 0, fingers become the pointers after it,
 * and keys pass through FromSdl. SdlKeycodeOf goes the other way, from a Key to an SDL code, and
 * shares the kNamedKeys table with FromSdl, so a key added there works in both directions.
 */
#include "engine/app/sdl_input.h"

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/window/window.h"

namespace torv {

namespace {

/// Touches are pointers 1 and up; the mouse is pointer 0.
constexpr int kFirstTouchPointer = 1;
// Finger ids are folded by this number, giving pointers 1 to 10.
constexpr int kMostTouches = 10;

/// The keys with a name of their own; the letters, digits and F keys go by range. Where two codes
/// give one key, the first is the one the key sends back.
struct NamedKey {
    SDL_Keycode code;
    Key key;
};
// SDLK_EQUALS counts as Plus because many layouts put plus on that key with Shift, and SDL reports
// the unshifted code.
constexpr NamedKey kNamedKeys[] = {
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_TAB, Key::Tab},
    {SDLK_SPACE, Key::Space},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_DELETE, Key::Delete},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_PLUS, Key::Plus},
    {SDLK_KP_PLUS, Key::Plus},
    {SDLK_EQUALS, Key::Plus},
    {SDLK_MINUS, Key::Minus},
    {SDLK_KP_MINUS, Key::Minus},
    {SDLK_LSHIFT, Key::Shift},
    {SDLK_RSHIFT, Key::RightShift},
    {SDLK_LCTRL, Key::Control},
    {SDLK_RCTRL, Key::Control},
    {SDLK_LALT, Key::Alt},
    {SDLK_RALT, Key::Alt},
};

// The ranges work by offset, so A to Z, Digit0 to Digit9 and F1 to F12 must each stay consecutive
// in Key: SDLK_c is SDLK_a + 2 and gives Key::A + 2.
Key FromSdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    for (const NamedKey& named : kNamedKeys)
        if (named.code == code) return named.key;
    return Key::None;
}

// SDL gives finger positions as fractions from the top left, while logical y grows upwards, hence
// the flip. In a 720x1280 window, (0.5, 0.25) becomes (360, 960).
glm::vec2 TouchPoint(const SDL_TouchFingerEvent& finger, const Window& window) {
    const glm::vec2 size = window.GetLogicalSize();
    return {finger.x * size.x, (1 - finger.y) * size.y};
}

// The same finger id gives the same pointer from down to up: id 13 leaves 3 and becomes pointer 4.
// The id is signed, and the unsigned cast keeps the remainder from being negative.
int TouchPointer(SDL_FingerID finger) {
    return kFirstTouchPointer + static_cast<int>(static_cast<unsigned long long>(finger) % kMostTouches);
}

}  // namespace

int SdlKeycodeOf(Key key) {
    const int k = static_cast<int>(key);
    if (key >= Key::A && key <= Key::Z) return SDLK_a + (k - static_cast<int>(Key::A));
    if (key >= Key::Digit0 && key <= Key::Digit9) return SDLK_0 + (k - static_cast<int>(Key::Digit0));
    if (key >= Key::F1 && key <= Key::F12) return SDLK_F1 + (k - static_cast<int>(Key::F1));
    for (const NamedKey& named : kNamedKeys)
        if (named.key == key) return named.code;
    // Reached by Key::None and by keys that are in neither the ranges nor the table.
    return SDLK_UNKNOWN;
}

void FeedInput(const SDL_Event& event, const Window& window) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as a mouse event; without this test one tap would press
            // both pointer 0 and its touch pointer.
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
            // The wheel is applied where the mouse is now, asked from SDL separately.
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
            // A held key counts as one press, so the system's repeats are dropped.
            if (event.key.repeat) return;
            if (const Key key = FromSdl(event.key.keysym.sym); key != Key::None)
                Input::Key(key, event.type == SDL_KEYDOWN);
            return;
        // Typed text comes apart from the key events, with the layout and input method already
        // applied.
        case SDL_TEXTINPUT:
            Input::TypeText(event.text.text);
            return;
        default:
            return;
    }
}

}  // namespace torv

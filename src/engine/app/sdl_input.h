#pragma once
/// Hands the window's pointer, touch, wheel and key events to `Input`, in logical screen pixels.

#include "engine/input/keys.h"

union SDL_Event;

namespace torv {

class Window;

void FeedInput(const SDL_Event& event, const Window& window);
/// The SDL key code that `FeedInput` turns into `key`; 0 (SDLK_UNKNOWN) for a key no keyboard sends.
int SdlKeycodeOf(Key key);

}  // namespace torv

#pragma once
/// Hands the window's pointer, touch, wheel and key events to `Input`, in logical screen pixels.

union SDL_Event;

namespace torv {

class Window;

void FeedInput(const SDL_Event& event, const Window& window);

}  // namespace torv

#pragma once
/// The game's one window: portrait, 720 x 1280 logical unless set otherwise, scaled to fit the
/// display and drawn at its real resolution, letterboxed when resized. Headless runs use SDL's
/// offscreen driver, which still gives OpenGL ES.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/renderer.h"

union SDL_Event;

namespace torv {

struct WindowOptions {
    glm::ivec2 logicalSize{720, 1280};
    bool headless = false;
    bool vsync = true;
    std::string title = "Torv";
};

/// What happened since the last poll, for the application's loop.
struct WindowEvents {
    bool quitRequested = false;  // the window was closed: the app saves and quits in order
    bool wentToBackground = false;
    bool cameToForeground = false;
    bool resized = false;
};

class Window {
public:
    /// Opens the window with its GL ES 3.0 context and renderer. On failure (no display, no GL
    /// ES) returns null and puts one line for the player in `error`.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    /// "WxH" as given to --window; nothing when malformed or not positive.
    static std::optional<glm::ivec2> ParseSize(std::string_view text);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles pending events. Every event also goes to the listener (input reads touches and keys).
    WindowEvents PollEvents();
    using EventListener = std::function<void(const SDL_Event&)>;
    void SetEventListener(EventListener listener) { _listener = std::move(listener); }

    /// Draws the scene through the main camera into the letterboxed view.
    void Render();
    /// Shows the finished frame.
    void Present();

    /// Sets the window's size in window coordinates (settings, tests); the view letterboxes.
    void Resize(glm::ivec2 size);
    /// Queues the event a desktop sends when the window is minimised, for the next poll to report:
    /// the offscreen driver has no desktop to send it (the bench's idle figure).
    void PostMinimised();

    Renderer& GetRenderer() { return *_renderer; }
    glm::ivec2 GetLogicalSize() const { return _logical; }
    /// The drawable in real pixels, and the letterboxed part of it that shows the game.
    glm::ivec2 GetDrawableSize() const { return _drawable; }
    const Viewport& GetViewport() const { return _viewport; }
    /// A point in window coordinates (origin top left, as SDL reports the mouse) in logical
    /// screen pixels (origin bottom left); outside the letterbox it lies outside 0..size.
    glm::vec2 WindowToLogical(glm::vec2 point) const;

    /// The game's view as drawn so far this frame: RGBA rows, top row first, real pixels.
    std::vector<std::uint8_t> ReadPixels(glm::ivec2& size) const;
    /// Saves the view as a PNG; false with a logged reason when it cannot be written.
    bool SavePng(const std::string& path) const;

private:
    Window() = default;
    void UpdateLayout();

    struct Sdl;
    std::unique_ptr<Sdl> _sdl;
    std::unique_ptr<Renderer> _renderer;
    EventListener _listener;
    glm::ivec2 _logical{720, 1280};
    glm::ivec2 _windowSize{720, 1280};  // in SDL's window coordinates
    glm::ivec2 _drawable{720, 1280};
    Viewport _viewport;
    bool _inBackground = false;
};

/// Writes RGBA rows (top row first) as a PNG. False when the file cannot be written.
bool WritePng(const std::string& path, glm::ivec2 size, const std::vector<std::uint8_t>& rgba);

}  // namespace torv

#pragma once
/// The game's window: an OpenGL ES context at 720 x 1280 logical pixels unless set otherwise,
/// letterboxed when resized. Headless, it draws into an offscreen surface.
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace torv {

struct WindowSettings {
    glm::ivec2 logicalSize{720, 1280};
    /// No display: SDL's offscreen driver.
    bool headless = false;
    std::string title = "Torv";
};

/// What happened to the window since the last poll, besides input, which goes to `Input`.
struct WindowEvents {
    bool quit = false;        // closed, SIGINT or SIGTERM
    bool background = false;  // minimised
    bool foreground = false;  // restored
};

class Window {
public:
    /// Opens the window, or returns null and sets `error` to one clear line.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();

    /// Pumps the system's events: pointers and keys go to `Input`, the rest is returned.
    WindowEvents PollEvents();
    /// Shows the frame drawn since the last call.
    void Present();
    /// Writes the current frame as a PNG; false with a reason in `error` when it cannot.
    bool SavePng(const std::string& path, std::string& error);
    glm::ivec2 GetDrawableSize() const;

private:
    Window() = default;
};

}  // namespace torv

#include "engine/window/window.h"

#include <charconv>

#include "engine/core/log.h"

namespace torv {

// TODO(window): the SDL window, its GL ES context and the renderer. Until they land a window
// opens with nothing behind it: no events, nothing drawn, no screenshots.

std::optional<glm::ivec2> Window::ParseSize(std::string_view text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    glm::ivec2 size{0};
    const auto parse = [](std::string_view part, int& out) {
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return ec == std::errc() && end == part.data() + part.size() && out > 0;
    };
    if (!parse(text.substr(0, x), size.x) || !parse(text.substr(x + 1), size.y)) return std::nullopt;
    return size;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string&) {
    auto window = std::unique_ptr<Window>(new Window());
    window->_logical = options.logicalSize;
    return window;
}

Window::~Window() = default;

WindowEvents Window::PollEvents() {
    return {};
}

void Window::Render() {}

void Window::Present() {}

glm::vec2 Window::WindowToLogical(glm::vec2 point) const {
    return {point.x, static_cast<float>(_logical.y) - point.y};
}

bool Window::SavePng(const std::string& path) const {
    Log::Error("no screenshot at {}: the window draws nothing yet", path);
    return false;
}

}  // namespace torv

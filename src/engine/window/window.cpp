#include "engine/window/window.h"

namespace torv {

// TODO(window): the SDL window and its GL ES context. Until then a window opens with no surface.
std::unique_ptr<Window> Window::Open(const WindowSettings&, std::string&) {
    return std::unique_ptr<Window>(new Window());
}

Window::~Window() = default;

WindowEvents Window::PollEvents() {
    return {};
}  // TODO(window)

void Window::Present() {}  // TODO(window)

bool Window::SavePng(const std::string&, std::string& error) {
    error = "screenshots are not available yet";  // TODO(window)
    return false;
}

glm::ivec2 Window::GetDrawableSize() const {
    return {720, 1280};
}  // TODO(window)

}  // namespace torv

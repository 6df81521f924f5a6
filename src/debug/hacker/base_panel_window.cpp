#include "debug/hacker/base_panel_window.h"

#include <algorithm>
#include <chrono>

namespace torv::debug::hacker {

// TODO(debug): the creation steps, styles and frame; these neutral bodies draw the content only.
BasePanelWindow::BasePanelWindow() = default;

void BasePanelWindow::SetDisableGameInput(bool disable) {
    disableGameInputCnt = std::max(0, disableGameInputCnt + (disable ? 1 : -1));
}

void BasePanelWindow::Create() {
    windowID = getWindowID();
    OnCreate();
}

void BasePanelWindow::Draw(int) {
    OnDraw();
}

void BasePanelWindow::OnGUI() {
    InitStyle();
    OnLayout();
}

void BasePanelWindow::InitStyle() {}

void BasePanelWindow::OnLayout() {
    _normalRect = gui::Window(windowID, _normalRect, [this](int id) { Draw(id); }, title, &_winStyle);
}

int BasePanelWindow::getWindowID() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(since).count() % 60);
}

}  // namespace torv::debug::hacker

/*
 * Gives panel windows their life cycle: creation picks a drawing id, a scale and a rectangle from
 * the screen, and the GUI pass makes the styles once and lays the window out. The layout calls
 * back into Draw, which puts the title bar above whatever the derived window draws. Static state
 * ties the windows together: a list of existing windows for finding free drawing ids, and a
 * counter for blocked game input.
 */
#include "debug/hacker/base_panel_window.h"

#include <algorithm>
#include <cstdint>
#include "engine/core/clock.h"

namespace torv::debug::hacker {

namespace {
constexpr float kScaleUnit = 360;
constexpr float kMaxScale = 2;
constexpr float kMargin = 5;
constexpr float kRowHeight = 15;
constexpr float kScrollBarWidth = 30;
/// Where the drawing ids of windows whose own id is taken start: past the seconds of a minute and
/// the on-screen debugger's window.
constexpr int kSharedIdBase = 100;
}  // namespace

BasePanelWindow::BasePanelWindow() : _titleBarRect{0, 0, gui::ScreenSize().x, kTitleBarHeight} {}

void BasePanelWindow::SetDisableGameInput(bool disable) {
    // Counting lets several windows block input at once: with two open the count is 2, and closing
    // one leaves 1, so input stays blocked. The clamp keeps a surplus release from cancelling a
    // later request.
    disableGameInputCnt = std::max(0, disableGameInputCnt + (disable ? 1 : -1));
}

float BasePanelWindow::ScaleFor(glm::vec2 size) {
    // A 540 by 960 screen gives 540 / 360 = 1.5; a 1080 by 1920 screen gives 3, which is capped at
    // 2.
    return std::min(std::max(std::min(size.x, size.y) / kScaleUnit, 1.f), kMaxScale);
}

gui::Rect BasePanelWindow::RectFor(glm::vec2 size, float scale) {
    // The size is divided by the scale because the GUI multiplies it back: 1080 by 1920 at scale 2
    // gives a rectangle of 530 by 950.
    return {kMargin, kMargin, size.x / scale - 2 * kMargin, size.y / scale - 2 * kMargin};
}

BasePanelWindow::~BasePanelWindow() {
    // The list holds raw pointers, so a window must leave it before its memory goes.
    std::erase(_windows, this);
}

bool BasePanelWindow::IsDrawingIdTaken(int id) const {
    // A window that is no longer alive but not yet destroyed is still listed, and it does not hold
    // its id.
    return std::ranges::any_of(
        _windows, [&](const BasePanelWindow* w) { return w != this && w->IsAlive() && w->_drawingId == id; });
}

void BasePanelWindow::Create() {
    windowID = getWindowID();
    _drawingId = windowID;
    // Ids come from the current second, so two windows opened within the same second, or in the
    // same second of different minutes, collide. If 17 is in use, the newcomer draws under 100, or
    // the next free number above it.
    if (IsDrawingIdTaken(_drawingId))
        for (_drawingId = kSharedIdBase; IsDrawingIdTaken(_drawingId);) ++_drawingId;
    _windows.push_back(this);
    const glm::vec2 screen = gui::ScreenSize();
    _scale = ScaleFor(screen);
    _normalRect = RectFor(screen, _scale);
    _fixedHeight = _scale * kRowHeight;
    if (_fontSize == 0) _fontSize = kDefaultFontSize;
    OnCreate();
}

void BasePanelWindow::Draw(int) {
    gui::DragWindow(_titleBarRect);
    gui::Space(kTitleBarHeight);
    OnDraw();
}

void BasePanelWindow::OnGUI() {
    // The GUI scale is shared, so the earlier value is put back for whatever is drawn after this
    // window.
    const float kept = gui::GetScale();
    gui::SetScale(_scale);
    InitStyle();
    OnLayout();
    gui::SetScale(kept);
}

void BasePanelWindow::InitStyle() {
    if (_stylesMade) return;
    _stylesMade = true;
    const gui::Skin& skin = gui::GetSkin();
    _winStyle = skin.window;
    _winStyle.fontSize = _fontSize;
    _labelStyle = RowStyle(skin.label, _fixedHeight);
    _btnStyle = RowStyle(skin.button, _fixedHeight);
    _textFieldStyle = RowStyle(skin.textField, _fixedHeight);
}

gui::Style BasePanelWindow::RowStyle(gui::Style style, float height) const {
    style.fontSize = _fontSize;
    style.fixedHeight = height;
    return style;
}

void BasePanelWindow::OnLayout() {
    // The returned rectangle is kept and passed in again on the next pass, which lets a dragged
    // window stay where it was put.
    _normalRect =
        gui::Window(_drawingId, _normalRect, [this](int id) { Draw(id); }, "<b>" + title + "</b>", &_winStyle);
}

int BasePanelWindow::getWindowID() const {
    return static_cast<int>(static_cast<std::int64_t>(Clock::UtcNow()) % 60);
}

bool BasePanelWindow::CloseButton() {
    return gui::Button("X", &_btnStyle);
}

bool BasePanelWindow::DrawListHead() {
    if (CloseButton()) return false;
    SpaceEntity::Draw(*this);
    WidenScrollBars();
    SpaceEntity::Draw(*this);
    return true;
}

void BasePanelWindow::DrawSpace() {
    gui::BeginVertical();
    gui::Space(kSpace);
    gui::EndVertical();
}

void BasePanelWindow::WidenScrollBars() {
    gui::Skin& skin = gui::GetSkin();
    skin.verticalScrollbar.fixedWidth = kScrollBarWidth;
    skin.verticalScrollbarThumb.fixedWidth = kScrollBarWidth;
    skin.horizontalScrollbar.fixedHeight = kScrollBarWidth;
    skin.horizontalScrollbarThumb.fixedHeight = kScrollBarWidth;
}

void InputBlockingWindow::OnCreate() {
    // Pairs with the release in OnDestroy, so a derived class that overrides OnCreate has to call
    // this one to keep the count balanced.
    SetDisableGameInput(true);
}

void InputBlockingWindow::OnDestroy() {
    SetDisableGameInput(false);
}

}  // namespace torv::debug::hacker

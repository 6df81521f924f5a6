#pragma once
/// What every window of the developer panel shares: creation on the host object, the GUI scale,
/// the four base styles, the window frame with its drag area, and the game-input switch.
#include <string>

#include "engine/gui/gui.h"
#include "engine/scene/component.h"

namespace torv::debug::hacker {

class BasePanelWindow : public Component {
public:
    ~BasePanelWindow() override = default;

    void SetTitle(std::string title) { this->title = std::move(title); }
    /// Takes effect only for styles not made yet (before the first GUI pass).
    void SetFontSize(int size) { _fontSize = size; }
    int GetFontSize() const { return _fontSize; }

    /// +1 for true, -1 for false, never below 0.
    static void SetDisableGameInput(bool disable);
    static bool IsDisableGameInput() { return disableGameInputCnt > 0; }

    /// The creation steps; runs as the window is attached, before `Attach` returns.
    void Create();
    /// The window function: drag area, title-bar space, then `OnDraw`.
    void Draw(int windowId);

    const gui::Style& WinStyle() const { return _winStyle; }
    const gui::Style& LabelStyle() const { return _labelStyle; }
    const gui::Style& BtnStyle() const { return _btnStyle; }
    const gui::Style& TextFieldStyle() const { return _textFieldStyle; }
    float GetScale() const { return _scale; }
    float GetFixedHeight() const { return _fixedHeight; }

    void Awake() override { Create(); }
    void OnGUI() override;

protected:
    BasePanelWindow();

    virtual void InitStyle();
    virtual void OnCreate() {}
    virtual void OnLayout();
    virtual void OnDraw() {}
    /// The second of the current minute (0 to 59).
    int getWindowID() const;

    int windowID = 0;
    std::string title;
    gui::Rect _normalRect;
    gui::Rect _titleBarRect;
    float _scale = 1;
    int _fontSize = 0;
    float _fixedHeight = 0;
    gui::Style _winStyle, _labelStyle, _btnStyle, _textFieldStyle;
    bool _stylesMade = false;

    static inline int disableGameInputCnt = 0;
};

/// A row of a panel window's list.
class ItemUIEntity {
public:
    virtual ~ItemUIEntity() = default;
    virtual void Draw(BasePanelWindow& window) = 0;
};

}  // namespace torv::debug::hacker

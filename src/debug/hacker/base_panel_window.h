#pragma once
/// What every window of the developer panel shares: creation on the host object, the GUI scale,
/// the four base styles, the window frame with its drag area, and the game-input switch.
///
/// A window is a component of the host object, opened with `TorvManager::Attach<T>()` and closed
/// with `TorvManager::Detach<T>()`, so at most one window of each class is open. Creation runs
/// inside `Attach`: whatever a caller sets on a new window afterwards is not there yet in
/// `OnCreate`.
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/gui.h"
#include "engine/scene/component.h"

namespace torv::debug::hacker {
class BasePanelWindow;
}

namespace torv::debug::guikit {

/// A row of a panel window's list; the window gives it its styles.
class ItemUIEntity {
public:
    virtual ~ItemUIEntity() = default;
    virtual void Draw(hacker::BasePanelWindow& window) = 0;
};

}  // namespace torv::debug::guikit

namespace torv::debug::hacker {

using guikit::ItemUIEntity;

class BasePanelWindow : public Component {
public:
    /// Height of the title bar, the drag area and the space under it.
    static constexpr float kTitleBarHeight = 25;
    static constexpr int kDefaultFontSize = 24;
    /// Gap of the spacer rows.
    static constexpr float kSpace = 10;

    /// The spacer row.
    class SpaceEntity {
    public:
        static void Draw(BasePanelWindow&) { DrawSpace(); }
    };

    ~BasePanelWindow() override;

    void SetTitle(std::string title) { this->title = std::move(title); }
    const std::string& GetTitle() const { return title; }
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
    int GetWindowId() const { return windowID; }
    /// The id the window is drawn under: `windowID`, unless another open window drew under it
    /// first, since two windows of one id would be drawn as one.
    int GetDrawingId() const { return _drawingId; }
    const gui::Rect& GetRect() const { return _normalRect; }

    /// The GUI scale on a screen of `size` pixels: the smaller side over 360, within 1 to 2.
    static float ScaleFor(glm::vec2 size);
    /// The window's rectangle on such a screen: all of it, less a 5-unit margin.
    static gui::Rect RectFor(glm::vec2 size, float scale);

    /// A vertical group holding a fixed space, between rows and under the close button.
    static void DrawSpace();
    /// The skin's scroll bars made 30 units thick (shared by every window).
    static void WidenScrollBars();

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

    /// A copy of a skin style in the window's font size and of a fixed height.
    gui::Style RowStyle(gui::Style style, float height) const;
    /// The "X" button; true when it was pressed.
    bool CloseButton();
    /// The head of a list window: "X", then the wide scroll bars between two spacer rows. False
    /// when "X" was pressed: the caller closes the window and draws nothing more.
    bool DrawListHead();
    /// Rows one under another with a spacer row between two; stops once a row has closed the
    /// window.
    template <class Row>
    void DrawRows(const std::vector<std::unique_ptr<Row>>& rows) {
        for (std::size_t i = 0; i < rows.size() && IsAlive(); ++i) {
            if (i) SpaceEntity::Draw(*this);
            rows[i]->Draw(*this);
        }
    }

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

private:
    /// Another window that is still open draws under `id`.
    bool IsDrawingIdTaken(int id) const;

    int _drawingId = -1;
    static inline std::vector<const BasePanelWindow*> _windows;
};

/// A window that holds the game-input switch while it is open.
class InputBlockingWindow : public BasePanelWindow {
public:
    void OnDestroy() override;

protected:
    void OnCreate() override;
};

}  // namespace torv::debug::hacker

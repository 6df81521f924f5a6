#pragma once
/// The immediate-mode GUI of the developer windows. Components that override `OnGUI` are called
/// once per frame, after the late updates, in the order they were enabled; whatever they draw with
/// these calls goes over the game. Rectangles are in GUI units: logical pixels from the top left,
/// multiplied by the current scale (`SetScale`) when drawn. Controls inside a window are laid out
/// one after another, top to bottom in a vertical group and left to right in a horizontal one.
///
/// Labels understand the rich-text tags "<b>", "</b>", "<color=#rrggbb>" (or "#rrggbbaa") and
/// "</color>"; other text is shown as it stands.
#include <functional>
#include <glm/vec2.hpp>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"

namespace torv {
struct SpriteFrame;
}

namespace torv::gui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class TextAnchor { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter };

/// How a control looks. A font size of 0 takes the GUI's base size; a fixed width or height of 0
/// lets the layout decide.
struct Style {
    int fontSize = 0;
    float fixedWidth = 0;
    float fixedHeight = 0;
    Color textColor{0.92f, 0.92f, 0.92f, 1};
    TextAnchor alignment = TextAnchor::MiddleLeft;
    bool wordWrap = false;
    bool richText = true;

    /// The height that `text` takes at `width` in this style, wrapped when the style wraps.
    float CalcHeight(std::string_view text, float width) const;
    /// The size of `text` on one line.
    glm::vec2 CalcSize(std::string_view text) const;
};

/// The base styles that controls take when none is given.
struct Skin {
    Style window, label, button, textField, textArea, box, toggle;
    Style verticalScrollbar, verticalScrollbarThumb, horizontalScrollbar, horizontalScrollbarThumb;
};
Skin& GetSkin();

/// A size hint for one control.
struct Option {
    enum class Kind { Width, Height, MinWidth, MinHeight, ExpandWidth, ExpandHeight } kind;
    float value;
};
inline Option Width(float w) {
    return {Option::Kind::Width, w};
}
inline Option Height(float h) {
    return {Option::Kind::Height, h};
}
inline Option MinWidth(float w) {
    return {Option::Kind::MinWidth, w};
}
inline Option MinHeight(float h) {
    return {Option::Kind::MinHeight, h};
}
inline Option ExpandWidth(bool on) {
    return {Option::Kind::ExpandWidth, on ? 1.f : 0.f};
}
inline Option ExpandHeight(bool on) {
    return {Option::Kind::ExpandHeight, on ? 1.f : 0.f};
}
using Options = std::initializer_list<Option>;

// --- The pass -----------------------------------------------------------------------------------

/// The window's size in logical pixels (what "screen width" means to the windows).
glm::vec2 ScreenSize();
/// A uniform scale applied to everything drawn after it, rectangles and fonts; 1 at the start of
/// each component's pass.
void SetScale(float scale);
float GetScale();
/// Lower depths draw over higher ones among windows; 0 at the start of each component's pass.
void SetDepth(int depth);
/// Greys out and disables the controls drawn after it, until set back.
void SetEnabled(bool enabled);
bool IsEnabled();
/// The GUI holds the pointer (it is over a window or a control is being used): the game should
/// not take it.
bool WantsPointer();
/// A text field has the keyboard.
bool WantsKeyboard();

// --- Windows ------------------------------------------------------------------------------------

/// A movable window. `body` draws its content; the window's own coordinates start under the title.
/// Returns the rectangle after the user moved it (unscaled units).
Rect Window(int id, Rect rect, const std::function<void(int id)>& body, std::string_view title,
            const Style* style = nullptr);
/// Inside a window: dragging within `area` (window coordinates) moves the window.
void DragWindow(Rect area);
/// Text at a fixed place on the screen, outside any window (overlays over the world).
void LabelAt(Rect rect, std::string_view text, const Style* style = nullptr);
/// An outline on the screen, in GUI units, outside any window.
void RectOutlineAt(Rect rect, const Color& color, float thickness = 1);
void LineAt(glm::vec2 from, glm::vec2 to, const Color& color, float thickness = 1);

// --- Layout -------------------------------------------------------------------------------------

void BeginVertical(const Style* style = nullptr, Options options = {});
void EndVertical();
void BeginHorizontal(const Style* style = nullptr, Options options = {});
void EndHorizontal();
void Space(float pixels);
/// Takes up whatever room is left in the group.
void FlexibleSpace();
/// The width left for the next control of the current group, up to the window's (or scroll
/// view's) right edge, in GUI units; the gap before it is already taken off.
float RoomLeft();
/// The gap between two controls of a row, in GUI units.
float ItemGap();
/// The margin inside a window's frame, in GUI units.
float WindowPadding();
/// A scrolled area; returns the new scroll position. Pair with `EndScrollView`.
glm::vec2 BeginScrollView(glm::vec2 scroll, Options options = {});
void EndScrollView();

// --- Controls -----------------------------------------------------------------------------------

void Label(std::string_view text, const Style* style = nullptr, Options options = {});
/// True on the frame it is clicked.
bool Button(std::string_view text, const Style* style = nullptr, Options options = {});
/// A button showing a picture, fitted into it with its proportions kept; true on the frame it is
/// clicked. Without a fixed size it is as high as a line of the style's text. The driver finds it
/// by the picture's name.
bool ImageButton(const SpriteFrame& image, const Style* style = nullptr, Options options = {});
/// True on every frame while it is held.
bool RepeatButton(std::string_view text, const Style* style = nullptr, Options options = {});
bool Toggle(bool value, std::string_view text, const Style* style = nullptr, Options options = {});
/// A row of tabs; returns the selected index.
int Toolbar(int selected, std::span<const std::string> texts, const Style* style = nullptr, Options options = {});
/// A grid of buttons, `columns` to a row; returns the selected index.
int SelectionGrid(int selected, std::span<const std::string> texts, int columns, const Style* style = nullptr,
                  Options options = {});
float HorizontalSlider(float value, float min, float max, Options options = {});
/// One line of editable text; returns the text as edited.
std::string TextField(std::string_view text, const Style* style = nullptr, Options options = {});
/// Several lines of editable text.
std::string TextArea(std::string_view text, const Style* style = nullptr, Options options = {});

// --- The system ---------------------------------------------------------------------------------

/// Every character of `text` has a glyph in the GUI's font. The font starts with the common
/// Chinese set; characters beyond it are added from the pass after the one that first drew them.
bool CanShow(std::string_view text);

std::string GetClipboard();
void SetClipboard(std::string_view text);

/// The centre of the last pass's control showing `text` (tags stripped), in the input's screen
/// coordinates (logical pixels from the bottom left): how the driver taps a developer window.
std::optional<glm::vec2> FindControl(std::string_view text);
/// The texts of the last pass's controls, in drawing order.
std::vector<std::string> ListControls();

}  // namespace torv::gui

#pragma once
/// Screens that hang in the world, kept inside the screen and clear of the buttons down its sides.
#include <glm/vec3.hpp>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/canvas/rect_transform.h"

namespace torv {
class Node;
}
namespace torv::core {
struct ScreenBox;
}
namespace torv::ui {
class BaseUI;
struct ScreenType;
}  // namespace torv::ui

namespace torv::screens {

/// How far, in pixels, such a screen stays from the screen's sides and from the buttons.
inline constexpr float kScreenMargin = 12;

/// A screen whose parts stand down the screen's sides: its class and the paths of those parts,
/// kept where they last as long as the game. A part stands down the side of the screen's half
/// that holds its middle.
struct ScreenColumn {
    const ui::ScreenType* screen = nullptr;
    std::span<const std::string_view> parts;
};

/// The screens whose buttons stand down the screen's sides. The screens give them at start-up
/// (`RegisterScreenColumns`); without them no side has buttons.
void SetScreenColumns(std::vector<ScreenColumn> columns);

/// Adds the boxes of the columns' parts that show, in screen pixels: what the HUD covers of the
/// board.
void AddColumnBoxes(std::vector<core::ScreenBox>& boxes);

/// The box of one part of an open screen, its label narrowed to its words, in screen pixels from
/// the bottom left; none when the part is missing or hidden.
std::optional<core::ScreenBox> PartOnScreen(const ui::BaseUI& screen, std::string_view path);

/// The pixels from the screen's right edge that the camp's buttons down the right take beside the
/// rows the root's rectangle (or `extent`, in the root's own coordinates) spans, margin included;
/// none where no button stands beside it.
std::optional<float> RightColumnRoom(const Node& root, const std::optional<Rect>& extent = {});
/// The same for the mission panel's slots down the screen's left, from its left edge.
std::optional<float> LeftColumnRoom(const Node& root, const std::optional<Rect>& extent = {});

/// The box round a screen's rectangle and those of the named parts that show, in the root's own
/// coordinates, for a screen whose parts reach past its rectangle (a part scaled up, a caption
/// below). A label counts as wide as its words, not its rectangle.
Rect ShownExtent(Node& root, std::span<const std::string_view> parts);

/// Moves the root sideways from `rest`, its local position as opened, just enough to stand `left`
/// pixels from the screen's left and `right` from its right; a side without a room is not kept.
/// One wider than the room, or lying wholly off the screen, stays put. With an `extent` (in the
/// root's own coordinates) that box is kept inside instead of the root's rectangle. True when it
/// was moved.
bool KeepInside(Node& root, glm::vec3 rest, std::optional<float> left, std::optional<float> right,
                const std::optional<Rect>& extent = {});

/// What a side keeps a screen from, for `KeepClearOfButtons`: the buttons standing beside it and
/// nothing where none does, or the buttons and else the bare margin.
enum class SideRoom { Buttons, ButtonsOrMargin };

/// `KeepInside` with the rooms of `LeftColumnRoom` and `RightColumnRoom` (or the margin), looked
/// up only for a screen that reaches the screen: one wholly off it is left at `rest` as is. With
/// an `extent` (in the root's own coordinates) that box is kept clear instead of the root's
/// rectangle.
bool KeepClearOfButtons(Node& root, glm::vec3 rest, SideRoom sides, const std::optional<Rect>& extent = {});

/// Moves the root up or down, the shorter way or else the longer, until the named parts of it that
/// show stand clear of the named parts of `other` that show, on the screen, margin included. True
/// when it was moved.
bool KeepClearOfScreen(Node& root, std::span<const std::string_view> parts, Node& other,
                       std::span<const std::string_view> otherParts, bool shorterWay = true);

/// Whether `extent` (in the root's own coordinates) crosses the screen's left or right side: part
/// of it shows, part does not.
bool CrossesScreenSide(const Node& root, const Rect& extent);

/// Whether any of the named parts of one screen overlaps any of the other's on the screen, a
/// label as wide as its words; parts that are inactive are left out, and a part the template
/// lacks is a fault.
bool PartsOverlapOnScreen(Node& a, Node& b, std::span<const std::string_view> parts);

}  // namespace torv::screens

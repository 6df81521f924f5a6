#include "screens/world/screen_room.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/framework/entity/template_child.h"
#include "core/framework/geometry/screen_box.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "ui/core/ui_manager.h"

namespace torv::screens {

namespace {

/// The screens whose parts stand down the screen's sides.
std::vector<ScreenColumn> gColumns;

struct Span {
    float low, high;
};

/// The smallest box round four screen points, in pixels.
struct PixelBox {
    Span columns, rows;
};

PixelBox BoxAround(const std::array<glm::vec2, 4>& points) {
    PixelBox box{{points[0].x, points[0].x}, {points[0].y, points[0].y}};
    for (const glm::vec2& p : points) {
        box.columns = {std::min(box.columns.low, p.x), std::max(box.columns.high, p.x)};
        box.rows = {std::min(box.rows.low, p.y), std::max(box.rows.high, p.y)};
    }
    return box;
}

/// A rectangle hanging in the world, on the screen as the main camera shows it now.
PixelBox WorldBoxOf(const Camera& camera, const Node& root, const Rect& box) {
    const auto at = [&](float x, float y) { return camera.WorldToScreen(root.LocalToWorld(glm::vec3(x, y, 0))); };
    return BoxAround({at(box.min.x, box.min.y), at(box.min.x, box.Max().y), at(box.Max().x, box.Max().y),
                      at(box.Max().x, box.min.y)});
}

/// A box in a part's own coordinates (its rectangle, unless given), on the screen. A part on a
/// screen canvas is read through its root canvas, not the camera: the canvas follows the camera
/// only in its late update, so in a frame in which the camera pans or zooms the part's world
/// corners still lie where the last frame's camera put them.
PixelBox ScreenBoxOf(const Camera& camera, const RectTransform& part, const Rect& box) {
    const glm::vec2 max = box.Max();
    const std::array<glm::vec3, 4> corners{part.LocalToWorld(box.min), part.LocalToWorld({box.min.x, max.y}),
                                           part.LocalToWorld(max), part.LocalToWorld({max.x, box.min.y})};
    const Canvas* root = Canvas::Of(part.GetNode());
    while (root && !root->IsRoot()) root = Canvas::Of(*root->GetNode().GetParent());
    std::array<glm::vec2, 4> points{};
    if (!root || root->GetMode() != CanvasMode::Screen) {
        for (std::size_t i = 0; i < corners.size(); ++i) points[i] = camera.WorldToScreen(corners[i]);
        return BoxAround(points);
    }
    // The root screen canvas is centred on the screen, a canvas unit being the scaler's factor in pixels.
    const glm::vec2 middle = glm::vec2(Screen::GetSize()) / 2.0f;
    const float factor = root->GetScaleFactor();
    for (std::size_t i = 0; i < corners.size(); ++i)
        points[i] = middle + glm::vec2(root->GetNode().WorldToLocal(corners[i])) * factor;
    return BoxAround(points);
}

/// A part's rectangle in its own coordinates, a label's narrowed to its words: a short caption in
/// a wide box reaches no further than its words.
Rect DrawnRect(const Node& part, const RectTransform& rect) {
    const Rect box = rect.GetRect();
    Text* label = part.TryGet<Text>();
    if (!label || label->GetText().empty()) return box;
    const float words = std::min(label->GetTextSize().x, box.size.x);
    const TextAlign align = label->GetSettings().align;
    const bool left = align == TextAlign::TopLeft || align == TextAlign::Left || align == TextAlign::BottomLeft;
    const bool right = align == TextAlign::TopRight || align == TextAlign::Right || align == TextAlign::BottomRight;
    const float from = left ? box.min.x : right ? box.Max().x - words : box.Center().x - words / 2;
    return Rect{{from, box.min.y}, {words, box.size.y}};
}

/// The pixels from the screen's `fromRight` or left edge that the given parts of a screen take
/// beside the rows the root's rectangle spans, margin included; none where no part stands beside.
std::optional<float> ColumnRoom(const Node& root, const std::optional<Rect>& extent, const ui::BaseUI* screen,
                                std::span<const std::string_view> parts, bool fromRight) {
    std::optional<float> room;
    const Camera* camera = Camera::Main();
    const RectTransform* rect = root.TryGet<RectTransform>();
    if (!camera || !rect || !screen) return room;
    const Span rows = WorldBoxOf(*camera, root, extent.value_or(rect->GetRect())).rows;
    for (const std::string_view path : parts) {
        const auto part = screen->GetComponent<RectTransform>(path);
        if (!part || !part->GetNode().IsActiveInHierarchy()) continue;
        const PixelBox beside = ScreenBoxOf(*camera, *part, DrawnRect(part->GetNode(), *part));
        if (beside.rows.high < rows.low || beside.rows.low > rows.high) continue;
        // A part stands down the side of the screen's half that holds its middle.
        const bool onRight = beside.columns.low + beside.columns.high > Screen::GetSize().x;
        if (onRight != fromRight) continue;
        const float taken =
            (fromRight ? Screen::GetSize().x - beside.columns.low : beside.columns.high) + kScreenMargin;
        room = std::max(room.value_or(taken), taken);
    }
    return room;
}

/// The same for a column's screen, when one is open; none without a column.
std::optional<float> ColumnRoom(const Node& root, const std::optional<Rect>& extent, const ScreenColumn& column,
                                bool fromRight) {
    if (!column.screen) return std::nullopt;
    const Ref<ui::BaseUI> screen = ui::UIManager::FindUI(*column.screen);
    return ColumnRoom(root, extent, screen.Get(), column.parts, fromRight);
}

}  // namespace

void SetScreenColumns(std::vector<ScreenColumn> columns) {
    gColumns = std::move(columns);
}

void AddColumnBoxes(std::vector<core::ScreenBox>& boxes) {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    for (const ScreenColumn& column : gColumns) {
        const Ref<ui::BaseUI> screen = column.screen ? ui::UIManager::FindUI(*column.screen) : Ref<ui::BaseUI>();
        if (!screen || screen->IsClosed()) continue;
        for (const std::string_view path : column.parts) {
            const auto part = screen->GetComponent<RectTransform>(path);
            if (!part || !part->GetNode().IsActiveInHierarchy()) continue;
            const PixelBox box = ScreenBoxOf(*camera, *part, DrawnRect(part->GetNode(), *part));
            boxes.push_back({{box.columns.low, box.rows.low}, {box.columns.high, box.rows.high}});
        }
    }
}

std::optional<core::ScreenBox> PartOnScreen(const ui::BaseUI& screen, std::string_view path) {
    const Camera* camera = Camera::Main();
    const auto part = screen.GetComponent<RectTransform>(path);
    if (!camera || !part || !part->GetNode().IsActiveInHierarchy()) return std::nullopt;
    const PixelBox box = ScreenBoxOf(*camera, *part, DrawnRect(part->GetNode(), *part));
    return core::ScreenBox{{box.columns.low, box.rows.low}, {box.columns.high, box.rows.high}};
}

namespace {

/// The room the columns' parts take down one side; none where no part stands beside.
std::optional<float> RoomDownSide(const Node& root, const std::optional<Rect>& extent, bool fromRight) {
    std::optional<float> room;
    for (const ScreenColumn& column : gColumns) {
        const auto taken = ColumnRoom(root, extent, column, fromRight);
        if (taken) room = std::max(room.value_or(*taken), *taken);
    }
    return room;
}

}  // namespace

std::optional<float> RightColumnRoom(const Node& root, const std::optional<Rect>& extent) {
    return RoomDownSide(root, extent, true);
}

std::optional<float> LeftColumnRoom(const Node& root, const std::optional<Rect>& extent) {
    return RoomDownSide(root, extent, false);
}

Rect ShownExtent(Node& root, std::span<const std::string_view> parts) {
    const RectTransform* own = root.TryGet<RectTransform>();
    Rect extent = own ? own->GetRect() : Rect{};
    for (const std::string_view path : parts) {
        const Ref<Node> part = core::FindTemplateChild(root.Self(), path);
        const RectTransform* rect = part && part->IsActiveInHierarchy() ? part->TryGet<RectTransform>() : nullptr;
        if (!rect) continue;
        const Rect box = DrawnRect(*part, *rect);
        glm::vec2 low{0}, high{0};
        bool first = true;
        for (const glm::vec2 corner :
             {box.min, glm::vec2(box.min.x, box.Max().y), box.Max(), glm::vec2(box.Max().x, box.min.y)}) {
            const glm::vec2 at(root.WorldToLocal(part->LocalToWorld(glm::vec3(corner, 0))));
            low = first ? at : glm::min(low, at);
            high = first ? at : glm::max(high, at);
            first = false;
        }
        const glm::vec2 min = glm::min(extent.min, low), max = glm::max(extent.Max(), high);
        extent = Rect{min, max - min};
    }
    return extent;
}

namespace {

/// `KeepInside`, asking `rooms` for the left and right rooms only where the screen reaches the
/// screen.
template <class Rooms>
bool KeepInsideRooms(Node& root, glm::vec3 rest, const std::optional<Rect>& extent, Rooms rooms) {
    const Camera* camera = Camera::Main();
    const RectTransform* rect = root.TryGet<RectTransform>();
    if (!camera || !rect) return false;
    root.SetLocalPosition(rest);
    const Rect box = extent.value_or(rect->GetRect());
    const float a = camera->WorldToScreen(root.LocalToWorld(glm::vec3(box.min.x, box.Center().y, 0))).x;
    const float b = camera->WorldToScreen(root.LocalToWorld(glm::vec3(box.Max().x, box.Center().y, 0))).x;
    const float left = std::min(a, b), right = std::max(a, b);
    const float width = Screen::GetSize().x;
    // One wholly out of sight stays there with what it hangs over, and one wider than the room
    // stays where it is; else it is pushed in from the side it crosses.
    if (right <= 0 || left >= width) return false;
    const auto [leftRoom, rightRoom] = rooms();
    float shift = 0;
    if (right - left <= width - leftRoom.value_or(0) - rightRoom.value_or(0)) {
        if (leftRoom && left < *leftRoom)
            shift = *leftRoom - left;
        else if (rightRoom && right > width - *rightRoom)
            shift = width - *rightRoom - right;
    }
    if (shift == 0) return false;
    const glm::vec3 at = root.GetWorldPosition();
    const glm::vec3 moved = camera->ScreenToWorld(camera->WorldToScreen(at) + glm::vec2(shift, 0));
    root.SetWorldPosition(glm::vec3(moved.x, moved.y, at.z));
    return true;
}

}  // namespace

bool KeepInside(Node& root, glm::vec3 rest, std::optional<float> leftRoom, std::optional<float> rightRoom,
                const std::optional<Rect>& extent) {
    return KeepInsideRooms(root, rest, extent, [&] { return std::pair{leftRoom, rightRoom}; });
}

bool KeepClearOfButtons(Node& root, glm::vec3 rest, SideRoom sides, const std::optional<Rect>& extent) {
    return KeepInsideRooms(root, rest, extent, [&] {
        std::pair rooms{LeftColumnRoom(root, extent), RightColumnRoom(root, extent)};
        if (sides == SideRoom::ButtonsOrMargin) {
            rooms.first = rooms.first.value_or(kScreenMargin);
            rooms.second = rooms.second.value_or(kScreenMargin);
        }
        return rooms;
    });
}

bool PartsOverlapOnScreen(Node& a, Node& b, std::span<const std::string_view> parts) {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    // Runs in the panels' tick, so the boxes are measured as they are met rather than gathered.
    const auto boxOf = [&](Node& root, std::string_view path) -> std::optional<PixelBox> {
        const Ref<Node> part = core::FindTemplateChild(root.Self(), path);
        if (!part || !part->IsActiveInHierarchy()) return std::nullopt;
        const RectTransform* rect = part->TryGet<RectTransform>();
        if (!rect) return std::nullopt;
        return ScreenBoxOf(*camera, *rect, DrawnRect(*part, *rect));
    };
    const auto meet = [](Span x, Span y) { return x.low < y.high && y.low < x.high; };
    for (const std::string_view mine : parts) {
        const std::optional<PixelBox> one = boxOf(a, mine);
        if (!one) continue;
        for (const std::string_view theirs : parts)
            if (const std::optional<PixelBox> other = boxOf(b, theirs))
                if (meet(one->columns, other->columns) && meet(one->rows, other->rows)) return true;
    }
    return false;
}

namespace {

/// The box round the named parts of a screen that show, on the screen; none when none shows.
std::optional<PixelBox> ShownPartsBox(const Camera& camera, Node& root, std::span<const std::string_view> parts) {
    std::optional<PixelBox> all;
    for (const std::string_view path : parts) {
        const Ref<Node> part = core::FindTemplateChild(root.Self(), path);
        if (!part || !part->IsActiveInHierarchy()) continue;
        const RectTransform* rect = part->TryGet<RectTransform>();
        if (!rect) continue;
        const PixelBox box = ScreenBoxOf(camera, *rect, DrawnRect(*part, *rect));
        if (!all) {
            all = box;
            continue;
        }
        all->columns = {std::min(all->columns.low, box.columns.low), std::max(all->columns.high, box.columns.high)};
        all->rows = {std::min(all->rows.low, box.rows.low), std::max(all->rows.high, box.rows.high)};
    }
    return all;
}

}  // namespace

bool KeepClearOfScreen(Node& root, std::span<const std::string_view> parts, Node& other,
                       std::span<const std::string_view> otherParts, bool shorterWay) {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const std::optional<PixelBox> mine = ShownPartsBox(*camera, root, parts);
    const std::optional<PixelBox> theirs = ShownPartsBox(*camera, other, otherParts);
    if (!mine || !theirs) return false;
    const auto meet = [](Span x, Span y) { return x.low < y.high && y.low < x.high; };
    if (!meet(mine->columns, theirs->columns) || !meet(mine->rows, theirs->rows)) return false;
    // The shorter (or the longer) way out, up or down, and the margin beyond.
    const float up = theirs->rows.high - mine->rows.low + kScreenMargin;
    const float down = mine->rows.high - theirs->rows.low + kScreenMargin;
    const float shift = (up <= down) == shorterWay ? up : -down;
    const glm::vec3 at = root.GetWorldPosition();
    const glm::vec3 moved = camera->ScreenToWorld(camera->WorldToScreen(at) + glm::vec2(0, shift));
    root.SetWorldPosition(glm::vec3(moved.x, moved.y, at.z));
    return true;
}

bool CrossesScreenSide(const Node& root, const Rect& extent) {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const float y = extent.Center().y;
    const float a = camera->WorldToScreen(root.LocalToWorld(glm::vec3(extent.min.x, y, 0))).x;
    const float b = camera->WorldToScreen(root.LocalToWorld(glm::vec3(extent.Max().x, y, 0))).x;
    const float left = std::min(a, b), right = std::max(a, b), width = Screen::GetSize().x;
    return (left < 0 && right > 0) || (left < width && right > width);
}

}  // namespace torv::screens

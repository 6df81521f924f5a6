#include "screens/world/screen_room.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "ui/core/ui_manager.h"
#include "ui/navigation/navigation_ui.h"

namespace torv::screens {

namespace {

/// The navigation bar's parts that stand down the screen's right: the folder of buttons and the
/// chains' button below it.
constexpr std::array<std::string_view, 2> kRightColumn{"Content/Folder/Content", "Content/Chain"};

struct Span {
    float low, high;
};

/// The screen rows a rectangle's corners span.
Span Rows(const Camera& camera, const std::array<glm::vec3, 4>& corners) {
    Span span{camera.WorldToScreen(corners[0]).y, camera.WorldToScreen(corners[0]).y};
    for (const glm::vec3& corner : corners) {
        const float y = camera.WorldToScreen(corner).y;
        span = {std::min(span.low, y), std::max(span.high, y)};
    }
    return span;
}

std::array<glm::vec3, 4> CornersOf(const Node& root, const Rect& box) {
    return {root.LocalToWorld(glm::vec3(box.min.x, box.min.y, 0)),
            root.LocalToWorld(glm::vec3(box.min.x, box.Max().y, 0)),
            root.LocalToWorld(glm::vec3(box.Max().x, box.Max().y, 0)),
            root.LocalToWorld(glm::vec3(box.Max().x, box.min.y, 0))};
}

}  // namespace

float RightColumnRoom(const Node& root) {
    float room = kScreenMargin;
    const Camera* camera = Camera::Main();
    const RectTransform* rect = root.TryGet<RectTransform>();
    const auto nav = ui::UIManager::FindUI<ui::NavigationUI>();
    if (!camera || !rect || !nav) return room;
    const Span rows = Rows(*camera, CornersOf(root, rect->GetRect()));
    for (const std::string_view path : kRightColumn) {
        const auto part = nav->GetComponent<RectTransform>(path);
        if (!part || !part->GetNode().IsActiveInHierarchy()) continue;
        const auto corners = part->GetWorldCorners();
        const Span beside = Rows(*camera, corners);
        if (beside.high < rows.low || beside.low > rows.high) continue;
        float left = camera->WorldToScreen(corners[0]).x;
        for (const glm::vec3& corner : corners) left = std::min(left, camera->WorldToScreen(corner).x);
        room = std::max(room, Screen::GetSize().x - left + kScreenMargin);
    }
    return room;
}

void KeepInside(Node& root, glm::vec3 rest, float leftMargin, float rightMargin) {
    const Camera* camera = Camera::Main();
    const RectTransform* rect = root.TryGet<RectTransform>();
    if (!camera || !rect) return;
    root.SetLocalPosition(rest);
    const Rect box = rect->GetRect();
    const float a = camera->WorldToScreen(root.LocalToWorld(glm::vec3(box.min.x, box.Center().y, 0))).x;
    const float b = camera->WorldToScreen(root.LocalToWorld(glm::vec3(box.Max().x, box.Center().y, 0))).x;
    const float left = std::min(a, b), right = std::max(a, b);
    const float width = Screen::GetSize().x;
    // One wider than the room stays where it is; else it is pushed in from the side it crosses.
    float shift = 0;
    if (right - left <= width - leftMargin - rightMargin) {
        if (left < leftMargin)
            shift = leftMargin - left;
        else if (right > width - rightMargin)
            shift = width - rightMargin - right;
    }
    if (shift == 0) return;
    const glm::vec3 at = root.GetWorldPosition();
    const glm::vec3 moved = camera->ScreenToWorld(camera->WorldToScreen(at) + glm::vec2(shift, 0));
    root.SetWorldPosition(glm::vec3(moved.x, moved.y, at.z));
}

}  // namespace torv::screens

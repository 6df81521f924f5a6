/*
 * Turns anchor and pivot enumeration values into normalised coordinates and writes them to a
 * `RectTransform`. Two constant tables indexed by enumeration value hold the numbers, and the
 * getters check the range before reading them. The `Change` overloads that take enumeration values
 * resolve them through the getters and end in the two overloads taking raw vectors, where the rect
 * is tested for null and written. No state is kept between calls.
 */
#include "ui/views/list_view_layout_util.h"

#include <array>

#include "engine/canvas/rect_transform.h"

namespace torv::ui {

namespace {

// Equal `min` and `max` on an axis pin the rect to a point there; 0 and 1 stretch it with the
// parent. `pivot` sits at 0.5 on a stretched axis and on the anchor point otherwise: (0, 1) to (1,
// 1) pairs with `CenterTop`.
struct AnchorPreset {
    glm::vec2 min, max;
    LayoutPivotType pivot;
};

// In the order of the enumeration.
constexpr std::array<AnchorPreset, 16> kAnchorPresets{{
    {{0, 1}, {0, 1}, LayoutPivotType::LeftTop},
    {{0.5f, 1}, {0.5f, 1}, LayoutPivotType::CenterTop},
    {{1, 1}, {1, 1}, LayoutPivotType::RightTop},
    {{0, 1}, {1, 1}, LayoutPivotType::CenterTop},
    {{0, 0.5f}, {0, 0.5f}, LayoutPivotType::LeftCenter},
    {{0.5f, 0.5f}, {0.5f, 0.5f}, LayoutPivotType::Center},
    {{1, 0.5f}, {1, 0.5f}, LayoutPivotType::RightCenter},
    {{0, 0.5f}, {1, 0.5f}, LayoutPivotType::Center},
    {{0, 0}, {0, 0}, LayoutPivotType::LeftBottom},
    {{0.5f, 0}, {0.5f, 0}, LayoutPivotType::CenterBottom},
    {{1, 0}, {1, 0}, LayoutPivotType::RightBottom},
    {{0, 0}, {1, 0}, LayoutPivotType::CenterBottom},
    {{0, 0}, {0, 1}, LayoutPivotType::LeftCenter},
    {{0.5f, 0}, {0.5f, 1}, LayoutPivotType::Center},
    {{1, 0}, {1, 1}, LayoutPivotType::RightCenter},
    {{0, 0}, {1, 1}, LayoutPivotType::Center},
}};

// Indexed by `LayoutPivotType`, so the order must match that enumeration. It runs down each
// column, left to right, whereas the anchor table runs along rows.
constexpr std::array<glm::vec2, 9> kPivots{{
    {0, 1},
    {0, 0.5f},
    {0, 0},
    {0.5f, 1},
    {0.5f, 0.5f},
    {0.5f, 0},
    {1, 1},
    {1, 0.5f},
    {1, 0},
}};

// Null for a value outside the table, such as -1 or 16; callers choose their own fallback.
const AnchorPreset* FindAnchor(LayoutAnchorType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(kAnchorPresets.size()) ? &kAnchorPresets[static_cast<std::size_t>(i)]
                                                                 : nullptr;
}

}  // namespace

ListViewLayoutUtil::Anchors ListViewLayoutUtil::GetAnchors(LayoutAnchorType type) {
    if (const auto* preset = FindAnchor(type)) return {preset->min, preset->max};
    return {};
}

glm::vec2 ListViewLayoutUtil::GetPivot(LayoutPivotType type) {
    const int i = static_cast<int>(type);
    // An out-of-range value falls back to the centre, as `GetAdjustPivotFromAnchor` does.
    return i >= 0 && i < static_cast<int>(kPivots.size()) ? kPivots[static_cast<std::size_t>(i)] : glm::vec2(0.5f);
}

LayoutPivotType ListViewLayoutUtil::GetAdjustPivotFromAnchor(LayoutAnchorType type) {
    const auto* preset = FindAnchor(type);
    return preset ? preset->pivot : LayoutPivotType::Center;
}

void ListViewLayoutUtil::ChangeAnchors(RectTransform* rect, LayoutAnchorType type) {
    // An unknown type still overwrites the rect's anchors, with a default `Anchors`.
    const Anchors anchors = GetAnchors(type);
    ChangeAnchors(rect, anchors.min, anchors.max);
}

void ListViewLayoutUtil::ChangeAnchors(RectTransform* rect, glm::vec2 min, glm::vec2 max) {
    if (!rect) return;
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
}

void ListViewLayoutUtil::ChangePivot(RectTransform* rect, LayoutPivotType type) {
    ChangePivot(rect, GetPivot(type));
}

void ListViewLayoutUtil::ChangePivot(RectTransform* rect, glm::vec2 pivot) {
    if (rect) rect->SetPivot(pivot);
}

void ListViewLayoutUtil::ChangeAnchorAndPivot(RectTransform* rect, LayoutAnchorType type) {
    ChangeAnchorAndPivot(rect, type, GetAdjustPivotFromAnchor(type));
}

void ListViewLayoutUtil::ChangeAnchorAndPivot(RectTransform* rect, LayoutAnchorType anchor, LayoutPivotType pivot) {
    ChangeAnchors(rect, anchor);
    ChangePivot(rect, pivot);
}

}  // namespace torv::ui

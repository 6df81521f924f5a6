#pragma once
/// Anchor and pivot presets for lists: where a list puts its content and its item views, by name.
#include <glm/vec2.hpp>

#include "engine/core/enum.h"

namespace torv {
class RectTransform;
}

namespace torv::ui {

TORV_ENUM(LayoutAnchorType, int, TopLeft = 0, TopCenter, TopRight, TopStretch, MiddleLeft, MiddleCenter, MiddleRight,
          MiddleStretch, BottomLeft, BottomCenter, BottomRight, BottomStretch, StretchLeft, StretchCenter, StretchRight,
          Stretch)
TORV_ENUM(LayoutPivotType, int, LeftTop = 0, LeftCenter, LeftBottom, CenterTop, Center, CenterBottom, RightTop,
          RightCenter, RightBottom)

class ListViewLayoutUtil {
public:
    using LayoutAnchorType = ui::LayoutAnchorType;
    using LayoutPivotType = ui::LayoutPivotType;

    struct Anchors {
        glm::vec2 min{0.5f}, max{0.5f};
    };

    /// The anchors of a preset; any other value centres both.
    static Anchors GetAnchors(LayoutAnchorType type);
    /// The pivot of a preset; any other value is the centre.
    static glm::vec2 GetPivot(LayoutPivotType type);
    /// The pivot that goes with an anchor preset (the edge or corner it holds on to).
    static LayoutPivotType GetAdjustPivotFromAnchor(LayoutAnchorType type);

    static void ChangeAnchors(RectTransform* rect, LayoutAnchorType type);
    static void ChangeAnchors(RectTransform* rect, glm::vec2 min, glm::vec2 max);
    static void ChangePivot(RectTransform* rect, LayoutPivotType type);
    static void ChangePivot(RectTransform* rect, glm::vec2 pivot);
    static void ChangeAnchorAndPivot(RectTransform* rect, LayoutAnchorType type);
    static void ChangeAnchorAndPivot(RectTransform* rect, LayoutAnchorType anchor, LayoutPivotType pivot);
};

}  // namespace torv::ui

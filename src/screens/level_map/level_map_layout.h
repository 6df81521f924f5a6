#pragma once
/// The arithmetic of the level map, apart from any scene: how tall the scroll content is, what the
/// view touches, which segments to preload, where the view stops for a point, how the pin glides,
/// and the cloud bands. All positions are in the content's coordinates (origin at its bottom
/// centre, y up).
#include <span>

#include <glm/vec2.hpp>

#include "engine/canvas/rect_transform.h"

namespace torv::screens::level_map {

/// Empty content kept above the top segment.
inline constexpr float kEmptySpaceHeight = 1200;
/// Segments preloaded on each side of the loaded window.
inline constexpr int kMaxPreloadCount = 5;
/// A spot counts as in view when the view holds the point this far above or below it.
inline constexpr float kSpotViewMargin = 100;
/// The share of the view height below a located point.
inline constexpr float kLocateViewShare = 0.6f;
/// Content moves shorter than this are skipped.
inline constexpr float kViewMoveTolerance = 10;

/// One segment's centre and height.
struct SegmentSpan {
    glm::vec2 position{0};
    float height = 0;
};

/// The top segment's y plus half its height plus the empty space; the first of equal tops wins,
/// and segments at y <= 0 never count as the top.
float ContentHeight(std::span<const SegmentSpan> segments);

/// The view holds the segment's top centre or its bottom centre.
bool SegmentTouchesView(const Rect& view, const SegmentSpan& segment);

/// The spot's point 100 units above or below lies in the view.
bool SpotInView(const Rect& view, glm::vec2 spot);

/// Indexes to preload on both sides of the loaded window [min, max]; empty ranges have from > to.
struct PreloadRanges {
    int belowFrom = 0, belowTo = -1;
    int aboveFrom = 0, aboveTo = -1;
};
PreloadRanges PreloadAround(int min, int max, int count);

/// The content's anchored y that shows a point at 60 % of the view's height, kept inside the
/// content's ends. The map never scrolls sideways.
glm::vec2 FixedContentAnchoredPos(glm::vec2 point, float viewHeight, float contentHeight);

/// How the pin reaches a target: at once (same y), or a glide, first jumping to two view heights
/// away when it stands farther than that.
struct PinGlide {
    bool immediate = false;
    bool jump = false;
    glm::vec2 jumpTo{0};
};
PinGlide PlanPinGlide(glm::vec2 pin, glm::vec2 target, float viewHeight);

/// The cloud band of a height in the cloud layer: trunc(y / h + 1), toward zero.
int CloudBand(float y, float canvasHeight);

}  // namespace torv::screens::level_map

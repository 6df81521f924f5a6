/*
 * Computes the level map's sizes, view tests, preload ranges and scroll and pin targets from its
 * arguments alone, keeping no state between calls.
 */
#include "screens/level_map/level_map_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace torv::screens::level_map {

float ContentHeight(std::span<const SegmentSpan> segments) {
    float topY = 0, topHeight = 0;
    for (const SegmentSpan& s : segments)
        if (s.position.y > topY) {
            topY = s.position.y;
            topHeight = s.height;
        }
    // Segments 1000 high at y 500 and 1500 give 1500 + 500 + 1200 = 3200; no segments give 1200.
    return topY + topHeight * 0.5f + kEmptySpaceHeight;
}

bool SegmentTouchesView(const Rect& view, const SegmentSpan& segment) {
    const glm::vec2 half{0, segment.height / 2};
    return view.Contains(segment.position + half) || view.Contains(segment.position - half);
}

bool SpotInView(const Rect& view, glm::vec2 spot) {
    const glm::vec2 margin{0, kSpotViewMargin};
    return view.Contains(spot + margin) || view.Contains(spot - margin);
}

PreloadRanges PreloadAround(int min, int max, int count) {
    PreloadRanges r;
    // A window of 7 to 9 out of 20 gives 2 to 6 and 10 to 14. With nothing loaded, min and max are
    // -1 and both ranges stay empty.
    if (min > 0) {
        r.belowFrom = std::max(0, min - kMaxPreloadCount);
        r.belowTo = min - 1;
    }
    if (max >= 0 && max < count - 1) {
        r.aboveFrom = max + 1;
        r.aboveTo = std::min(max + kMaxPreloadCount, count - 1);
    }
    return r;
}

glm::vec2 FixedContentAnchoredPos(glm::vec2 point, float viewHeight, float contentHeight) {
    // Low bound first: a content shorter than the view stays at its bottom, not below it.
    const float wanted = point.y - kLocateViewShare * viewHeight;
    // With a view of 1000 and content of 5000, a point at 3000 wants 3000 - 600 = 2400; that lies
    // within 0 to 4000, so the content moves to -2400.
    const float offset = std::max(0.0f, std::min(wanted, contentHeight - viewHeight));
    return {0, -offset};
}

PinGlide PlanPinGlide(glm::vec2 pin, glm::vec2 target, float viewHeight) {
    PinGlide glide;
    const float d = pin.y - target.y;
    if (std::abs(d) < std::numeric_limits<float>::min()) {
        glide.immediate = true;
        return glide;
    }
    if (std::abs(d) > 2 * viewHeight) {
        glide.jump = true;
        // With a view of 1000, a pin at 5000 and a target at 1000, the pin jumps to 3000 and
        // glides the last 2000.
        glide.jumpTo = {pin.x, target.y + 2 * viewHeight * (d > 0 ? 1.0f : -1.0f)};
    }
    return glide;
}

int CloudBand(float y, float canvasHeight) {
    if (canvasHeight <= 0) return 1;
    // At a canvas height of 1000, y 1500 gives 2, y 0 gives 1, and both -500 and -1500 give 0.
    return static_cast<int>(std::trunc(y / canvasHeight + 1));
}

}  // namespace torv::screens::level_map

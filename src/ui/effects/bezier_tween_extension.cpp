/*
 * Samples a chain of cubic Bezier runs into a list of points and hands the list to a path tween,
 * which takes the node straight from one to the next.
 */
#include "ui/effects/bezier_tween_extension.h"

namespace torv::ui {

void BezierTweenExtension::BezierPath::CreateCurve(std::span<const glm::vec3> controlPoints) {
    const int count = static_cast<int>(controlPoints.size());
    _segments = count / 3;
    if (_segments == 0) return;
    // The runs share the sample budget, rounded down: 7 control points make 2 runs of 25 steps, 10
    // make 3 runs of 16, which is 49 points with the start.
    const int steps = _pointCount / _segments;
    for (int i = 0; i < count - 3; i += 3) {
        const auto& p0 = controlPoints[static_cast<std::size_t>(i)];
        const auto& p1 = controlPoints[static_cast<std::size_t>(i) + 1];
        const auto& p2 = controlPoints[static_cast<std::size_t>(i) + 2];
        const auto& p3 = controlPoints[static_cast<std::size_t>(i) + 3];
        // A later run starts on the last sample of the one before, so only the first adds its
        // start; otherwise each joint would be stored twice.
        if (i == 0) PathPoints.push_back(BezierPathCalculation(p0, p1, p2, p3, 0));
        for (int j = 1; j <= steps; ++j)
            PathPoints.push_back(BezierPathCalculation(p0, p1, p2, p3, static_cast<float>(j) / steps));
    }
}

glm::vec3 BezierTweenExtension::BezierPath::BezierPathCalculation(const glm::vec3& p0, const glm::vec3& p1,
                                                                  const glm::vec3& p2, const glm::vec3& p3, float t) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

Tween BezierTweenExtension::TweenBezier(const Ref<Node>& node, std::span<const glm::vec3> controlPoints,
                                        float duration) {
    BezierPath path;
    path.DeletePath();
    path.CreateCurve(controlPoints);
    return Tween::Path(node, std::move(path.PathPoints), duration, PathType::Linear);
}

}  // namespace torv::ui

#pragma once
/// Moves a node along a smooth cubic Bezier path through given control points: icons flying to
/// the bars, the level clock returning to its place, fog chunks lifting away.
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/anim/tween.h"

namespace torv::ui {

class BezierTweenExtension {
public:
    /// A curve sampled from control points in runs of four (p0, p1, p2, p3, then p3 is the next
    /// run's p0). Points past the last full run are ignored; fewer than four give no curve.
    class BezierPath {
    public:
        static constexpr int kPointCount = 50;

        void CreateCurve(std::span<const glm::vec3> controlPoints);
        void DeletePath() { PathPoints.clear(); }
        static glm::vec3 BezierPathCalculation(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                               const glm::vec3& p3, float t);

        std::vector<glm::vec3> PathPoints;

    private:
        int _segments = 0;
        int _pointCount = kPointCount;
    };

    /// A tween of the node's world position along the curve, in straight steps between its
    /// samples; the caller sequences it and sets its ease.
    static Tween TweenBezier(const Ref<Node>& node, std::span<const glm::vec3> controlPoints, float duration);
};

}  // namespace torv::ui

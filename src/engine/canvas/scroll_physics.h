#pragma once
/// The motion that every scrolling widget shares: the spring that pulls content back inside its
/// bounds, and the resistance of content dragged past an end.
#include <algorithm>
#include <cmath>

namespace torv::scroll {

/// How stiffly content dragged past an end resists.
inline constexpr float kRubberStiffness = 0.55f;

/// Dragged past an end by `overStretching`, the content follows less and less: at most `viewSize`.
inline float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * kRubberStiffness / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

/// A critically damped spring towards a target, as for a camera that follows; `velocity` carries
/// over from one step to the next. It never overshoots the target.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = dt > 0 ? (result - target) / dt : 0;
    }
    return result;
}

}  // namespace torv::scroll

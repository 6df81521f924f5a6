#pragma once
/// Easing functions and keyframed curves: the shapes with which tweens, clips and skeletons move
/// from one value to the next. Every ease maps 0 to 0 and 1 to 1; back and elastic overshoot
/// in between.
#include <span>
#include <vector>

#include "engine/core/enum.h"

namespace torv {

TORV_ENUM(Ease, int, Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart,
          InSine, OutSine, InOutSine, InExpo, OutExpo, InOutExpo, InBack, OutBack, InOutBack, InElastic, OutElastic,
          InOutElastic, InBounce, OutBounce, InOutBounce, OutCirc)

/// The ease a tween gets when none is named.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased fraction of `t` in [0, 1] (values outside are clamped).
float ApplyEase(Ease ease, float t);

/// One key of a curve: a value at a time, with the slopes at which the curve leaves and enters it.
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// A curve through keys, cubic between neighbours (Hermite, by the keys' tangents), flat before
/// the first key and after the last. Serves as a custom ease and as data of timed animations.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(const std::vector<CurveKey>& keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Line(float t0, float v0, float t1, float v1);
    /// From (t0, v0) to (t1, v1), starting and ending with zero slope.
    static AnimationCurve Smooth(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    std::span<const CurveKey> Keys() const { return _keys; }
    bool IsEmpty() const { return _keys.empty(); }
    /// Adds a key, keeping the keys sorted by time.
    void AddKey(const CurveKey& key);
    /// Sets every tangent so that the curve passes smoothly through the keys (Catmull-Rom slopes).
    void SmoothTangents();

private:
    std::vector<CurveKey> _keys;
};

}  // namespace torv

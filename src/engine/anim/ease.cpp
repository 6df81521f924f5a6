/*
 * Shapes motion in two ways: a fixed formula picked by an Ease value, or a curve through timed
 * keys. ApplyEase clamps its input, returns the two ends directly and builds most in/out variants
 * from one shape by mirroring or halving it. In AnimationCurve both the constructor and the
 * factories pass their keys through AddKey, which keeps them in time order, and Evaluate's binary
 * search depends on that order. SmoothTangents works on the keys present when it is called, so it
 * belongs after the last AddKey.
 */
#include "engine/anim/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torv {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// With this value InBack dips to about -0.1 near t = 0.42 before it rises.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// A factor on the sine's argument, not a length: with t * 10 as input, one full swing takes 3 / 10
// = 0.3 of the ease. The in-out factor works on 20 * t, so a swing there takes 4.5 / 20 = 0.225.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * kPi / 4.5f;

float OutBounce(float t) {
    // Four arcs of falling height, the classic ball drop.
    constexpr float n = 7.5625f, d = 2.75f;
    const auto arc = [](float u, float top) { return n * u * u + top; };
    if (t < 1 / d) return arc(t, 0);
    if (t < 2 / d) return arc(t - 1.5f / d, 0.75f);
    if (t < 2.5f / d) return arc(t - 2.25f / d, 0.9375f);
    return arc(t - 2.625f / d, 0.984375f);
}

float InPower(float t, int power) {
    float r = 1;
    for (int i = 0; i < power; ++i) r *= t;
    return r;
}

float OutPower(float t, int power) {
    return 1 - InPower(1 - t, power);
}

// Plays the in-curve at half size, then its mirror image; the halves meet at 0.5. With power 3, t
// = 0.25 gives 0.5^3 / 2 = 0.0625 and t = 0.75 gives 0.9375.
float InOutPower(float t, int power) {
    return t < 0.5f ? InPower(2 * t, power) / 2 : 1 - InPower(2 - 2 * t, power) / 2;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t == 0 || t == 1) return t;  // exact ends, also for the curves that only approach them
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InExpo:
            // At t = 0 this formula would give 2^-10, about 0.001, which is why the ends return
            // early above.
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InBack:
            return (kBackOvershoot + 1) * t * t * t - kBackOvershoot * t * t;
        case Ease::OutBack: {
            // Mirrors InBack: the result equals 1 - InBack(1 - t).
            const float u = t - 1;
            return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBackInOutOvershoot;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::InElastic:
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElasticPeriod);
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElasticPeriod) + 1;
        case Ease::InOutElastic:
            return t < 0.5f
                       ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOutPeriod)) / 2
                       : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOutPeriod)) / 2 + 1;
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
    }
    // A value that matches no case moves linearly.
    return t;
}

AnimationCurve::AnimationCurve(const std::vector<CurveKey>& keys) {
    _keys.reserve(keys.size());
    for (const CurveKey& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Line(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope becomes 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Smooth(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(const CurveKey& key) {
    // The upper bound places a key after those of equal time. Two inner keys at one time thus make
    // a jump, and the one added last gives the value from that time on.
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float time, const CurveKey& k) { return time < k.time; });
    _keys.insert(at, key);
}

// The slope at a key is that of the line between its two neighbours; an end key stands in for its
// own missing neighbour. Keys (0, 0), (1, 2), (3, 3) get the slopes 2, 1 and 0.5.
void AnimationCurve::SmoothTangents() {
    const int n = static_cast<int>(_keys.size());
    for (int i = 0; i < n; ++i) {
        const CurveKey& a = _keys[std::max(i - 1, 0)];
        const CurveKey& b = _keys[std::min(i + 1, n - 1)];
        const float slope = b.time != a.time ? (b.value - a.value) / (b.time - a.time) : 0;
        _keys[i].inTangent = _keys[i].outTangent = slope;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The two returns above leave a time strictly between the first and last key, so `next` has a
    // key before it and is never the end.
    auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    // Between zero-slope keys (0, 0) and (2, 10), time 0.5 gives s = 0.25 and the value 0.15625 *
    // 10 = 1.5625.
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // Hermite basis: values at the ends, slopes scaled to the span.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * a.outTangent * span + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * b.inTangent * span;
}

}  // namespace torv

/*
 * Evaluates curves through a list of control points, with an optional easing step. The factory
 * overloads gather their points into a span, copy them into a curve and attach the modulator for
 * the mode. On evaluation the modulator first reshapes the parameter, then the points are reduced
 * to one in a work array.
 */
#include "core/framework/motion/bezier_curve.h"

#include <cmath>

namespace torv::core {

namespace {
constexpr float kOutExponent = 0.85f;
constexpr float kInOutRootExponent = 0.33334f;
constexpr float kHalf = 0.5f;
}  // namespace

float BezierCurveModulatorOut::Modulation(float t) const {
    // Runs ahead of t: 0.5 gives about 0.555, while 0 and 1 stay put. A negative t gives NaN,
    // because the exponent is fractional.
    return std::pow(t, kOutExponent);
}

float BezierCurveModulatorInOut::Modulation(float t) const {
    // The root term is taken in double precision from the single-precision constant.
    const auto root = static_cast<float>(std::pow(static_cast<double>(t), static_cast<double>(kInOutRootExponent)));
    // The mean of cube and near cube root: 0.125 gives about 0.251, 0.5 about 0.459 and 1 gives 1,
    // so motion is fast near both ends and slower between.
    return (t * t * t + root) * kHalf;
}

BezierCurveCommon::BezierCurveCommon(std::vector<glm::vec2> points, std::shared_ptr<IBezierCurveModulator> modulator)
    : _modulator(std::move(modulator)) {
    if (points.size() < 2) return;
    _points = std::move(points);
    // Sized once to match the points; Lerp copies into it without growing it.
    _controller.resize(_points.size());
}

glm::vec2 BezierCurveCommon::Lerp(float t) {
    if (_points.empty()) return glm::vec2(0.0f);
    const float s = _modulator ? _modulator->Modulation(t) : t;
    std::copy(_points.begin(), _points.end(), _controller.begin());
    // Each pass turns n points into n - 1, in place; going upwards reads each right neighbour
    // before it is overwritten. For (0, 0), (2, 4), (4, 0) at 0.5, the first pass leaves (1, 2),
    // (3, 2) and the second (2, 2).
    for (std::size_t n = _controller.size(); n > 1; --n)
        for (std::size_t i = 0; i + 1 < n; ++i) _controller[i] += (_controller[i + 1] - _controller[i]) * s;
    return _controller[0];
}

std::shared_ptr<IBezierCurve> BezierCurveFactory::CreateBezierCurve(glm::vec2 begin, glm::vec2 end, Mode mode) {
    const glm::vec2 points[] = {begin, end};
    return CreateBezierCurve(points, mode);
}

std::shared_ptr<IBezierCurve> BezierCurveFactory::CreateBezierCurve(glm::vec2 begin, glm::vec2 control, glm::vec2 end,
                                                                    Mode mode) {
    const glm::vec2 points[] = {begin, control, end};
    return CreateBezierCurve(points, mode);
}

std::shared_ptr<IBezierCurve> BezierCurveFactory::CreateBezierCurve(glm::vec2 begin, glm::vec2 control1,
                                                                    glm::vec2 control2, glm::vec2 end, Mode mode) {
    const glm::vec2 points[] = {begin, control1, control2, end};
    return CreateBezierCurve(points, mode);
}

std::shared_ptr<IBezierCurve> BezierCurveFactory::CreateBezierCurve(std::span<const glm::vec2> points, Mode mode) {
    // The points are copied, so the local arrays of the other overloads may go out of scope.
    return std::make_shared<BezierCurveCommon>(std::vector<glm::vec2>(points.begin(), points.end()),
                                               CreateModulator(mode));
}

std::shared_ptr<IBezierCurveModulator> BezierCurveFactory::CreateModulator(Mode mode) {
    switch (mode) {
        case Mode::In:
            return std::make_shared<BezierCurveModulatorIn>();
        case Mode::Out:
            return std::make_shared<BezierCurveModulatorOut>();
        case Mode::InOut:
            return std::make_shared<BezierCurveModulatorInOut>();
        case Mode::None:
            break;
    }
    return nullptr;
}

}  // namespace torv::core

#pragma once
/// Curves for curve moves: any number of control points evaluated by repeated linear
/// interpolation, with an optional easing of the curve parameter.
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <vector>

namespace torv::core {

class IBezierCurve {
public:
    virtual ~IBezierCurve() = default;
    virtual glm::vec2 Lerp(float t) = 0;
};

class IBezierCurveModulator {
public:
    virtual ~IBezierCurveModulator() = default;
    virtual float Modulation(float t) const = 0;
};

enum class BezierCurveModulateMode { None = 0, In = 1, Out = 2, InOut = 3 };

class BezierCurveModulatorIn final : public IBezierCurveModulator {
public:
    float Modulation(float t) const override { return t * t; }
};

class BezierCurveModulatorOut final : public IBezierCurveModulator {
public:
    float Modulation(float t) const override;
};

class BezierCurveModulatorInOut final : public IBezierCurveModulator {
public:
    float Modulation(float t) const override;
};

/// Two points give a line, three a quadratic curve, four a cubic, and so on. The work array is
/// reused by every evaluation, so one curve serves one caller at a time.
class BezierCurveCommon final : public IBezierCurve {
public:
    /// Fewer than two points keep none, and the curve gives (0, 0).
    BezierCurveCommon(std::vector<glm::vec2> points, std::shared_ptr<IBezierCurveModulator> modulator);
    /// The parameter is not clamped: values outside [0, 1] extrapolate.
    glm::vec2 Lerp(float t) override;

private:
    std::shared_ptr<IBezierCurveModulator> _modulator;
    std::vector<glm::vec2> _points;
    std::vector<glm::vec2> _controller;
};

class BezierCurveFactory {
public:
    using Mode = BezierCurveModulateMode;
    static std::shared_ptr<IBezierCurve> CreateBezierCurve(glm::vec2 begin, glm::vec2 end, Mode mode = Mode::None);
    static std::shared_ptr<IBezierCurve> CreateBezierCurve(glm::vec2 begin, glm::vec2 control, glm::vec2 end,
                                                           Mode mode = Mode::None);
    static std::shared_ptr<IBezierCurve> CreateBezierCurve(glm::vec2 begin, glm::vec2 control1, glm::vec2 control2,
                                                           glm::vec2 end, Mode mode = Mode::None);
    static std::shared_ptr<IBezierCurve> CreateBezierCurve(std::span<const glm::vec2> points, Mode mode = Mode::None);
    /// Null for `None`, which leaves the parameter unchanged.
    static std::shared_ptr<IBezierCurveModulator> CreateModulator(Mode mode);
};

}  // namespace torv::core

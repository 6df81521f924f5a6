#pragma once
/// The motion kinds: timed moves, curve moves, scales, rotations, fades and waits; instant
/// changes, destruction and callbacks; and the sequence, repeating sequence and parallel
/// composites that combine them.
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "core/framework/motion/base_motion.h"
#include "core/framework/motion/bezier_curve.h"
#include "engine/render/draw_list.h"

namespace torv {
class SpriteRenderer;
class CanvasGroup;
}  // namespace torv

namespace torv::core {

using MotionPtr = std::shared_ptr<BaseMotion>;

/// The alpha of a node: its sprite's colour when it has a sprite, else its canvas group's alpha
/// (the group is added when missing).
class MotionAlphaBox {
public:
    explicit MotionAlphaBox(const Ref<Node>& master);
    void SetAlpha(float alpha);

private:
    Ref<SpriteRenderer> _renderer;
    Color _originColor;
    Ref<CanvasGroup> _group;
};

/// Shared by the kinds that run over a time.
class TimedMotion : public BaseMotion {
protected:
    explicit TimedMotion(float time) : _totalTime(time) {}
    void Enter() override {
        _isEnd = false;
        _currentTime = 0;
    }
    /// Adds the frame time and gives the progress, which may pass 1 (or be infinite for a time of 0).
    float Advance(float deltaTime) {
        _currentTime += deltaTime;
        return _currentTime / _totalTime;
    }

    float _totalTime;
    float _currentTime = 0;
};

class MoveMotion final : public TimedMotion {
public:
    MoveMotion(float time, glm::vec3 position, bool isRelative, bool useWorldPosition = false)
        : TimedMotion(time), _isRelative(isRelative), _targetPosition(position), _useWorldPosition(useWorldPosition) {}
    void Enter() override;
    void Tick(float deltaTime) override;

private:
    bool _isRelative;
    glm::vec3 _beginPosition{0.0f}, _endPosition{0.0f}, _targetPosition;
    bool _useWorldPosition;
};

class BezierMoveMotion final : public TimedMotion {
public:
    BezierMoveMotion(float time, std::shared_ptr<IBezierCurve> curve)
        : TimedMotion(time), _bezierCurve(std::move(curve)) {}
    void Tick(float deltaTime) override;

private:
    std::shared_ptr<IBezierCurve> _bezierCurve;
};

class ScaleMotion final : public TimedMotion {
public:
    ScaleMotion(float time, glm::vec3 scale, bool isRelative)
        : TimedMotion(time), _isRelative(isRelative), _targetScale(scale) {}
    void Enter() override;
    void Tick(float deltaTime) override;

private:
    bool _isRelative;
    glm::vec3 _beginScale{1.0f}, _endScale{1.0f}, _targetScale;
};

class RotateMotion final : public TimedMotion {
public:
    RotateMotion(float time, glm::quat rotate) : TimedMotion(time), _endRotate(rotate) {}
    void Enter() override;
    void Tick(float deltaTime) override;

private:
    glm::quat _beginRotate{1, 0, 0, 0}, _endRotate;
};

class FadeMotion : public TimedMotion {
public:
    FadeMotion(float time, float beginAlpha, float endAlpha)
        : TimedMotion(time), _beginAlpha(beginAlpha), _endAlpha(endAlpha) {}
    void Enter() override;
    void Tick(float deltaTime) override;

private:
    float _beginAlpha, _endAlpha;
    std::unique_ptr<MotionAlphaBox> _alphaBox;
};

class FadeInMotion final : public FadeMotion {
public:
    explicit FadeInMotion(float time) : FadeMotion(time, 0, 1) {}
};

class FadeOutMotion final : public FadeMotion {
public:
    explicit FadeOutMotion(float time) : FadeMotion(time, 1, 0) {}
};

class WaitTimeMotion final : public TimedMotion {
public:
    explicit WaitTimeMotion(float time) : TimedMotion(time) {}
    void Enter() override;
    void Tick(float deltaTime) override;
};

// --- Instant kinds: they act in Enter and never run -----------------------------------------------

class SetPositionMotion final : public BaseMotion {
public:
    explicit SetPositionMotion(glm::vec2 position) : _position(position) {}
    void Enter() override;

private:
    glm::vec2 _position;
};

class SetScaleMotion final : public BaseMotion {
public:
    explicit SetScaleMotion(glm::vec2 scale) : _scale(scale) {}
    void Enter() override;

private:
    glm::vec2 _scale;
};

class SetRotationMotion final : public BaseMotion {
public:
    explicit SetRotationMotion(glm::quat rotation) : _rotation(rotation) {}
    void Enter() override;

private:
    glm::quat _rotation;
};

class SetAlphaMotion final : public BaseMotion {
public:
    explicit SetAlphaMotion(float alpha) : _alpha(alpha) {}
    void Enter() override;

private:
    float _alpha;
    std::unique_ptr<MotionAlphaBox> _alphaBox;
};

class ActiveMotion final : public BaseMotion {
public:
    explicit ActiveMotion(bool value) : _value(value) {}
    void Enter() override;

private:
    bool _value;
};

/// Destroys the node; every motion bound to it is dropped by the next pass.
class DestroyMotion final : public BaseMotion {
public:
    void Enter() override;
};

class CallbackMotion final : public BaseMotion {
public:
    explicit CallbackMotion(std::function<void()> callback) : _callback(std::move(callback)) {}
    /// The form with a parameter, bound here.
    template <class P>
    CallbackMotion(std::function<void(P)> callback, P param)
        : _callback([callback = std::move(callback), param = std::move(param)] {
              if (callback) callback(param);
          }) {}
    void Enter() override {
        if (_callback) _callback();
    }

private:
    std::function<void()> _callback;
};

// --- Composites -----------------------------------------------------------------------------------

/// Runs its sub-motions one after another. A run of instant ones completes within one call.
class SequenceMotion : public BaseMotion {
public:
    explicit SequenceMotion(std::vector<MotionPtr> subMotions);
    void Enter() override;
    void Tick(float deltaTime) override;
    /// A sub-motion still running when the sequence is abandoned is not exited.
    void Exit() override {}

    const std::vector<MotionPtr>& GetSubMotions() const { return _subMotions; }

protected:
    /// The next index, or -1 when the sequence is over.
    virtual int GetNextMotionIndex();
    void ActivateNext();

    std::vector<MotionPtr> _subMotions;
    MotionPtr _current;
    int _count;
    int _index = -1;
};

/// A sequence that starts over without end; it needs at least one timed sub-motion.
class RepeatSequenceMotion final : public SequenceMotion {
public:
    /// Throws `std::invalid_argument` when no sub-motion runs over a time, since entering it
    /// could never complete.
    explicit RepeatSequenceMotion(std::vector<MotionPtr> subMotions);

protected:
    int GetNextMotionIndex() override;
};

/// Runs its sub-motions side by side; ends one tick after its slowest.
class ParallelMotion final : public BaseMotion {
public:
    explicit ParallelMotion(std::vector<MotionPtr> subMotions);
    void Enter() override;
    void Tick(float deltaTime) override;
    void Exit() override;

    const std::vector<MotionPtr>& GetSubMotions() const { return _subMotions; }

private:
    std::vector<MotionPtr> _subMotions;
    int _count;
};

}  // namespace torv::core

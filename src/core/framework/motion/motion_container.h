#pragma once
/// The fluent builder of motions: steps append to a sequence, a repeating sequence or a parallel,
/// nested groups open and close, and `Flush` on the outermost builder gives one composite.
///
///     entity->ExecuteMotion(MotionHelper::Sequence()->Wait(1)->BeginParallel()->FadeIn(0.5f)
///                               ->EndParallel()->Destroy()->Flush());
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "core/framework/motion/motions.h"

namespace torv::core {

class MotionContainer : public std::enable_shared_from_this<MotionContainer> {
public:
    enum class MotionContainerType { Sequence = 0, RepeatSequence = 1, Parallel = 2 };
    using Ptr = std::shared_ptr<MotionContainer>;

    explicit MotionContainer(MotionContainerType type, Ptr parent = nullptr)
        : _containerType(type), _parent(std::move(parent)) {}

    Ptr Motion(MotionPtr motion);
    Ptr Wait(float time);
    Ptr Move(float time, glm::vec3 position, bool isRelative, bool useWorldPosition = false);
    Ptr BezierMove(float time, std::shared_ptr<IBezierCurve> curve);
    Ptr Scale(float time, glm::vec3 scale, bool isRelative);
    Ptr Rotate(float time, glm::quat rotation);
    Ptr Fade(float time, float beginAlpha, float endAlpha);
    Ptr FadeIn(float time);
    Ptr FadeOut(float time);
    Ptr Callback(std::function<void()> action);
    template <class P>
    Ptr Callback(std::function<void(P)> action, P param) {
        return Motion(std::make_shared<CallbackMotion>(std::move(action), std::move(param)));
    }
    Ptr Active(bool value);
    Ptr Destroy();
    Ptr SetPosition(glm::vec2 position);
    Ptr SetScale(glm::vec2 scale);
    Ptr SetRotation(glm::quat rotation);
    Ptr SetAlpha(float alpha);

    /// Opens a nested builder; steps go into it until it is ended.
    Ptr BeginSequence(bool isRepeat = false);
    Ptr BeginParallel();
    /// Appends this builder's composite to its parent and returns the parent; null without one.
    Ptr EndSequence();
    Ptr EndParallel() { return EndSequence(); }

    /// The composite over the steps so far. It runs nothing; nested builders must be ended first.
    MotionPtr Flush() const;

    MotionContainerType GetContainerType() const { return _containerType; }

private:
    MotionContainerType _containerType;
    std::vector<MotionPtr> _motionList;
    Ptr _parent;
};

class MotionHelper {
public:
    static MotionContainer::Ptr Sequence(bool isRepeat = false);
    static MotionContainer::Ptr Parallel();
};

}  // namespace torv::core

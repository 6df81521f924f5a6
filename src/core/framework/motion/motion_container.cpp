/*
 * Collects motions step by step and turns them into one composite. Each step method wraps its
 * arguments in a motion, appends it to this builder and returns the same builder, so calls can be
 * chained. Opening a nested group returns a new builder that holds its parent; closing it puts the
 * finished composite into the parent's list and returns the parent. Nothing touches a node here,
 * as motions meet theirs only when entered.
 */
#include "core/framework/motion/motion_container.h"

namespace torv::core {

using Ptr = MotionContainer::Ptr;

Ptr MotionContainer::Motion(MotionPtr motion) {
    _motionList.push_back(std::move(motion));
    // Requires the builder to be owned by a shared pointer, as the ones from MotionHelper and the
    // Begin methods are.
    return shared_from_this();
}

Ptr MotionContainer::Wait(float time) {
    return Motion(std::make_shared<WaitTimeMotion>(time));
}

Ptr MotionContainer::Move(float time, glm::vec3 position, bool isRelative, bool useWorldPosition) {
    return Motion(std::make_shared<MoveMotion>(time, position, isRelative, useWorldPosition));
}

Ptr MotionContainer::BezierMove(float time, std::shared_ptr<IBezierCurve> curve) {
    return Motion(std::make_shared<BezierMoveMotion>(time, std::move(curve)));
}

Ptr MotionContainer::Scale(float time, glm::vec3 scale, bool isRelative) {
    return Motion(std::make_shared<ScaleMotion>(time, scale, isRelative));
}

Ptr MotionContainer::Rotate(float time, glm::quat rotation) {
    return Motion(std::make_shared<RotateMotion>(time, rotation));
}

Ptr MotionContainer::Fade(float time, float beginAlpha, float endAlpha) {
    return Motion(std::make_shared<FadeMotion>(time, beginAlpha, endAlpha));
}

Ptr MotionContainer::FadeIn(float time) {
    return Motion(std::make_shared<FadeInMotion>(time));
}

Ptr MotionContainer::FadeOut(float time) {
    return Motion(std::make_shared<FadeOutMotion>(time));
}

Ptr MotionContainer::Callback(std::function<void()> action) {
    return Motion(std::make_shared<CallbackMotion>(std::move(action)));
}

Ptr MotionContainer::Active(bool value) {
    return Motion(std::make_shared<ActiveMotion>(value));
}

Ptr MotionContainer::Destroy() {
    return Motion(std::make_shared<DestroyMotion>());
}

Ptr MotionContainer::SetPosition(glm::vec2 position) {
    return Motion(std::make_shared<SetPositionMotion>(position));
}

Ptr MotionContainer::SetScale(glm::vec2 scale) {
    return Motion(std::make_shared<SetScaleMotion>(scale));
}

Ptr MotionContainer::SetRotation(glm::quat rotation) {
    return Motion(std::make_shared<SetRotationMotion>(rotation));
}

Ptr MotionContainer::SetAlpha(float alpha) {
    return Motion(std::make_shared<SetAlphaMotion>(alpha));
}

Ptr MotionContainer::BeginSequence(bool isRepeat) {
    // The child keeps the parent alive, but the parent does not know the child: steps of a group
    // that is not closed never reach the parent.
    return std::make_shared<MotionContainer>(
        isRepeat ? MotionContainerType::RepeatSequence : MotionContainerType::Sequence, shared_from_this());
}

Ptr MotionContainer::BeginParallel() {
    return std::make_shared<MotionContainer>(MotionContainerType::Parallel, shared_from_this());
}

Ptr MotionContainer::EndSequence() {
    if (!_parent) return nullptr;
    // A repeating group without a step that runs over time throws here, from the composite's
    // constructor, before the parent's list changes.
    _parent->Motion(Flush());
    return _parent;
}

// The list is copied but the motions in it are shared. Steps added later do not appear in an
// earlier composite, and two composites from one builder drive the same motion objects.
MotionPtr MotionContainer::Flush() const {
    switch (_containerType) {
        case MotionContainerType::RepeatSequence:
            return std::make_shared<RepeatSequenceMotion>(_motionList);
        case MotionContainerType::Parallel:
            return std::make_shared<ParallelMotion>(_motionList);
        case MotionContainerType::Sequence:
            break;
    }
    return std::make_shared<SequenceMotion>(_motionList);
}

// The builder has no parent, so EndSequence on it returns null; Flush is what finishes it.
Ptr MotionHelper::Sequence(bool isRepeat) {
    return std::make_shared<MotionContainer>(isRepeat ? MotionContainer::MotionContainerType::RepeatSequence
                                                      : MotionContainer::MotionContainerType::Sequence);
}

Ptr MotionHelper::Parallel() {
    return std::make_shared<MotionContainer>(MotionContainer::MotionContainerType::Parallel);
}

}  // namespace torv::core

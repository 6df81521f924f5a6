#pragma once
/// The animation recipes of an element's picture: each builds one tween or sequence on the
/// target's local position and scale, starts it and returns it, so that the caller can kill it
/// when another recipe takes over.
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/tween.h"
#include "engine/scene/node.h"

namespace torv::world {

class ElementAnimHelper {
public:
    static constexpr float kResetTime = 0.2f;
    static constexpr float kAvoidTime = 0.1f;
    static constexpr int kMagneticRepeats = 100;

    static Sequence ResetAnim(const Ref<Node>& target, glm::vec2 targetLocalPos, glm::vec3 targetScale);
    static Tween Scale(const Ref<Node>& target, glm::vec3 targetScale, float duration);
    static Sequence AvoidAnim(const Ref<Node>& target, glm::vec2 targetLocalPos, glm::vec3 targetScale);
    static Sequence MagneticAnim(Ref<Node> target, glm::vec2 startLocalPos, glm::vec2 targetLocalPos,
                                 glm::vec3 baseScale, float duration);
    /// Squash and stretch from (0.8, 0.7) of the base scale.
    static Sequence AppearAnim(const Ref<Node>& target, glm::vec3 baseScale);
    /// Only the x scale swings.
    static Sequence AutoProduceAnim(Ref<Node> target, glm::vec3 baseScale, float duration);
    static Tween DestroyAnim(const Ref<Node>& target, float duration);
    static Sequence QuiverAnim(const Ref<Node>& target, glm::vec3 baseScale);
    /// A 0.195 s jitter towards the lower right that ends on the base position.
    static Sequence RandomShakeAnim(const Ref<Node>& target, glm::vec2 baseLocalPos, glm::vec3 baseScale);
    static Sequence AppearInLevelPassAnim(const Ref<Node>& target, glm::vec3 baseScale, float duration);
    /// The element settles after a drop: a flat squash, a small stretch, rest.
    static Sequence LandAnim(const Ref<Node>& target, glm::vec3 baseScale);
    /// The product of a merge bursts in larger than life and settles.
    static Sequence MergePopAnim(const Ref<Node>& target, glm::vec3 baseScale);
    /// The level-pass entrance; it is not kept as the running tween.
    static Sequence ShowInLevel(const Ref<Node>& target, glm::vec3 targetScale);
};

}  // namespace torv::world

/*
 * Builds tweens and sequences that move and scale a node in its local space. The sequences are
 * created on the target's lifeline; Append puts a step after the previous ones, Join runs it
 * beside the last appended one, and Insert places it at a fixed time. No state is kept between
 * calls, and several recipes drive the same position or scale, so two of them running on one node
 * would overwrite each other's values.
 */
#include "world/element/anim/element_anim_helper.h"

#include "engine/core/random.h"

namespace torv::world {

namespace {

// Moves built from this end at local z 0, whatever depth the node had before.
glm::vec3 Flat(glm::vec2 p) {
    return {p.x, p.y, 0.0f};
}

Sequence NewSequence(const Ref<Node>& target) {
    return Sequence::Create(target->GetLifeline());
}

}  // namespace

Sequence ElementAnimHelper::ResetAnim(const Ref<Node>& target, glm::vec2 targetLocalPos, glm::vec3 targetScale) {
    Sequence seq = NewSequence(target);
    seq.Append(Tween::MoveLocal(target, Flat(targetLocalPos), kResetTime));
    seq.Join(Tween::Scale(target, targetScale, kResetTime));
    return seq;
}

Tween ElementAnimHelper::Scale(const Ref<Node>& target, glm::vec3 targetScale, float duration) {
    return Tween::Scale(target, targetScale, duration).Ease(Ease::OutCubic);
}

Sequence ElementAnimHelper::AvoidAnim(const Ref<Node>& target, glm::vec2 targetLocalPos, glm::vec3 targetScale) {
    Sequence seq = NewSequence(target);
    seq.Append(Tween::MoveLocal(target, Flat(targetLocalPos), kAvoidTime).Ease(Ease::OutCubic));
    seq.Join(Tween::Scale(target, targetScale, kAvoidTime));
    return seq;
}

Sequence ElementAnimHelper::MagneticAnim(Ref<Node> target, glm::vec2 startLocalPos, glm::vec2 targetLocalPos,
                                         glm::vec3 baseScale, float duration) {
    // Half the time goes out and half back: a duration of 0.8 gives 0.4 each way, with the scale
    // at 1.1 times the base at the far end.
    const float h = duration / 2;
    auto cycle = [&](Sequence& seq) {
        seq.Append(Tween::MoveLocal(target, Flat(targetLocalPos), h).Ease(Ease::InOutSine));
        seq.Join(Tween::Scale(target, baseScale * 1.1f, h));
        seq.Append(Tween::MoveLocal(target, Flat(startLocalPos), h).Ease(Ease::InOutSine));
        seq.Join(Tween::Scale(target, baseScale, h));
    };
    // One plain cycle comes first and a nested, looped sequence follows it, so the pull is long
    // but finite. Both are filled by the same lambda and need their own sequence object.
    Sequence first = NewSequence(target);
    cycle(first);
    Sequence repeat = NewSequence(target);
    cycle(repeat);
    repeat.Loops(kMagneticRepeats);
    first.Append(repeat);
    return first;
}

Sequence ElementAnimHelper::AppearAnim(const Ref<Node>& target, glm::vec3 b) {
    // The squashed scale is set at once, not tweened, so the node is not seen at full size before
    // the first step. A base of (2, 2) starts at (1.6, 1.4), overshoots to (2.4, 2.6) and is back
    // after 0.85 s. The z scale is 1 until the last step restores the base's own.
    target->SetLocalScale(glm::vec3(b.x * 0.8f, b.y * 0.7f, 1.0f));
    Sequence seq = NewSequence(target);
    seq.Append(Tween::Scale(target, glm::vec3(b.x * 1.2f, b.y * 1.3f, 1.0f), 0.15f).Ease(Ease::InOutSine));
    seq.Append(Tween::Scale(target, glm::vec3(b.x, b.y * 0.9f, 1.0f), 0.2f).Ease(Ease::InOutSine));
    seq.Append(Tween::Scale(target, glm::vec3(b.x * 1.05f, b.y * 1.1f, 1.0f), 0.25f).Ease(Ease::InOutSine));
    seq.Append(Tween::Scale(target, b, 0.25f).Ease(Ease::InOutSine));
    return seq;
}

Sequence ElementAnimHelper::AutoProduceAnim(Ref<Node> target, glm::vec3 b, float duration) {
    const float d = duration / 3;
    Sequence seq = NewSequence(target);
    Node* node = target.Get();
    auto scaleX = [&](float from, float to) {
        // Each update rereads the node's scale and replaces x alone, so y and z stay free for
        // another animation. The three steps start where the one before ended: 1, 1.1, 0.9 and
        // back to 1 times the base.
        return Tween::Value<float>(target->GetLifeline(), node, from, to, d, [node](const float& x) {
            glm::vec3 s = node->GetLocalScale();
            node->SetLocalScale(glm::vec3(x, s.y, s.z));
        });
    };
    seq.Append(scaleX(b.x, b.x * 1.1f));
    seq.Append(scaleX(b.x * 1.1f, b.x * 0.9f));
    seq.Append(scaleX(b.x * 0.9f, b.x));
    return seq;
}

Tween ElementAnimHelper::DestroyAnim(const Ref<Node>& target, float duration) {
    return Tween::Scale(target, glm::vec3(0.0f), duration);
}

// The swings around the base shrink, 1.15, 0.96, 1.02, and the last step lands exactly on it,
// after 0.57 s in all.
Sequence ElementAnimHelper::QuiverAnim(const Ref<Node>& target, glm::vec3 b) {
    Sequence seq = NewSequence(target);
    seq.Append(Tween::Scale(target, b * 1.15f, 0.1f));
    seq.Append(Tween::Scale(target, b * 0.96f, 0.13f));
    seq.Append(Tween::Scale(target, b * 1.02f, 0.17f));
    seq.Append(Tween::Scale(target, b, 0.17f));
    return seq;
}

Sequence ElementAnimHelper::RandomShakeAnim(const Ref<Node>& target, glm::vec2 base, glm::vec3 b) {
    constexpr float kStep = 0.015f;
    struct Step {
        float start, rxMin, rxMax, ryMin, ryMax, scale;  // scale 0: no scale step
        bool pauseAfter;
    };
    static constexpr Step kSteps[] = {
        {0.000f, 0.025f, 0.04f, 0.025f, 0.04f, 1.007778f, false},
        {0.015f, 0.025f, 0.04f, 0.025f, 0.04f, 1.022222f, false},
        {0.030f, 0.025f, 0.04f, 0.025f, 0.04f, 1.03f, false},
        {0.045f, 0.025f, 0.04f, 0.025f, 0.04f, 1.022222f, false},
        {0.060f, 0.025f, 0.04f, 0.025f, 0.04f, 1.007778f, false},
        {0.075f, 0.0f, 0.0f, 0.02f, 0.03f, 1.0f, false},
        {0.090f, 0.025f, 0.04f, 0.025f, 0.04f, 0.0f, true},
        {0.120f, 0.02f, 0.03f, 0.02f, 0.03f, 0.0f, false},
        {0.135f, 0.01f, 0.02f, 0.01f, 0.02f, 0.0f, true},
        {0.165f, 0.0f, 0.015f, 0.0f, 0.015f, 0.0f, false},
    };
    Sequence seq = NewSequence(target);
    for (const Step& s : kSteps) {
        const float rx = Random::Range(s.rxMin, s.rxMax);
        const float ry = Random::Range(s.ryMin, s.ryMax);
        // Random offsets are added to the base and not to the current position, so they do not add
        // up over the steps. With base (1, 2) and both offsets 0.03 the step ends at (1.03, 1.97).
        seq.Insert(s.start, Tween::MoveLocal(target, glm::vec3(base.x + rx, base.y - ry, 0.0f), kStep));
        // The last scale step in the table has factor 1 and starts at 0.075, so the scale is back
        // at the base by 0.09 s, while the position still shakes.
        if (s.scale > 0) seq.Insert(s.start, Tween::Scale(target, b * s.scale, kStep));
    }
    seq.Insert(0.180f, Tween::MoveLocal(target, Flat(base), kStep));
    return seq;
}

Sequence ElementAnimHelper::AppearInLevelPassAnim(const Ref<Node>& target, glm::vec3, float) {
    return NewSequence(target);
}

// Unlike AppearAnim this sets no starting scale, so it takes over from whatever scale the node
// has, and it keeps the base's z throughout.
Sequence ElementAnimHelper::LandAnim(const Ref<Node>& target, glm::vec3 b) {
    Sequence seq = NewSequence(target);
    seq.Append(Tween::Scale(target, glm::vec3(b.x * 1.14f, b.y * 0.82f, b.z), 0.07f).Ease(Ease::OutQuad));
    seq.Append(Tween::Scale(target, glm::vec3(b.x * 0.95f, b.y * 1.07f, b.z), 0.1f).Ease(Ease::InOutSine));
    seq.Append(Tween::Scale(target, b, 0.12f).Ease(Ease::OutQuad));
    return seq;
}

Sequence ElementAnimHelper::MergePopAnim(const Ref<Node>& target, glm::vec3 b) {
    target->SetLocalScale(b * 0.4f);
    Sequence seq = NewSequence(target);
    seq.Append(Tween::Scale(target, b * 1.28f, 0.16f).Ease(Ease::OutQuad));
    seq.Append(Tween::Scale(target, b * 0.94f, 0.12f).Ease(Ease::InOutSine));
    seq.Append(Tween::Scale(target, b, 0.12f).Ease(Ease::OutQuad));
    return seq;
}

Sequence ElementAnimHelper::ShowInLevel(const Ref<Node>& target, glm::vec3 s) {
    target->SetLocalScale(glm::vec3(0.0f));
    target->SetLocalPosition(glm::vec3(0.0f, -0.08f, 0.0f));
    Sequence seq = NewSequence(target);
    seq.Append(Tween::Scale(target, s * 1.1f, 0.35f).Ease(Ease::InOutQuad));
    seq.Append(Tween::Scale(target, s, 0.05f));
    seq.Insert(0.0f, Tween::MoveLocalY(target, 0.02f, 0.35f).Ease(Ease::InOutQuad));
    // The scale is done at 0.4 s and the rise at 0.35 s; the node then hangs at 0.02 until 0.5 s
    // before it sinks to 0.
    seq.Insert(0.5f, Tween::MoveLocalY(target, 0.0f, 0.05f));
    return seq;
}

}  // namespace torv::world

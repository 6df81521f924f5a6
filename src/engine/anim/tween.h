#pragma once
/// Tweens: a value of a node, a colour or anything with a setter, moved from where it is to a goal
/// over time along an ease. The common case is one line:
///
///   Tween::Scale(node, 1.2f, 0.28f).Ease(Ease::OutBack);
///   co_await Tween::MoveLocal(node, {0, 2, 0}, 0.5f);
///
/// A tween captures its start value when it starts (after its delay), so a sequence's later steps
/// begin from where the earlier ones left off. It is dropped, without its callbacks, when its
/// target is destroyed; its callbacks are dropped with their owner (the target unless named).
/// `Tweens::Update` drives them all once a frame; nothing needs to be drawn for them to finish.
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/render/draw_list.h"
#include "engine/scene/ref.h"
#include "engine/task/task.h"

namespace torv {

class Node;
class Colorable;

TORV_ENUM(LoopType, int, Restart, Yoyo)
TORV_ENUM(PathType, int, Linear, Smooth)

/// Repeats without end when passed as a loop count.
inline constexpr int kLoopForever = -1;

namespace detail {
class TweenCore;

/// Linear blend for the value types that tweens move.
inline float Blend(float a, float b, float k) {
    return a + (b - a) * k;
}
template <int N>
glm::vec<N, float, glm::defaultp> Blend(const glm::vec<N, float, glm::defaultp>& a,
                                        const glm::vec<N, float, glm::defaultp>& b, float k) {
    return a + (b - a) * k;
}
inline Color Blend(const Color& a, const Color& b, float k) {
    return {Blend(a.r, b.r, k), Blend(a.g, b.g, k), Blend(a.b, b.b, k), Blend(a.a, b.a, k)};
}

std::shared_ptr<TweenCore> MakeValueTween(std::shared_ptr<Lifeline> owner, const void* target, float duration,
                                          std::function<void(float)> apply);
}  // namespace detail

/// What every tween and sequence handle can do. Copies share the same tween; an empty handle
/// counts as done.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsValid() const { return _core != nullptr; }
    /// Finished, killed, or its target destroyed.
    bool IsDone() const;
    bool IsPlaying() const;
    /// Seconds from the start, the delay included.
    float GetElapsed() const;
    /// Delay plus every loop; infinite for endless loops.
    float GetFullDuration() const;

    /// Stops it now. With `complete`, it first jumps to its end and runs its completion callbacks.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    void Pause() const;
    void Resume() const;

    /// `co_await tween;` resumes once it is done (in the frame after, at the latest).
    Until operator co_await() const {
        return Until([core = _core] { return TweenHandle(core).IsDone(); });
    }

    const std::shared_ptr<detail::TweenCore>& GetCore() const { return _core; }

protected:
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    void SetEase(torv::Ease ease) const;
    void SetCurve(AnimationCurve curve) const;
    void SetDelay(float seconds) const;
    void SetLoops(int count, LoopType type) const;
    void SetUnscaled(bool unscaled) const;
    void SetRelative(bool relative) const;
    void AddOnComplete(std::shared_ptr<Lifeline> owner, std::function<void()> fn) const;
    void AddOnUpdate(std::shared_ptr<Lifeline> owner, std::function<void()> fn) const;
    /// The owner of callbacks that name none: the target, or the sequence's owner.
    std::shared_ptr<Lifeline> DefaultOwner() const;

    std::shared_ptr<detail::TweenCore> _core;
};

/// The settings shared by tweens and sequences, chained: `.Ease(Ease::InOutQuad).Delay(0.2f)`.
template <class Self>
class TweenOptions : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self& Ease(torv::Ease ease) { return SetEase(ease), self(); }
    /// A custom ease: the curve maps the fraction of time (0..1) to the fraction of the way.
    Self& Ease(AnimationCurve curve) { return SetCurve(std::move(curve)), self(); }
    Self& Delay(float seconds) { return SetDelay(seconds), self(); }
    /// Plays `count` times in all (`kLoopForever` for no end); yoyo plays every other pass backwards.
    Self& Loops(int count, LoopType type = LoopType::Restart) { return SetLoops(count, type), self(); }
    /// Runs on real time, unaffected by the time scale and by pauses of the game.
    Self& Unscaled(bool unscaled = true) { return SetUnscaled(unscaled), self(); }
    /// Runs when it finishes (not when killed without completing, nor when its target died).
    Self& OnComplete(std::function<void()> fn) { return AddOnComplete(DefaultOwner(), std::move(fn)), self(); }
    Self& OnComplete(const Object& owner, std::function<void()> fn) {
        return AddOnComplete(owner.GetLifeline(), std::move(fn)), self();
    }
    /// Runs after every step that changed the value.
    Self& OnUpdate(std::function<void()> fn) { return AddOnUpdate(DefaultOwner(), std::move(fn)), self(); }
    Self& OnUpdate(const Object& owner, std::function<void()> fn) {
        return AddOnUpdate(owner.GetLifeline(), std::move(fn)), self();
    }

private:
    friend Self;
    TweenOptions() = default;
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenOptions(std::move(core)) {}

    // --- Nodes ------------------------------------------------------------------------------------
    /// To a world position.
    static Tween Move(const Ref<Node>& node, const glm::vec3& to, float duration);
    static Tween MoveLocal(const Ref<Node>& node, const glm::vec3& to, float duration);
    static Tween MoveLocalX(const Ref<Node>& node, float x, float duration);
    static Tween MoveLocalY(const Ref<Node>& node, float y, float duration);
    /// Through the points, starting where the node is: straight segments, or a smooth curve that
    /// passes through every point. Speed is even along the way.
    static Tween Path(const Ref<Node>& node, std::vector<glm::vec3> points, float duration,
                      PathType type = PathType::Linear, bool local = false);
    /// The local scale, on all three axes.
    static Tween Scale(const Ref<Node>& node, float to, float duration);
    static Tween Scale(const Ref<Node>& node, const glm::vec3& to, float duration);
    /// The local rotation about z, in degrees, by the shortest way or not: 0 to 720 turns twice.
    static Tween Rotate(const Ref<Node>& node, float degrees, float duration);
    static Tween Rotate(const Ref<Node>& node, const glm::quat& to, float duration);

    // --- Colours ----------------------------------------------------------------------------------
    /// Any component that has a colour: sprites, images, texts, groups.
    static Tween ColorTo(Colorable& target, const Color& to, float duration);
    /// Alpha only; the colour channels stay.
    static Tween Fade(Colorable& target, float alpha, float duration);

    // --- Anything else ----------------------------------------------------------------------------
    /// From `from` to `to`, handing each step to `set` (anchors, sizes, numbers on a label). Dropped
    /// with `owner`. V is float, a glm vector or Color.
    template <class V>
    static Tween Value(const Object& owner, V from, V to, float duration, std::function<void(const V&)> set) {
        return Value(owner.GetLifeline(), dynamic_cast<const void*>(&owner), std::move(from), std::move(to), duration,
                     std::move(set));
    }
    template <class V>
    static Tween Value(std::shared_ptr<Lifeline> owner, const void* target, V from, V to, float duration,
                       std::function<void(const V&)> set) {
        return Tween(detail::MakeValueTween(std::move(owner), target, duration,
                                            [from = std::move(from), to = std::move(to),
                                             set = std::move(set)](float k) { set(detail::Blend(from, to, k)); }));
    }
    /// A tween that changes nothing, for waits inside sequences and timers owned by an object.
    static Tween Wait(const Object& owner, float seconds);

    /// The goal is added to the start value (moves, scales and rotations).
    Tween& Relative(bool relative = true) { return SetRelative(relative), *this; }
};

/// Tweens played one after another or side by side, itself a tween: it can loop, ease as a whole,
/// be awaited, be nested in another sequence. Times are seconds from the sequence's start.
class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;
    /// A sequence that is dropped with its owner; callbacks that name no owner belong to it.
    static Sequence Create(const Object& owner);
    static Sequence Create(std::shared_ptr<Lifeline> owner);

    /// After everything so far.
    Sequence& Append(const TweenHandle& tween);
    /// Starting with the last appended one.
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float time, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& AppendCallback(const Object& owner, std::function<void()> fn);
    Sequence& InsertCallback(float time, std::function<void()> fn);
    Sequence& InsertCallback(float time, const Object& owner, std::function<void()> fn);

    /// One pass, without delay and loops.
    float GetDuration() const;

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenOptions(std::move(core)) {}
};

/// The running tweens.
class Tweens {
public:
    /// Advances every tween: scaled ones by `dt`, unscaled ones by `unscaledDt`. Tweens made during
    /// the pass take their first step in the next one.
    static void Update(float dt, float unscaledDt);

    /// Kills the tweens and sequences whose target (or owner) is this node, component or other
    /// object; returns how many.
    template <class T>
        requires std::is_polymorphic_v<T>
    static int Kill(const T& target, bool complete = false) {
        return Kill(dynamic_cast<const void*>(&target), complete);
    }
    /// For targets that are not objects: the address given to `Tween::Value`.
    static int Kill(const void* target, bool complete = false);
    static void KillAll(bool complete = false);

    template <class T>
        requires std::is_polymorphic_v<T>
    static bool IsTweening(const T& target) {
        return IsTweening(dynamic_cast<const void*>(&target));
    }
    static bool IsTweening(const void* target);
    /// Tweens that are running on their own (not inside a sequence).
    static int Count();
};

}  // namespace torv

#include "engine/anim/tween.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/fault.h"
#include "engine/render/drawable.h"
#include "engine/scene/node.h"
#include "engine/scene/sight_watch.h"

namespace torv {

namespace detail {

namespace {
constexpr float kInfinite = std::numeric_limits<float>::infinity();

struct Callback {
    std::shared_ptr<Lifeline> owner;
    std::function<void()> fn;
};

/// The first callback inline, the rest in a deque made with the second: most tweens have none or
/// one, and an empty deque still allocates. Neither moves when a callback adds callbacks to its
/// own tween.
class Callbacks {
public:
    void push_back(Callback callback) {
        if (!_first) {
            _first = std::move(callback);
            return;
        }
        if (!_rest) _rest = std::make_unique<std::deque<Callback>>();
        _rest->push_back(std::move(callback));
    }
    bool empty() const { return !_first; }
    std::size_t size() const { return _first ? 1 + (_rest ? _rest->size() : 0) : 0; }
    const Callback& operator[](std::size_t i) const {
        if (i > 0) return (*_rest)[i - 1];
        if (!_first) throw std::out_of_range("a tween callback past the last");
        return *_first;
    }

private:
    std::optional<Callback> _first;
    std::unique_ptr<std::deque<Callback>> _rest;
};

/// Blocks of one size and alignment that tweens gave back, for the next tweens to take: a board
/// starts and ends dozens of them a second (shakes, bounces, landings). Tweens live on the main
/// thread only, as their running list does.
template <std::size_t Size, std::size_t Align>
std::vector<void*>& FreeBlocks() {
    // Never destroyed: the last tweens go with other statics at exit.
    static auto* blocks = new std::vector<void*>();
    return *blocks;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORV_TWEEN_POOL_OFF 1  // the sanitizer watches every block's own life
#endif
#endif

/// Hands out those blocks to `std::allocate_shared`; what a tween and its count need is one block.
template <class T>
struct Pooled {
    using value_type = T;
#ifdef TORV_TWEEN_POOL_OFF
    static constexpr std::size_t kKept = 0;
#else
    static constexpr std::size_t kKept = 512;  // blocks of one size held at most
#endif

    Pooled() = default;
    template <class U>
    Pooled(const Pooled<U>&) {}  // NOLINT(google-explicit-constructor): rebinding converts

    T* allocate(std::size_t n) {
        auto& free = FreeBlocks<sizeof(T), alignof(T)>();
        if (n != 1 || free.empty()) return std::allocator<T>().allocate(n);
        T* block = static_cast<T*>(free.back());
        free.pop_back();
        return block;
    }
    void deallocate(T* block, std::size_t n) {
        auto& free = FreeBlocks<sizeof(T), alignof(T)>();
        if (n != 1 || free.size() >= kKept) {
            std::allocator<T>().deallocate(block, n);
            return;
        }
        free.push_back(block);
    }
    friend bool operator==(const Pooled&, const Pooled&) { return true; }
};

template <class T, class... Args>
std::shared_ptr<T> MakeCore(Args&&... args) {
    return std::allocate_shared<T>(Pooled<T>(), std::forward<Args>(args)...);
}

void Run(const Callbacks& callbacks) {
    for (std::size_t i = 0; i < callbacks.size(); ++i) {
        const Callback& c = callbacks[i];
        if (c.owner && c.owner->object && c.fn) c.fn();
    }
}
}  // namespace

/// One tween or sequence: timing shared by every kind, values by the subclasses.
class TweenCore {
public:
    TweenCore(std::shared_ptr<Lifeline> life, const void* target, float duration)
        : life(std::move(life)), target(target), duration(std::max(duration, 0.0f)) {}
    virtual ~TweenCore() = default;

    bool TargetAlive() const { return !life || life->object != nullptr; }

    float CycleDuration() const { return duration; }
    int LoopCount() const { return loops; }
    float FullDuration() const {
        if (loops < 0) return kInfinite;
        return delay + CycleDuration() * static_cast<float>(loops);
    }
    /// The full duration as a part of a sequence, where an endless loop counts once.
    float FiniteDuration() const { return loops < 0 ? delay + CycleDuration() : FullDuration(); }

    float Shape(float f) const { return curve ? curve->Evaluate(f) : ApplyEase(ease, f); }

    /// Moves to `pos` seconds from the start and applies the value there. True at the end.
    bool Goto(float pos, bool asChild = false) {
        const float cycle = CycleDuration();
        if (loops < 0 && !asChild && cycle > 0 && pos - delay >= 2 * cycle) {
            // An endless loop keeps its clock small, so that hours of play do not eat the
            // precision of its steps. Whole pairs of passes go, which keeps a yoyo's direction.
            const float pairs = std::floor((pos - delay) / (2 * cycle));
            pos -= pairs * 2 * cycle;
            Rewound(2 * static_cast<int>(pairs));
        }
        position = pos;
        const float full = asChild ? FiniteDuration() : FullDuration();
        const int loopCount = (asChild && loops < 0) ? 1 : loops;
        if (pos < delay) {
            if (started) ApplyAt(0, 0, pos);  // rewound in a yoyo or restarting parent
            return false;
        }
        if (!started) {
            started = true;
            Capture();
        }
        const float local = pos - delay;
        int index = 0;
        float f = 1;
        const bool ended = loopCount >= 0 && pos >= full;
        if (ended) {
            index = std::max(loopCount - 1, 0);
        } else if (cycle > 0) {
            index = static_cast<int>(std::floor(local / cycle));
            f = (local - static_cast<float>(index) * cycle) / cycle;
        } else if (loopCount < 0) {
            index = 0;  // an endless loop of nothing: stays at its end
        }
        if (loopType == LoopType::Yoyo && index % 2 == 1) f = 1 - f;
        ApplyAt(index, f, local);
        Run(onUpdate);
        return ended;
    }

    /// Jumps to the end (an endless loop: to the end of the pass under way).
    void JumpToEnd() {
        if (loops >= 0) {
            Goto(FullDuration());
            return;
        }
        const float cycle = CycleDuration();
        const float local = std::max(position - delay, 0.0f);
        const float passes = cycle > 0 ? std::floor(local / cycle) + 1 : 1;
        position = delay + passes * cycle;
        if (!started) {
            started = true;
            Capture();
        }
        const bool backwards = loopType == LoopType::Yoyo && static_cast<int>(passes) % 2 == 0;
        ApplyAt(static_cast<int>(passes) - 1, backwards ? 0.0f : 1.0f, position - delay);
    }

    void Finish() {
        if (done) return;
        done = true;
        Run(onComplete);
    }

    /// Reads the start values from the target.
    virtual void Capture() {}
    /// The clock was moved back by this many whole passes.
    virtual void Rewound(int passes) {}
    /// Applies the value at fraction `f` of pass `index`; `local` is the time past the delay.
    virtual void ApplyAt(int index, float f, float local) { Apply(Shape(f)); }
    virtual void Apply(float k) {}

    std::shared_ptr<Lifeline> life;
    const void* target = nullptr;
    /// The node whose look it changes, for an endless loop that may rest while out of sight.
    const Node* sight = nullptr;
    float duration = 0;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    std::optional<AnimationCurve> curve;
    bool unscaled = false;
    bool relative = false;
    bool paused = false;
    bool nested = false;  // owned by a sequence, which drives it
    bool started = false;
    bool done = false;
    /// Resting while its node is out of sight: off the running list, its clock stopped at
    /// `restedAt` of the registry's clock until it catches up.
    bool resting = false;
    bool listed = false;  // in the running list (a resting one leaves it at the end of the pass)
    double restedAt = 0;
    float position = 0;
    Callbacks onComplete;
    Callbacks onUpdate;
};

namespace {

class FunctionTween final : public TweenCore {
public:
    FunctionTween(std::shared_ptr<Lifeline> life, const void* target, float duration, std::function<void(float)> apply,
                  std::function<void(FunctionTween&)> capture = {})
        : TweenCore(std::move(life), target, duration), apply(std::move(apply)), capture(std::move(capture)) {}
    void Capture() override {
        if (capture) capture(*this);
    }
    void Apply(float k) override {
        if (apply && TargetAlive()) apply(k);
    }
    std::function<void(float)> apply;
    std::function<void(FunctionTween&)> capture;
};

/// Registry of the tweens that run on their own.
struct Registry {
    std::vector<std::shared_ptr<TweenCore>> running;
    /// The endless loops resting while their node is out of sight, by that node. Those that ended
    /// or lost their node meanwhile go when the node is seen or at the next sweep.
    std::unordered_map<const Node*, std::vector<std::shared_ptr<TweenCore>>> resting;
    /// Seconds of scaled and unscaled time that the passes have moved the tweens on.
    double scaledClock = 0, unscaledClock = 0;
    int passesSinceSweep = 0;
    std::vector<const Node*> seen;  // scratch of the pass
    bool updating = false;

    static Registry& Get() {
        static Registry r;
        return r;
    }

    double ClockOf(const TweenCore& core) const { return core.unscaled ? unscaledClock : scaledClock; }

    /// Brings a resting tween's clock to now, as if it had been stepped every pass.
    void CatchUp(TweenCore& core) {
        if (!core.resting) return;
        const double now = ClockOf(core);
        double pos = static_cast<double>(core.position) + (now - core.restedAt);
        core.restedAt = now;
        // Whole pairs of passes go here already, where the sum is still exact.
        const double cycle = core.CycleDuration(), local = pos - core.delay;
        if (cycle > 0 && local >= 2 * cycle) {
            const double pairs = std::floor(local / (2 * cycle));
            pos -= pairs * 2 * cycle;
            core.Rewound(2 * static_cast<int>(pairs));
        }
        core.position = static_cast<float>(pos);
    }

    void Rest(const std::shared_ptr<TweenCore>& core) {
        core->resting = true;
        core->restedAt = ClockOf(*core);
        SightWatch::Watch(*core->sight);
        resting[core->sight].push_back(core);
    }

    /// Back on the running list, caught up; the caller has taken it from the resting list.
    void Wake(const std::shared_ptr<TweenCore>& core) {
        CatchUp(*core);
        core->resting = false;
        if (!core->listed) {
            core->listed = true;
            running.push_back(core);
        }
    }

    /// Wakes one tween that rests, taking it from the resting list.
    void WakeOne(TweenCore& core) {
        if (!core.resting) return;
        const auto at = resting.find(core.sight);
        if (at == resting.end()) return;
        auto& list = at->second;
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &core; });
        if (it == list.end()) return;
        // A copy on purpose: it keeps the tween alive past the erase below.
        const std::shared_ptr<TweenCore> held = *it;  // NOLINT(performance-unnecessary-copy-initialization)
        list.erase(it);
        if (list.empty()) {
            SightWatch::Forget(at->first);
            resting.erase(at);
        }
        Wake(held);
    }

    /// Wakes what rests by the nodes that a drawing showed again.
    void WakeSeen() {
        SightWatch::TakeSeenAgain(seen);
        for (const Node* node : seen) {
            const auto at = resting.find(node);
            if (at == resting.end()) continue;
            const auto list = std::move(at->second);
            resting.erase(at);
            for (const auto& core : list)
                if (!core->done && core->TargetAlive()) Wake(core);
        }
    }

    /// Drops the resting tweens that ended or lost their node, now and then.
    void Sweep() {
        constexpr int kPassesBetweenSweeps = 600;
        if (++passesSinceSweep < kPassesBetweenSweeps) return;
        passesSinceSweep = 0;
        for (auto at = resting.begin(); at != resting.end();) {
            std::erase_if(at->second, [](const auto& c) { return c->done || !c->TargetAlive(); });
            if (!at->second.empty()) {
                ++at;
                continue;
            }
            SightWatch::Forget(at->first);
            at = resting.erase(at);
        }
    }
};

}  // namespace

std::shared_ptr<TweenCore> Register(std::shared_ptr<TweenCore> core) {
    core->listed = true;
    Registry::Get().running.push_back(core);
    return core;
}

std::shared_ptr<TweenCore> MakeValueTween(std::shared_ptr<Lifeline> owner, const void* target, float duration,
                                          std::function<void(float)> apply) {
    return Register(detail::MakeCore<FunctionTween>(std::move(owner), target, duration, std::move(apply)));
}

// --- Sequences ---------------------------------------------------------------------------------------

class SequenceCore final : public TweenCore {
public:
    struct Item {
        std::shared_ptr<TweenCore> tween;  // null for a callback
        Callback callback;
        float start = 0;
        bool completed = false;  // this pass
        float End() const { return start + (tween ? tween->FiniteDuration() : 0); }
    };

    SequenceCore(std::shared_ptr<Lifeline> owner, const void* target) : TweenCore(std::move(owner), target, 0) {
        ease = Ease::Linear;
    }

    void Add(float start, std::shared_ptr<TweenCore> tween, Callback callback) {
        // Room for a usual sequence at once, rather than growing one step at a time.
        constexpr std::size_t kFirstRoom = 8;
        if (items.empty()) items.reserve(kFirstRoom);
        Item item{std::move(tween), std::move(callback), std::max(start, 0.0f)};
        if (item.tween) {
            item.tween->nested = true;
            lastStart = item.start;
        }
        duration = std::max(duration, item.End());
        items.push_back(std::move(item));
    }

    void ApplyAt(int index, float f, float local) override {
        const float length = duration;
        const float at = Shape(f) * length;
        while (pass < index) {
            // Finish the pass that ended, so that its steps reach their ends and report.
            const bool wasForward = loopType == LoopType::Restart || pass % 2 == 0;
            if (wasForward) {
                Forward(length);
                cursor = length;
            } else {
                Backward(0);
                cursor = 0;
            }
            if (loopType == LoopType::Restart) Rewind();
            ++pass;
        }
        if (at >= cursor)
            Forward(at);
        else
            Backward(at);
        cursor = at;
    }

    void Rewound(int passes) override { pass -= passes; }

    float lastStart = 0;
    std::vector<Item> items;

private:
    void Forward(float at) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            Item& item = items[i];
            if (item.completed || item.start > at) continue;
            if (!item.tween) {
                item.completed = true;
                const Callback c = item.callback;  // the callback may add to this sequence
                if (c.owner && c.owner->object && c.fn) c.fn();
                continue;
            }
            const std::shared_ptr<TweenCore> tween = item.tween;
            if (!tween->TargetAlive() || tween->done) {
                item.completed = true;
                continue;
            }
            if (tween->Goto(at - item.start, true)) {
                items[i].completed = true;
                Run(tween->onComplete);
            }
        }
    }

    void Backward(float at) {
        for (std::size_t i = items.size(); i-- > 0;) {
            Item& item = items[i];
            if (!item.tween) {
                if (at < item.start) item.completed = false;  // fires again on the next pass forward
                continue;
            }
            if (!item.tween->started || !item.tween->TargetAlive() || item.End() <= at) continue;
            item.completed = false;
            item.tween->Goto(std::max(at - item.start, 0.0f), true);
        }
    }

    /// Back to the start of a pass: every step returns to its start value, the first step last.
    void Rewind() {
        for (std::size_t i = items.size(); i-- > 0;) {
            Item& item = items[i];
            item.completed = false;
            if (item.tween && item.tween->started && item.tween->TargetAlive()) item.tween->Goto(0, true);
        }
        cursor = 0;
    }

    int pass = 0;
    float cursor = 0;
};

}  // namespace detail

using detail::FunctionTween;
using detail::Register;
using detail::SequenceCore;
using detail::TweenCore;

namespace {

TweenCore& Core(const std::shared_ptr<TweenCore>& core) {
    if (!core) throw MissingError("tween: the handle is empty");
    return *core;
}

/// For a setting changed on a resting tween: it may no longer rest, so it runs again.
void WakeResting(TweenCore& core) {
    detail::Registry::Get().WakeOne(core);
}

Tween NodeTween(const Ref<Node>& node, float duration, std::function<void(float)> apply,
                std::function<void(FunctionTween&)> capture) {
    Node* n = node.operator->();  // raises for a missing node, naming it
    auto core = detail::MakeCore<FunctionTween>(n->GetLifeline(), n, duration, std::move(apply), std::move(capture));
    core->sight = n;
    return Tween(Register(std::move(core)));
}

/// A node's value moved from where it stands at the start to a goal, held whole in one block: the
/// moves and scales that elements, creatures and screens start by the dozen.
template <class V>
class NodeValueTween final : public TweenCore {
public:
    using Get = V (*)(const Node&);
    using Set = void (*)(Node&, const V&);

    NodeValueTween(Node& node, const V& goal, float duration, Get get, Set set)
        : TweenCore(node.GetLifeline(), &node, duration), _node(&node), _goal(goal), _get(get), _set(set) {
        sight = &node;
    }
    void Capture() override {
        _from = _get(*_node);
        _to = relative ? _from + _goal : _goal;
    }
    void Apply(float k) override {
        if (TargetAlive()) _set(*_node, detail::Blend(_from, _to, k));
    }

private:
    Node* _node;
    V _goal, _from{}, _to{};
    Get _get;
    Set _set;
};

template <class V>
Tween NodeValue(const Ref<Node>& node, const V& goal, float duration, typename NodeValueTween<V>::Get get,
                typename NodeValueTween<V>::Set set) {
    Node* n = node.operator->();  // raises for a missing node, naming it
    return Tween(Register(detail::MakeCore<NodeValueTween<V>>(*n, goal, duration, get, set)));
}

Tween Vec3Tween(const Ref<Node>& node, const glm::vec3& goal, float duration, glm::vec3 (*get)(const Node&),
                void (*set)(Node&, const glm::vec3&)) {
    return NodeValue<glm::vec3>(node, goal, duration, get, set);
}

template <int Axis>
Tween AxisTween(const Ref<Node>& node, float goal, float duration) {
    return NodeValue<float>(
        node, goal, duration, [](const Node& n) { return n.GetLocalPosition()[Axis]; },
        [](Node& n, const float& value) {
            glm::vec3 p = n.GetLocalPosition();
            p[Axis] = value;
            n.SetLocalPosition(p);
        });
}

const std::shared_ptr<Lifeline>& LifelineOf(const Colorable& c) {
    const auto* object = dynamic_cast<const Object*>(&c);
    if (!object) throw MissingError("tween: a colour target must be a component");
    return object->GetLifeline();
}

/// Points along a polyline or a Catmull-Rom curve through it, by distance travelled.
struct PathShape {
    std::vector<glm::vec3> points;
    std::vector<float> lengths;  // cumulative, per segment end
    PathType type = PathType::Linear;

    glm::vec3 Segment(std::size_t i, float s) const {
        const glm::vec3& p1 = points[i];
        const glm::vec3& p2 = points[i + 1];
        if (type == PathType::Linear) return p1 + (p2 - p1) * s;
        const glm::vec3& p0 = points[i == 0 ? 0 : i - 1];
        const glm::vec3& p3 = points[std::min(i + 2, points.size() - 1)];
        const float s2 = s * s, s3 = s2 * s;
        return 0.5f * ((2.0f * p1) + (-p0 + p2) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                       (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * s3);
    }

    void Measure() {
        lengths.clear();
        float total = 0;
        constexpr int kSamples = 8;  // per segment, enough for even speed on gentle curves
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            glm::vec3 prev = points[i];
            for (int k = 1; k <= kSamples; ++k) {
                const glm::vec3 p = Segment(i, static_cast<float>(k) / kSamples);
                total += glm::length(p - prev);
                prev = p;
            }
            lengths.push_back(total);
        }
    }

    glm::vec3 At(float k) const {
        if (points.size() < 2) return points.empty() ? glm::vec3(0) : points.front();
        const float total = lengths.back();
        if (total <= 0) return points.back();
        const float d = std::clamp(k, 0.0f, 1.0f) * total;
        std::size_t i = std::lower_bound(lengths.begin(), lengths.end(), d) - lengths.begin();
        i = std::min(i, lengths.size() - 1);
        const float begin = i == 0 ? 0 : lengths[i - 1];
        const float span = lengths[i] - begin;
        const float s = span > 0 ? (d - begin) / span : 1;
        // Beyond the ends (overshooting eases) continue straight.
        if (k > 1) return points.back() + (points.back() - points[points.size() - 2]) * (k - 1);
        if (k < 0) return points[0] + (points[0] - points[1]) * (-k);
        return Segment(i, s);
    }
};

}  // namespace

// --- Handles -----------------------------------------------------------------------------------------

bool TweenHandle::IsDone() const {
    return !_core || _core->done || !_core->TargetAlive();
}
bool TweenHandle::IsPlaying() const {
    return !IsDone() && !_core->paused;
}
float TweenHandle::GetElapsed() const {
    if (!_core) return 0;
    detail::Registry::Get().CatchUp(*_core);
    return _core->position;
}
float TweenHandle::GetFullDuration() const {
    return _core ? _core->FullDuration() : 0;
}

void TweenHandle::Kill(bool complete) const {
    if (!_core || _core->done) return;
    if (complete && _core->TargetAlive()) {
        detail::Registry::Get().CatchUp(*_core);
        _core->JumpToEnd();
        _core->Finish();
    }
    _core->done = true;
}

void TweenHandle::Pause() const {
    WakeResting(Core(_core));
    _core->paused = true;
}
void TweenHandle::Resume() const {
    Core(_core).paused = false;
}
void TweenHandle::SetEase(torv::Ease ease) const {
    Core(_core).ease = ease;
    _core->curve.reset();
}
void TweenHandle::SetCurve(AnimationCurve curve) const {
    Core(_core).curve = std::move(curve);
}
void TweenHandle::SetDelay(float seconds) const {
    Core(_core).delay = std::max(seconds, 0.0f);
}
void TweenHandle::SetLoops(int count, LoopType type) const {
    WakeResting(Core(_core));
    _core->loops = count < 0 ? kLoopForever : std::max(count, 1);
    _core->loopType = type;
}
void TweenHandle::SetUnscaled(bool unscaled) const {
    WakeResting(Core(_core));
    _core->unscaled = unscaled;
}
void TweenHandle::SetRelative(bool relative) const {
    Core(_core).relative = relative;
}
void TweenHandle::AddOnComplete(std::shared_ptr<Lifeline> owner, std::function<void()> fn) const {
    Core(_core).onComplete.push_back({std::move(owner), std::move(fn)});
}
void TweenHandle::AddOnUpdate(std::shared_ptr<Lifeline> owner, std::function<void()> fn) const {
    WakeResting(Core(_core));
    _core->onUpdate.push_back({std::move(owner), std::move(fn)});
}
std::shared_ptr<Lifeline> TweenHandle::DefaultOwner() const {
    const TweenCore& core = Core(_core);
    return core.life ? core.life : Object::Forever();
}

// --- Making tweens -----------------------------------------------------------------------------------

Tween Tween::Move(const Ref<Node>& node, const glm::vec3& to, float duration) {
    return Vec3Tween(
        node, to, duration, [](const Node& n) { return n.GetWorldPosition(); },
        [](Node& n, const glm::vec3& p) { n.SetWorldPosition(p); });
}

Tween Tween::MoveLocal(const Ref<Node>& node, const glm::vec3& to, float duration) {
    return Vec3Tween(
        node, to, duration, [](const Node& n) { return n.GetLocalPosition(); },
        [](Node& n, const glm::vec3& p) { n.SetLocalPosition(p); });
}

Tween Tween::MoveLocalX(const Ref<Node>& node, float x, float duration) {
    return AxisTween<0>(node, x, duration);
}
Tween Tween::MoveLocalY(const Ref<Node>& node, float y, float duration) {
    return AxisTween<1>(node, y, duration);
}

Tween Tween::Path(const Ref<Node>& node, std::vector<glm::vec3> points, float duration, PathType type, bool local) {
    auto shape = std::make_shared<PathShape>();
    shape->type = type;
    Node* n = node.operator->();
    return NodeTween(
        node, duration,
        [n, shape, local](float k) {
            const glm::vec3 p = shape->At(k);
            local ? n->SetLocalPosition(p) : n->SetWorldPosition(p);
        },
        [n, shape, local, points = std::move(points)](FunctionTween& t) {
            const glm::vec3 start = local ? n->GetLocalPosition() : n->GetWorldPosition();
            shape->points.assign(1, start);
            for (const glm::vec3& p : points) shape->points.push_back(t.relative ? start + p : p);
            shape->Measure();
        });
}

Tween Tween::Scale(const Ref<Node>& node, float to, float duration) {
    return Scale(node, glm::vec3(to), duration);
}

Tween Tween::Scale(const Ref<Node>& node, const glm::vec3& to, float duration) {
    return Vec3Tween(
        node, to, duration, [](const Node& n) { return n.GetLocalScale(); },
        [](Node& n, const glm::vec3& s) { n.SetLocalScale(s); });
}

Tween Tween::Rotate(const Ref<Node>& node, float degrees, float duration) {
    return NodeValue<float>(
        node, degrees, duration, [](const Node& n) { return n.GetLocalAngle(); },
        [](Node& n, const float& angle) { n.SetLocalAngle(angle); });
}

Tween Tween::Rotate(const Ref<Node>& node, const glm::quat& to, float duration) {
    auto state = std::make_shared<std::pair<glm::quat, glm::quat>>();
    Node* n = node.operator->();
    return NodeTween(
        node, duration, [n, state](float k) { n->SetLocalRotation(glm::slerp(state->first, state->second, k)); },
        [n, state, to](FunctionTween& t) {
            state->first = n->GetLocalRotation();
            state->second = t.relative ? to * state->first : to;
        });
}

Tween Tween::ColorTo(Colorable& target, const Color& to, float duration) {
    auto from = std::make_shared<Color>();
    Colorable* c = &target;
    return Tween(Register(detail::MakeCore<FunctionTween>(
        LifelineOf(target), dynamic_cast<const void*>(&target), duration,
        [c, from, to](float k) { c->SetColor(detail::Blend(*from, to, k)); },
        [c, from](FunctionTween&) { *from = c->GetColor(); })));
}

Tween Tween::Fade(Colorable& target, float alpha, float duration) {
    auto from = std::make_shared<float>();
    Colorable* c = &target;
    return Tween(Register(detail::MakeCore<FunctionTween>(
        LifelineOf(target), dynamic_cast<const void*>(&target), duration,
        [c, from, alpha](float k) {
            Color color = c->GetColor();
            color.a = detail::Blend(*from, alpha, k);
            c->SetColor(color);
        },
        [c, from](FunctionTween&) { *from = c->GetColor().a; })));
}

Tween Tween::Wait(const Object& owner, float seconds) {
    auto core = Register(detail::MakeCore<FunctionTween>(owner.GetLifeline(), dynamic_cast<const void*>(&owner),
                                                         seconds, std::function<void(float)>{}));
    core->ease = Ease::Linear;
    return Tween(core);
}

// --- Sequences ---------------------------------------------------------------------------------------

Sequence Sequence::Create(const Object& owner) {
    return Sequence(Register(detail::MakeCore<SequenceCore>(owner.GetLifeline(), dynamic_cast<const void*>(&owner))));
}

Sequence Sequence::Create(std::shared_ptr<Lifeline> owner) {
    // The process-long lifeline points at a sentinel, not at an object: such a sequence has no target.
    const bool object = owner && owner->object && owner != Object::Forever();
    const void* target = object ? dynamic_cast<const void*>(owner->object) : nullptr;
    return Sequence(Register(detail::MakeCore<SequenceCore>(std::move(owner), target)));
}

namespace {
SequenceCore& SequenceOf(const std::shared_ptr<TweenCore>& core) {
    return static_cast<SequenceCore&>(Core(core));
}

std::shared_ptr<TweenCore> Adopt(const TweenHandle& tween, const SequenceCore& into) {
    const auto& core = tween.GetCore();
    if (!core) throw MissingError("sequence: an empty tween handle was added");
    if (core.get() == &into) throw std::logic_error("sequence: a sequence cannot hold itself");
    if (core->started || core->nested) throw std::logic_error("sequence: the tween is already running elsewhere");
    return core;
}
}  // namespace

Sequence& Sequence::Append(const TweenHandle& tween) {
    SequenceCore& s = SequenceOf(_core);
    s.Add(s.duration, Adopt(tween, s), {});
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    SequenceCore& s = SequenceOf(_core);
    s.Add(s.lastStart, Adopt(tween, s), {});
    return *this;
}

Sequence& Sequence::Insert(float time, const TweenHandle& tween) {
    SequenceCore& s = SequenceOf(_core);
    const float lastStart = s.lastStart;
    s.Add(time, Adopt(tween, s), {});
    s.lastStart = lastStart;  // an insert does not move the point that Join joins
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    SequenceCore& s = SequenceOf(_core);
    s.duration += std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    return InsertCallback(GetDuration(), std::move(fn));
}

Sequence& Sequence::AppendCallback(const Object& owner, std::function<void()> fn) {
    return InsertCallback(GetDuration(), owner, std::move(fn));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    SequenceOf(_core).Add(time, nullptr, {DefaultOwner(), std::move(fn)});
    return *this;
}

Sequence& Sequence::InsertCallback(float time, const Object& owner, std::function<void()> fn) {
    SequenceOf(_core).Add(time, nullptr, {owner.GetLifeline(), std::move(fn)});
    return *this;
}

float Sequence::GetDuration() const {
    return _core ? _core->duration : 0;
}

// --- The running list --------------------------------------------------------------------------------

namespace {
/// An endless loop that only changes how a node looks, with no one told of its steps, need not
/// move that node while none of it can be seen.
bool RestsOutOfSight(const TweenCore& core) {
    return core.loops < 0 && core.started && core.sight && core.onUpdate.empty() && core.sight->IsOutOfSight();
}
}  // namespace

void Tweens::Update(float dt, float unscaledDt) {
    auto& registry = detail::Registry::Get();
    auto& running = registry.running;
    registry.WakeSeen();
    registry.scaledClock += dt;
    registry.unscaledClock += unscaledDt;
    const std::size_t count = running.size();
    registry.updating = true;
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* core = running[i].get();  // stays alive: removal waits for the end of the pass
        if (core->resting) continue;
        if (core->done || core->nested || core->paused) continue;
        if (!core->TargetAlive()) {
            core->done = true;
            continue;
        }
        const float step = core->unscaled ? unscaledDt : dt;
        if (RestsOutOfSight(*core)) {
            // Its clock runs on; the value catches up at the first step after it is seen again.
            core->position += step;
            registry.Rest(running[i]);
            continue;
        }
        try {
            if (core->Goto(core->position + step) && core->TargetAlive()) core->Finish();
        } catch (const std::exception& e) {
            // A broken callback ends its own tween, not the pass.
            core->done = true;
            Faults::Report("tween", e.what());
        }
    }
    registry.updating = false;
    std::erase_if(running, [](const std::shared_ptr<TweenCore>& c) {
        const bool leaves = c->done || c->nested || c->resting;
        if (leaves) c->listed = false;
        return leaves;
    });
    registry.Sweep();
}

namespace {
/// Calls `fn` for every tween that runs on its own, resting ones too, until it returns true.
template <class Fn>
bool AnyOwnTween(Fn fn) {
    const auto& registry = detail::Registry::Get();
    for (const auto& c : registry.running)
        if (!c->done && !c->nested && !c->resting && fn(c)) return true;
    for (const auto& [node, list] : registry.resting)
        for (const auto& c : list)
            if (!c->done && c->resting && c->TargetAlive() && fn(c)) return true;
    return false;
}

/// The same for the tweens of one target: a resting one rests by its target, the node it moves.
template <class Fn>
bool AnyTweenOf(const void* target, Fn fn) {
    const auto& registry = detail::Registry::Get();
    for (const auto& c : registry.running)
        if (!c->done && !c->nested && !c->resting && c->target == target && fn(c)) return true;
    if (const auto at = registry.resting.find(static_cast<const Node*>(target)); at != registry.resting.end())
        for (const auto& c : at->second)
            if (!c->done && c->resting && c->TargetAlive() && c->target == target && fn(c)) return true;
    return false;
}

int KillMatching(const void* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    // Completion callbacks may start or kill tweens: walk a copy of the matches.
    std::vector<std::shared_ptr<TweenCore>> matches;
    AnyTweenOf(target, [&](const std::shared_ptr<TweenCore>& c) {
        matches.push_back(c);
        return false;
    });
    for (const auto& c : matches) {
        if (c->done) continue;
        TweenHandle handle = Tween(c);
        handle.Kill(complete);
        ++killed;
    }
    return killed;
}
}  // namespace

int Tweens::Kill(const void* target, bool complete) {
    return KillMatching(target, complete);
}

void Tweens::KillAll(bool complete) {
    auto& registry = detail::Registry::Get();
    std::vector<std::shared_ptr<TweenCore>> all;
    AnyOwnTween([&](const std::shared_ptr<TweenCore>& c) {
        all.push_back(c);
        return false;
    });
    for (const auto& c : all) Tween(c).Kill(complete);
    for (const auto& [node, list] : registry.resting) SightWatch::Forget(node);
    registry.resting.clear();
    if (!registry.updating) {
        for (const auto& c : registry.running) c->listed = false;
        registry.running.clear();
    }
}

bool Tweens::IsTweening(const void* target) {
    return AnyTweenOf(target, [](const std::shared_ptr<TweenCore>& c) { return c->TargetAlive(); });
}

int Tweens::Count() {
    int n = 0;
    AnyOwnTween([&](const std::shared_ptr<TweenCore>&) {
        ++n;
        return false;
    });
    return n;
}

}  // namespace torv

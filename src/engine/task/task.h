#pragma once
/// Coroutines of the game. A `Task` starts at once and runs up to its first wait. It can wait for
/// the next frame, the end of the frame, seconds of game or real time, a condition, another task,
/// or anything that reports `IsDone()`. Destroying a Task that is still waiting ends it: the
/// locals of its frame are destroyed, so RAII guards are released on every way out.
///
/// Coroutines take their parameters by value and are never capturing lambdas.
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/task/task_fwd.h"

namespace torv {

namespace detail {

/// A suspended coroutine waiting in the scheduler. Lives inside the waiting coroutine's frame,
/// so destroying that frame unlinks it.
class Waiter {
public:
    enum class Kind { Frame, EndOfFrame, GameTime, RealTime, Condition };

    Waiter() = default;
    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;
    ~Waiter() { Unlink(); }

    void Park(std::coroutine_handle<> handle, Kind kind);
    void Unlink();

    std::coroutine_handle<> handle;
    Kind kind = Kind::Frame;
    double until = 0;
    const std::function<bool()>* condition = nullptr;
    Waiter* prev = nullptr;
    Waiter* next = nullptr;
    struct WaitList* list = nullptr;
};

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool done = false;

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto& p = h.promise();
            p.done = true;
            return p.continuation ? p.continuation : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object();
    void return_void() {}
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : _h(h) {}
    Task(Task&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ~Task() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_h); }
    bool IsDone() const { return !_h || _h.promise().done; }
    /// The exception the task ended with, if any.
    std::exception_ptr GetError() const { return _h ? _h.promise().error : nullptr; }
    /// Ends the task now if it is still waiting.
    void Reset() {
        if (_h) std::exchange(_h, {}).destroy();
    }

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(std::coroutine_handle<> awaiting) noexcept { _h.promise().continuation = awaiting; }
    T await_resume() {
        auto& p = _h.promise();
        if (p.error) std::rethrow_exception(p.error);
        if constexpr (!std::is_void_v<T>) return std::move(*p.value);
    }

private:
    Handle _h;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

struct ParkAwaiter {
    Waiter waiter;
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::ParkAwaiter {
    void await_suspend(std::coroutine_handle<> h) { waiter.Park(h, detail::Waiter::Kind::Frame); }
};

/// Waits for the end of this frame, after drawing.
struct EndOfFrame : detail::ParkAwaiter {
    void await_suspend(std::coroutine_handle<> h) { waiter.Park(h, detail::Waiter::Kind::EndOfFrame); }
};

/// Waits seconds of game time (scaled; it stands still while the time scale is 0).
struct Seconds : detail::ParkAwaiter {
    explicit Seconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
};

/// Waits seconds of real time.
struct RealSeconds : detail::ParkAwaiter {
    explicit RealSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(std::coroutine_handle<> h);
};

/// Waits until the condition holds; it is tested once a frame.
struct Until : detail::ParkAwaiter {
    explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<> h);
};

/// Anything that says when it is over (a tween, a clip, a request) can be awaited.
template <class T>
concept Finishing = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

Task<> WhenAll(std::vector<Task<>> tasks);

/// Routines: tasks that no one awaits. A bound routine ends when its owner is gone; a node
/// owner also ends it when it is deactivated. An exception inside a routine is a fault.
class Routines {
public:
    static void Start(Task<> task);
    /// Ends with the owner.
    static void Start(Task<> task, std::shared_ptr<Lifeline> owner);
    /// Ends with the node, or when it is deactivated.
    static void Start(Task<> task, Ref<class Node> node);
    /// Ends with the owner, the node, or the node's deactivation.
    static void Start(Task<> task, Ref<class Node> node, std::shared_ptr<Lifeline> owner);
    static int Count();

    // Driven by the application, in frame order.
    static void ResumeFrame();
    static void ResumeEndOfFrame();
    /// Ends routines whose owner is gone; run before released memory is freed. Called from inside
    /// a routine, it waits until that routine's step is over, and still before any other resumes.
    static void DropEnded();
    /// Ends every routine (restart and shutdown).
    static void Clear();
};

}  // namespace torv

namespace torv {
/// Awaits anything `Finishing`: `co_await WaitDone(tween);`.
template <Finishing T>
Until WaitDone(T thing) {
    return Until([thing = std::move(thing)] { return static_cast<bool>(thing.IsDone()); });
}
}  // namespace torv

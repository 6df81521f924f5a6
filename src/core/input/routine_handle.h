#pragma once
/// What a started routine leaves its starter: a way to stop it and to ask whether it still runs.
#include <functional>
#include <memory>

#include "engine/task/task.h"

namespace torv::core {

namespace detail {
struct RoutineState {
    /// Alive while the routine may run; stopping ends it, and the routine system drops it.
    std::shared_ptr<Lifeline> token;
    bool ended = false;
    /// Runs once when the routine is over, on every way out.
    std::function<void()> onEnd;
};
}  // namespace detail

class RoutineHandle {
public:
    RoutineHandle() = default;

    /// Starts `task` as a routine that `owner` can stop; with a node, it also ends when the node
    /// is destroyed or deactivated. `onEnd` runs when it is over, however that happens.
    static RoutineHandle Start(Task<> task, const Object& owner, Ref<Node> node = {}, std::function<void()> onEnd = {});

    bool IsValid() const { return _state != nullptr; }
    bool IsRunning() const { return _state && !_state->ended && _state->token->object; }
    /// It takes no further step. Its frame goes at once, or, when called from inside a routine,
    /// before anything resumes again.
    void Stop() const;

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a._state == b._state; }

private:
    std::shared_ptr<detail::RoutineState> _state;
};

}  // namespace torv::core

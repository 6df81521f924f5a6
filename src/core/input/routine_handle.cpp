#include "core/input/routine_handle.h"

#include "engine/core/fault.h"

namespace torv::core {

namespace {

/// Marks the routine over when its frame goes, whether it finished, threw or was ended.
struct EndMark {
    std::shared_ptr<detail::RoutineState> state;
    ~EndMark() {
        state->ended = true;
        if (auto onEnd = std::move(state->onEnd)) Faults::Guard("the end of a routine", onEnd);
    }
};

Task<> Watched(Task<> inner, std::shared_ptr<detail::RoutineState> state) {
    const EndMark mark{std::move(state)};
    co_await std::move(inner);
}

}  // namespace

RoutineHandle RoutineHandle::Start(Task<> task, const Object& owner, Ref<Node> node, std::function<void()> onEnd) {
    RoutineHandle handle;
    handle._state = std::make_shared<detail::RoutineState>();
    // The token points at the owner only so that it tests alive; nothing reaches the owner through it.
    handle._state->token = std::make_shared<Lifeline>(Lifeline{const_cast<Object*>(&owner), {}});
    handle._state->onEnd = std::move(onEnd);
    auto token = handle._state->token;
    Task<> watched = Watched(std::move(task), handle._state);
    if (node)
        Routines::Start(std::move(watched), std::move(node), std::move(token));
    else
        Routines::Start(std::move(watched), std::move(token));
    return handle;
}

void RoutineHandle::Stop() const {
    if (!_state || !_state->token->object) return;
    _state->token->object = nullptr;
    // At once, or, from inside a routine (perhaps this one), as soon as its step is over.
    Routines::DropEnded();
}

}  // namespace torv::core

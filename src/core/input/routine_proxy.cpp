/*
 * Starts routines with the proxy as their owner and without a node, so no node's destruction or
 * deactivation ends them. A delayed call is itself such a routine.
 */
#include "core/input/routine_proxy.h"

namespace torv::core {

namespace {
Task<> WaitThenCall(float seconds, std::function<void()> callback) {
    co_await Seconds{seconds};
    // With an empty callback this is a plain wait.
    if (callback) callback();
}
}  // namespace

RoutineProxy& RoutineProxy::Instance() {
    static RoutineProxy instance;
    return instance;
}

RoutineHandle RoutineProxy::StartRoutine(Task<> routine) {
    return RoutineHandle::Start(std::move(routine), *this);
}

RoutineHandle RoutineProxy::WaitForSeconds(float seconds, std::function<void()> callback) {
    return StartRoutine(WaitThenCall(seconds, std::move(callback)));
}

}  // namespace torv::core

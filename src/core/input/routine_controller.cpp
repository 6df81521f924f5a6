/*
 * Starts routines on the controller's node and keeps their handles, by name or in a plain list, so
 * that they can be stopped later. A named routine removes its own map entry through an end
 * callback; unnamed ones that are over are swept out at the next unnamed start. Stopping can run
 * that end callback, so entries leave the containers before their handles are stopped.
 */
#include "core/input/routine_controller.h"

#include <algorithm>

namespace torv::core {

Ref<RoutineController> RoutineController::Get(const Ref<Node>& node) {
    return node->GetOrAdd<RoutineController>();
}

RoutineHandle RoutineController::Go(Task<> routine) {
    std::erase_if(_unnamed, [](const RoutineHandle& h) { return !h.IsRunning(); });
    auto handle = RoutineHandle::Start(std::move(routine), *this, GetNodeRef());
    // A routine that is already over after the start needs no record.
    if (handle.IsRunning()) _unnamed.push_back(handle);
    return handle;
}

RoutineHandle RoutineController::Go(Task<> routine, std::string name) {
    Cancel(name);
    return Named(std::move(routine), std::move(name));
}

RoutineHandle RoutineController::Go(const Factory& factory) {
    return Go(factory(*this));
}

RoutineHandle RoutineController::Go(const Factory& factory, std::string name) {
    Cancel(name);
    return Named(factory(*this), std::move(name));
}

RoutineHandle RoutineController::Named(Task<> routine, std::string name) {
    // The name is forgotten when this routine ends, unless another one took it meanwhile.
    auto slot = std::make_shared<RoutineHandle>();  // filled below, once the handle exists
    auto forget = [self = Ref<RoutineController>(this), name, slot] {
        if (!self) return;
        auto it = self->_routineMap.find(name);
        // Handles are equal when they share one state. If a replaced routine ends after its
        // successor was stored, the comparison fails and the successor keeps the name.
        if (it != self->_routineMap.end() && it->second == *slot) self->_routineMap.erase(it);
    };
    auto handle = RoutineHandle::Start(std::move(routine), *this, GetNodeRef(), forget);
    *slot = handle;
    // Had the routine ended during the start, its end callback would already have run, and an
    // entry stored now would never be removed by it.
    if (handle.IsRunning()) _routineMap[std::move(name)] = handle;
    return handle;
}

void RoutineController::Cancel(std::string_view name) {
    auto it = _routineMap.find(name);
    if (it == _routineMap.end()) return;
    // Copied, because erasing the entry destroys the handle in the map.
    const RoutineHandle handle = it->second;
    _routineMap.erase(it);
    handle.Stop();
}

void RoutineController::CancelAll() {
    // Moved to locals first: the end callbacks look into the map and could otherwise erase from it
    // during the loop.
    auto named = std::move(_routineMap);
    auto unnamed = std::move(_unnamed);
    _routineMap.clear();
    _unnamed.clear();
    for (const auto& [name, handle] : named) handle.Stop();
    for (const auto& handle : unnamed) handle.Stop();
}

bool RoutineController::Contains(std::string_view name) const {
    auto it = _routineMap.find(name);
    return it != _routineMap.end() && it->second.IsRunning();
}

namespace {
Task<> DelayThenCall(float seconds, std::function<void()> action) {
    co_await Seconds{seconds};
    action();
}
}  // namespace

Ref<DelayController> DelayController::Get(const Ref<Node>& node) {
    return node->GetOrAdd<DelayController>();
}

void DelayController::DelayCall(float seconds, std::function<void()> action) {
    StartRoutine(DelayThenCall(seconds, std::move(action)));
}

}  // namespace torv::core

#pragma once
/// The one host for routines that belong to no node (the preloader, the server clock, the sound
/// bank loader). They outlive scene changes and end only when they finish.
#include <functional>

#include "core/input/routine_handle.h"

namespace torv::core {

class RoutineProxy : public Object {
public:
    static RoutineProxy& Instance();

    RoutineHandle StartRoutine(Task<> routine);
    /// Waits seconds of game time, then calls `callback` when there is one.
    RoutineHandle WaitForSeconds(float seconds, std::function<void()> callback);
};

}  // namespace torv::core

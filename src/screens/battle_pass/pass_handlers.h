#pragma once
/// Registers or removes a screen's handlers on the event bus as one list, so that opening and
/// closing always name the same handlers.
#include "core/framework/events/event_manager.h"

namespace torv::screens {

template <class O, class... Fns>
void ToggleHandlers(bool on, O* owner, Fns... fns) {
    if (on)
        (core::EventManager::Register(owner, fns), ...);
    else
        (core::EventManager::UnRegister(owner, fns), ...);
}

}  // namespace torv::screens

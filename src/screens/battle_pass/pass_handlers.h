#pragma once
/// Puts a screen's handlers on the event bus as one list, or takes them all off, so that opening
/// and closing always name the same handlers. A second call the same way does nothing.
#include "core/framework/events/subscriptions.h"

namespace torv::screens {

template <class O, class... Fns>
void ToggleHandlers(core::Subscriptions& subscriptions, bool on, O* owner, Fns... fns) {
    if (on == subscriptions.Active()) return;
    if (on)
        (subscriptions.Add(owner, fns), ...);
    else
        subscriptions.End();
}

}  // namespace torv::screens

#pragma once
/// Touch registration on a node's pointer handlers, safe for an empty node.
#include "core/input/event_system_listener.h"

namespace torv::ui {

// TODO(ui): the child-path, clearing and entity forms of this helper belong to the UI helpers.
class TouchEventHelper {
public:
    template <class O, class Fn>
    static void AddEvent(Ref<Node> target, O* owner, Fn fn, core::EventSystemType kind) {
        if (target) core::EventSystemListener::AddCallback(std::move(target), kind, owner, fn);
    }
    template <class O, class Fn>
    static void RemoveEvent(Ref<Node> target, const O* owner, Fn fn, core::EventSystemType kind) {
        if (target) core::EventSystemListener::RemoveCallback(std::move(target), kind, owner, fn);
    }
};

}  // namespace torv::ui

#pragma once
/// Touch registration on a node's pointer handlers, safe for an empty node: on a node, on an
/// entity's node, or on the child at a path. Unlike `UIHelper::RemoveAllEvent` it never touches
/// button listeners.
#include <string_view>

#include "core/framework/entity/game_entity.h"
#include "core/input/event_system_listener.h"

namespace torv::ui {

class TouchEventHelper {
public:
    template <class O, class Fn>
    static void AddEvent(const Ref<Node>& target, O* owner, Fn fn, core::EventSystemType kind) {
        if (target) core::EventSystemListener::AddCallback(std::move(target), kind, owner, fn);
    }
    template <class O, class Fn>
    static void RemoveEvent(Ref<Node> target, const O* owner, Fn fn, core::EventSystemType kind) {
        if (target) core::EventSystemListener::RemoveCallback(std::move(target), kind, owner, fn);
    }
    /// Drops both callback lists of the kind and its handler.
    static void RemoveEvent(const Ref<Node>& target, core::EventSystemType kind) {
        if (target) core::EventSystemListener::ClearCallback(target, kind);
    }
    /// The same clear, for a node that must exist.
    static void ClearEvent(const Ref<Node>& target, core::EventSystemType kind);

    template <class O, class Fn>
    static void AddEventToChild(const Ref<Node>& parent, std::string_view childPath, O* owner, Fn fn,
                                core::EventSystemType kind) {
        AddEvent(Child(parent, childPath), owner, fn, kind);
    }
    template <class O, class Fn>
    static void RemoveEventFromChild(const Ref<Node>& parent, std::string_view childPath, const O* owner, Fn fn,
                                     core::EventSystemType kind) {
        RemoveEvent(Child(parent, childPath), owner, fn, kind);
    }
    static void ClearEventFromChild(const Ref<Node>& parent, std::string_view childPath, core::EventSystemType kind) {
        RemoveEvent(Child(parent, childPath), kind);
    }
    /// Every kind on the node's listener, and with `recursively` on every descendant's.
    static void RemoveAllEvent(const Ref<Node>& target, bool recursively);

    // Entity forms: the entity's node.
    template <class O, class Fn>
    static void AddEvent(const core::GameEntity* entity, O* owner, Fn fn, core::EventSystemType kind) {
        if (entity) AddEvent(entity->GetTransform(), owner, fn, kind);
    }
    template <class O, class Fn>
    static void RemoveEvent(const core::GameEntity* entity, const O* owner, Fn fn, core::EventSystemType kind) {
        if (entity) RemoveEvent(entity->GetTransform(), owner, fn, kind);
    }

private:
    static Ref<Node> Child(const Ref<Node>& parent, std::string_view childPath);
};

}  // namespace torv::ui

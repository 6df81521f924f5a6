/*
 * Attaches pointer handlers to nodes, finds them again by kind and removes them, and packs pointer
 * events for their callbacks. Lookup goes through the node's own components, so no separate table
 * has to be kept in step. A cleared handler is skipped by lookup at once, though its component is
 * destroyed later, so a new one of the same kind can be added in the same frame.
 */
#include "core/input/event_system_listener.h"

#include "core/input/event_system_click_anim.h"
#include "engine/scene/node.h"

namespace torv::core {

EventSystemData::EventSystemData(const PointerEvent& event, const Ref<Node>& receiver)
    : ID(event.pointerId),
      Sender(event.pressTarget ? event.pressTarget : receiver),
      Location(event.position),
      Delta(event.delta),
      EventData(event) {}

EventSystemData::EventSystemData(int id, Ref<Node> sender, glm::vec2 location, glm::vec2 delta)
    : ID(id), Sender(std::move(sender)), Location(location), Delta(delta) {
    // Only these three fields of the pointer event are filled; the others keep their defaults.
    EventData.pointerId = id;
    EventData.position = location;
    EventData.delta = delta;
}

void EventSystemBaseHandler::Invoke(const PointerEvent& event) {
    if (_cleared) return;
    // Listeners with event data are called before the plain ones.
    if (!_eventCallback.IsEmpty()) _eventCallback.Emit(EventSystemData(event, GetNodeRef()));
    _eventCallbackEx.Emit();
}

namespace {

Ref<EventSystemBaseHandler> AddHandler(Node& node, EventSystemType kind) {
    // A new kind needs a case here; a value without one falls through to an empty reference, which
    // GetOrCreateHandler passes on.
    switch (kind) {
        case EventSystemType::Click:
            return node.Add<EventSystemPointerClickHandler>();
        case EventSystemType::Down:
            return node.Add<EventSystemPointerDownHandler>();
        case EventSystemType::Up:
            return node.Add<EventSystemPointerUpHandler>();
        case EventSystemType::Enter:
            return node.Add<EventSystemPointerEnterHandler>();
        case EventSystemType::Exit:
            return node.Add<EventSystemPointerExitHandler>();
        case EventSystemType::Drag:
            return node.Add<EventSystemDragHandler>();
        case EventSystemType::BeginDrag:
            return node.Add<EventSystemBeginDragHandler>();
        case EventSystemType::EndDrag:
            return node.Add<EventSystemEndDragHandler>();
        case EventSystemType::Cancel:
            return node.Add<EventSystemCancelHandler>();
        case EventSystemType::ClickAnim:
            return node.Add<EventSystemPointerClickHandlerAnim>();
        case EventSystemType::ClickTap:
            return node.Add<EventSystemPointerClickHandlerTap>();
    }
    return {};
}

}  // namespace

Ref<EventSystemBaseHandler> EventSystemListener::GetHandler(const Ref<Node>& node, EventSystemType kind) {
    if (!node) return {};
    // The first live handler whose kind matches exactly wins; other components fail the cast and
    // are passed over.
    for (const auto& component : node->Components())
        if (auto* handler = dynamic_cast<EventSystemBaseHandler*>(component.get());
            handler && handler->IsAlive() && !handler->IsCleared() && handler->GetKind() == kind)
            return Ref<EventSystemBaseHandler>(handler);
    return {};
}

Ref<EventSystemBaseHandler> EventSystemListener::GetOrCreateHandler(const Ref<Node>& node, EventSystemType kind) {
    if (!node) return {};
    // Reusing the handler keeps callers of one kind on one component instead of stacking several.
    if (auto handler = GetHandler(node, kind)) return handler;
    return AddHandler(*node, kind);
}

void EventSystemListener::ClearCallback(const Ref<Node>& node, EventSystemType kind) {
    auto handler = GetHandler(node, kind);
    if (!handler) return;
    // Disposed while still attached, ahead of the mark and the destruction.
    handler->Dispose();
    // Components leave at the end of the frame; until then this one takes nothing and is not found.
    handler->MarkCleared();
    handler->Destroy();
}

void EventSystemListener::ClearCallback(const Ref<Node>& node) {
    if (!node) return;
    // Reaches the kinds numbered from 0 to EventTypeCount - 1, so the count must grow with the
    // enumeration. Kinds without a handler are passed over.
    for (int kind = 0; kind < EventTypeCount; ++kind) ClearCallback(node, static_cast<EventSystemType>(kind));
}

}  // namespace torv::core

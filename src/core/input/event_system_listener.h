#pragma once
/// The game's pointer handlers: one small component per kind of pointer event, added to a node on
/// demand, that fans the event out to callbacks. Screens wire their taps through them, and the
/// world's touch entities receive their presses through them.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>

#include "engine/core/enum.h"
#include "engine/core/signal.h"
#include "engine/input/pointer_event.h"
#include "engine/input/pointer_handler.h"

namespace torv::core {

TORV_ENUM(EventSystemType, std::uint8_t, Click = 0, Down = 1, Up = 2, Enter = 3, Exit = 4, Drag = 5, BeginDrag = 6,
          EndDrag = 7, Cancel = 8, ClickAnim = 9, ClickTap = 10)

/// What a callback learns of a pointer event.
struct EventSystemData {
    EventSystemData() = default;
    /// From the engine's event; `receiver` stands in as the sender when nothing took the press.
    EventSystemData(const PointerEvent& event, const Ref<Node>& receiver);
    EventSystemData(int id, Ref<Node> sender, glm::vec2 location, glm::vec2 delta);

    int ID = 0;
    /// The node that took the press.
    Ref<Node> Sender;
    /// Screen position of the pointer.
    glm::vec2 Location{0};
    /// Movement since the pointer's previous event.
    glm::vec2 Delta{0};
    PointerEvent EventData;
};

using DataCallback = std::function<void(const EventSystemData&)>;
using PlainCallback = std::function<void()>;

/// Base of every handler component: callbacks with the event's data run first, then the plain ones.
/// Each callback names its owner and is dropped with it.
class EventSystemBaseHandler : public PointerTarget {
public:
    virtual EventSystemType GetKind() const = 0;

    template <class O>
    void AddCallback(O* owner, void (O::*fn)(const EventSystemData&)) {
        _eventCallback.Connect(owner, fn);
    }
    template <class O>
    void AddCallback(O* owner, void (O::*fn)()) {
        _eventCallbackEx.Connect(owner, fn);
    }
    void AddCallback(const Object* owner, DataCallback fn) {
        if (fn) _eventCallback.Connect(owner, std::move(fn));
    }
    void AddCallback(const Object* owner, PlainCallback fn) {
        if (fn) _eventCallbackEx.Connect(owner, std::move(fn));
    }

    template <class O>
    void RemoveCallback(const O* owner, void (O::*fn)(const EventSystemData&)) {
        _eventCallback.Disconnect(owner, fn);
    }
    template <class O>
    void RemoveCallback(const O* owner, void (O::*fn)()) {
        _eventCallbackEx.Disconnect(owner, fn);
    }
    /// Every callback of `owner`, of both shapes.
    void RemoveCallbacksOf(const Object* owner) {
        _eventCallback.DisconnectAll(owner);
        _eventCallbackEx.DisconnectAll(owner);
    }
    /// Empties both lists.
    virtual void Dispose() {
        _eventCallback.Clear();
        _eventCallbackEx.Clear();
    }

    bool HasCallbacks() const { return !_eventCallback.IsEmpty() || !_eventCallbackEx.IsEmpty(); }
    /// Emptied and on its way out: it takes no more events and is not found again.
    bool IsCleared() const { return _cleared; }
    void MarkCleared() { _cleared = true; }

    /// Calls the callbacks as this event's handler.
    void Invoke(const PointerEvent& event);

protected:
    Signal<const EventSystemData&> _eventCallback;
    Signal<> _eventCallbackEx;
    bool _cleared = false;
};

/// A plain handler: one engine event kind, callbacks called at once.
template <EventSystemType Kind, PointerEventKind Event>
class EventSystemHandler final : public EventSystemBaseHandler {
public:
    static void Describe(ComponentFields<EventSystemHandler>&) {}
    EventSystemType GetKind() const override { return Kind; }
    bool Handles(PointerEventKind kind) const override { return kind == Event && !IsCleared(); }
    void OnPointerEvent(PointerEventKind, const PointerEvent& event) override { Invoke(event); }
};

using EventSystemPointerClickHandler = EventSystemHandler<EventSystemType::Click, PointerEventKind::Click>;
using EventSystemPointerDownHandler = EventSystemHandler<EventSystemType::Down, PointerEventKind::Down>;
using EventSystemPointerUpHandler = EventSystemHandler<EventSystemType::Up, PointerEventKind::Up>;
using EventSystemPointerEnterHandler = EventSystemHandler<EventSystemType::Enter, PointerEventKind::Enter>;
using EventSystemPointerExitHandler = EventSystemHandler<EventSystemType::Exit, PointerEventKind::Exit>;
using EventSystemDragHandler = EventSystemHandler<EventSystemType::Drag, PointerEventKind::Drag>;
using EventSystemBeginDragHandler = EventSystemHandler<EventSystemType::BeginDrag, PointerEventKind::BeginDrag>;
using EventSystemEndDragHandler = EventSystemHandler<EventSystemType::EndDrag, PointerEventKind::EndDrag>;
using EventSystemCancelHandler = EventSystemHandler<EventSystemType::Cancel, PointerEventKind::Cancel>;

/// Finds or adds the handler component of a kind on a node, and wires callbacks to it.
class EventSystemListener {
public:
    static constexpr int EventTypeCount = 11;

    /// The component of that kind on the node, added when missing; empty for an empty node.
    static Ref<EventSystemBaseHandler> GetOrCreateHandler(const Ref<Node>& node, EventSystemType kind);
    /// The component of that kind on the node, or empty.
    static Ref<EventSystemBaseHandler> GetHandler(const Ref<Node>& node, EventSystemType kind);

    template <class O, class Fn>
    static void AddCallback(const Ref<Node>& node, EventSystemType kind, O* owner, Fn fn) {
        if (auto handler = GetOrCreateHandler(node, kind)) handler->AddCallback(owner, fn);
    }
    static void AddCallback(const Ref<Node>& node, EventSystemType kind, const Object* owner, DataCallback fn) {
        if (auto handler = GetOrCreateHandler(node, kind)) handler->AddCallback(owner, std::move(fn));
    }
    static void AddCallback(const Ref<Node>& node, EventSystemType kind, const Object* owner, PlainCallback fn) {
        if (auto handler = GetOrCreateHandler(node, kind)) handler->AddCallback(owner, std::move(fn));
    }
    template <class O, class Fn>
    static void RemoveCallback(const Ref<Node>& node, EventSystemType kind, const O* owner, Fn fn) {
        if (auto handler = GetHandler(node, kind)) handler->RemoveCallback(owner, fn);
    }
    /// Every callback of `owner` on the node's handler of that kind.
    static void RemoveCallbacksOf(const Ref<Node>& node, EventSystemType kind, const Object* owner) {
        if (auto handler = GetHandler(node, kind)) handler->RemoveCallbacksOf(owner);
    }
    /// Empties the handler of that kind and destroys it at once.
    static void ClearCallback(const Ref<Node>& node, EventSystemType kind);
    /// The same for every kind, when the node has any handler.
    static void ClearCallback(const Ref<Node>& node);
};

}  // namespace torv::core

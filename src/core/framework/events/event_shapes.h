/*
 * Builds the event classes that travel on the bus, so that a catalogue entry takes one macro line.
 * Each generated class hands its own kEventName up through its base to BaseEvent. EventManager
 * files handlers under T::kEventName but looks up a sent event by GetEventName(), so the two must
 * agree for handlers to run. Fields are const: an event cannot be assigned to, and moving one, as
 * SendDelay does, copies its fields instead of emptying them.
 */
#pragma once
/// The few shapes that the catalogue's event classes take: no fields, or a handful of read-only
/// fields set by the constructor in their listed order, on one of the four bases.
#include <string_view>
#include <utility>

#include "core/framework/events/base_event.h"
#include "core/framework/events/carried_types.h"

namespace torv::core {

/// Base of the element events: the element and its element type (0 when there is no element).
class ElementBaseEvent : public BaseEvent {
    // With a name of its own the base also counts as an EventClass, but a handler registered for
    // the base hears none of the derived events: those go out on the channels of their own names.
    TORV_EVENT_NAME(ElementBaseEvent)
    const ElementRef Master;
    // Fixed when the event is made, so the handlers of a delayed send read the type as it was
    // then.
    const design_data::ElementType Type;

protected:
    // Takes no type argument, so a derived event cannot state one that differs from what this
    // constructor sets. Protected, as in the other bases: the base is built just as part of a
    // derived event.
    ElementBaseEvent(std::string_view name, ElementRef master);
};

/// Base of the NPC events: the NPC.
class NpcEvent : public BaseEvent {
    TORV_EVENT_NAME(NpcEvent)
    const NpcRef Master;

protected:
    NpcEvent(std::string_view name, NpcRef master) : BaseEvent(name), Master(std::move(master)) {}
};

/// Base of the continuous-bundle events.
class ContinuousBundleEvent : public BaseEvent {
    TORV_EVENT_NAME(ContinuousBundleEvent)

protected:
    // Adds no field; it gives the bundle events a common type and passes their name on.
    explicit ContinuousBundleEvent(std::string_view name) : BaseEvent(name) {}
};

}  // namespace torv::core

// clang-format off
#define TORV_EVENT_0(Name) \
    class Name final : public ::torv::core::BaseEvent { TORV_EVENT_NAME(Name) \
        Name() : BaseEvent(kEventName) {} };
// The macro closes the class with its own semicolon, so an entry needs none. A type with a bare
// comma, such as std::pair<int, int>, would be split into two macro arguments; give it an alias
// first. The constructor is explicit, so a plain value does not turn into an event by itself.
#define TORV_EVENT_1(Name, T1, F1) \
    class Name final : public ::torv::core::BaseEvent { TORV_EVENT_NAME(Name) \
        explicit Name(T1 f1) : BaseEvent(kEventName), F1(std::move(f1)) {} \
        const T1 F1; };
// Arguments go by position: DailyCheckinUpdateEvent(true, false) sets RefreshFlag to true and
// IsAddition to false. Where both types match, a swapped pair still compiles.
#define TORV_EVENT_2(Name, T1, F1, T2, F2) \
    class Name final : public ::torv::core::BaseEvent { TORV_EVENT_NAME(Name) \
        Name(T1 f1, T2 f2) : BaseEvent(kEventName), F1(std::move(f1)), F2(std::move(f2)) {} \
        const T1 F1; const T2 F2; };
#define TORV_EVENT_3(Name, T1, F1, T2, F2, T3, F3) \
    class Name final : public ::torv::core::BaseEvent { TORV_EVENT_NAME(Name) \
        Name(T1 f1, T2 f2, T3 f3) : BaseEvent(kEventName), F1(std::move(f1)), F2(std::move(f2)), F3(std::move(f3)) {} \
        const T1 F1; const T2 F2; const T3 F3; };
// Members are initialised in the order of their declarations, so the declarations and the
// initialiser list keep the same order.
#define TORV_EVENT_4(Name, T1, F1, T2, F2, T3, F3, T4, F4) \
    class Name final : public ::torv::core::BaseEvent { TORV_EVENT_NAME(Name) \
        Name(T1 f1, T2 f2, T3 f3, T4 f4) \
            : BaseEvent(kEventName), F1(std::move(f1)), F2(std::move(f2)), F3(std::move(f3)), F4(std::move(f4)) {} \
        const T1 F1; const T2 F2; const T3 F3; const T4 F4; };
#define TORV_EVENT_5(Name, T1, F1, T2, F2, T3, F3, T4, F4, T5, F5) \
    class Name final : public ::torv::core::BaseEvent { TORV_EVENT_NAME(Name) \
        Name(T1 f1, T2 f2, T3 f3, T4 f4, T5 f5) : BaseEvent(kEventName), F1(std::move(f1)), F2(std::move(f2)), \
            F3(std::move(f3)), F4(std::move(f4)), F5(std::move(f5)) {} \
        const T1 F1; const T2 F2; const T3 F3; const T4 F4; const T5 F5; };

// The default master lets EventManager::Send<Name>() build the event with T{}, leaving an empty
// reference that handlers must expect.
#define TORV_ELEMENT_EVENT_0(Name) \
    class Name final : public ::torv::core::ElementBaseEvent { TORV_EVENT_NAME(Name) \
        explicit Name(::torv::core::ElementRef master = {}) : ElementBaseEvent(kEventName, std::move(master)) {} };
// With a field to fill, the master has no default: the sender passes it first, as {} if there is
// none, and Send<Name>() does not compile.
#define TORV_ELEMENT_EVENT_1(Name, T1, F1) \
    class Name final : public ::torv::core::ElementBaseEvent { TORV_EVENT_NAME(Name) \
        Name(::torv::core::ElementRef master, T1 f1) : ElementBaseEvent(kEventName, std::move(master)), F1(std::move(f1)) {} \
        const T1 F1; };
#define TORV_ELEMENT_EVENT_3(Name, T1, F1, T2, F2, T3, F3) \
    class Name final : public ::torv::core::ElementBaseEvent { TORV_EVENT_NAME(Name) \
        Name(::torv::core::ElementRef master, T1 f1, T2 f2, T3 f3) \
            : ElementBaseEvent(kEventName, std::move(master)), F1(std::move(f1)), F2(std::move(f2)), F3(std::move(f3)) {} \
        const T1 F1; const T2 F2; const T3 F3; };

#define TORV_NPC_EVENT_0(Name) \
    class Name final : public ::torv::core::NpcEvent { TORV_EVENT_NAME(Name) \
        explicit Name(::torv::core::NpcRef master = {}) : NpcEvent(kEventName, std::move(master)) {} };
#define TORV_NPC_EVENT_1(Name, T1, F1) \
    class Name final : public ::torv::core::NpcEvent { TORV_EVENT_NAME(Name) \
        Name(::torv::core::NpcRef master, T1 f1) : NpcEvent(kEventName, std::move(master)), F1(std::move(f1)) {} \
        const T1 F1; };
// The NPC comes before the fields, as in NpcMoveEvent(npc, true, target), where true becomes
// IsQuickMove.
#define TORV_NPC_EVENT_2(Name, T1, F1, T2, F2) \
    class Name final : public ::torv::core::NpcEvent { TORV_EVENT_NAME(Name) \
        Name(::torv::core::NpcRef master, T1 f1, T2 f2) \
            : NpcEvent(kEventName, std::move(master)), F1(std::move(f1)), F2(std::move(f2)) {} \
        const T1 F1; const T2 F2; };

#define TORV_BUNDLE_EVENT_0(Name) \
    class Name final : public ::torv::core::ContinuousBundleEvent { TORV_EVENT_NAME(Name) \
        Name() : ContinuousBundleEvent(kEventName) {} };
// clang-format on

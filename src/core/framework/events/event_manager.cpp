#include "core/framework/events/event_manager.h"

#include <exception>

#include "engine/core/emissions.h"
#include "engine/core/fault.h"
#include "engine/task/task.h"

namespace torv::core {

namespace {

/// Takes its parameters by value: the event lives in the coroutine's frame until it is sent.
Task<> SendLater(std::shared_ptr<const BaseEvent> e, float delaySeconds, void (*send)(const BaseEvent&)) {
    co_await Seconds{delaySeconds};
    try {
        send(*e);
    } catch (const std::exception& error) {
        Faults::Report("delayed send of " + std::string(e->GetEventName()), error.what());
    }
}

}  // namespace

EventManager::Table& EventManager::EventList() {
    // Never destroyed: owners kept in other statics unregister as they are destroyed at exit.
    static auto* table = new Table;
    return *table;
}

bool EventManager::HasChannel(std::string_view key) {
    return EventList().contains(key);
}

int EventManager::CountHandlers(std::string_view key) {
    auto it = EventList().find(key);
    return it == EventList().end() ? 0 : it->second->Count();
}

bool EventManager::Startup() {
    EventList().clear();
    return true;
}

void EventManager::NoteSent(std::string_view name) {
    Emissions::Note(EmissionKind::Event, name);
}

void EventManager::StartDelayed(std::shared_ptr<const BaseEvent> e, float delaySeconds,
                                void (*send)(const BaseEvent&)) {
    // Unbound on purpose: a delayed send is not cancelled with anyone and runs while paused.
    Routines::Start(SendLater(std::move(e), delaySeconds, send));
}

}  // namespace torv::core

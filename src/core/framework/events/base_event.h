#pragma once
/// The base of every event of the bus. An event's name is the simple name of its own class, taken
/// once at construction; it is the key of the channel it is sent on.
#include <string_view>

namespace torv::core {

class BaseEvent {
public:
    virtual ~BaseEvent() = default;
    std::string_view GetEventName() const { return _eventName; }

protected:
    explicit BaseEvent(std::string_view eventName) : _eventName(eventName) {}
    BaseEvent(const BaseEvent&) = default;

private:
    std::string_view _eventName;
};

/// Declares an event class's name, used for the channel key and passed up to `BaseEvent`.
#define TORV_EVENT_NAME(Name) \
public:                       \
    static constexpr std::string_view kEventName = #Name;

}  // namespace torv::core

#pragma once
/// The server's current timed event, checked against the event list and turned into one
/// immutable record for the feature whose kind it is.
#include <cstdint>
#include <memory>
#include <string>

namespace torv::save {
struct EventData;
}

namespace torv::live_events {

/// What kind of event a server record names.
enum class HandleResult : int { None = 0, InvalidID = 1, Activity = 2, BoardGame = 3 };

/// A timed event as the server named it: its instance id, its design row and its times in Unix seconds.
class HandledEventData {
public:
    HandledEventData(std::string id, int eventId, std::int64_t startTime, std::int64_t endTime, std::string minVersion)
        : _id(std::move(id)),
          _eventId(eventId),
          _startTime(startTime),
          _endTime(endTime),
          _minVersion(std::move(minVersion)) {}

    const std::string& ID() const { return _id; }
    int EventId() const { return _eventId; }
    std::int64_t StartTime() const { return _startTime; }
    std::int64_t EndTime() const { return _endTime; }
    const std::string& MinVersion() const { return _minVersion; }

private:
    std::string _id;
    int _eventId = 0;
    std::int64_t _startTime = 0;
    std::int64_t _endTime = 0;
    std::string _minVersion;
};

class RawEventDataHandle {
public:
    /// Builds the record of `eventData` into `handled` (null when there is none) and says its kind.
    /// A missing record or date text gives None; an unknown event-list row gives InvalidID.
    static HandleResult Handle(const save::EventData* eventData, std::unique_ptr<HandledEventData>& handled);
};

}  // namespace torv::live_events

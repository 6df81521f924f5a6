#pragma once

namespace torv::live_events {

/// The board-game event.
class EventRichManManager {
public:
    static EventRichManManager& Instance() {
        static EventRichManManager instance;
        return instance;
    }
    // TODO(live_events): the event.
    void Startup() {}
    void Tick() {}
    void Shutdown() {}
};

}  // namespace torv::live_events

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
    /// Asks the server for the current board-game event.
    void RequestRichManEvent() {}
    /// The board game's screens that wait to be shown.
    void TryOpenRichManUi() {}
};

}  // namespace torv::live_events

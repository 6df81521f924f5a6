#pragma once
#include <cstdint>

#include "live_events/records/event_rich_man_info.h"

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

    EventRichManState GetRichManEventState() const { return EventRichManState::None; }
    /// The saved board-game record, or null while no event is known.
    const EventRichManInfo* GetInfo() const { return nullptr; }
    /// The warm-up panel, then the open panel, each once.
    void TryOpenRichManUi() {}
    void TryOpenRichManOpenUi() {}
    void TryOpenRichManWarmUpUi() {}
    /// Asks the server for the current board-game event.
    void RequestRichManEvent() {}
};

/// The rules of the board game.
class EventRichManDataHandler {
public:
    // TODO(live_events): the board game's clock.
    static std::int64_t GetEventRichManRemainTime() { return 0; }
    static std::int64_t GetEventRichManWarmUpRemainTime() { return 0; }
    /// Its ad bundle was taken, and which gifts (three bits) were.
    static bool IsAdBundleClaimed() { return false; }
    static int GetGiftFlags() { return 0; }
};

}  // namespace torv::live_events

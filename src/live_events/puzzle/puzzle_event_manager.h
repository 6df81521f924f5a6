#pragma once

namespace torv::live_events {

/// The puzzle event.
class PuzzleEventManager {
public:
    // TODO(live_events): the event.
    /// Creates the instance when none exists.
    static void Create() {}
    static void Tick() {}
    static void Shutdown() {}
    /// The puzzle's screens that wait to be shown.
    static void TryOpenPuzzleUi() {}
};

}  // namespace torv::live_events

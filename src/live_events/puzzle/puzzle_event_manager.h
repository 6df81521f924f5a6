#pragma once
#include <cstdint>

#include "live_events/records/puzzle_info.h"

namespace torv::live_events {

/// The puzzle event.
class PuzzleEventManager {
public:
    // TODO(live_events): the event.
    /// Creates the instance when none exists.
    static void Create() {}
    static void Tick() {}
    static void Shutdown() {}

    static PuzzleEventState GetState() { return PuzzleEventState::None; }
    /// The saved puzzle record, or null while no event is known.
    static const PuzzleInfo* GetPuzzleInfo() { return nullptr; }
    /// The picture with that id, or null.
    static PuzzlePicInfo* GetPuzzlePicInfo(std::int32_t) { return nullptr; }
    /// The puzzle's screens that wait to be shown.
    static void TryOpenPuzzleUi() {}
};

/// The rules of the puzzle event.
class PuzzleEventDataHandler {
public:
    // TODO(live_events): the puzzle's clock and rewards.
    static std::int64_t GetPuzzleEventOpenRemainTime() { return 0; }
    static bool CanClaimAnyPuzzle() { return false; }
    /// A fragment in progress becomes finished.
    static void OnPuzzleFragFinish(std::int32_t, std::int32_t) {}
    /// The first ready picture opens now.
    static void SetPuzzlePicTimeOver() {}
};

}  // namespace torv::live_events

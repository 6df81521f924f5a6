#pragma once
/// The picture puzzle: a live event scheduled on the device alone, from the install date and the
/// device clock. From the seventh day after install the player completes four pictures in a fixed
/// order; the manager keeps the event's state, opens each picture when its wait is over and shows
/// the warm-up and opening panels once each.
#include <cstdint>

#include "live_events/puzzle/puzzle_event_data_handler.h"
#include "live_events/records/puzzle_info.h"

namespace torv::live_events {

class PuzzleEventManager {
public:
    /// The only event id in use.
    static constexpr std::int32_t kEventId = 1;

    /// Makes the instance over the player's record (made now for a new player); a second call
    /// does nothing.
    static void Create();
    /// The event's state, then the pictures whose wait is over.
    static void Tick();
    /// Leaves the mission fan-out and drops the instance.
    static void Shutdown();
    /// Keeps the instance but stops the event: the id becomes -1 and the missions stop counting.
    static void UnInit();
    static bool Exists();

    /// `None` while there is no instance.
    static PuzzleEventState GetState();
    /// The saved puzzle record, or null while no event is known.
    static const PuzzleInfo* GetPuzzleInfo();
    /// The same record, for the rules that change it.
    static PuzzleInfo* EditPuzzleInfo();
    /// 1 while running, -1 once stopped, 0 without an instance.
    static std::int32_t GetPuzzleEventId();
    /// The picture with that id, or null.
    static PuzzlePicInfo* GetPuzzlePicInfo(std::int32_t picId);

    /// The warm-up panel, then the opening panel, each until it has once been closed.
    static void TryOpenPuzzleUi();
    static void TryOpenPuzzleWarmUpUi();
    static void TryOpenPuzzleOpenUi();

private:
    PuzzleEventManager() = default;
    void UpdateState();
    void UpdatePictureTimers();

    std::int32_t _currentPuzzleEventId = 0;
    PuzzleEventState _puzzleEventState = PuzzleEventState::None;
};

}  // namespace torv::live_events

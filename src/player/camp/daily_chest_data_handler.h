#pragma once
/// The rules of the camp's daily chest over its saved record: a chest is ready when its time stamp
/// has passed; a tap on it drops the box of the current step of a cycle of 49 beside it, moves to the
/// next step and starts the cool-down.
#include <cstdint>

#include "core/framework/geometry/tile.h"

namespace torv::player {

class DailyChestDataHandler {
public:
    /// The free-place search around the chest, in tiles.
    static constexpr int kPlaceRadius = 20;
    /// The tiles the chest covers from its own tile: the tile it stands on and the one below, under
    /// its time bar. Its boxes land beside them, where they are seen.
    static constexpr core::Tile kChestFootprint{1, 2};

    static bool IsDailyChestReady();
    /// Seconds until ready, not below 0.
    static std::int64_t GetDailyChestCountSeconds();
    /// The step of the cycle, 1 to 49.
    static int GetDailyChestBoxIndex();
    /// The box of the current step; 0 when the table has no such step.
    static int GetDailyChestBoxId();
    /// The element of the current chest's box; 0 without one.
    static int GetDailyChestElementId();
    /// Drops the current box on the nearest free tile beside the chest, never under it, then moves
    /// to the next step. With no room the no-room
    /// label shows and the chest stays ready.
    static void GetReward();
    static void DailyChestGenerateNext();
    /// Makes the chest ready to open now.
    static void SetDailyChestCanClick();
    /// A developer tool: ready in `seconds`, once the chest feature is open.
    static void SetCountDown(int seconds);
    static void UpdateChestForDebugPreview() { SetCountDown(kDebugPreviewSeconds); }

private:
    static constexpr int kDebugPreviewSeconds = 5;
};

}  // namespace torv::player

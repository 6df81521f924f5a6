#pragma once
/// The rules of the camp's daily chest over its saved record.

namespace torv::player {

class DailyChestDataHandler {
public:
    // TODO(player): the daily chest's rules.
    /// Makes the chest ready to open now.
    static void SetDailyChestCanClick() {}
    static bool IsDailyChestReady() { return false; }
    /// The element of the current chest's box.
    static int GetDailyChestElementId() { return 0; }
};

}  // namespace torv::player

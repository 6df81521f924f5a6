#pragma once
/// The rules of the camp's daily chest over its saved record.

namespace torv::player {

class DailyChestDataHandler {
public:
    // TODO(player): the daily chest's rules.
    /// Makes the chest ready to open now.
    static void SetDailyChestCanClick() {}
};

}  // namespace torv::player

#pragma once
/// The daily shop: four slots drawn from the trade table by dragon power, refreshed once a day.

namespace torv::player {

class ShopDailyDataHandler {
public:
    // TODO(player): the daily shop's rules.
    /// Starts a new cycle: new slots, the last one locked.
    static void Update() {}
};

}  // namespace torv::player

#pragma once
/// The rules of the camp's daily trade over its saved record.

namespace torv::player {

class DailyTradeDataHandler {
public:
    // TODO(player): the daily trade's rules.
    /// Draws the next offer.
    static void GeneratedTrade() {}
};

}  // namespace torv::player

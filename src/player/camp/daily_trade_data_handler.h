#pragma once
/// The rules of the camp's daily trade over its saved record.

namespace torv::player {

class DailyTradeDataHandler {
public:
    // TODO(player): the daily trade's rules.
    /// Draws the next offer.
    static void GeneratedTrade() {}
    static bool TradeIsHide() { return true; }
    static bool TradeIsRead() { return true; }
    static bool CanCollectReward() { return false; }
    /// Required elements on the board, at most the number still to hand in.
    static int GetCollectTradeElementCount() { return 0; }
    static int GetCollectTradeElementId() { return 0; }
};

}  // namespace torv::player

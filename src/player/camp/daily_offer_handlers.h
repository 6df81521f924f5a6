#pragma once
/// The rules of the camp's daily chest and daily trade.

namespace torv::player {

class DailyChestDataHandler {
public:
    // TODO(player): the daily chest.
    static bool IsDailyChestReady() { return false; }
    /// The element of the current chest's box.
    static int GetDailyChestElementId() { return 0; }
};

class DailyTradeDataHandler {
public:
    // TODO(player): the daily trade.
    static bool TradeIsHide() { return true; }
    static bool TradeIsRead() { return true; }
    static bool CanCollectReward() { return false; }
    /// Required elements on the board, at most the number still to hand in.
    static int GetCollectTradeElementCount() { return 0; }
    static int GetCollectTradeElementId() { return 0; }
};

}  // namespace torv::player

#pragma once
/// The rules of the camp's daily trade over its saved record: an offer asks for copies of one board
/// element; the copies fly to the trader and vanish, and once enough have arrived the reward package
/// (and, by chance, a bonus package) is placed near the camp's entry. An offer shows for the first
/// part of its period, then the trader hides until the period ends and the next offer is drawn.
#include <memory>
#include <optional>
#include <span>

#include "design_data/tables/config_values.h"
#include "engine/scene/ref.h"

namespace torv {
class Node;
}
namespace torv::save {
class DailyTradeInfo;
}
namespace torv::world {
class ElementMainEntity;
}

namespace torv::player {

class DailyTradeDataHandler {
public:
    /// Seconds an element takes to fly to the trader, and its draw order on the way.
    static constexpr float kFlyTime = 1.2f;
    static constexpr int kFlyOrder = 10;
    static constexpr float kGiveSfxScale = 2.5f;
    static constexpr float kCollectSfxScale = 2.0f;
    static constexpr float kCameraMoveTime = 0.2f;
    static constexpr float kShakeDistance = 0.25f;
    static constexpr float kShakeSpeed = 0.06f;

    /// Draws the next offer by the camp's dragon power.
    static void GeneratedTrade();
    static save::DailyTradeInfo& GetDailyTradeInfo();
    static int GetTradeId();
    static int GetRequiredId();
    static int GetCollectTradeElementId() { return GetRequiredId(); }
    static int GetHistoryCompleteTimes();
    static bool TradeIsRead();
    static void TradeHasRead();
    static bool IsTradeValid();
    static bool CanCollectReward();
    /// The offer's period has ended: the next offer is due.
    static bool TradeRoundIsEnd();
    /// The offer's visible part has ended.
    static bool TradeTimeIsEnd();
    static bool TradeIsHide();
    /// Required elements on the board that may still be handed in: not those already on their way,
    /// and at most the number still missing.
    static int GetCollectTradeElementCount();
    /// Sends the missing number of required board elements to the open trader screen. While copies
    /// are on their way a second give does nothing.
    static void CollectTradeElement();
    /// The same, flying to `target`.
    static void CollectTradeElement(const Ref<Node>& target);
    /// True while handed-in copies are on their way.
    static bool IsGiving();
    /// Places the reward package, and the bonus by chance; false with no room for the reward.
    static bool GiveTradeCompleteReward();
    static void CompleteTrade();
    /// One package element carrying `items`, placed near the entry and flying in from the trader;
    /// null when there is no room.
    static std::shared_ptr<world::ElementMainEntity> DispatchElement(int elementId,
                                                                     std::span<const design_data::ConfigIdCount> items);
    /// A developer tool: the period ends in `seconds`, once the feature is open.
    static void SetCountDown(int seconds);
    /// A developer tool: a positive id draws an offer at once with that row.
    static void SetDebugTradeId(int id);
    static int GetDebugTradeId() { return _debugTradeId; }

private:
    static int _debugTradeId;
};

}  // namespace torv::player

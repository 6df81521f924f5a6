#pragma once
/// The daily shop: every cycle of a day it draws one trade row for each of four slots among the
/// rows whose dragon-power band holds the camp's power. Each slot sells a few times for gems at a
/// rising price; the fourth stays locked until the first three are sold out and the player
/// unlocks it.
#include <cstdint>
#include <vector>

#include "player/shop/shop_types.h"

namespace torv::design_data {
struct ConfShopTrade;
}
namespace torv::save {
class ShopDailyInfo;
class ShopDailyItemInfo;
}  // namespace torv::save

namespace torv::player {

class ShopDailyDataHandler {
public:
    /// Seconds a cycle lasts from the moment it was drawn.
    static constexpr std::int64_t RoundInterval = 86'400;
    static constexpr int kSlotCount = 4;
    /// The slot that opens only once the others are sold out.
    static constexpr int kFinalSlot = 3;

    static bool IsDailyValid();
    /// The trade ids of the slots, in slot order.
    static std::vector<int> GetConfigs();
    static std::int64_t GetNextUpdateTimeStamp();
    /// A missing slot counts as sold out.
    static bool IsOutOfLimit(int index);
    static int GetRemainCount(int index);
    static int GetPrice(int index);
    static bool IsCurrencyEnough(int index);
    static bool IsFinalItemUnlocked();
    /// The final slot is locked and slots 0, 1 and 2 are sold out.
    static bool IsFinalItemUnlockAble();
    static void UnlockFinalItem();
    /// Starts a new cycle now.
    static void Update();
    /// One row per slot by weight among the rows of the camp's power band; empty when any slot has none.
    static std::vector<save::ShopDailyItemInfo> GerRandomNewDailyItemByDragonPower();
    static BuyResult Buy(int index);
    static void AnalyzeBuy(const design_data::ConfShopTrade& row, int price);
    /// A cycle of exactly these four rows, starting now.
    static void SetDailyShopInfo(int id1, int id2, int id3, int id4);
    /// Four rows in table order after skipping n × 4, to look at every row in turn.
    static void UpdateForPreview(int n);

private:
    static save::ShopDailyInfo& Info();
    /// The slot's trade row, or null for a missing slot or row.
    static const design_data::ConfShopTrade* Row(int index);
    static void ResetCycle();
};

}  // namespace torv::player

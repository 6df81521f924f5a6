#pragma once
/// The rules of the board game's event shop: items of the shop-event table, sold for gems, some
/// with a purchase limit that resets every day at 08:00 UTC.
#include <span>
#include <string>

#include "engine/scene/ref.h"

namespace torv {
class Node;
}

namespace torv::live_events {

class EventShopDataHandler {
public:
    /// What `Buy` did; a die is not sold while no game runs.
    static constexpr int kBought = 0, kOutOfLimit = 1, kNotEnoughGems = 2, kNoGame = 3;
    /// Where a die item's icon is packed, by its `SpecialShow` name.
    static constexpr std::string_view kDiceIconBundle = "art/rich_man";

    static bool HasLimit(int id);
    static bool IsOutOfLimit(int id);
    static int GetBuyCount(int id);
    /// Int max when unlimited.
    static int GetRemainCount(int id);
    static bool IsCurrencyEnough(int id);
    static int Buy(int id);
    static void DispatchElementEventReward(int id);
    static void DispatchSpecialEventReward(int id);
    static void AddBuyCount(int id, int count);
    static void ResetEventShopInfo(std::span<const int> ids);
    static int GetFakePrice(int id, bool& isShow);
    static std::string GetValueText(int id, bool& isShow);
    static std::string GetEventShopItemDescription(int id);
    static std::string GetEventShopItemTitle(int id);
    static void SetEventShopItemUiActor(int id, const Ref<Node>& node);
};

}  // namespace torv::live_events

#pragma once
/// Where an item placed in a world came from; saved with the item as one byte and reported with it.
#include <cstdint>

namespace torv::world {

/// Values are part of the save format: never renumber. Unnamed numbers are origins that no
/// feature of this game hands out yet.
enum class ItemFrom : std::uint8_t {
    None = 0,
    Element = 1,
    Merge = 2,
    MergeBonus = 3,
    Box = 4,
    LevelChest = 5,
    LevelReward = 6,
    EventReward = 7,
    LandGain = 8,
    ShopPurchase = 9,
    Survey = 10,
    Level = 11,
    Charge = 12,
    FloatingAd = 13,
    Mail = 14,
    Mission = 15,
    NpcDead = 16,
    DailyChest = 17,
    DailyTrade = 18,
    DailyCheckin = 19,
    /// Placed by the developer panel.
    Hacker = 20,
    BattlePass = 21,
};

}  // namespace torv::world

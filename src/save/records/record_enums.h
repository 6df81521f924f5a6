#pragma once
/// The small enumerations that the player's records are indexed by: the currencies, where a
/// currency change came from or went to, and the talents. Their numbers are part of the save.
#include <cstdint>

namespace torv::core {

enum class CurrencyType : int { Wood = 0, Coin = 1, Gem = 2 };
inline constexpr int kCurrencyCount = 3;

}  // namespace torv::core

namespace torv::player {

/// The row of a currency total: every gain, every spending, then one row per gain source and
/// spending purpose.
enum class CurrencySourceType : std::uint8_t {
    Total = 0,
    Cost = 1,
    Get_ClickElement = 2,
    Get_ClickElementPile = 3,
    Get_SellElement = 4,
    Get_SellNpc = 5,
    Get_IAP = 6,
    Get_DailyCharge = 7,
    Get_DiscoverChain = 8,
    Get_FaceBookReward = 9,
    Get_SellOrb = 10,
    Use_UnlockJar = 11,
    Use_LevelDoubleReward = 12,
    Use_OpenBox = 13,
    Use_BuyLevelChest = 14,
    Use_BuyChallengeTime = 15,
    Use_BuyPower = 16,
    Use_ClaimCommonLevelRewards = 17,
    Use_SkipMission = 18,
    Use_BuyDailyTradeItem = 19,
    Use_BuyShopItem = 20,
    Use_UpgradeElement = 21,
    Use_SpinReward = 22,
    Use_AwakeNPC = 23,
    Use_BuyActivityChest = 24,
};
inline constexpr int kCurrencySourceCount = 25;

/// Factors in units of 1/10000, except the three counts (1, 5 and 12).
enum class TalentType : std::uint8_t {
    None = 0,
    NpcEnduranceMaxValueCount = 1,
    NpcEnduranceTimePercent = 2,
    NpcCollectPercent = 3,
    NpcAttackPercent = 4,
    ElementFissionClickCount = 5,
    ElementFissionClickIntervalPercent = 6,
    BlessingValuePercent = 7,
    CoinGetPercent = 8,
    WoodGetPercent = 9,
    CoinLimitPercent = 10,
    WoodLimitPercent = 11,
    UserPowerMaxValueCount = 12,
    UserPowerTimePercent = 13,
};
inline constexpr int kTalentCount = 14;

}  // namespace torv::player

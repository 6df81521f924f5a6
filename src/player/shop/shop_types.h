#pragma once
/// The small enumerations the shop rules, the shop screens and the shop events share.
#include <cstdint>

namespace torv::player {

/// Which shop a query is about: the camp's, a challenge level's or the activity world's.
enum class ShopScene : int { Camp = 0, Level = 1, Activity = 2 };

/// The outcome of a purchase; the limit is tested first, then the price, then the room.
enum class BuyResult : int { Success = 0, FailOutOfLimit = 1, FailCurrency = 2, FailSpace = 3 };

/// The kind of item a shop event is about: a daily-shop slot or a row of the shop table.
enum class ShopItemType : int { Daily = 0, Normal = 1 };

}  // namespace torv::player

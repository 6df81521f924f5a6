#pragma once
/// The rules of the three shops that sell rows of the shop table: the camp's, a challenge level's
/// and the activity world's. They share prices, limits and the purchase, each over its own record
/// of purchases and its own world; only the camp knows unlocking by stars. The proxy answers the
/// shop screens by setting and reports every purchase.
#include <cstdint>
#include <limits>

#include "core/framework/geometry/tile.h"
#include "player/shop/shop_types.h"

namespace torv::world {
class ElementLayerInfo;
class UnlockSystemInfo;
}  // namespace torv::world

namespace torv::player {

/// The shared rules of one setting; `S` picks the buy counts and the world the Building price counts in.
template <ShopScene S>
class ShopRules {
public:
    static constexpr int kUnlimited = std::numeric_limits<int>::max();
    /// The price of a row whose rule is unknown: never affordable.
    static constexpr int kNeverAffordable = std::numeric_limits<int>::max();

    static bool IsLimited(int id);
    static int GetBuyCount(int id);
    static bool IsOutOfLimit(int id);
    static int GetRemainCount(int id);
    static int GetPrice(int id);
    /// 3^(level - 1): 1 for a level of 1 or less.
    static int GetLevelFactor(int level);
    /// True unless the row is a building; a building needs room for the footprint a purchase places.
    static bool IsPlaceEnough(int id);
    /// The nearest free area of `size` around the tile under the screen centre of the loaded world.
    static bool HasEmptyPlace(core::Tile size, core::Tile& position);
    static bool IsCurrencyEnough(int id);
    static bool CostCurrency(int id);
    static void AddBuyCount(int id, int count);
    static BuyResult Buy(int id);

protected:
    /// Level factor times the copies of the element on healthy land.
    static int ElementTotalLevel(int elementId, const world::ElementLayerInfo& elements,
                                 const world::UnlockSystemInfo& land);
    /// The element totals of every element of the shown element's chain (or of itself without one).
    static int ChainTotalLevel(int elementId);

    /// The one item of this shop that costs nothing now; set by the tutorial, never saved.
    static inline int _guideFreeItemId = 0;
};

/// The camp shop: its counts and unlocks live in the player's shop record; the Building price
/// counts in the camp's saved world, loaded or not.
class ShopDataHandler final : public ShopRules<ShopScene::Camp> {
public:
    static bool IsUnlockAble(int id);
    static bool IsUnlocked(int id);
    /// Records an unlockable item once and announces it.
    static void Unlock(int id);
    static void SetGuideItemFree(int id) { _guideFreeItemId = id; }
    static int GetCampElementChainTotalLevel(int chainId);
    static int GetCampElementTotalLevel(int elementId);
};

/// The shop inside challenge levels: one record for all levels, emptied when a level starts afresh.
class ShopLevelDataHandler final : public ShopRules<ShopScene::Level> {
public:
    static bool IsUnlockAble(int) { return false; }
    static bool IsUnlocked(int) { return true; }
    static void Unlock(int) {}
    static void SetGuideItemFree(int id) { _guideFreeItemId = id; }
    static void ResetShopLevelInfo();
    static int GetCurrentWorldElementChainTotalLevel(int chainId);
    static int GetCurrentWorldElementTotalLevel(int elementId);
};

/// The shop of the activity world, over the running activity's record.
class ShopActivityDataHandler final : public ShopRules<ShopScene::Activity> {
public:
    static bool IsUnlockAble(int) { return false; }
    static bool IsUnlocked(int) { return true; }
    static void Unlock(int) {}
    static int GetCurrentWorldElementChainTotalLevel(int chainId);
    static int GetCurrentWorldElementTotalLevel(int elementId);
};

/// What the shop screens ask, sent to the setting's rules. An unknown setting answers false or 0,
/// and its purchase fails as out of limit without any event.
class ShopDataHandlerProxy {
public:
    static bool IsUnlockAble(int id, ShopScene scene);
    static bool IsUnlocked(int id, ShopScene scene);
    static void Unlock(int id, ShopScene scene);
    static bool IsLimited(int id, ShopScene scene);
    static bool IsOutOfLimit(int id, ShopScene scene);
    static int GetRemainCount(int id, ShopScene scene);
    static int GetBuyCount(int id, ShopScene scene);
    static int GetPrice(int id, ShopScene scene);
    static bool IsPlaceEnough(int id, ShopScene scene);
    static bool IsCurrencyEnough(int id, ShopScene scene);
    /// A successful purchase is reported with the price paid.
    static BuyResult Buy(int id, ShopScene scene);

private:
    static void AnalyzeBuy(int id, int pricePaid);
};

extern template class ShopRules<ShopScene::Camp>;
extern template class ShopRules<ShopScene::Level>;
extern template class ShopRules<ShopScene::Activity>;

}  // namespace torv::player

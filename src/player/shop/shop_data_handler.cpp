/*
 * Applies the buying rules of the regular shop in three settings: the camp, a level and the
 * activity world. The rules are one template over the setting, which selects the saved purchase
 * counts and the world whose buildings drive some prices. A purchase is checked for limit,
 * currency and space, then paid, placed, counted and announced, in that order. Unlocking by stars
 * belongs to the camp's rules. The proxy at the end turns a setting known only at run time into
 * the matching rule class and reports successful purchases to the statistics.
 */
#include "player/shop/shop_data_handler.h"

#include <algorithm>
#include <string>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "debug/logger/logger.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "player/shop/shop_system.h"
#include "save/records/event_records.h"
#include "save/records/home_records.h"
#include "save/records/player_info.h"
#include "save/records/record_enums.h"
#include "save/records/shop_records.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_locater.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_main_entity.h"
#include "world/map/map_entity.h"
#include "world/orb/loot_orb_entity.h"
#include "world/records/element_records.h"
#include "world/records/unlock_records.h"
#include "world/records/world_info.h"

namespace torv::player {

using design_data::ConfShop;
using design_data::ShopPriceRule;

namespace {

/// The camera's glide to what was bought.
constexpr float kCameraMoveSeconds = 0.5f;

// Returns the saved map itself, so writes through it change the player's record. Each setting has
// its own map, so buying an id in a level leaves its camp count alone.
save::BuyCountMap& BuyCounts(ShopScene scene) {
    auto& info = PlayerManager::GetInfo();
    switch (scene) {
        case ShopScene::Camp:
            return info.Shop.ItemBuyCounts;
        case ShopScene::Level:
            return info.ShopLevel.ItemBuyCounts;
        case ShopScene::Activity:
            return info.Activity.ShopItemBuyCounts;
    }
    return info.Shop.ItemBuyCounts;
}

// Hands out a reference and has no way to report a missing row, so ids must come from the shop
// table.
const ConfShop& Row(int id) {
    return ConfShop::Data[id];
}

/// Signed 32-bit results, wrapping as the table's numbers do, without relying on overflow.
int Wrap32(std::int64_t value) {
    // For example, 2147483648 comes out as -2147483648.
    return static_cast<std::int32_t>(value);
}

/// The footprint a purchase places: the box's element when it gains a box, else the element's.
core::Tile GainFootprint(const ConfShop& row) {
    // A box id without a row falls back to the gained element, and an unknown element takes one
    // tile. Sizes below 1 are raised to 1, so 0 by 2 is searched as 1 by 2.
    int elementId = row.ItemGain;
    if (row.ItemGainBox >= 1)
        if (const auto* box = design_data::ConfElementBox::Get(row.ItemGainBox)) elementId = box->ElementID;
    const auto* element = design_data::ConfElement::Get(elementId);
    if (!element) return {1, 1};
    return {std::max(1, element->Width), std::max(1, element->Height)};
}

// These labels go to the statistics and differ from the enum names: Wood is reported as timber and
// Gem as diamond, the word the daily shop sends too.
std::string_view CostTypeName(design_data::ShopPriceType type) {
    switch (type) {
        case design_data::ShopPriceType::Wood:
            return "timber";
        case design_data::ShopPriceType::Coin:
            return "coin";
        case design_data::ShopPriceType::Gem:
            return "diamond";
    }
    return "coin/timber/diamond";
}

}  // namespace

// A limit of 0 or less means the item can be bought without end.
template <ShopScene S>
bool ShopRules<S>::IsLimited(int id) {
    return Row(id).ItemLimit > 0;
}

template <ShopScene S>
int ShopRules<S>::GetBuyCount(int id) {
    // Looks the id up with find, because the index operator would add a zero entry to the save for
    // each item merely asked about.
    const auto& counts = BuyCounts(S);
    const auto it = counts.find(id);
    return it == counts.end() ? 0 : it->second;
}

template <ShopScene S>
bool ShopRules<S>::IsOutOfLimit(int id) {
    return IsLimited(id) && GetBuyCount(id) >= Row(id).ItemLimit;
}

template <ShopScene S>
int ShopRules<S>::GetRemainCount(int id) {
    if (!IsLimited(id)) return kUnlimited;
    // A saved count can exceed the table's limit; 5 bought against a limit of 3 gives 0, not -2.
    return std::max(0, Wrap32(std::int64_t{Row(id).ItemLimit} - GetBuyCount(id)));
}

// Weighs a level as 3 to the power of level - 1: level 1 gives 1, level 2 gives 3, level 4 gives
// 27. Levels below 1 also give 1. Wrapping after each step keeps the 64-bit product from
// overflowing; level 20 is the last whose factor fits, and higher ones wrap.
template <ShopScene S>
int ShopRules<S>::GetLevelFactor(int level) {
    std::int64_t factor = 1;
    for (int i = 1; i < level; ++i) factor = Wrap32(factor * 3);
    return Wrap32(factor);
}

// Multiplies the element's level factor by the number of its tiles whose land state is Normal. A
// level 3 element found on three tiles, one of them not Normal, totals 9 * 2 = 18. An element
// without a row is weighed as level 1.
template <ShopScene S>
int ShopRules<S>::ElementTotalLevel(int elementId, const world::ElementLayerInfo& elements,
                                    const world::UnlockSystemInfo& land) {
    const auto* element = design_data::ConfElement::Get(elementId);
    const int factor = GetLevelFactor(element ? element->LevelID : 1);
    std::vector<glm::ivec2> tiles;
    elements.GetAllElementInfosByID(elementId, tiles);
    const auto healthy = std::count_if(tiles.begin(), tiles.end(), [&land](glm::ivec2 tile) {
        return land.GetState(tile) == world::UnlockState::Normal;
    });
    return Wrap32(std::int64_t{factor} * healthy);
}

// Totals the whole chain the element belongs to, or just the element when it has none. The camp's
// figures come from its saved world and the others from the loaded world, so camp prices don't
// depend on which world is open.
template <ShopScene S>
int ShopRules<S>::ChainTotalLevel(int elementId) {
    const auto* element = design_data::ConfElement::Get(elementId);
    const design_data::ConfELementChain* chain =
        element && element->Chain >= 1 ? design_data::ConfELementChain::Get(element->Chain) : nullptr;
    if constexpr (S == ShopScene::Camp) {
        if (!chain) return ShopDataHandler::GetCampElementTotalLevel(elementId);
        return ShopDataHandler::GetCampElementChainTotalLevel(chain->ID);
    } else if constexpr (S == ShopScene::Level) {
        if (!chain) return ShopLevelDataHandler::GetCurrentWorldElementTotalLevel(elementId);
        return ShopLevelDataHandler::GetCurrentWorldElementChainTotalLevel(chain->ID);
    } else {
        if (!chain) return ShopActivityDataHandler::GetCurrentWorldElementTotalLevel(elementId);
        return ShopActivityDataHandler::GetCurrentWorldElementChainTotalLevel(chain->ID);
    }
}

template <ShopScene S>
int ShopRules<S>::GetPrice(int id) {
    const ConfShop& row = Row(id);
    // The guide's free item comes before every price rule, so its count and buildings don't matter
    // until Buy clears the id.
    if (id == _guideFreeItemId) return 0;
    const auto& increase = row.PriceIncrease;
    switch (row.PriceRule) {
        case ShopPriceRule::None:
            return row.Price;
        // Price 100 with a step of 20 and three purchases gives 160, which a limit of 150 cuts to
        // 150. A limit below 1 means no cap. The clamp also lifts a negative result to 0.
        case ShopPriceRule::Normal: {
            const int step = increase.empty() ? 0 : increase[0];
            const int limit = row.PriceLimit < 1 ? kUnlimited : row.PriceLimit;
            const int price = Wrap32(row.Price + std::int64_t{GetBuyCount(id)} * step);
            return std::clamp(price, 0, limit);
        }
        // The row's own Price plays no part here: the first increase value is the base and the
        // second is added once per unit of the total level. A base of 50, a step of 10 and a total
        // of 18 give 230. A missing value is logged and counts as 0.
        case ShopPriceRule::Building: {
            if (increase.size() < 2)
                debug::ULog::W("shop row {} prices by buildings but has {} of its two increase values", id,
                               increase.size());
            const int base = increase.empty() ? 0 : increase[0];
            const int step = increase.size() < 2 ? 0 : increase[1];
            return Wrap32(base + std::int64_t{ChainTotalLevel(row.ItemShow)} * step);
        }
    }
    // Reached for a rule outside the enum, which must not pass as an item costing 0.
    return kNeverAffordable;
}

// Searches outward from the screen's centre tile for room of the given size. The position is set
// to kInvalid first, so callers can read it even when there is no world or element layer.
template <ShopScene S>
bool ShopRules<S>::HasEmptyPlace(core::Tile size, core::Tile& position) {
    position = world::ElementLocater::kInvalid;
    const world::GameWorld* current = world::WorldManager::GetWorld();
    if (!current || !current->GetElementLayer()) return false;
    position = current->GetElementLayer()->Locater().WithEmpty(current->GetScreenCenterTileIndex(), size, false, 0);
    return position != world::ElementLocater::kInvalid;
}

template <ShopScene S>
bool ShopRules<S>::IsPlaceEnough(int id) {
    const ConfShop& row = Row(id);
    // Only buildings need free ground; Buy lets other items come out as an orb when there is no
    // room.
    if (row.Type != design_data::ShopType::Build) return true;
    core::Tile position;
    return HasEmptyPlace(GainFootprint(row), position);
}

template <ShopScene S>
bool ShopRules<S>::IsCurrencyEnough(int id) {
    const auto currency = CurrencyTypeConvertHelper::PriceTypeToCurrencyType(Row(id).PriceType);
    return PlayerManager::GetCurrency(currency) >= GetPrice(id);
}

// Works the price out afresh at the moment of payment, so it must run before AddBuyCount and
// before the guide's free item is cleared; either could change the amount.
template <ShopScene S>
bool ShopRules<S>::CostCurrency(int id) {
    const auto currency = CurrencyTypeConvertHelper::PriceTypeToCurrencyType(Row(id).PriceType);
    return PlayerManager::CostCurrency(currency, GetPrice(id));
}

template <ShopScene S>
void ShopRules<S>::AddBuyCount(int id, int count) {
    auto& counts = BuyCounts(S);
    // The index operator starts a first purchase from 0.
    counts[id] = Wrap32(std::int64_t{counts[id]} + count);
}

// The first failing check decides the result, in the order limit, currency, space. Nothing is
// paid, placed or counted before all of them pass, and a failure sends the fail event with the id.
template <ShopScene S>
BuyResult ShopRules<S>::Buy(int id) {
    const ConfShop& row = Row(id);
    const bool isBuild = row.Type == design_data::ShopType::Build;
    world::GameWorld* current = world::WorldManager::GetWorld();
    // Filled in by the space check below, which runs for non-buildings too because the tile it
    // finds is where the item will go.
    core::Tile found = world::ElementLocater::kInvalid;
    BuyResult result = BuyResult::Success;
    if (IsOutOfLimit(id)) {
        result = BuyResult::FailOutOfLimit;
    } else if (!IsCurrencyEnough(id)) {
        result = BuyResult::FailCurrency;
    } else if (!HasEmptyPlace(GainFootprint(row), found) && (isBuild || !current)) {
        // Without a world nothing could be placed, so nothing is paid either.
        result = BuyResult::FailSpace;
    }
    if (result != BuyResult::Success) {
        core::EventManager::Send(core::ShopBuyItemFailEvent(ShopItemType::Normal, id));
        return result;
    }

    CostCurrency(id);
    // A world exists here, since its absence has already ended in FailSpace. Without a free tile
    // only a non-building gets this far, and it is aimed at the screen's centre.
    const core::Tile target = found != world::ElementLocater::kInvalid ? found : current->GetScreenCenterTileIndex();
    const bool isBox = row.ItemGainBox >= 1;
    world::LootOrbPtr orb;
    auto builder = world::ElementOrBoxPushHelper::Builder(
        *current->GetElementLayer(), isBox ? row.ItemGainBox : row.ItemGain, isBox, world::ItemFrom::ShopPurchase, "");
    // A building may not turn into an orb, which is why its space check had to succeed.
    builder->TestPosition(target, 0).CanOrb(!isBuild, "");
    const world::ElementPtr placed = builder->Push(orb, world::ItemFrom::ShopPurchase, "", true);
    if (auto* shop = PlayerManager::ShopSys()) {
        shop->AddPurchasedItem(placed);
        // In the camp the orb is registered as a purchase as well; the other settings register
        // just the placed element.
        if constexpr (S == ShopScene::Camp)
            if (orb) shop->AddPurchasedItem(orb);
    }
    AddBuyCount(id, 1);
    if (auto* map = current->GetMap()) map->MoveTo(target, kCameraMoveSeconds);
    // The free item is free once. Clearing it after payment keeps this purchase at 0, and clearing
    // it before the event lets listeners see the normal price.
    if (id == _guideFreeItemId) _guideFreeItemId = 0;
    core::EventManager::Send(core::ShopBuyItemSuccessEvent(ShopItemType::Normal, id));
    return BuyResult::Success;
}

// The template's bodies live in this source file, so other sources can link only against the
// settings instantiated here. A new setting also needs its case in BuyCounts, ChainTotalLevel,
// IsKnown and Dispatch.
template class ShopRules<ShopScene::Camp>;
template class ShopRules<ShopScene::Level>;
template class ShopRules<ShopScene::Activity>;

// --- The camp ---------------------------------------------------------------------------------

bool ShopDataHandler::IsUnlockAble(int id) {
    return HomeManager::GetHomeInfo().StarCount >= Row(id).ItemUnlock;
}

// An item that asks for less than one star is open from the start and is never written to the
// list.
bool ShopDataHandler::IsUnlocked(int id) {
    if (Row(id).ItemUnlock < 1) return true;
    const auto& unlocked = PlayerManager::GetShopInfo().UnlockedList;
    return std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
}

// Items already unlocked are turned away, so an id enters the saved list once and the event is
// sent just for a real change.
void ShopDataHandler::Unlock(int id) {
    if (!IsUnlockAble(id) || IsUnlocked(id)) return;
    PlayerManager::GetShopInfo().UnlockedList.push_back(id);
    core::EventManager::Send<core::ShopItemUnlockEvent>();
}

namespace {
// Adds up a per-element total over the chain's items. Levels 1, 2 and 3 with 4, 2 and 1 Normal
// tiles give 4 + 6 + 9 = 19. An unknown chain gives 0.
template <class Total>
int SumChain(int chainId, Total total) {
    const auto* chain = design_data::ConfELementChain::Get(chainId);
    if (!chain) return 0;
    std::int64_t sum = 0;
    for (const int elementId : chain->Item) sum = Wrap32(sum + total(elementId));
    return Wrap32(sum);
}

// Null while no world is loaded; the totals below then become 0, which leaves a building-priced
// item at its base price.
const world::WorldInfo* LoadedWorldInfo() {
    const world::GameWorld* current = world::WorldManager::GetWorld();
    return current ? &current->GetWorldInfo() : nullptr;
}
}  // namespace

int ShopDataHandler::GetCampElementTotalLevel(int elementId) {
    const auto& camp = HomeManager::GetHomeInfo().MainWorldInfo;
    return ElementTotalLevel(elementId, camp.ElementInfo, camp.UnlockSysInfo);
}

int ShopDataHandler::GetCampElementChainTotalLevel(int chainId) {
    return SumChain(chainId, &ShopDataHandler::GetCampElementTotalLevel);
}

// --- Levels and the activity world --------------------------------------------------------------

void ShopLevelDataHandler::ResetShopLevelInfo() {
    // With the counts gone, purchase limits in levels start afresh and so do prices that grow with
    // each purchase.
    PlayerManager::GetShopLevelInfo().ItemBuyCounts.clear();
}

int ShopLevelDataHandler::GetCurrentWorldElementTotalLevel(int elementId) {
    const auto* info = LoadedWorldInfo();
    return info ? ElementTotalLevel(elementId, info->ElementInfo, info->UnlockSysInfo) : 0;
}

int ShopLevelDataHandler::GetCurrentWorldElementChainTotalLevel(int chainId) {
    return SumChain(chainId, &ShopLevelDataHandler::GetCurrentWorldElementTotalLevel);
}

int ShopActivityDataHandler::GetCurrentWorldElementTotalLevel(int elementId) {
    const auto* info = LoadedWorldInfo();
    return info ? ElementTotalLevel(elementId, info->ElementInfo, info->UnlockSysInfo) : 0;
}

int ShopActivityDataHandler::GetCurrentWorldElementChainTotalLevel(int chainId) {
    return SumChain(chainId, &ShopActivityDataHandler::GetCurrentWorldElementTotalLevel);
}

// --- The proxy ----------------------------------------------------------------------------------

namespace {
bool IsKnown(ShopScene scene) {
    return scene == ShopScene::Camp || scene == ShopScene::Level || scene == ShopScene::Activity;
}

/// Runs `fn` with the setting's rule class; `fallback` for an unknown setting.
template <class R, class F>
R Dispatch(ShopScene scene, R fallback, F fn) {
    // The handler objects carry no data; the callers' lambdas use just their type to reach the
    // static methods. The lambda is compiled for all three classes, so each must offer the method
    // it calls.
    switch (scene) {
        case ShopScene::Camp:
            return fn(ShopDataHandler{});
        case ShopScene::Level:
            return fn(ShopLevelDataHandler{});
        case ShopScene::Activity:
            return fn(ShopActivityDataHandler{});
    }
    return fallback;
}
}  // namespace

bool ShopDataHandlerProxy::IsUnlockAble(int id, ShopScene scene) {
    return Dispatch(scene, false, [id](auto rules) { return decltype(rules)::IsUnlockAble(id); });
}
bool ShopDataHandlerProxy::IsUnlocked(int id, ShopScene scene) {
    return Dispatch(scene, false, [id](auto rules) { return decltype(rules)::IsUnlocked(id); });
}
void ShopDataHandlerProxy::Unlock(int id, ShopScene scene) {
    // Other settings are ignored silently, without an event.
    if (scene == ShopScene::Camp) ShopDataHandler::Unlock(id);
}
bool ShopDataHandlerProxy::IsLimited(int id, ShopScene scene) {
    return Dispatch(scene, false, [id](auto rules) { return decltype(rules)::IsLimited(id); });
}
bool ShopDataHandlerProxy::IsOutOfLimit(int id, ShopScene scene) {
    return Dispatch(scene, false, [id](auto rules) { return decltype(rules)::IsOutOfLimit(id); });
}
int ShopDataHandlerProxy::GetRemainCount(int id, ShopScene scene) {
    return Dispatch(scene, 0, [id](auto rules) { return decltype(rules)::GetRemainCount(id); });
}
int ShopDataHandlerProxy::GetBuyCount(int id, ShopScene scene) {
    return Dispatch(scene, 0, [id](auto rules) { return decltype(rules)::GetBuyCount(id); });
}
int ShopDataHandlerProxy::GetPrice(int id, ShopScene scene) {
    return Dispatch(scene, 0, [id](auto rules) { return decltype(rules)::GetPrice(id); });
}
bool ShopDataHandlerProxy::IsPlaceEnough(int id, ShopScene scene) {
    return Dispatch(scene, false, [id](auto rules) { return decltype(rules)::IsPlaceEnough(id); });
}
bool ShopDataHandlerProxy::IsCurrencyEnough(int id, ShopScene scene) {
    return Dispatch(scene, false, [id](auto rules) { return decltype(rules)::IsCurrencyEnough(id); });
}

BuyResult ShopDataHandlerProxy::Buy(int id, ShopScene scene) {
    // An unknown setting is refused before a price is computed, and no fail event is sent.
    if (!IsKnown(scene)) return BuyResult::FailOutOfLimit;
    // Noted before the purchase: afterwards the count has grown and a free item is free no more.
    const int price = GetPrice(id, scene);
    const BuyResult result =
        Dispatch(scene, BuyResult::FailOutOfLimit, [id](auto rules) { return decltype(rules)::Buy(id); });
    // Failed attempts are not reported here; they are announced by the rule class through its fail
    // event.
    if (result == BuyResult::Success) AnalyzeBuy(id, price);
    return result;
}

// Takes the price as an argument because asking GetPrice now would give the cost of the next
// purchase. The item reported is the one the row shows, which may differ from what it grants.
void ShopDataHandlerProxy::AnalyzeBuy(int id, int pricePaid) {
    const ConfShop& row = Row(id);
    sdk::AnalyzerTD::Event::ShopBuy(std::to_string(id), std::to_string(row.ItemShow), CostTypeName(row.PriceType),
                                    pricePaid);
}

}  // namespace torv::player

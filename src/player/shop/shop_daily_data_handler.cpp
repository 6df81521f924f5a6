/*
 * Runs a small shop whose stock is saved as a list of trade row ids with purchase counts, a lock
 * flag for the last slot and the time of the next refresh. A refresh clears that record, draws one
 * row for each slot from those that suit the player's dragon power, and announces the new stock.
 * Limits, remaining counts and prices are then worked out by slot index from the table row and the
 * saved count. A purchase pays in gems, places an element or NPC in the current world and raises
 * the count.
 */
#include "player/shop/shop_daily_data_handler.h"

#include <array>
#include <string>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/host/user_time_stamp.h"
#include "design_data/tables/config_util.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "player/shop/shop_system.h"
#include "save/records/player_info.h"
#include "save/records/record_enums.h"
#include "save/records/shop_records.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_main_entity.h"
#include "world/map/map_entity.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/npc_layer.h"
#include "world/orb/loot_orb_entity.h"

namespace torv::player {

using design_data::ConfShopTrade;

namespace {
constexpr float kCameraMoveSeconds = 0.5f;
/// Slots 0 to 2, which must sell out before the final one opens.
constexpr std::array kOrdinarySlots{0, 1, 2};

std::int64_t Now() {
    return core::UserTimeStamp::currentTimeSeconds();
}
}  // namespace

save::ShopDailyInfo& ShopDailyDataHandler::Info() {
    return PlayerManager::GetShopDailyInfo();
}

// Null stands for an index outside the list as well as for a saved id without a table row, so
// callers check the result before using it.
const ConfShopTrade* ShopDailyDataHandler::Row(int index) {
    const auto& list = Info().ItemList;
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return ConfShopTrade::Get(list[static_cast<std::size_t>(index)].ID);
}

bool ShopDailyDataHandler::IsDailyValid() {
    return !Info().ItemList.empty();
}

std::vector<int> ShopDailyDataHandler::GetConfigs() {
    std::vector<int> ids;
    for (const auto& item : Info().ItemList) ids.push_back(item.ID);
    return ids;
}

std::int64_t ShopDailyDataHandler::GetNextUpdateTimeStamp() {
    return Info().NextUpdateTimeStamp;
}

bool ShopDailyDataHandler::IsOutOfLimit(int index) {
    const ConfShopTrade* row = Row(index);
    // A slot whose row is gone cannot be sold either.
    if (!row) return true;
    // Row has already vetted the index, so this access stays in range. Reaching the limit is
    // enough: with a limit of 3, the third purchase sells the slot out.
    return Info().ItemList[static_cast<std::size_t>(index)].BuyCount >= row->ItemLimit;
}

int ShopDailyDataHandler::GetRemainCount(int index) {
    // This check also rules out a missing row, so Row can be dereferenced below and the difference
    // is at least 1.
    if (IsOutOfLimit(index)) return 0;
    return Row(index)->ItemLimit - Info().ItemList[static_cast<std::size_t>(index)].BuyCount;
}

// Each purchase so far raises the price by the row's increase: a price of 10 with an increase of 5
// costs 20 after two purchases. The sum is formed in 64 bits and then cut to 32.
int ShopDailyDataHandler::GetPrice(int index) {
    const ConfShopTrade* row = Row(index);
    if (!row) return 0;
    const std::int64_t price =
        row->Price + std::int64_t{Info().ItemList[static_cast<std::size_t>(index)].BuyCount} * row->PriceIncrease;
    return static_cast<std::int32_t>(price);
}

// A missing row is priced at 0 and may pass here, so Buy rules such a slot out through
// IsOutOfLimit first.
bool ShopDailyDataHandler::IsCurrencyEnough(int index) {
    return PlayerManager::GetCurrency(core::CurrencyType::Gem) >= GetPrice(index);
}

bool ShopDailyDataHandler::IsFinalItemUnlocked() {
    return Info().IsFinalItemUnlocked;
}

// A slot missing from the list counts as sold out, so an empty shop passes this test;
// UnlockFinalItem therefore checks for an empty list itself.
bool ShopDailyDataHandler::IsFinalItemUnlockAble() {
    if (IsFinalItemUnlocked()) return false;
    for (const int slot : kOrdinarySlots)
        if (!IsOutOfLimit(slot)) return false;
    return true;
}

void ShopDailyDataHandler::UnlockFinalItem() {
    if (!IsFinalItemUnlockAble() || Info().ItemList.empty()) return;
    Info().IsFinalItemUnlocked = true;
    const int last = static_cast<int>(Info().ItemList.size()) - 1;
    // The row may be gone while its id is still saved; the item is then reported as 0.
    const ConfShopTrade* row = Row(last);
    const int id = Info().ItemList.back().ID;
    sdk::AnalyzerTD::Event::DailyShopUnlockItem(std::to_string(id), std::to_string(row ? row->Item : 0));
    core::EventManager::Send<core::ShopItemUnlockEvent>();
}

void ShopDailyDataHandler::ResetCycle() {
    auto& info = Info();
    info.IsFinalItemUnlocked = false;
    info.NextUpdateTimeStamp = Now() + RoundInterval;
    info.ItemList.clear();
}

// The old stock is dropped before the draw, so a draw that finds nothing leaves the shop empty
// until a later refresh. The update event goes out in either case, after the new list is stored.
void ShopDailyDataHandler::Update() {
    ResetCycle();
    auto& list = Info().ItemList;
    for (auto& item : GerRandomNewDailyItemByDragonPower()) list.push_back(std::move(item));
    std::vector<int> ids, items;
    for (const auto& item : list) {
        ids.push_back(item.ID);
        const auto* row = ConfShopTrade::Get(item.ID);
        items.push_back(row ? row->Item : 0);
    }
    sdk::AnalyzerTD::Event::DailyShopShow(ids, items);
    core::EventManager::Send<core::ShopDailyUpdateEvent>();
}

// Groups the rows by their Order and draws one from each group by its probability. The result
// follows slot order, which the fixed slot indices and the last position used for the final item
// rely on.
std::vector<save::ShopDailyItemInfo> ShopDailyDataHandler::GerRandomNewDailyItemByDragonPower() {
    const int power = HomeManager::GetHomeInfo().DragonPower;
    std::array<std::vector<design_data::ConfigProbCount>, kSlotCount> slots;
    for (const ConfShopTrade& row : ConfShopTrade::Data) {
        const int order = static_cast<int>(row.Order);
        if (order < 0 || order >= kSlotCount || row.Power.size() < 2) continue;
        // Both ends of the power range belong to it: a range of 10 to 20 admits 10 and 20 but not
        // 21.
        if (power < row.Power[0] || power > row.Power[1]) continue;
        slots[static_cast<std::size_t>(order)].push_back({row.ID, 1, row.Prob});
    }
    // One slot without candidates cancels the whole draw, since a shorter list would shift the
    // later slots to wrong indices.
    for (const auto& entries : slots)
        if (entries.empty()) return {};
    std::vector<save::ShopDailyItemInfo> drawn;
    drawn.reserve(slots.size());
    for (const auto& entries : slots) drawn.emplace_back(design_data::ConfigUtil::GetProbItem(entries).Id);
    return drawn;
}

// Checks the slot, then the balance and the world, and changes nothing until all have passed. An
// index outside the list fails without an event because there is no id to report.
BuyResult ShopDailyDataHandler::Buy(int index) {
    const auto& list = Info().ItemList;
    if (index < 0 || index >= static_cast<int>(list.size())) return BuyResult::FailOutOfLimit;
    const int id = list[static_cast<std::size_t>(index)].ID;
    if (IsOutOfLimit(index)) {
        core::EventManager::Send(core::ShopBuyItemFailEvent(ShopItemType::Daily, id));
        return BuyResult::FailOutOfLimit;
    }
    world::GameWorld* current = world::WorldManager::GetWorld();
    // Nothing is sold where it could not be placed.
    if (!IsCurrencyEnough(index) || !current) {
        core::EventManager::Send(core::ShopBuyItemFailEvent(ShopItemType::Daily, id));
        return BuyResult::FailCurrency;
    }
    // IsOutOfLimit returned false, so the row exists. The price is taken now because raising the
    // count below would change it, and the report needs the amount paid.
    const ConfShopTrade& row = *Row(index);
    const int price = GetPrice(index);
    PlayerManager::CostCurrency(core::CurrencyType::Gem, price);

    const core::Tile centre = current->GetScreenCenterTileIndex();
    std::shared_ptr<world::WorldBaseEntity> placed;
    // An item id with an element row is placed as an element, with an orb permitted; one without
    // is handed to the NPC layer.
    if (design_data::ConfElement::Get(row.Item)) {
        auto builder =
            world::ElementPush::Builder(*current->GetElementLayer(), row.Item, world::ItemFrom::ShopPurchase, "");
        builder->TestPosition(centre, 0).CanOrb("");
        placed = builder->Push(world::ItemFrom::ShopPurchase, "", true);
    } else if (auto* npcs = current->GetNpcLayer()) {
        placed = npcs->PushNpc(row.Item, std::string(), current->GetScreenCenterToWorldPosition(), true,
                               world::ItemFrom::ShopPurchase, "");
    }
    if (placed)
        if (auto* shop = PlayerManager::ShopSys()) shop->AddPurchasedItem(placed);
    ++Info().ItemList[static_cast<std::size_t>(index)].BuyCount;
    if (auto* map = current->GetMap()) map->MoveTo(centre, kCameraMoveSeconds);
    AnalyzeBuy(row, price);
    core::EventManager::Send(core::ShopBuyItemSuccessEvent(ShopItemType::Daily, id));
    return BuyResult::Success;
}

void ShopDailyDataHandler::AnalyzeBuy(const ConfShopTrade& row, int price) {
    sdk::AnalyzerTD::Event::ShopBuy(std::to_string(row.ID), std::to_string(row.Item), "diamond", price);
}

// Fills the slots with given ids and starts a new cycle with the last slot locked. Unlike Update,
// it sends no update event.
void ShopDailyDataHandler::SetDailyShopInfo(int id1, int id2, int id3, int id4) {
    save::ShopDailyInfo info;
    for (const int id : {id1, id2, id3, id4}) info.ItemList.emplace_back(id);
    info.IsFinalItemUnlocked = false;
    info.NextUpdateTimeStamp = Now() + RoundInterval;
    Info() = std::move(info);
}

// Shows the table page by page, ignoring dragon power. With four slots and 10 rows, page 2 skips 8
// rows and shows the last two; page 3 would skip 12, so it starts again from the first row.
void ShopDailyDataHandler::UpdateForPreview(int n) {
    const auto count = static_cast<std::int64_t>(ConfShopTrade::Data.Count());
    const std::int64_t skip = std::int64_t{n} * kSlotCount < count ? std::int64_t{n} * kSlotCount : 0;
    ResetCycle();
    std::int64_t index = 0;
    for (const ConfShopTrade& row : ConfShopTrade::Data) {
        if (index++ < skip) continue;
        if (static_cast<int>(Info().ItemList.size()) >= kSlotCount) break;
        Info().ItemList.emplace_back(row.ID);
    }
    core::EventManager::Send<core::ShopDailyUpdateEvent>();
}

}  // namespace torv::player

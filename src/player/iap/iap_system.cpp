/*
 * Turns the saved offer records into payouts and a daily signal. Records are made lazily by
 * GetInfo, with month cards and other charges in separate maps, and a delivery passes through it
 * to count the purchase before gems and items go out. The day timer is just a stored midnight that
 * Tick compares with the local clock. Dispose lets go of the records and stops the timer, after
 * which GetInfo returns null and IsAnyCanClaim false.
 */
#include "player/iap/iap_system.h"

#include <string>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "design_data/tables/economy_tables.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "save/records/iap_records.h"
#include "save/records/player_info.h"
#include "save/records/record_enums.h"
#include "sdk/events/common_event.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "world/records/item_from.h"
#include "world/records/loot_orb_records.h"

namespace torv::player {

namespace {

using design_data::ChargeClassification;
using design_data::ConfShopCharge;

constexpr std::string_view kChargeReason = "charge";
constexpr world::LootOrbSfxEnum kOrbSfx[] = {world::LootOrbSfxEnum::EffOrbBeam};

/// Gems of a purchase, with the two reports every gain makes.
void AddPurchaseGems(int chargeId, int gems) {
    int before = 0, after = 0;
    PlayerManager::AddCurrency(CurrencySourceType::Get_IAP, core::CurrencyType::Gem, gems, before, after, true);
    sdk::AnalyzerTD::Event::DiamondGet(gems, after, before, kChargeReason, {std::to_string(chargeId)});
    sdk::CommonEvent::PropResource::Get(chargeId, sdk::EnumCode(CurrencySourceType::Get_IAP),
                                        sdk::EnumCode(core::CurrencyType::Gem), after - before, after);
}

}  // namespace

IapSystem::IapSystem() : _iapInfo(&PlayerManager::GetIAPInfo()) {
    InitTimer();
}

void IapSystem::InitTimer() {
    // Both sides of the day test use this local clock, so the day turns at the player's midnight.
    // The integer division drops the time of day: 200000 / 86400 is 2, and (2 + 1) * 86400 gives
    // 259200. At midnight exactly, the following midnight is chosen.
    const std::int64_t now = save::IapMonthItemInfo::LocalNow();
    // The first midnight after now, then every 24 hours.
    _nextDay = (now / kDaySeconds + 1) * kDaySeconds;
}

void IapSystem::Tick(float) {
    const std::int64_t now = save::IapMonthItemInfo::LocalNow();
    // A _nextDay of 0 means the timer is stopped; without that test each tick would count as a new
    // day.
    if (_nextDay > 0 && now >= _nextDay) {
        // Midnights missed while away merge into one announcement.
        _nextDay = (now / kDaySeconds + 1) * kDaySeconds;
        OnNewDay();
    }
    if (!_newDayFlag) return;
    _newDayFlag = false;
    core::EventManager::Send(core::IAPNewDayEvent());
}

void IapSystem::Dispose() {
    _iapInfo = nullptr;
    UnInitTimer();
}

void IapSystem::UnInitTimer() {
    _nextDay = 0;
}

save::IapItemInfo* IapSystem::GetInfo(const ConfShopCharge* row) {
    if (!row || !_iapInfo) return nullptr;
    if (row->Classfication == ChargeClassification::Subs) {
        // try_emplace leaves an existing record alone, so OnReset fills only a fresh one and a
        // later lookup does not wipe what was bought.
        auto [it, made] = _iapInfo->IapMonthItemInfoList.try_emplace(row->ID);
        if (made) it->second.OnReset(*row);
        return &it->second;
    }
    auto [it, made] = _iapInfo->IapItemInfoList.try_emplace(row->ID);
    if (made) it->second.OnReset(*row);
    return &it->second;
}

bool IapSystem::IsAnyCanClaim() const {
    if (!_iapInfo) return false;
    for (const ConfShopCharge& row : ConfShopCharge::Data) {
        if (row.Classfication != ChargeClassification::Subs) continue;
        // Uses find instead of GetInfo so that asking makes no records; a card without a record
        // has not been bought.
        const auto it = _iapInfo->IapMonthItemInfoList.find(row.ID);
        if (it != _iapInfo->IapMonthItemInfoList.end() && it->second.IsBuy() && !it->second.IsClaim()) return true;
    }
    return false;
}

void IapSystem::NormalReceiveReward(int chargeId) {
    const ConfShopCharge* row = ConfShopCharge::Get(chargeId);
    if (!row) return;
    if (save::IapItemInfo* info = GetInfo(row)) info->OnBuy();
    if (row->RewardGem > 0) AddPurchaseGems(chargeId, row->RewardGem);
    std::vector<design_data::ConfigIdCount> items;
    for (const auto& item : row->RewardItem)
        if (item) items.push_back(*item);
    // A charge that gives only gems ends here, without an orb.
    if (items.empty()) return;
    HomeManager::PushOrb(items, kRewardOrbName, world::ItemFrom::Charge, std::to_string(chargeId), true, kOrbSfx);
}

}  // namespace torv::player

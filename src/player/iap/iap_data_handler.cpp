/*
 * Answers the shop's questions from the charge and advert tables, the offer records behind
 * IapSystem and the price texts of StoreFront. A purchase is only started here; its goods are paid
 * by IapSystem once the store has answered. Two payouts do happen here, the month card's gems and
 * the advert offer, and both test their own condition first, so a call at the wrong time does
 * nothing.
 */
#include "player/iap/iap_data_handler.h"

#include <algorithm>
#include <string>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/host/user_time_stamp.h"
#include "design_data/tables/economy_tables.h"
#include "player/behavior/behavior_data_manager.h"
#include "player/camp/home_manager.h"
#include "player/iap/iap_system.h"
#include "player/iap/store_front.h"
#include "player/player_manager.h"
#include "save/records/iap_records.h"
#include "save/records/record_enums.h"
#include "sdk/events/common_event.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "world/records/item_from.h"
#include "world/records/loot_orb_records.h"

namespace torv::player {

namespace {

using design_data::ChargeClassification;
using design_data::ConfShopAd;
using design_data::ConfShopCharge;

constexpr std::string_view kAdDetail = "Ad";
constexpr world::LootOrbSfxEnum kOrbSfx[] = {world::LootOrbSfxEnum::EffOrbBeam};

double TotalSpend() {
    const auto* tracker = BehaviorDataManager::Instance();
    // Without a behavior manager the player counts as having spent 0, and the advert bands are
    // matched against that.
    return tracker ? tracker->GetPurchaseTotalChargeInUSD() : 0.0;
}

}  // namespace

void IapDataHandler::BuyProduct(int chargeId) {
    StoreFront::Purchase(chargeId);
}

std::string IapDataHandler::GetProductLocalPrice(int chargeId) {
    return StoreFront::GetPriceText(chargeId);
}

std::string IapDataHandler::GetProduceOriginLocalPrice(int chargeId) {
    return StoreFront::GetOriginPriceText(chargeId);
}

save::IapItemInfo* IapDataHandler::GetIapItemInfo(int chargeId) {
    IapSystem* system = PlayerManager::IapSys();
    return system ? system->GetInfo(ConfShopCharge::Get(chargeId)) : nullptr;
}

save::IapMonthItemInfo* IapDataHandler::GetIapMonthItemInfo(int chargeId) {
    // Casting null gives null, so this one cast covers a missing row, a missing system and a
    // charge that is no month card.
    return dynamic_cast<save::IapMonthItemInfo*>(GetIapItemInfo(chargeId));
}

void IapDataHandler::ClaimMonthCard(int chargeId) {
    save::IapMonthItemInfo* card = GetIapMonthItemInfo(chargeId);
    // Only a bought card pays, and once a day.
    if (!card || !card->IsBuy() || card->IsClaim()) return;
    // The claim is recorded before the gems are added. It also counts for a row that gives no
    // gems, and the event at the end is sent in that case too.
    card->OnClaim();
    const auto* row = ConfShopCharge::Get(chargeId);
    const int gems = row ? row->RewardGem : 0;
    if (gems > 0) {
        int before = 0, after = 0;
        PlayerManager::AddCurrency(CurrencySourceType::Get_IAP, core::CurrencyType::Gem, gems, before, after, true);
        sdk::AnalyzerTD::Event::DiamondGet(gems, after, before, "charge", {std::to_string(chargeId)});
        sdk::CommonEvent::PropResource::Get(chargeId, sdk::EnumCode(CurrencySourceType::Get_IAP),
                                            sdk::EnumCode(core::CurrencyType::Gem), after - before, after);
    }
    core::EventManager::Send(core::IAPMonthClaimEvent());
}

std::vector<int> IapDataHandler::GetSortIdsByChargeType(ChargeClassification type) {
    struct Listed {
        int order, index, id;
    };
    std::vector<Listed> listed;
    int index = 0;
    for (const ConfShopCharge& row : ConfShopCharge::Data) {
        ++index;
        if (row.Classfication != type || row.Order == 0) continue;
        // The lookup makes a record for a row that has none yet, so building a list can add to the
        // saved records. Only a Balance of exactly 0 hides the row; without an IapSystem there is
        // no record and the row stays listed.
        const save::IapItemInfo* info = GetIapItemInfo(row.ID);
        if (info && info->Balance == 0) continue;
        listed.push_back({row.Order, index, row.ID});
    }
    // Equal orders keep table order.
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        return a.order != b.order ? a.order < b.order : a.index < b.index;
    });
    std::vector<int> ids;
    ids.reserve(listed.size());
    for (const Listed& l : listed) ids.push_back(l.id);
    return ids;
}

std::vector<int> IapDataHandler::GetSortBundleItemIds() {
    return GetSortIdsByChargeType(ChargeClassification::Cost);
}

std::vector<int> IapDataHandler::GetSortGemItemIds() {
    return GetSortIdsByChargeType(ChargeClassification::Gem);
}

std::vector<int> IapDataHandler::GetMonthCardItemId() {
    return GetSortIdsByChargeType(ChargeClassification::Subs);
}

std::int64_t IapDataHandler::GetAdRewardTimeStamp() {
    return PlayerManager::GetIAPInfo().AdRewardTimeStamp;
}

bool IapDataHandler::IsAdRewardReady() {
    // The stored second itself is still too early: with a stamp of 100 the offer is ready from
    // 101.
    return GetAdRewardTimeStamp() < core::UserTimeStamp::currentTimeSeconds();
}

std::optional<std::vector<design_data::ConfigIdCount>> IapDataHandler::GetAdRewards() {
    const save::IapInfo& info = PlayerManager::GetIAPInfo();
    // An id below 1 stands for no current offer. No value and an empty list differ: a row whose
    // slots are all empty gives an empty list, and ClaimAdRewards still goes on to the next offer
    // with it.
    if (info.CurrentIapAdId < 1) return std::nullopt;
    const auto* row = ConfShopAd::Get(info.CurrentIapAdId);
    if (!row) return std::nullopt;
    std::vector<design_data::ConfigIdCount> rewards;
    for (const auto& pair : row->AdRewardId)
        if (pair) rewards.push_back(*pair);
    return rewards;
}

std::vector<int> IapDataHandler::GetAllMatchedIapAdConfigIds() {
    const double total = TotalSpend();
    std::vector<int> ids;
    for (const ConfShopAd& row : ConfShopAd::Data) {
        // A negative bound is open. The minimum belongs to the band and the maximum does not, so a
        // total of 10 matches a band from 10 to -1 but not one from 0 to 10.
        const bool aboveMin = row.ChargeNumMin < 0 || total >= row.ChargeNumMin;
        const bool belowMax = row.ChargeNumMax < 0 || total < row.ChargeNumMax;
        if (aboveMin && belowMax) ids.push_back(row.ID);
    }
    return ids;
}

void IapDataHandler::ClaimAdRewards() {
    if (!IsAdRewardReady()) return;
    // Read before the next offer is rolled, because the rewards are looked up through
    // CurrentIapAdId.
    const auto rewards = GetAdRewards();
    if (!rewards) return;
    HomeManager::PushOrb(*rewards, IapSystem::kRewardOrbName, world::ItemFrom::Charge, kAdDetail, true, kOrbSfx);
    PlayerManager::GetIAPInfo().GenerateNextAdInfo(GetAllMatchedIapAdConfigIds(), false);
}

}  // namespace torv::player

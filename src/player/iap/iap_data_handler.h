#pragma once
/// The rules of the real-money offers over the charge table and the player's offer records, and
/// the front of the store that every buy button uses.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "design_data/tables/config_values.h"
#include "design_data/tables/table_enums.h"

namespace torv::save {
class IapItemInfo;
class IapMonthItemInfo;
}  // namespace torv::save

namespace torv::player {

class IapDataHandler {
public:
    /// Hands the charge (a `ConfShopCharge` row) to the store; the outcome comes later as
    /// `IAPPurchasesEvent` with the charge id and whether it succeeded.
    static void BuyProduct(int chargeId);
    /// The charge's price text in the store's currency, and its undiscounted price text; empty
    /// until the store has reported its prices.
    static std::string GetProductLocalPrice(int chargeId);
    static std::string GetProduceOriginLocalPrice(int chargeId);

    /// The charge's record, made on first use; none for a charge without a row.
    static save::IapItemInfo* GetIapItemInfo(int chargeId);
    /// The month card's record; none when the charge is no month card.
    static save::IapMonthItemInfo* GetIapMonthItemInfo(int chargeId);
    /// Pays today's gems of a bought month card that has not been claimed today.
    static void ClaimMonthCard(int chargeId);

    /// Listed charges of one kind (non-zero `Order`, purchases left), by ascending `Order`.
    static std::vector<int> GetSortIdsByChargeType(design_data::ChargeClassification type);
    static std::vector<int> GetSortBundleItemIds();
    static std::vector<int> GetSortGemItemIds();
    static std::vector<int> GetMonthCardItemId();

    /// The gem shop's advert offer: from when it can be claimed, whether it can be now, its rewards
    /// (none without a current offer), and the offers of the player's spending band.
    static std::int64_t GetAdRewardTimeStamp();
    static bool IsAdRewardReady();
    static std::optional<std::vector<design_data::ConfigIdCount>> GetAdRewards();
    static std::vector<int> GetAllMatchedIapAdConfigIds();
    /// A watched advert pays the current offer into the camp and rolls the next one.
    static void ClaimAdRewards();
};

}  // namespace torv::player

/*
 * Moves the player along a chain of paid bundles and saves where they stand. OnGenerateBundle
 * takes up a bundle once its predecessor's rewards are claimed; the Record methods then stamp the
 * purchase and the claims, while OnReceiveReward sets the claim flags. Flags and stamps are set by
 * separate calls, and it is the flags that decide whether a bundle is finished.
 */
#include "live_events/records/continuous_charge_info.h"

#include <algorithm>
#include <vector>

#include "core/util/time_helper.h"
#include "design_data/tables/economy_tables.h"

namespace torv::live_events {

bool ContinuousChargeInfo::IsThisBundleFinished() const {
    return std::all_of(IsRewardClaimed.begin(), IsRewardClaimed.end(), [](bool claimed) { return claimed; });
}

bool ContinuousChargeInfo::OnGenerateBundle(std::int32_t bundleId) {
    const auto* row = design_data::ConfContinuousCharge::Get(bundleId);
    if (!row) return false;
    // The wait applies when NeedBundle names a row of the table. A row whose NeedBundle names none
    // can start the chain, even on a fresh record whose three flags are still false.
    if (design_data::ConfContinuousCharge::Data.Contains(row->NeedBundle) && !IsThisBundleFinished()) return false;
    ContinuousBundleId = bundleId;
    PurchaseTimeStamp = Claim0TimeStamp = Claim1TimeStamp = FinishTimeStamp = -1;
    // Without this the old bundle's three true flags would make the new one count as finished at
    // once.
    IsRewardClaimed = {};
    return true;
}

void ContinuousChargeInfo::RecordPurchaseTimeStamp() {
    PurchaseTimeStamp = core::TimeHelper::CurrentTimeStamp();
}

void ContinuousChargeInfo::RecordClaimTimeStamp(int index) {
    const std::int64_t now = core::TimeHelper::CurrentTimeStamp();
    switch (index) {
        case 0:
            Claim0TimeStamp = now;
            break;
        case 1:
            Claim1TimeStamp = now;
            break;
        case 2:
            FinishTimeStamp = now;
            break;
        default:
            break;
    }
}

void ContinuousChargeInfo::OnReceiveReward(int index) {
    // The range test comes before the cast, because -1 cast to size_t would become a huge index.
    if (index >= 0 && index < kDayCount) IsRewardClaimed[static_cast<std::size_t>(index)] = true;
}

void ContinuousChargeInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.Write("ContinuousBundleId", ContinuousBundleId);
    encoder.Write("PurchaseTimeStamp", PurchaseTimeStamp);
    encoder.WriteArray("IsRewardClaimed", std::vector<bool>(IsRewardClaimed.begin(), IsRewardClaimed.end()));
    encoder.Write("Claim0TimeStamp", Claim0TimeStamp);
    encoder.Write("Claim1TimeStamp", Claim1TimeStamp);
    encoder.Write("FinishTimeStamp", FinishTimeStamp);
}

void ContinuousChargeInfo::Decode(const save::ArchiveDecoder& decoder) {
    // The record's present value is passed as the fallback, here and for the fields below.
    ContinuousBundleId = decoder.Read("ContinuousBundleId", ContinuousBundleId);
    PurchaseTimeStamp = decoder.Read("PurchaseTimeStamp", PurchaseTimeStamp);
    const auto claimed =
        decoder.ReadArray("IsRewardClaimed", std::vector<bool>(IsRewardClaimed.begin(), IsRewardClaimed.end()));
    for (std::size_t i = 0; i < IsRewardClaimed.size(); ++i) IsRewardClaimed[i] = claimed[i];
    Claim0TimeStamp = decoder.Read("Claim0TimeStamp", Claim0TimeStamp);
    Claim1TimeStamp = decoder.Read("Claim1TimeStamp", Claim1TimeStamp);
    FinishTimeStamp = decoder.Read("FinishTimeStamp", FinishTimeStamp);
}

}  // namespace torv::live_events

#pragma once
/// The saved state of the continuous bundle: the current bundle of the chain, when it was bought
/// and which of its three day rewards have been claimed when.
#include <array>
#include <cstdint>

#include "save/archive/archive_decoder.h"

namespace torv::live_events {

class ContinuousChargeInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Charge.ContinuousChargeInfo")

    static constexpr int kDayCount = 3;

    std::int32_t ContinuousBundleId = -1;  ///< the current row of the chain
    std::int64_t PurchaseTimeStamp = -1;   ///< unix seconds (device clock); <= 0: not bought
    std::array<bool, kDayCount> IsRewardClaimed{};
    std::int64_t Claim0TimeStamp = -1;
    std::int64_t Claim1TimeStamp = -1;
    std::int64_t FinishTimeStamp = -1;  ///< when the third day was claimed

    bool IsThisBundleFinished() const;
    /// Makes `bundleId` the current bundle, unbought and unclaimed. False, and nothing changes,
    /// when the chain has no such row or the row waits for the current bundle to be finished.
    bool OnGenerateBundle(std::int32_t bundleId);
    void RecordPurchaseTimeStamp();
    /// Stamps the claim of day `index` (0..2) with the device clock; other indexes do nothing.
    void RecordClaimTimeStamp(int index);
    void OnReceiveReward(int index);

    void Encode(save::ArchiveEncoder& encoder) const override;
    void Decode(const save::ArchiveDecoder& decoder) override;
};

}  // namespace torv::live_events

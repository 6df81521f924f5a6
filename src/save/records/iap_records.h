#pragma once
/// What the player owns of the real-money offers: per offer the purchases made and left, per month
/// card its daily claims, the total paid, and the shop's rewarded-advertisement offer.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "save/archive/archive_info.h"

namespace torv::design_data {
struct ConfShopCharge;
}

namespace torv::save {

class IapItemInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.IAP.IapItemInfo")

    int Id = 0;
    int BuyCount = 0;
    /// Purchases still allowed; -1 = no limit.
    int Balance = 0;

    virtual void OnBuy();
    /// Restarts the offer from its table row.
    virtual void OnReset(const design_data::ConfShopCharge& cfg);

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

/// A month card gives its reward once a day on 30 days. Dates are local wall-clock seconds since
/// 1970-01-01.
class IapMonthItemInfo : public IapItemInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.IAP.IapMonthItemInfo")

    static constexpr int kCardDays = 30;

    /// Rewards claimed on the current card: 1..29 while active, 0 otherwise.
    int ClaimCount = 0;
    /// The last claim; none = no active card.
    std::optional<std::int64_t> LastClaimDate;

    bool IsBuy() const { return LastClaimDate.has_value(); }
    /// Today's reward was claimed (a last claim after today counts too).
    bool IsClaim() const;
    int GetLeftClaimCount() const { return kCardDays - ClaimCount; }
    /// Buying claims the first day at once.
    void OnBuy() override;
    void OnClaim();
    void OnReset(const design_data::ConfShopCharge& cfg) override;

    /// "MM/dd/yyyy HH:mm:ss"; none for an empty or malformed text.
    static std::string FormatDate(std::int64_t localSeconds);
    static std::optional<std::int64_t> ParseDate(std::string_view text);
    /// Local wall-clock seconds now.
    static std::int64_t LocalNow();

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;
};

class IapInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.IAP.IapInfo")

    /// Offer id -> its record; created on first use.
    std::map<int, IapItemInfo> IapItemInfoList;
    std::map<int, IapMonthItemInfo> IapMonthItemInfoList;
    float TotalPrice = 0;
    /// The advertisement offer shown; -1 = none.
    int CurrentIapAdId = 0;
    /// From when that offer can be taken.
    std::int64_t AdRewardTimeStamp = 0;

    void AddTotalPrice(float increment) { TotalPrice += increment; }
    /// Moves to the matching offer after the current one (the first when it is last or not among
    /// them), available now when fixed, else after its interval; none when nothing matches.
    void GenerateNextAdInfo(std::span<const int> matchedAdIds, bool isFixed);

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;
};

}  // namespace torv::save

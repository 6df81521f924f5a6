#pragma once
/// The player's real-money offers: the records of what was bought, the payout of a delivered
/// bundle, and the day timer that makes month cards claimable again at local midnight.
#include <cstdint>
#include <string_view>

namespace torv::save {
class IapInfo;
class IapItemInfo;
}  // namespace torv::save
namespace torv::design_data {
struct ConfShopCharge;
}

namespace torv::player {

class IapSystem {
public:
    /// The orb that carries a bundle's or the shop advert's items into the camp.
    static constexpr std::string_view kRewardOrbName = "Element_LootOrb_ChargeReward";
    static constexpr std::int64_t kDaySeconds = 86400;

    /// Takes the player's offer records and starts the day timer.
    IapSystem();

    /// Sends `IAPNewDayEvent` once after each local midnight that passed.
    void Tick(float deltaTime);
    void Dispose();
    /// Stops the day timer; the records stay.
    void UnInitTimer();

    /// The record of the offer, made from the row on first use; none without a row. A month card's
    /// record is an `IapMonthItemInfo`.
    save::IapItemInfo* GetInfo(const design_data::ConfShopCharge* row);
    /// A bought month card has not been claimed today; false before the records are loaded.
    bool IsAnyCanClaim() const;
    /// Pays one delivery of the charge: counts it, adds its gems and sends its items to the camp.
    void NormalReceiveReward(int chargeId);

private:
    void InitTimer();
    void OnNewDay() { _newDayFlag = true; }

    save::IapInfo* _iapInfo = nullptr;
    /// Local wall-clock seconds of the next midnight.
    std::int64_t _nextDay = 0;
    bool _newDayFlag = false;
};

}  // namespace torv::player

#pragma once
#include <string>

namespace torv::player {

/// The real-money offers and their day timer.
class IapSystem {
public:
    // TODO(player): the offers.
    void Tick(float) {}
    void Dispose() {}
    /// A bought month card can still be claimed today.
    bool IsAnyCanClaim() const { return false; }

    /// Starts the purchase of the offer; its result comes as `IAPPurchasesEvent`.
    // TODO(player): the purchase facility.
    static void Purchase(int chargeId) {}
    /// The store's display texts of the offer's price and of its undiscounted price.
    static std::string GetPriceText(int chargeId) { return {}; }
    static std::string GetOriginPriceText(int chargeId) { return {}; }
};

}  // namespace torv::player

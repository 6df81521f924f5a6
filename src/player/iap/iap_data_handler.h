#pragma once
/// The rules of the gem shop's offers and the front of the store that every buy button uses.
#include <string>

namespace torv::player {

class IapDataHandler {
public:
    /// Hands the charge (a `ConfShopCharge` row) to the store; the outcome comes later as
    /// `IAPPurchasesEvent` with the charge id and whether it succeeded.
    static void BuyProduct(int chargeId);
    /// The charge's price text in the store's currency, and its undiscounted price text.
    static std::string GetProductLocalPrice(int chargeId);
    static std::string GetProduceOriginLocalPrice(int chargeId);

    /// The gem shop's free advert reward can be claimed now.
    static bool IsAdRewardReady();
    /// A watched advert pays the gem shop's current free reward into the camp and rolls the next offer.
    static void ClaimAdRewards();
};

}  // namespace torv::player

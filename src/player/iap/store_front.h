#pragma once
/// The game's side of the phone's store: it hands the store the offers and their prices at start,
/// keeps the price texts the store reports, starts purchases, and turns each finished transaction
/// (once) into the delivery, the purchase events and a save.
#include <cstdint>
#include <string>
#include <string_view>

namespace torv::player {

class StoreFront {
public:
    /// The phone's store class and the receiver its answers come to.
    static constexpr std::string_view kStoreClass = "com.torv.services.Store";
    static constexpr std::string_view kReceiver = "StoreListener";

    /// Listens for the store's answers and asks it for the prices of every charge row.
    static void Start();
    static void Stop();

    /// Starts the purchase of the charge; nothing for a charge without a row.
    static void Purchase(int chargeId);
    /// The store's texts for the charge; empty until the store has reported them.
    static std::string GetPriceText(int chargeId);
    static std::string GetOriginPriceText(int chargeId);
    /// The store has reported its prices.
    static bool IsInited();

    /// One answer of the store: "OnInitFinish" with the price texts, or "OnPurchase" with a
    /// transaction's outcome (JSON texts).
    static void OnMessage(std::string_view method, std::string_view text);
    /// A finished transaction; repeats of a transaction id are ignored.
    static void OnPurchaseResult(int chargeId, bool success, const std::string& transaction, double price,
                                 const std::string& reason);
};

}  // namespace torv::player

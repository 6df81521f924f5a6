/*
 * Talks to the phone's store in JSON texts over the native bridge: requests go out as calls and
 * results come back later as messages, so nothing here returns a purchase's outcome. Start sets up
 * the receiver and sends the product list, the init answer fills the price texts, and a purchase
 * answer passes through OnPurchaseResult to be delivered, announced and saved. The methods share
 * one static state with the prices and the finished transactions.
 */
#include "player/iap/store_front.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "design_data/tables/economy_tables.h"
#include "engine/bridge/native_bridge.h"
#include "engine/core/log.h"
#include "live_events/rich_man/events_iap_reward_dispatcher.h"
#include "player/iap/iap_system.h"
#include "player/iap/store_sheet.h"
#include "player/player_manager.h"
#include "save/records/iap_records.h"
#include "save/storage/archive_system.h"

namespace torv::player {

namespace {

using json = nlohmann::json;

struct Prices {
    std::string price, origin;
};

struct FrontState {
    /// Ends the store's answers when the front stops.
    std::unique_ptr<Object> owner;
    std::map<int, Prices> prices;
    bool inited = false;
    /// Transactions already delivered or refused, so a repeated answer does nothing.
    std::set<std::string> finished;
};

// Made on first use and kept until the program ends. Start clears the prices but not the finished
// ids, so a repeated transaction is still recognised after a restart of the front.
FrontState& State() {
    static FrontState state;
    return state;
}

std::string ProductOf(const design_data::ConfShopCharge& row) {
    // A row without a store name gets one from its id, so row 12 becomes "charge.12". The init
    // list and the purchase request both use this function, which keeps their names equal.
    return row.GooglePlayBundle.empty() ? "charge." + std::to_string(row.ID) : row.GooglePlayBundle;
}

void ReadPrices(const json& answer) {
    auto& s = State();
    s.inited = answer.value("success", false);
    // An answer without a price object leaves the known texts as they are; otherwise only the ids
    // it lists are replaced.
    const auto it = answer.find("prices");
    if (it == answer.end() || !it->is_object()) return;
    for (const auto& [key, value] : it->items()) {
        if (!value.is_object()) continue;
        // JSON object keys are texts, so the charge id is read back from the key: "12" becomes 12.
        const int id = std::atoi(key.c_str());
        s.prices[id] = {value.value("price", ""), value.value("origin", "")};
    }
}

}  // namespace

void StoreFront::Start() {
    auto& s = State();
    s.owner = std::make_unique<Object>();
    s.prices.clear();
    s.inited = false;
    // The receiver is registered before the init call goes out, so an answer that comes back at
    // once still finds it.
    NativeBridge::Listen(std::string(kReceiver), s.owner->GetLifeline(), &StoreFront::OnMessage);
    StoreSheet::Install(s.owner->GetLifeline());
    json products = json::array();
    for (const auto& row : design_data::ConfShopCharge::Data)
        products.push_back(
            {{"id", row.ID}, {"product", ProductOf(row)}, {"price", row.Price}, {"origin", row.OriginPrice}});
    const BridgeValue args[] = {products.dump()};
    NativeBridge::CallStatic(kStoreClass, "init", args);
}

void StoreFront::Stop() {
    State().owner.reset();
}

bool StoreFront::IsInited() {
    return State().inited;
}

void StoreFront::Purchase(int chargeId) {
    const auto* row = design_data::ConfShopCharge::Get(chargeId);
    if (!row) {
        Log::Warning("store: no charge row {} to buy", chargeId);
        return;
    }
    const json request = {{"id", chargeId}, {"product", ProductOf(*row)}, {"price", row->Price}};
    const BridgeValue args[] = {request.dump()};
    NativeBridge::CallStatic(kStoreClass, "purchase", args);
}

std::string StoreFront::GetPriceText(int chargeId) {
    const auto& prices = State().prices;
    const auto it = prices.find(chargeId);
    return it == prices.end() ? std::string() : it->second.price;
}

std::string StoreFront::GetOriginPriceText(int chargeId) {
    const auto& prices = State().prices;
    const auto it = prices.find(chargeId);
    return it == prices.end() ? std::string() : it->second.origin;
}

void StoreFront::OnMessage(std::string_view method, std::string_view text) {
    // With exceptions switched off, broken text gives a discarded value, which the object test
    // below rejects together with arrays and plain numbers.
    const json answer = json::parse(text, nullptr, false);
    if (!answer.is_object()) {
        Log::Warning("store: an answer that cannot be read: {} {}", method, text);
        return;
    }
    if (method == "OnInitFinish") {
        ReadPrices(answer);
        core::EventManager::Send(core::IAPInitFinishEvent(State().inited));
    } else if (method == "OnPurchase") {
        // A missing or non-numeric price becomes 0, because get<double> throws on a text.
        const json& price = answer.contains("price") && answer["price"].is_number() ? answer["price"] : json(0.0);
        OnPurchaseResult(answer.value("id", 0), answer.value("success", false), answer.value("transaction", ""),
                         price.get<double>(), answer.value("reason", ""));
    }
}

void StoreFront::OnPurchaseResult(int chargeId, bool success, const std::string& transaction, double price,
                                  const std::string& reason) {
    // Inserting tests and marks the id in one step, since insert reports false for an id already
    // there. An answer without an id is dropped before any event.
    if (transaction.empty() || !State().finished.insert(transaction).second) return;
    // Only a charge the tables know is delivered; anything else counts as failed.
    success = success && design_data::ConfShopCharge::Get(chargeId) != nullptr && PlayerManager::IapSys();
    if (success) {
        // The bundle, the event rewards and the spending total are done before the purchase events
        // are sent, so listeners find them updated.
        PlayerManager::IapSys()->NormalReceiveReward(chargeId);
        live_events::EventsIAPRewardDispatcher::DispatchRewardsIfFromEvents(chargeId);
        PlayerManager::GetIAPInfo().AddTotalPrice(static_cast<float>(price));
    }
    // A failed purchase is announced with 0 paid, whatever price the answer named.
    const double paid = success ? price : 0.0;
    core::EventManager::Send(core::IAPPurchasesEvent(transaction, chargeId, success, paid, reason));
    core::EventManager::Send(core::IAPPurchasesDelayedEvent(transaction, chargeId, success, paid, reason));
    // Saved last, so that the archive includes the delivery and the new total.
    if (success)
        if (auto* archive = PlayerManager::ArchiveSys()) archive->SaveArchive();
}

}  // namespace torv::player

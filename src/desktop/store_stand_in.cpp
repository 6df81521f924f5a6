/*
 * Answers the store calls of the native bridge without a real store. Offers arrive through "init",
 * which remembers their prices; "purchase" looks the price up there, parks the request as pending
 * and shows the sheet; "answer" takes the pending entry out, logs the outcome and tells the
 * listener. The handlers share one State, so init has to run first, or a purchase is refused as an
 * unknown product.
 */
#include "desktop/store_stand_in.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/bridge/native_bridge.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace torv::desktop {

namespace {

using json = nlohmann::json;

constexpr std::string_view kStoreClass = "com.torv.services.Store";
constexpr std::string_view kListener = "StoreListener";

struct Product {
    std::string product;
    double price = 0, origin = 0;
};

// Keeps the price as it was when the purchase began, so a later init cannot change what the answer
// reports.
struct Pending {
    int id = 0;
    std::string product;
    double price = 0;
};

// Each handler that Install registers holds a shared_ptr to this, so it lives as long as any of
// them.
struct State {
    std::filesystem::path log;
    std::map<int, Product> products;
    /// The transaction waiting for the player's answer, by id.
    std::map<std::string, Pending> pending;
    int next = 1;

    // The counter keeps ids apart within one second: two purchases at time 1000 become test-1000-1
    // and test-1000-2.
    std::string NewTransaction() {
        return fmt::format("test-{}-{}", static_cast<std::int64_t>(Clock::UtcNow()), next++);
    }
    // The file is opened and closed for each line. If it cannot be opened the line is dropped
    // silently and the purchase still goes on.
    void Write(std::string_view kind, const json& fields) const {
        json line = {{"utc", static_cast<std::int64_t>(Clock::UtcNow())}, {"kind", kind}};
        for (const auto& [k, v] : fields.items()) line[k] = v;
        std::ofstream(log, std::ios::app) << line.dump() << '\n';
    }
};

std::string Money(double value) {
    return fmt::format("${:.2f}", value);
}

// A missing argument, or one of another type, reads as empty text.
std::string Text(std::span<const BridgeValue> args, std::size_t i) {
    if (i < args.size())
        if (const auto* s = std::get_if<std::string>(&args[i])) return *s;
    return {};
}

std::optional<bool> Flag(std::span<const BridgeValue> args, std::size_t i) {
    if (i < args.size())
        if (const auto* b = std::get_if<bool>(&args[i])) return *b;
    return std::nullopt;
}

void Answer(std::string_view transaction, const Pending& p, bool success, std::string_view reason) {
    const json result = {{"transaction", transaction}, {"id", p.id},       {"product", p.product},
                         {"success", success},         {"price", p.price}, {"reason", reason}};
    NativeBridge::SendMessage(std::string(kListener), "OnPurchase", result.dump());
}

void Register(std::string_view cls, std::string_view method, NativeBridge::Method answer) {
    NativeBridge::Register(std::string(cls), std::string(method), std::move(answer));
}

}  // namespace

void StoreStandIn::Install(const std::filesystem::path& dataDir) {
    auto state = std::make_shared<State>();
    state->log = dataDir / "store.jsonl";

    // The offers and their prices; the answer lists a price text for each.
    Register(kStoreClass, "init", [state](std::span<const BridgeValue> args) -> BridgeValue {
        // With exceptions off, bad text gives a discarded value that is no array, and the answer
        // then carries no prices.
        const json list = json::parse(Text(args, 0), nullptr, false);
        json prices = json::object();
        if (list.is_array())
            for (const json& item : list) {
                if (!item.is_object() || !item.contains("id") || !item["id"].is_number_integer()) continue;
                Product p{item.value("product", ""), item.value("price", 0.0), item.value("origin", 0.0)};
                const int id = item["id"].get<int>();
                state->products[id] = p;
                // The origin price is shown only when it is higher: price 2.99 with origin 4.99
                // gives "$4.99", while equal prices give an empty text.
                prices[std::to_string(id)] = {{"price", Money(p.price)},
                                              {"origin", p.origin > p.price ? Money(p.origin) : ""}};
            }
        NativeBridge::SendMessage(std::string(kListener), "OnInitFinish",
                                  json{{"success", true}, {"prices", prices}}.dump());
        return {};
    });

    // A purchase asks the player on the sheet; only one waits at a time.
    Register(kStoreClass, "purchase", [state](std::span<const BridgeValue> args) -> BridgeValue {
        const json request = json::parse(Text(args, 0), nullptr, false);
        Pending p;
        if (request.is_object()) {
            p.id = request.value("id", 0);
            p.product = request.value("product", "");
        }
        const auto known = state->products.find(p.id);
        // The price comes from the offer that init stored, never from the request.
        if (known != state->products.end()) p.price = known->second.price;
        const std::string transaction = state->NewTransaction();
        // An unknown product outranks busy as the reason. A refusal has its own transaction id and
        // leaves the waiting purchase alone.
        if (known == state->products.end() || !state->pending.empty()) {
            const std::string_view reason = known == state->products.end() ? "unknown product" : "busy";
            state->Write("refused", {{"transaction", transaction}, {"id", p.id}, {"reason", reason}});
            Answer(transaction, p, false, reason);
            return {};
        }
        // Stored before the sheet is told, so its answer finds the entry however soon it comes.
        state->pending[transaction] = p;
        const json sheet = {{"transaction", transaction}, {"id", p.id}, {"price", Money(p.price)}};
        NativeBridge::SendMessage(std::string(kSheetReceiver), "show", sheet.dump());
        return {};
    });

    // The sheet's answer: the transaction and whether the player bought. Repeats do nothing.
    Register(kAnswerClass, "answer", [state](std::span<const BridgeValue> args) -> BridgeValue {
        const std::string transaction = Text(args, 0);
        const auto it = state->pending.find(transaction);
        if (it == state->pending.end()) return {};
        // Copied because erasing destroys the entry. It is erased before the listener hears the
        // result, so a purchase started in response is not refused as busy.
        const Pending p = it->second;
        state->pending.erase(it);
        // A missing flag counts as cancelled.
        const bool bought = Flag(args, 1).value_or(false);
        state->Write(bought ? "bought" : "cancelled",
                     {{"transaction", transaction}, {"id", p.id}, {"product", p.product}, {"price", p.price}});
        Log::Info("store stand-in: {} {} ({})", bought ? "bought" : "cancelled", p.product, transaction);
        Answer(transaction, p, bought, bought ? "" : "cancelled");
        return {};
    });
}

}  // namespace torv::desktop

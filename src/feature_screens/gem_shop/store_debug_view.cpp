/*
 * Reports the state of the real-money offers as JSON text and sets up situations from short text
 * commands. DescribeJson gathers from the store front, the player's purchase records, the
 * continuous charge, and the bubbles in the current world, and changes nothing in its own code.
 * Setup reads one command word by word and acts on the live world or player data directly. Its
 * answer has three forms: no value when the command isn't for this view, an empty string on
 * success, and otherwise a message.
 */
#include "feature_screens/gem_shop/store_debug_view.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sstream>

#include "design_data/tables/economy_tables.h"
#include "live_events/charge/continuous_charge_manager.h"
#include "live_events/floating/floating_bundle_manager.h"
#include "player/iap/iap_data_handler.h"
#include "player/iap/store_front.h"
#include "player/player_manager.h"
#include "save/records/iap_records.h"
#include "save/records/shop_records.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_layer.h"
#include "world/floating/floating_offer_entity.h"
#include "world/floating/floating_system.h"

namespace torv::feature_screens {

std::string StoreDebugView::DescribeJson() {
    nlohmann::json store = nlohmann::json::object();
    store["inited"] = player::StoreFront::IsInited();
    // Before the player data is ready the report holds only "inited", so a reader must not expect
    // the other keys.
    if (!player::PlayerManager::IsInited()) return store.dump();
    const save::IapInfo& iap = player::PlayerManager::GetIAPInfo();
    store["paid"] = iap.TotalPrice;
    auto& items = store["items"] = nlohmann::json::object();
    // JSON object keys are strings, so the numeric id gets a prefix: charge 12 becomes "c12".
    // Charges without a record do not appear.
    for (const auto& [id, info] : iap.IapItemInfoList)
        items[fmt::format("c{}", id)] = {{"bought", info.BuyCount}, {"left", info.Balance}};
    auto& cards = store["cards"] = nlohmann::json::object();
    for (const auto& [id, card] : iap.IapMonthItemInfoList)
        cards[fmt::format("c{}", id)] = {{"bought", card.BuyCount},
                                         {"active", card.IsBuy()},
                                         {"claimedToday", card.IsClaim()},
                                         {"claims", card.ClaimCount}};
    store["bundles"] = player::IapDataHandler::GetSortBundleItemIds();
    store["ad"] = {{"id", iap.CurrentIapAdId}, {"ready", player::IapDataHandler::IsAdRewardReady()}};
    auto& charge = live_events::ContinuousChargeManager::Instance();
    nlohmann::json days = nlohmann::json::array();
    // Day indexes run from 0 to 2. The seconds are an output the call requires and are not
    // reported; the state goes out as its enum number.
    for (int i = 0; i < 3; ++i) {
        std::int64_t seconds = 0;
        days.push_back(static_cast<int>(charge.GetDayRewardState(i, seconds)));
    }
    store["continuous"] = {{"charge", charge.GetBundleChargeId()},
                           {"bought", charge.IsThisBundleBought()},
                           {"entry", charge.IsBundleEntryShow()},
                           {"days", days}};
    // Starts as an empty array, so the "bubbles" key is present even with no world or no floating
    // system.
    nlohmann::json bubbles = nlohmann::json::array();
    const world::GameWorld* current = world::WorldManager::GetWorld();
    if (current && current->GetFloatingSys())
        for (const auto& offer : current->GetFloatingSys()->GetOffers())
            if (offer && !offer->IsDone())
                bubbles.push_back(
                    {{"kind", offer->GetKind() == world_overlays::FloatingOfferEntity::Kind::Bundle ? "bundle" : "ad"},
                     {"id", offer->GetOfferId()},
                     {"x", offer->GetPosition().x},
                     {"y", offer->GetPosition().y}});
    store["offers"] = {{"bubbles", bubbles},
                       {"playedToday", live_events::FloatingBundleManager::GetGameTime()},
                       {"bundleSeen", live_events::FloatingBundleManager::IsBundleReviewedToday()},
                       {"charge", live_events::FloatingBundleManager::CurrentChargeID()}};
    return store.dump();
}

// Numbers are read with stream extraction, so extra words after a complete command are ignored.
std::optional<std::string> StoreDebugView::Setup(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string word, verb;
    in >> word;
    // Empty input also ends here, because the word then stays empty.
    if (word != "store") return std::nullopt;
    in >> verb;
    world::GameWorld* current = world::WorldManager::GetWorld();
    if (verb == "cashbox") {
        int x = 0, y = 0, boxId = 0;
        // All three numbers are needed: "store cashbox 4 7 12" asks for box 12 at tile 4,7, while
        // "store cashbox 4 7" gives the usage text and places nothing.
        if (!(in >> x >> y >> boxId)) return "use: store cashbox X Y BOXID";
        world::ElementLayer* layer = current ? current->GetElementLayer() : nullptr;
        // Covers both no current world and a world without an element layer.
        if (!layer) return "no board";
        auto placed = layer->PushBoxOnto(core::Tile{x, y}, boxId, world::ItemFrom::Element, "0");
        if (!placed) return fmt::format("no cash box {} could be put at {},{}", boxId, x, y);
        return std::string();
    }
    // The next word is read into the same variable. If there is none, it still holds "bubble",
    // which isn't "bundle", so the usage text comes back.
    if (verb == "bubble") {
        in >> verb;
        if (verb != "bundle") return "use: store bubble bundle";
        live_events::FloatingBundleManager::DeliverFloatingBundleDebug();
        return std::string();
    }
    if (verb == "played") {
        int seconds = 0;
        if (!(in >> seconds) || !player::PlayerManager::IsInited()) return "use: store played SECONDS";
        // Overwrites today's count instead of adding to it: "store played 600" leaves exactly 600
        // whatever was there before.
        player::PlayerManager::GetFloatingBundleInfo().GameTimeToday = seconds;
        return std::string();
    }
    // Reached by an unknown or absent second word.
    return "use: store cashbox X Y BOXID | store bubble bundle | store played SECONDS";
}

}  // namespace torv::feature_screens

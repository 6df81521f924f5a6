/*
 * Reports the shop's state as JSON text and drives the shop from short text commands. DescribeJson
 * takes purchases and daily items from the player's records, and adds entries and tabs only when
 * the shop screen can be found. Setup can open that screen, optionally on a given tab, or replace
 * the four daily items.
 */
#include "feature_screens/shop/shop_debug_view.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/canvas/text.h"
#include "feature_screens/shop/shop_item.h"
#include "feature_screens/shop/shop_ui.h"
#include "live_events/features/feature_open_manager.h"
#include "player/player_manager.h"
#include "player/shop/shop_daily_data_handler.h"
#include "save/records/player_info.h"
#include "save/records/shop_records.h"
#include "ui/core/ui_manager.h"

namespace torv::feature_screens {

std::string ShopDebugView::DescribeJson() {
    nlohmann::json state = nlohmann::json::object();
    // Gives an empty object until the player data is ready.
    if (!player::PlayerManager::IsInited()) return state.dump();
    auto& bought = state["bought"] = nlohmann::json::object();
    for (const auto& [id, count] : player::PlayerManager::GetInfo().Shop.ItemBuyCounts)
        bought[std::to_string(id)] = count;
    auto& daily = state["daily"] = nlohmann::json::array();
    for (const auto& item : player::PlayerManager::GetInfo().ShopDaily.ItemList)
        daily.push_back({{"id", item.ID}, {"bought", item.BuyCount}});
    state["gate"] = live_events::FeatureOpenManager::IsShopOpen();
    state["finalUnlocked"] = player::ShopDailyDataHandler::IsFinalItemUnlocked();
    // A closed shop leaves out "tab", "items" and "tabs" altogether, which tells it apart from an
    // open tab with no entries.
    if (const auto shop = ui::UIManager::FindUI<ShopUI>()) {
        state["tab"] = ShopUI::GetCurrentTab();
        auto& items = state["items"] = nlohmann::json::array();
        // Covers the current tab only; to see another tab's entries, switch to it first.
        for (const auto& item : shop->GetItems(ShopUI::GetCurrentTab()))
            if (item) {
                // The star count a locked or unlockable entry shows.
                const Ref<Text>& stars = item->readyUnlockText && item->readyUnlockText->GetNode().IsActiveInHierarchy()
                                             ? item->readyUnlockText
                                             : item->lockedText;
                // Status is the enum's number, and a missing star text is reported as an empty
                // string.
                items.push_back({{"id", item->ShopID()},
                                 {"status", static_cast<int>(item->GetCurrentStatus())},
                                 {"stars", stars ? stars->GetText() : std::string()}});
            }
        auto& tabs = state["tabs"] = nlohmann::json::array();
        // Tabs that aren't there are skipped, so a position in this array equals the tab index
        // only when all of them exist.
        for (int i = 0; i < ShopUI::kTabCount; ++i)
            if (const auto tab = shop->GetTab(i))
                tabs.push_back({{"state", static_cast<int>(tab->GetState())}, {"badge", tab->GetBadgeCount()}});
    }
    return state.dump();
}

std::optional<std::string> ShopDebugView::Setup(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string word, verb;
    // No value means the command belongs to someone else; an empty string, below, means it was
    // carried out.
    if (!(in >> word) || word != "shop") return std::nullopt;
    if (!(in >> verb)) return "use: shop open [TAB] | shop daily ID ID ID ID";
    if (verb == "open") {
        // The gate is tested first, so a closed gate opens no screen.
        if (!live_events::FeatureOpenManager::IsShopOpen()) return "the shop's gate is closed";
        const auto shop = ui::UIManager::OpenUI<ShopUI>(std::string("entrance"));
        if (!shop) return "the shop did not open";
        int tab = 0;
        // The tab is optional: "shop open 2" switches to tab 2, while "shop open" leaves the tab
        // the screen chose.
        if (in >> tab) shop->SwitchToTab(tab);
        return std::string();
    }
    if (verb == "daily") {
        int ids[4] = {};
        // All four ids must be read before anything is set, so "shop daily 1 2 3" changes nothing.
        if (!(in >> ids[0] >> ids[1] >> ids[2] >> ids[3])) return "use: shop daily ID ID ID ID";
        player::ShopDailyDataHandler::SetDailyShopInfo(ids[0], ids[1], ids[2], ids[3]);
        return std::string();
    }
    return "use: shop open [TAB] | shop daily ID ID ID ID";
}

}  // namespace torv::feature_screens

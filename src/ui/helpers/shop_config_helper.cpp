/*
 * Picks the shop table's rows for a camp, level or event shop and puts them in display order. Each
 * query scans the whole table through one shared filter, and the sorted forms sort what the
 * unsorted ones return. The lists hold pointers into the table itself, not copies, so they are
 * valid only while its rows stay in place.
 */
#include "ui/helpers/shop_config_helper.h"

#include <algorithm>
#include <tuple>

#include "design_data/tables/economy_tables.h"
#include "player/shop/shop_data_handler.h"

namespace torv::ui {

using design_data::ConfShop;
using design_data::ShopSceneType;

namespace {
constexpr std::size_t kListRoom = 100;

template <class Keep>
ShopConfigHelper::Rows Select(Keep keep) {
    ShopConfigHelper::Rows rows;
    rows.reserve(kListRoom);
    for (const ConfShop& row : ConfShop::Data)
        if (keep(row)) rows.push_back(&row);
    return rows;
}
}  // namespace

ShopConfigHelper::Rows ShopConfigHelper::GetCampConfigsByType(design_data::ShopType type) {
    return Select([type](const ConfShop& row) { return row.SceneType == ShopSceneType::Camp && row.Type == type; });
}

ShopConfigHelper::Rows ShopConfigHelper::GetCampConfigsByTypeSorted(design_data::ShopType type) {
    Rows rows = GetCampConfigsByType(type);
    std::sort(rows.begin(), rows.end(), [](const ConfShop* x, const ConfShop* y) {
        const bool xOpen = player::ShopDataHandler::IsUnlocked(x->ID);
        const bool yOpen = player::ShopDataHandler::IsUnlocked(y->ID);
        // Unlocked rows come first. Past this test both rows share the same state, so checking
        // `xOpen` alone decides the key: ItemOrder among the unlocked, ItemUnlock among the
        // locked.
        if (xOpen != yOpen) return xOpen;
        return xOpen ? x->ItemOrder < y->ItemOrder : x->ItemUnlock < y->ItemUnlock;
    });
    return rows;
}

ShopConfigHelper::Rows ShopConfigHelper::GetLevelConfigsByType(int levelMapId, design_data::ShopType type) {
    return Select([=](const ConfShop& row) {
        return row.SceneType == ShopSceneType::Level && row.Scene == levelMapId && row.Type == type;
    });
}

ShopConfigHelper::Rows ShopConfigHelper::GetLevelConfigsByTypeSorted(int levelMapId, design_data::ShopType type) {
    Rows rows = GetLevelConfigsByType(levelMapId, type);
    std::sort(rows.begin(), rows.end(),
              [](const ConfShop* x, const ConfShop* y) { return x->ItemOrder < y->ItemOrder; });
    return rows;
}

ShopConfigHelper::Rows ShopConfigHelper::GetActivityConfigsByType(int activityId, design_data::ShopType type) {
    return Select([=](const ConfShop& row) {
        // Rows with scene 0 belong to every event: activity 7 gets those of scene 7 and of scene
        // 0.
        return row.SceneType == ShopSceneType::Event && row.Type == type && (row.Scene == activityId || row.Scene == 0);
    });
}

ShopConfigHelper::Rows ShopConfigHelper::GetActivityConfigsByTypeSorted(int activityId, design_data::ShopType type) {
    Rows rows = GetActivityConfigsByType(activityId, type);
    std::sort(rows.begin(), rows.end(), [](const ConfShop* x, const ConfShop* y) {
        // False sorts before true, so the event's own rows precede the shared ones whatever their
        // order: an own row with ItemOrder 9 stands before a shared one with 1.
        return std::tuple(x->Scene == 0, x->ItemOrder) < std::tuple(y->Scene == 0, y->ItemOrder);
    });
    return rows;
}

}  // namespace torv::ui

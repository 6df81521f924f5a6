// Which shop rows each shop lists, and in which order.
#include <gtest/gtest.h>

#include <vector>

#include "design_data/tables/economy_tables.h"
#include "player/player_fixture.h"
#include "save/records/player_info.h"
#include "save/records/shop_records.h"
#include "ui/helpers/shop_config_helper.h"
#include "world/records/records_archive.h"

namespace torv::ui {
namespace {

using design_data::ConfShop;
using design_data::ShopSceneType;
using design_data::ShopType;

// The defaults describe an Npc row that needs no unlocking, so the table below spells out only
// what differs.
ConfShop Row(int id, ShopSceneType sceneType, int scene, int order, int unlock = 0, ShopType type = ShopType::Npc) {
    ConfShop row;
    row.ID = id;
    row.Type = type;
    row.SceneType = sceneType;
    row.Scene = scene;
    row.ItemOrder = order;
    row.ItemUnlock = unlock;
    return row;
}

// Rows holds pointers to table rows; comparing ids in order makes a failure readable.
std::vector<int> Ids(const ShopConfigHelper::Rows& rows) {
    std::vector<int> ids;
    for (const auto* row : rows) ids.push_back(row->ID);
    return ids;
}

class ShopConfigHelperTest : public torv::test::PlayerTest {
protected:
    enum { A = 1, B, C, D, Other, Level7, Level8, Event7, EventAll, Event8 };
    records_test::ScopedRows<ConfShop> rows{{
        Row(A, ShopSceneType::Camp, 0, 5),
        Row(B, ShopSceneType::Camp, 0, 1, 3),
        Row(C, ShopSceneType::Camp, 0, 9, 2),
        Row(D, ShopSceneType::Camp, 0, 2),
        Row(Other, ShopSceneType::Camp, 0, 0, 0, ShopType::Build),
        Row(Level7, ShopSceneType::Level, 7, 3),
        Row(Level8, ShopSceneType::Level, 8, 1),
        Row(Event7, ShopSceneType::Event, 7, 9),
        Row(EventAll, ShopSceneType::Event, 0, 1),
        Row(Event8, ShopSceneType::Event, 8, 1),
    }};
};

TEST_F(ShopConfigHelperTest, CampRowsPutUnlockedOnesFirstByOrderThenLockedOnesByStars) {
    EXPECT_EQ(Ids(ShopConfigHelper::GetCampConfigsByType(ShopType::Npc)), (std::vector<int>{A, B, C, D}));
    // D (order 2) and A (order 5) need no unlocking and come first. C needs 2 and B needs 3, so C
    // precedes B although B's display order is the lowest of all.
    EXPECT_EQ(Ids(ShopConfigHelper::GetCampConfigsByTypeSorted(ShopType::Npc)), (std::vector<int>{D, A, C, B}));
    // Once unlocked, a row sorts by its display order among the others.
    player::PlayerManager::GetInfo().Shop.UnlockedList.push_back(B);
    // B now counts as unlocked, and its order of 1 puts it ahead of D.
    EXPECT_EQ(Ids(ShopConfigHelper::GetCampConfigsByTypeSorted(ShopType::Npc)), (std::vector<int>{B, D, A, C}));
}

TEST_F(ShopConfigHelperTest, LevelAndEventRowsBelongToTheirScene) {
    EXPECT_EQ(Ids(ShopConfigHelper::GetLevelConfigsByTypeSorted(7, ShopType::Npc)), std::vector<int>{Level7});
    // A row of scene 0 is listed for event 7 as well. It follows the event's own row although its
    // order is 1 against 9, so the scene weighs more than the display order.
    EXPECT_EQ(Ids(ShopConfigHelper::GetActivityConfigsByTypeSorted(7, ShopType::Npc)),
              (std::vector<int>{Event7, EventAll}));
    EXPECT_TRUE(ShopConfigHelper::GetLevelConfigsByType(7, ShopType::Build).empty());
}

}  // namespace
}  // namespace torv::ui

// The shop screen over small templates and a started player: its tabs follow the gates, badges
// count what can be unlocked, entries are reused and show their status and purchases left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalog/res_define.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "design_data/tables/economy_tables.h"
#include "engine/storage/preferences.h"
#include "engine/text/text_styles.h"
#include "feature_screens/shop/shop_fixture.h"
#include "feature_screens/shop/shop_item.h"
#include "feature_screens/shop/shop_ui.h"
#include "player/player_manager.h"
#include "player/shop/shop_daily_data_handler.h"
#include "player/shop/shop_data_handler.h"
#include "save/records/guide_records.h"
#include "save/records/home_records.h"
#include "save/records/player_info.h"
#include "save/records/record_enums.h"
#include "save/records/shop_records.h"
#include "save/storage/archive_system.h"
#include "world/records/records_archive.h"

namespace torv::feature_screens {
namespace {

using design_data::ConfShop;
using design_data::ShopType;
using player::PlayerManager;
using test::Row;
using State = ShopTab::State;
using Status = ShopItem::Status;

class ShopUITest : public test::ShopScreenTest {
protected:
    static std::vector<State> TabStates(const ShopUI& shop) {
        std::vector<State> states;
        for (int i = 0; i < ShopUI::kTabCount; ++i) states.push_back(shop.GetTab(i)->GetState());
        return states;
    }
    // Reads ids by rising index until the shop answers with a negative one, which marks the end of
    // the tab's list.
    static std::vector<int> Ids(const ShopUI& shop, int tab) {
        std::vector<int> ids;
        for (int i = 0;; ++i) {
            const int id = shop.GetShopItemIdByIndex(tab, i);
            if (id < 0) return ids;
            ids.push_back(id);
        }
    }

    // The rows differ in what the tests tell apart. With the fixture's 100 coins, row 3 at 500 is
    // too dear. Rows 4 and 5 may be bought five times and twice. Rows 1 and 6 unlock at 3 stars,
    // row 7 at 9. Row 8 belongs to one level, so the normal shop leaves it out.
    records_test::ScopedRows<ConfShop> rows{{
        Row(1, ShopType::Npc, 10, 0, 3),
        Row(2, ShopType::Resource, 10),
        Row(3, ShopType::Resource, 500),
        Row(4, ShopType::Resource, 10, 5),
        Row(5, ShopType::Resource, 10, 2),
        Row(6, ShopType::Build, 10, 0, 3),
        Row(7, ShopType::Build, 10, 0, 9),
        [] {
            auto row = Row(8, ShopType::Build, 10);
            row.SceneType = design_data::ShopSceneType::Level;
            row.Scene = kLevelMap;
            return row;
        }(),
    }};
    // Used by the initialiser above before it is declared, which is allowed because default member
    // initialisers see the complete class.
    static constexpr int kLevelMap = 7;
};

TEST_F(ShopUITest, TabsFollowTheGatesAndALockedCurrentTabFallsBack) {
    Gates().IsShopTradeOpen = Gates().IsShopResourceOpen = Gates().IsShopBuildOpen = true;
    // The daily tab needs a trade in the list besides its gate, as the second half of the test
    // shows by emptying the list.
    PlayerManager::GetInfo().ShopDaily.ItemList = {save::ShopDailyItemInfo(1)};
    auto shop = Open();
    shop->SwitchToTab(ShopUI::DailyIndex);
    // Switching to a locked tab does nothing, so the daily tab stays current.
    shop->SwitchToTab(ShopUI::NpcIndex);
    EXPECT_EQ(ShopUI::GetCurrentTab(), ShopUI::DailyIndex) << "the creatures' gate is closed";
    // The current tab is static and outlives the closed screen. The next shop therefore starts
    // from the daily tab and has to find out that it is now locked.
    ui::UIManager::CloseUI(shop);
    FrameFor(0.5);

    // The day's trades are gone: the first open tab of 1, 2, 3 takes over.
    PlayerManager::GetInfo().ShopDaily.ItemList.clear();
    shop = Open();
    EXPECT_EQ(ShopUI::GetCurrentTab(), ShopUI::ResourceIndex);
    // The trade gate is still open, but the empty list locks the daily tab. The creatures' tab is
    // locked by its gate, so the resource tab at index 2 is the first one left.
    EXPECT_EQ(TabStates(*shop), (std::vector{State::Lock, State::Lock, State::Check, State::Uncheck, State::Uncheck}));
    EXPECT_EQ(Ids(*shop, ShopUI::ResourceIndex), (std::vector{2, 3, 4, 5}));
    // One past the last of the four rows gives -1, the value on which Ids stops.
    EXPECT_EQ(shop->GetShopItemIdByIndex(ShopUI::ResourceIndex, 4), -1);
}

TEST_F(ShopUITest, TheLevelShopListsItsLevelsRowsWithoutTheDayTrades) {
    Gates().IsShopTradeOpen = true;
    PlayerManager::GetInfo().ShopDaily.ItemList = {save::ShopDailyItemInfo(1)};
    auto camp = Open();
    // The normal shop is left on the daily tab on purpose: the level shop must not take over that
    // remembered tab, although a trade is still in the list.
    camp->SwitchToTab(ShopUI::DailyIndex);
    ui::UIManager::CloseUI(camp);
    FrameFor(0.5);

    const auto level = ui::UIManager::OpenUI<ShopLevelUI>(std::string("back"), kLevelMap);
    FrameFor(0.5);
    EXPECT_EQ(ShopUI::GetCurrentTab(), ShopUI::BuildIndex) << "the only tab with rows of this level";
    // This test sets the trade gate alone, yet the build tab is open here. In the level shop the
    // rows of the level decide, and row 8 is the one row for this map.
    EXPECT_EQ(TabStates(*level), (std::vector{State::Lock, State::Lock, State::Lock, State::Check, State::Uncheck}));
    EXPECT_EQ(Ids(*level, ShopUI::BuildIndex), std::vector{8});
    EXPECT_EQ(level->GetBadgeCount(ShopUI::DailyIndex), 0);
}

TEST_F(ShopUITest, BadgesCountWhatCanBeUnlockedOnOpenTabsOnly) {
    Gates().IsShopResourceOpen = Gates().IsShopBuildOpen = true;
    // Three stars reach rows 1 and 6, which need 3, but not row 7, which needs 9.
    PlayerManager::GetHomeInfo().StarCount = 3;
    auto shop = Open();
    // The shop's own count ignores the lock, so row 1 counts here. The tab is what holds the
    // number back while it is locked.
    EXPECT_EQ(shop->GetBadgeCount(ShopUI::NpcIndex), 1);
    EXPECT_EQ(shop->GetTab(ShopUI::NpcIndex)->GetBadgeCount(), 0) << "a locked tab shows no badge";
    EXPECT_EQ(shop->GetTab(ShopUI::BuildIndex)->GetBadgeCount(), 1);
    // Unlocking while the shop is open must refresh the badge at once; no frame is run and the
    // shop is not reopened.
    player::ShopDataHandler::Unlock(6);
    EXPECT_EQ(shop->GetTab(ShopUI::BuildIndex)->GetBadgeCount(), 0);
    // Unlocked rows come first.
    shop->SwitchToTab(ShopUI::BuildIndex);
    EXPECT_EQ(Ids(*shop, ShopUI::BuildIndex), (std::vector{6, 7}));
}

TEST_F(ShopUITest, EntriesShowTheirStatusAndPurchasesLeft) {
    Gates().IsShopResourceOpen = Gates().IsShopBuildOpen = true;
    // Row 5 allows two purchases, so this uses them up before the shop opens.
    player::ShopDataHandler::AddBuyCount(5, 2);
    auto shop = Open();
    shop->SwitchToTab(ShopUI::ResourceIndex);
    const auto& items = shop->GetItems(ShopUI::ResourceIndex);
    ASSERT_EQ(items.size(), 4u);
    // The entries follow the row order 2, 3, 4, 5: affordable, too dear at 500 against 100 coins,
    // five purchases left, and none left.
    const struct {
        Status status;
        bool soldOut;
        int label;  // the purchases-left label shown, 0 for none
    } expected[] = {
        {Status::ReadyToBuy, false, 0},
        {Status::LackOfCurrency, false, 0},
        {Status::ReadyToBuy, false, 0},  // five left: more than the labels tell
        {Status::OutOfLimit, true, 0},
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ShopItem& item = *items[i];
        EXPECT_EQ(item.GetCurrentStatus(), expected[i].status) << i;
        EXPECT_EQ(item.soldOutGo->IsActiveSelf(), expected[i].soldOut) << i;
        // A label is seen only if its parent is active too, so both flags are joined before
        // comparing. An expected 0 matches no label, which means that all of them must be hidden.
        for (int label = 1; label <= ShopItem::kRemainLabelCount; ++label)
            EXPECT_EQ(item.remainCountLabels[label - 1]->IsActiveSelf() && item.labelsGo->IsActiveSelf(),
                      label == expected[i].label)
                << i;
    }
    // Two purchases left of five shows the second label; coins recolour and change the status.
    player::ShopDataHandler::AddBuyCount(4, 3);
    Coins(1000);
    EXPECT_TRUE(items[2]->remainCountLabels[1]->IsActiveSelf());
    EXPECT_TRUE(items[2]->labelsGo->IsActiveSelf());
    EXPECT_EQ(items[1]->GetCurrentStatus(), Status::ReadyToBuy);

    // Switching away and back reuses the same entries.
    const ShopItem* first = items[0].Get();
    shop->SwitchToTab(ShopUI::BuildIndex);
    shop->SwitchToTab(ShopUI::ResourceIndex);
    EXPECT_EQ(shop->GetItems(ShopUI::ResourceIndex)[0].Get(), first);
}

TEST_F(ShopUITest, AnItemALessonFocusesStandsAtFullSizeWhileItsTabPopsIn) {
    Gates().IsShopResourceOpen = Gates().IsShopBuildOpen = true;
    auto shop = Open();
    shop->SwitchToTab(ShopUI::ResourceIndex);
    const int id = shop->GetShopItemIdByIndex(ShopUI::ResourceIndex, 0);
    shop->SwitchToTab(ShopUI::BuildIndex);
    // A second of frames lets the switch to the build tab settle, so that the pop-in seen below
    // comes from FocusOn.
    FrameFor(1);

    // Switching back starts the entries' pop-in; the focused one is measured at its full size, so
    // that the lesson's hole holds its buy button too.
    const Ref<RectTransform> rect = shop->FocusOn(ShopUI::ResourceIndex, id, true);
    ASSERT_TRUE(rect);
    EXPECT_FLOAT_EQ(rect->GetNode().GetLocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(rect->GetNode().GetLocalScale().y, 1.0f);
    const auto& items = shop->GetItems(ShopUI::ResourceIndex);
    ASSERT_GE(items.size(), 2u);
    // This proves that the pop-in was really under way; without it the full scale above could just
    // mean that nothing was animating.
    EXPECT_LT(items[1]->GetNode().GetLocalScale().x, 1.0f) << "its neighbour still pops in";
}

TEST_F(ShopUITest, ANewDayRebuildsTheTradesOnlyWhileTheyAreShown) {
    Gates().IsShopTradeOpen = Gates().IsShopResourceOpen = true;
    PlayerManager::GetInfo().ShopDaily.ItemList = {save::ShopDailyItemInfo(1), save::ShopDailyItemInfo(2)};
    auto shop = Open();
    shop->SwitchToTab(ShopUI::DailyIndex);
    ASSERT_EQ(Ids(*shop, ShopUI::DailyIndex), (std::vector{1, 2}));
    // Replacing the list changes nothing on screen by itself. The event makes the shop read it
    // again, and it does so within Send, as no frame runs before the check.
    PlayerManager::GetInfo().ShopDaily.ItemList = {save::ShopDailyItemInfo(3)};
    core::EventManager::Send<core::ShopDailyUpdateEvent>();
    EXPECT_EQ(Ids(*shop, ShopUI::DailyIndex), std::vector{3});

    shop->SwitchToTab(ShopUI::ResourceIndex);
    // The event now arrives while the resource tab is shown. The daily entries keep trade 3
    // although the player's list already holds trade 4.
    PlayerManager::GetInfo().ShopDaily.ItemList = {save::ShopDailyItemInfo(4)};
    core::EventManager::Send<core::ShopDailyUpdateEvent>();
    EXPECT_EQ(Ids(*shop, ShopUI::DailyIndex), std::vector{3}) << "hidden trades are left as they were";
}

}  // namespace
}  // namespace torv::feature_screens

// The shop's tutorial steps over the real shop screen: the item they lead to, its free price, the
// purchases that end them, and the purchases that cannot happen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
#include "engine/canvas/scroll_rect.h"
#include "feature_screens/shop/shop_fixture.h"
#include "player/shop/shop_data_handler.h"
#include "screens/book/book_ui.h"
#include "tutorial/steps/level_steps.h"
#include "tutorial/steps/shop_steps.h"
#include "tutorial/steps/step_ends.h"
#include "tutorial/ui/guide_hand_ui.h"
#include "ui/message_box/message_box_ui.h"
#include "world/records/records_archive.h"

namespace torv::tutorial {
namespace {

using core::EventManager;
using design_data::ShopType;
using feature_screens::ShopLevelUI;
using feature_screens::ShopUI;
using feature_screens::test::Row;
using player::ShopDataHandler;
using player::ShopLevelDataHandler;

constexpr int kGuide = 100604;
// kEgg is the item the steps lead to. kDearEgg costs more than the test player has, and kOtherEgg
// sits on the same tab, so its purchase differs from the expected one by id alone.
constexpr int kEgg = 210, kDearEgg = 211, kOtherEgg = 212, kSite = 102;
// Used both for the level rows and to open the level shop; with two different numbers that shop
// would have no rows to show.
constexpr int kLevel = 1002;
// Has to be above 0, so that the free price can be told from the normal one, and low enough for
// the test player to pay.
constexpr int kEggPrice = 40;

using test::StartCounted;

// Takes an ordinary resource row at price 10 and moves it into the level's shop. The order decides
// its place in the list, which is how the level step finds it.
design_data::ConfShop LevelRow(int id, int order) {
    auto row = Row(id, ShopType::Resource, 10);
    row.SceneType = design_data::ShopSceneType::Level;
    row.Scene = kLevel;
    row.ItemOrder = order;
    return row;
}

class tutorial_ShopSteps : public feature_screens::test::ShopScreenTest {
protected:
    void SetUp() override {
        ShopScreenTest::SetUp();
        // The three tabs are opened, so a step that gives up does so for its item or price and not
        // for a locked tab.
        Gates().IsShopNpcOpen = Gates().IsShopBuildOpen = Gates().IsShopResourceOpen = true;
        // None of the rows has the id 0, so this leaves no item free.
        ShopDataHandler::SetGuideItemFree(0);
    }
    void TearDown() override {
        ShopDataHandler::SetGuideItemFree(0);
        // The level shop keeps a free item of its own, separate from the main shop's, so both are
        // taken back before the next test.
        ShopLevelDataHandler::SetGuideItemFree(0);
        ShopScreenTest::TearDown();
    }

    // Tells whether the player can scroll a tab; tab 2, for example, is looked up as
    // Content/Views/View2. The result is used without a null check, so the tab must exist.
    static bool Scrolls(const ShopUI& shop, int tab) {
        return shop.GetComponent<ScrollRect>("Content/Views/View" + std::to_string(tab))->IsEnabled();
    }

    // A member of the fixture, so the rows are in place before SetUp runs and stay until the
    // fixture is destroyed. The level rows carry the orders 1, 2 and 3, which the last test counts
    // on.
    records_test::ScopedRows<design_data::ConfShop> rows{{
        Row(kEgg, ShopType::Npc, kEggPrice),
        Row(kDearEgg, ShopType::Npc, 500),
        Row(kOtherEgg, ShopType::Npc, 10),
        Row(kSite, ShopType::Build, 10),
        LevelRow(401, 1),
        LevelRow(402, 2),
        LevelRow(403, 3),
    }};
};

// The start makes the egg free, turns to its tab and stops the scrolling; the right purchase ends
// the step and gives the scrolling back.
TEST_F(tutorial_ShopSteps, TheFreeEggCostsNothingAndOnlyItsPurchaseEndsTheStep) {
    const auto shop = Open();
    BuyShopItemFreeWithShopId step(kGuide, ShopUI::NpcIndex, kEgg, true);
    const auto ends = StartCounted(step);
    ASSERT_TRUE(step.IsGuiding);
    // Its row says 40, so the 0 comes from the running step.
    EXPECT_EQ(ShopDataHandler::GetPrice(kEgg), 0);
    EXPECT_EQ(ShopUI::GetCurrentTab(), ShopUI::NpcIndex);
    EXPECT_FALSE(Scrolls(*shop, ShopUI::NpcIndex)) << "the tab holds still under the mask";

    // Both purchase events carry the same empty item type and differ in the id alone, so the id
    // must be what the step compares.
    EventManager::Send(core::ShopBuyItemSuccessEvent(player::ShopItemType{}, kOtherEgg));
    EXPECT_EQ(ends->finished, 0) << "another egg was bought";
    EventManager::Send(core::ShopBuyItemSuccessEvent(player::ShopItemType{}, kEgg));
    EXPECT_EQ(ends->finished, 1);
    EXPECT_TRUE(Scrolls(*shop, ShopUI::NpcIndex));
    EXPECT_EQ(step.HandlerCount(), 0);
}

// The rows fail for different reasons: too dear, on the wrong tab, or not in the shop at all. Each
// must abort at the start and not leave the player under a mask with nothing to buy.
TEST_F(tutorial_ShopSteps, APurchaseThatCannotHappenEndsTheGroup) {
    Open();
    const struct {
        const char* what;
        std::function<std::unique_ptr<GuideStep>()> make;
    } cases[] = {
        {"an egg the player cannot pay",
         [] { return std::make_unique<BuyShopItemFreeWithShopId>(kGuide, ShopUI::NpcIndex, kDearEgg, false); }},
        {"a free egg the tab does not show",
         [] { return std::make_unique<BuyShopItemFreeWithShopId>(kGuide, ShopUI::BuildIndex, kEgg, true); }},
        {"an item the shop does not have",
         [] { return std::make_unique<BuyShopItemWithShopId>(kGuide, ShopUI::NpcIndex, 999); }},
        {"an item at a price the player cannot pay",
         [] { return std::make_unique<BuyShopItemWithShopId>(kGuide, ShopUI::NpcIndex, kDearEgg); }},
    };
    for (const auto& c : cases) {
        const auto step = c.make();
        const auto ends = StartCounted(*step);
        EXPECT_EQ(ends->aborted, 1) << c.what;
        // The second row asks for this very egg to be free on a tab that lacks it. If the price
        // were changed before the item is looked up and not restored, this would read 0 and not
        // 40.
        EXPECT_EQ(ShopDataHandler::GetPrice(kEgg), kEggPrice) << c.what << ": no free price is left behind";
    }
    // What the player can pay is led to as usual.
    BuyShopItemWithShopId affordable(kGuide, ShopUI::NpcIndex, kEgg);
    // The counterpart to the table: without it, a step that refused whatever it was given would
    // pass the test.
    const auto ends = StartCounted(affordable);
    EXPECT_TRUE(affordable.IsGuiding);
    EventManager::Send(core::ShopBuyItemSuccessEvent(player::ShopItemType{}, kEgg));
    EXPECT_EQ(ends->finished, 1);
}

TEST_F(tutorial_ShopSteps, TheShopsCloseWaitsForTheShopToShutOrTheWorldToGo) {
    const struct {
        const char* what;
        std::function<void()> send;
        int finished;
    } cases[] = {
        {"the book closing is not the shop closing",
         [] { EventManager::Send(core::CloseUIEvent(&ui::ScreenTypeOf<screens::BookUi>())); }, 0},
        {"the shop closes", [] { EventManager::Send(core::CloseUIEvent(&ui::ScreenTypeOf<ShopUI>())); }, 1},
        {"leaving the world with the shop still open", [] { EventManager::Send(core::UnloadWorldEvent("Map_0000")); },
         1},
    };
    // Opened once for the three rows. They merely announce a close or an unload, so the shop
    // itself stays open and each step starts with something to wait for.
    Open();
    for (const auto& c : cases) {
        CloseShopWeak step(kGuide);
        const auto ends = StartCounted(step);
        ASSERT_TRUE(step.IsGuiding) << c.what;
        c.send();
        EXPECT_EQ(ends->finished, c.finished) << c.what;
        // The book's row leaves its step waiting; it is stopped so that it does not outlast its
        // row.
        if (step.IsGuiding) step.Clear();
    }
}

TEST_F(tutorial_ShopSteps, TheShopsCloseGoesOnAtOnceWhenTheShopIsAlreadyShut) {
    ui::UIManager::CloseUI(Open());
    // Gives the closing half a second to run out, so the step starts with the shop gone and not on
    // its way out.
    FrameFor(0.5);
    CloseShopWeak step(kGuide);
    const auto ends = StartCounted(step);
    EXPECT_EQ(ends->finished, 1);
    // The step must look for the shop before it shows its hand, since a step that has already
    // finished has no later moment to take the hand away.
    EXPECT_FALSE(ui::UIManager::IsOpened<tutorial::GuideHandUI>()) << "no hand points at a shop that is gone";
}

// Here the purchase box ends the step and not the purchase. Opening the box is not enough; its
// opening has to be over.
TEST_F(tutorial_ShopSteps, TheLevelShopsThirdItemIsFreeUntilItsPurchaseBoxHasOpened) {
    const auto shop = ui::UIManager::OpenUI<ShopLevelUI>(std::string("entrance"), kLevel);
    FrameFor(0.5);
    // The pointer is used below, so a shop that did not open has to stop the test here.
    ASSERT_TRUE(shop);
    // The order counts from 0, so 2 means the third row, the one with id 403 and ItemOrder 3.
    BuyShopItemFreeWithOrderInLevel step(300503, ShopUI::ResourceIndex, 2);
    const auto ends = StartCounted(step);
    ASSERT_TRUE(step.IsGuiding);
    EXPECT_EQ(ShopLevelDataHandler::GetPrice(403), 0);
    EXPECT_FALSE(Scrolls(*shop, ShopUI::ResourceIndex));
    EventManager::Send(core::OpenUIEvent(&ui::ScreenTypeOf<ui::MessageBoxUI>()));
    EXPECT_EQ(ends->finished, 0) << "the box is still opening";
    EventManager::Send(core::OpenUIAnimEndEvent(&ui::ScreenTypeOf<ui::MessageBoxUI>()));
    EXPECT_EQ(ends->finished, 1);
    EXPECT_TRUE(Scrolls(*shop, ShopUI::ResourceIndex));

    // Three rows have the places 0 to 2, so 3 is just past the end and the step must give up
    // without reading beyond the list.
    BuyShopItemFreeWithOrderInLevel pastTheEnd(300503, ShopUI::ResourceIndex, 3);
    EXPECT_EQ(StartCounted(pastTheEnd)->aborted, 1);
}

}  // namespace
}  // namespace torv::tutorial

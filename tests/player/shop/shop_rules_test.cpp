// The shop's prices, limits and purchases over a loaded 6 x 6 camp, and the daily shop's cycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/bridge/native_bridge.h"
#include "player/camp/home_manager.h"
#include "player/shop/shop_daily_data_handler.h"
#include "player/shop/shop_data_handler.h"
#include "player/shop/shop_system.h"
#include "save/records/home_records.h"
#include "save/records/player_info.h"
#include "save/records/record_enums.h"
#include "save/records/shop_records.h"
#include "sdk/statistics/statistics_service.h"
#include "world/build/build_fixture.h"
#include "world/npc/npc_layer.h"
#include "world/orb/loot_orb_layer.h"
#include "world/records/unlock_records.h"

namespace torv::player {
namespace {

using core::CurrencyType;
using design_data::ConfShop;
using design_data::ConfShopTrade;
using design_data::ShopPriceRule;
using design_data::ShopPriceType;
using design_data::ShopType;

// Buys from the camp shop, the level shop and the daily shop over a board with known elements and
// price rows. A purchase passes checks for limit, room and currency before it is paid, counted,
// delivered and reported, and the tests read each of those stages back. Bus events are gathered by
// a listener and statistics reports by a registered bridge function. Tables and purchase counts
// are shared static state, so the fixture supplies its own rows and clears what would outlive a
// test.
constexpr int kChain = 50;
constexpr int kSeed = 501, kSprout = 502, kBloom = 503;
constexpr int kBigBox = 7000;
constexpr int kCritter = 200011;

enum ShopRow { kPlain = 1, kBigBuilding, kByBuildings, kOddRule, kBoxedBuilding, kStarred, kFree };
enum TradeRow { kTrade0 = 11, kTrade1, kTrade2, kTradeFinal, kTradeCritter, kTradeHighBand };

// Builds a coin-priced row with the same element shown and delivered. Limits, price steps, boxes
// and star requirements are left alone here, and the rows that need them set them afterwards.
ConfShop ShopRowOf(int id, ShopType type, int gain, int price, ShopPriceRule rule = ShopPriceRule::None) {
    ConfShop row;
    row.ID = id;
    row.Type = type;
    row.ItemShow = row.ItemGain = gain;
    row.Price = price;
    row.PriceType = ShopPriceType::Coin;
    row.PriceRule = rule;
    return row;
}

// Every trade row begins at 10 and rises by 5 per purchase. The power vector holds the lowest and
// highest dragon power at which the row can be drawn, both included.
ConfShopTrade TradeRowOf(int id, design_data::ShopTradeOrder order, int item, int limit, std::vector<int> power) {
    ConfShopTrade row;
    row.ID = id;
    row.Order = order;
    row.Item = item;
    row.ItemLimit = limit;
    row.Price = 10;
    row.PriceIncrease = 5;
    row.Power = std::move(power);
    row.Prob = 100;
    return row;
}

/// What the shop sends on the bus.
struct ShopEvents final : Object {
    // The second number is a row id. In the failures the first one tells the shops apart: the
    // tests expect 1 for a refusal from the camp shop and 0 for one from the daily shop.
    std::vector<std::pair<int, int>> bought, failed;
    int unlocked = 0, dailyUpdates = 0;
    ShopEvents() {
        core::EventManager::Register(this, &ShopEvents::OnBought);
        core::EventManager::Register(this, &ShopEvents::OnFailed);
        core::EventManager::Register(this, &ShopEvents::OnUnlocked);
        core::EventManager::Register(this, &ShopEvents::OnDaily);
    }
    // The bus was given a pointer to this object, so each registration is taken back before the
    // object goes away; a later event would otherwise call into a destroyed listener.
    ~ShopEvents() override {
        core::EventManager::UnRegister(this, &ShopEvents::OnBought);
        core::EventManager::UnRegister(this, &ShopEvents::OnFailed);
        core::EventManager::UnRegister(this, &ShopEvents::OnUnlocked);
        core::EventManager::UnRegister(this, &ShopEvents::OnDaily);
    }
    void OnBought(const core::ShopBuyItemSuccessEvent& e) {
        bought.emplace_back(static_cast<int>(e.ItemType), e.ShopID);
    }
    void OnFailed(const core::ShopBuyItemFailEvent& e) { failed.emplace_back(static_cast<int>(e.ItemType), e.ItemId); }
    void OnUnlocked(const core::ShopItemUnlockEvent&) { ++unlocked; }
    void OnDaily(const core::ShopDailyUpdateEvent&) { ++dailyUpdates; }
};

class ShopRulesTest : public world::test::BuildTest {
protected:
    // Adds a chain of three single-tile elements at levels 1 to 3 for the price rule that counts
    // buildings. The base fixture has to be set up before rows and currency limits are added on
    // top.
    void SetUp() override {
        BuildTest::SetUp();
        auto element = [](int id, int chain, int level, int size) {
            auto row = world::test::BuildRow(id, design_data::ElementType::Normal, 0, size);
            row.Chain = chain;
            row.LevelID = level;
            design_data::ConfElement::Data.Add(row);
        };
        element(kSeed, kChain, 1, 1);
        element(kSprout, kChain, 2, 1);
        element(kBloom, kChain, 3, 1);
        PlayerManager::SetCurrencyLimit(CurrencyType::Coin, 100'000);
        PlayerManager::SetCurrencyLimit(CurrencyType::Wood, 100'000);
        // The statistics service as the phone has it: every event it is handed.
        NativeBridge::Register(std::string(sdk::kStatisticsClass), "track", [this](std::span<const BridgeValue> args) {
            // Other statistics events pass through the same function, so the name is checked first
            // and just the purchase reports are parsed and kept.
            if (args.size() == 2 && std::get<std::string>(args[0]) == "shop_buy")
                reports.push_back(nlohmann::json::parse(std::get<std::string>(args[1])));
            return BridgeValue{};
        });
    }
    void TearDown() override {
        // The registered function captures this fixture, so it must be gone before the fixture is.
        NativeBridge::Clear();
        // The free item is held statically, and a test that set one without buying it would make
        // that row free for the next test.
        ShopDataHandler::SetGuideItemFree(0);
        BuildTest::TearDown();
    }

    static void Give(CurrencyType type, int amount) {
        // Sets the balance to an amount instead of adding to it, by booking the difference. With
        // 500 coins held, an amount of 0 books -500.
        PlayerManager::AddCurrency(CurrencySourceType::Get_IAP, type, amount - PlayerManager::GetCurrency(type), false);
    }
    // Puts a single-tile stone on all 36 tiles, so nothing bought afterwards finds a free place.
    void FillBoard() {
        for (int x = 0; x < kSize; ++x)
            for (int y = 0; y < kSize; ++y) Put(world::test::kStone, {x, y});
    }
    static int Orbs() { return static_cast<int>(World().GetLootOrbLayer()->GetLootOrbList().size()); }

    // These rows are members, so they're in place before SetUp runs and last as long as the
    // fixture object.
    records_test::ScopedRows<ConfShop> shop{{
        [] {
            // The price starts at 10, rises by 20 per purchase and stops at 50.
            auto row = ShopRowOf(kPlain, ShopType::Resource, world::test::kStone, 10, ShopPriceRule::Normal);
            row.PriceIncrease = {20};
            row.PriceLimit = 50;
            return row;
        }(),
        ShopRowOf(kBigBuilding, ShopType::Build, world::test::kBigStore, 5),
        [] {
            // Under the building rule the two numbers are a base price and an amount per counted
            // level, not steps; the row's own price of 0 plays no part in the expected results.
            auto row = ShopRowOf(kByBuildings, ShopType::Resource, kSeed, 0, ShopPriceRule::Building);
            row.PriceIncrease = {100, 5};
            return row;
        }(),
        ShopRowOf(kOddRule, ShopType::Resource, world::test::kStone, 1, static_cast<ShopPriceRule>(3)),
        [] {
            // The row names a single-tile element, but its box holds a two-by-two building. The
            // two sizes differ on purpose, so a room check that looked at the wrong one would be
            // noticed.
            auto row = ShopRowOf(kBoxedBuilding, ShopType::Build, world::test::kStone, 5);
            row.ItemGainBox = kBigBox;
            return row;
        }(),
        [] {
            // Combines a gem price, a limit of one sale and a need for three stars, which lets one
            // row serve the tests of refusal order and of unlocking.
            auto row = ShopRowOf(kStarred, ShopType::Npc, world::test::kStone, 7);
            row.PriceType = ShopPriceType::Gem;
            row.ItemLimit = 1;
            row.ItemUnlock = 3;
            return row;
        }(),
        ShopRowOf(kFree, ShopType::Resource, world::test::kStone, 40),
    }};
    records_test::ScopedRows<design_data::ConfELementChain> chains{{[] {
        design_data::ConfELementChain chain;
        chain.ID = kChain;
        chain.Item = {kSeed, kSprout, kBloom};
        return chain;
    }()}};
    records_test::ScopedRows<design_data::ConfElementBox> boxes{{[] {
        design_data::ConfElementBox box;
        box.ID = kBigBox;
        box.ElementID = world::test::kBigStore;
        return box;
    }()}};
    ShopEvents events;
    std::vector<nlohmann::json> reports;
};

// The price is 10 plus the step times the number already bought, kept within its bounds. With a
// step of 20 the fourth price would be 70, which a limit of 50 cuts to 50 and a limit of 0 leaves
// alone. A step of -20 would give -10 for the second, which becomes 0.
TEST_F(ShopRulesTest, NormalPricesRiseByTheirStepWithinTheirBounds) {
    const struct {
        std::vector<int> increase;
        int limit;
        std::vector<int> prices;
    } cases[] = {
        {{20}, 50, {10, 30, 50, 50}},
        {{20}, 0, {10, 30, 50, 70}},
        {{}, 50, {10, 10, 10, 10}},
        {{-20}, 0, {10, 0, 0, 0}},
    };
    for (const auto& [increase, limit, prices] : cases) {
        auto& row = *ConfShop::Data.FindMutable(kPlain);
        row.PriceIncrease = increase;
        row.PriceLimit = limit;
        // Prices depend on the saved count, so it is emptied for each case. Counts are then raised
        // directly, without a purchase, and the balance plays no part.
        PlayerManager::GetInfo().Shop.ItemBuyCounts.clear();
        for (std::size_t bought = 0; bought < prices.size(); ++bought) {
            EXPECT_EQ(ShopDataHandler::GetPrice(kPlain), prices[bought]) << "limit " << limit << ", " << bought;
            ShopDataHandler::AddBuyCount(kPlain, 1);
        }
    }
}

TEST_F(ShopRulesTest, EachPurchaseIsPaidAtItsOwnPriceAndReportedSo) {
    Give(CurrencyType::Coin, 1000);
    std::vector<int> paid;
    for (int i = 0; i < 4; ++i) {
        // The cost is measured from the balance and not from the quoted price. If the count rose
        // before the price was taken, the first purchase would cost 30 instead of 10, and the
        // report could differ from the payment.
        const int before = PlayerManager::GetCurrency(CurrencyType::Coin);
        ASSERT_EQ(ShopDataHandlerProxy::Buy(kPlain, ShopScene::Camp), BuyResult::Success);
        paid.push_back(before - PlayerManager::GetCurrency(CurrencyType::Coin));
    }
    EXPECT_EQ(paid, (std::vector<int>{10, 30, 50, 50}));
    ASSERT_EQ(reports.size(), 4u);
    for (std::size_t i = 0; i < paid.size(); ++i) {
        EXPECT_EQ(reports[i]["cost_num"], paid[i]);
        EXPECT_EQ(reports[i]["cost_type"], "coin");
    }
    EXPECT_EQ(ShopDataHandler::GetBuyCount(kPlain), 4);
    EXPECT_EQ(events.bought.size(), 4u);
    // Camp and level shop keep separate counts for the same row, so buying in one must not raise
    // the price in the other.
    EXPECT_EQ(PlayerManager::GetInfo().ShopLevel.ItemBuyCounts.count(kPlain), 0u) << "only the camp counts";
}

// The price follows what stands on the camp's saved map, weighted by level. Each seed counts 1 and
// the bloom counts 9, while the sprout stands on dead land and counts nothing, which makes 11.
TEST_F(ShopRulesTest, BuildingPriceCountsTheChainOnHealthyCampLand) {
    auto& camp = HomeManager::GetHomeInfo().MainWorldInfo;
    const auto put = [&camp](int id, int x, int y) {
        camp.ElementInfo.SetElementInfo(x, y,
                                        std::make_shared<world::ElementInfo>(id, world::ItemFrom::None, "", false));
    };
    put(kSeed, 0, 0);
    put(kSeed, 1, 0);
    put(kSprout, 2, 0);
    put(kBloom, 3, 0);
    // The grid is indexed by x and then y, like the elements placed above. Its other entries stay
    // null, and the elements on them still count, so a tile without a node is treated as healthy
    // land.
    world::UnlockSystemInfo::NodeGrid grid(kSize, std::vector<std::shared_ptr<world::UnlockNodeInfo>>(kSize));
    grid[2][0] = std::make_shared<world::UnlockNodeInfo>(world::UnlockState::Dead, 5);
    camp.UnlockSysInfo.SetUnlockStoneList(grid);

    EXPECT_EQ(ShopDataHandler::GetCampElementChainTotalLevel(kChain), 2 * 1 + 9);
    // The base of 100 plus 11 counted levels at 5 each.
    EXPECT_EQ(ShopDataHandler::GetPrice(kByBuildings), 155);
    // Without a chain only the element's own copies count.
    design_data::ConfElement::Data.FindMutable(kSeed)->Chain = 0;
    // With the chain removed, the sprout and the bloom no longer matter and the two seeds give 100
    // + 2 * 5 = 110.
    EXPECT_EQ(ShopDataHandler::GetPrice(kByBuildings), 100 + 2 * 5);
    // The level shop counts in the loaded world, which holds none of them.
    EXPECT_EQ(ShopLevelDataHandler::GetPrice(kByBuildings), 100);
}

// Looks at which reason wins when several apply, and at the traces a refusal leaves: a failure
// event, but no count and no report.
TEST_F(ShopRulesTest, RefusalsComeInOrderAndChangeNothing) {
    Give(CurrencyType::Coin, 0);
    Give(CurrencyType::Gem, 0);
    // The row's price is 1 under a rule that has no calculation. Instead of falling back to that
    // price, the shop answers with a value no balance can reach, so the purchase ends as a lack of
    // currency.
    EXPECT_EQ(ShopDataHandler::GetPrice(kOddRule), ShopDataHandler::kNeverAffordable);
    EXPECT_EQ(ShopDataHandler::Buy(kOddRule), BuyResult::FailCurrency);
    // Sold out comes before too dear.
    ShopDataHandler::AddBuyCount(kStarred, 1);
    // The player has no gems and the single sale is used up, so both refusals would fit. The limit
    // has to be the answer given.
    EXPECT_EQ(ShopDataHandler::Buy(kStarred), BuyResult::FailOutOfLimit);
    EXPECT_EQ(ShopDataHandler::GetRemainCount(kStarred), 0);
    // This row sets no limit and so reports unlimited stock, unlike the daily shop, where a limit
    // of 0 means sold out.
    EXPECT_EQ(ShopDataHandler::GetRemainCount(kPlain), ShopDataHandler::kUnlimited);
    EXPECT_EQ(events.failed, (std::vector<std::pair<int, int>>{{1, kOddRule}, {1, kStarred}}));
    EXPECT_EQ(ShopDataHandler::GetBuyCount(kOddRule), 0);
    // An unknown setting answers nothing and sends nothing.
    EXPECT_EQ(ShopDataHandlerProxy::Buy(kPlain, static_cast<ShopScene>(3)), BuyResult::FailOutOfLimit);
    EXPECT_EQ(ShopDataHandlerProxy::GetPrice(kPlain, static_cast<ShopScene>(3)), 0);
    // Still the two failures from before: the calls with an unknown scene were refused without an
    // event.
    EXPECT_EQ(events.failed.size(), 2u);
    EXPECT_TRUE(reports.empty());
}

// A building needs its place on the board, so it is refused before any coin is taken. Other goods
// are sold even on a full board and wait in a loot orb.
TEST_F(ShopRulesTest, OnAFullBoardABuildingIsRefusedAndAnythingElseArrivesAsAnOrb) {
    FillBoard();
    Give(CurrencyType::Coin, 500);
    EXPECT_FALSE(ShopDataHandler::IsPlaceEnough(kBigBuilding));
    EXPECT_TRUE(ShopDataHandler::IsPlaceEnough(kPlain));
    EXPECT_EQ(ShopDataHandler::Buy(kBigBuilding), BuyResult::FailSpace);
    EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Coin), 500);
    EXPECT_EQ(Orbs(), 0);

    EXPECT_EQ(ShopDataHandler::Buy(kPlain), BuyResult::Success);
    // The 500 coins survived the refused building, and the stone then cost its first price of 10.
    EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Coin), 490);
    EXPECT_EQ(Orbs(), 1);
    // The camp keeps the orb for the shop's closing greeting beside the empty placement.
    const auto& bought = PlayerManager::ShopSys()->PurchasedEntities();
    ASSERT_EQ(bought.size(), 2u);
    EXPECT_TRUE(bought[0].expired());
    EXPECT_FALSE(bought[1].expired());
}

TEST_F(ShopRulesTest, RoomIsMeasuredForTheFootprintThePurchasePlaces) {
    // One free tile: enough for the single-tile element, not for the box's two-by-two building.
    FillBoard();
    // Removes the stone at the corner, which leaves exactly one free tile.
    World().GetElementLayer()->GetMainElement({0, 0})->PopSelf();
    Give(CurrencyType::Coin, 500);
    // One tile would do for the element named in the row, so this result shows that the box's
    // content is what gets measured.
    EXPECT_FALSE(ShopDataHandler::IsPlaceEnough(kBoxedBuilding));
    EXPECT_EQ(ShopDataHandler::Buy(kBoxedBuilding), BuyResult::FailSpace);
    EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Coin), 500);
}

// The free item is used up by its purchase. The second attempt meets the normal price of 40 with
// no coins, which shows that the offer was cleared.
TEST_F(ShopRulesTest, TheGuideFreeItemCostsNothingOnce) {
    Give(CurrencyType::Coin, 0);
    ShopDataHandler::SetGuideItemFree(kFree);
    EXPECT_EQ(ShopDataHandlerProxy::GetPrice(kFree, ShopScene::Camp), 0);
    EXPECT_EQ(ShopDataHandlerProxy::GetPrice(kFree, ShopScene::Level), 40) << "each shop has its own free item";
    EXPECT_EQ(ShopDataHandlerProxy::Buy(kFree, ShopScene::Camp), BuyResult::Success);
    ASSERT_EQ(reports.size(), 1u);
    // The report must carry the price that was paid, so that price has to be taken before the free
    // offer is cleared; asked for afterwards it would already be 40.
    EXPECT_EQ(reports[0]["cost_num"], 0);
    EXPECT_EQ(ShopDataHandler::GetPrice(kFree), 40);
    EXPECT_EQ(ShopDataHandler::Buy(kFree), BuyResult::FailCurrency);
}

TEST_F(ShopRulesTest, StarsUnlockCampItemsOnlyAndLevelCountsStartAfresh) {
    EXPECT_FALSE(ShopDataHandler::IsUnlocked(kStarred));
    EXPECT_FALSE(ShopDataHandler::IsUnlockAble(kStarred));
    // With too few stars the call is ignored: the item stays locked and no event goes out.
    ShopDataHandler::Unlock(kStarred);
    EXPECT_EQ(events.unlocked, 0);
    HomeManager::GetHomeInfo().StarCount = 3;
    EXPECT_TRUE(ShopDataHandlerProxy::IsUnlockAble(kStarred, ShopScene::Camp));
    // Stars open items in the camp alone. In the level shop there is nothing to unlock, and the
    // activity shop treats the row as open even though it was never unlocked.
    EXPECT_FALSE(ShopDataHandlerProxy::IsUnlockAble(kStarred, ShopScene::Level));
    EXPECT_TRUE(ShopDataHandlerProxy::IsUnlocked(kStarred, ShopScene::Activity));
    ShopDataHandlerProxy::Unlock(kStarred, ShopScene::Camp);
    // The repeated call has to be harmless: one entry in the saved list and one event, not two.
    ShopDataHandlerProxy::Unlock(kStarred, ShopScene::Camp);
    EXPECT_TRUE(ShopDataHandler::IsUnlocked(kStarred));
    EXPECT_EQ(PlayerManager::GetInfo().Shop.UnlockedList, std::vector<int>{kStarred});
    EXPECT_EQ(events.unlocked, 1);

    ShopLevelDataHandler::AddBuyCount(kPlain, 2);
    ShopDataHandler::AddBuyCount(kPlain, 1);
    // Both shops hold a count for the same row at this point, so the reset can be seen to clear
    // the level's and leave the camp's.
    ShopLevelDataHandler::ResetShopLevelInfo();
    EXPECT_EQ(ShopLevelDataHandler::GetBuyCount(kPlain), 0);
    EXPECT_EQ(ShopDataHandler::GetBuyCount(kPlain), 1);
    EXPECT_FALSE(PlayerManager::ShopSys()->ShouldShopLevelShow()) << "not in the camp";
}

// --- The daily shop ---------------------------------------------------------------------------

class DailyShopTest : public ShopRulesTest {
protected:
    using Order = design_data::ShopTradeOrder;
    // One row for each of the four slots, plus a second one for the first slot in a higher band.
    // The second slot's band starts at 10 while the others start at 0, which makes 10 the lowest
    // power with a full set.
    records_test::ScopedRows<ConfShopTrade> trades{{
        TradeRowOf(kTrade0, Order::Order1, world::test::kStone, 3, {0, 50}),
        TradeRowOf(kTrade1, Order::Order2, world::test::kStone, 1, {10, 50}),
        TradeRowOf(kTrade2, Order::Order3, world::test::kStone, 0, {0, 50}),
        TradeRowOf(kTradeFinal, Order::Lock, kCritter, 1, {0, 50}),
        TradeRowOf(kTradeHighBand, Order::Order1, world::test::kStone, 1, {51, 100}),
    }};
    records_test::ScopedRows<design_data::ConfNpc> npcs{{[] {
        design_data::ConfNpc row;
        row.ID = kCritter;
        row.Type = design_data::NpcType::Earth;
        row.LevelID = 1;
        row.Endurance = 10;
        row.BaseSpeed = 2;
        row.MoveSpeed = 4;
        return row;
    }()}};

    // Writes the dragon power straight into the camp's record; it has an effect at the next draw,
    // as the bands are matched there.
    static void Power(int power) { HomeManager::GetHomeInfo().DragonPower = power; }
    static save::ShopDailyInfo& Daily() { return PlayerManager::GetInfo().ShopDaily; }
};

// A draw is all or nothing. At power 9 three slots have a matching row but the second has none, so
// no slot is filled; at 51 just the first slot would match. Powers 10 and 50 show that both ends
// of a band belong to it.
TEST_F(DailyShopTest, ADrawTakesOneRowPerSlotFromThePowerBandOrNothing) {
    const struct {
        int power;
        std::vector<int> ids;
    } cases[] = {{10, {kTrade0, kTrade1, kTrade2, kTradeFinal}},
                 {50, {kTrade0, kTrade1, kTrade2, kTradeFinal}},
                 {9, {}},
                 {51, {}}};
    for (const auto& [power, ids] : cases) {
        Power(power);
        ShopDailyDataHandler::Update();
        EXPECT_EQ(ShopDailyDataHandler::GetConfigs(), ids) << "power " << power;
        EXPECT_EQ(ShopDailyDataHandler::IsDailyValid(), !ids.empty());
        // With nothing drawn, the final slot must read as sold out and not as something still to
        // be bought.
        EXPECT_TRUE(ShopDailyDataHandler::IsOutOfLimit(ShopDailyDataHandler::kFinalSlot) || !ids.empty());
    }
    // All four draws announce themselves, including the two that came out empty, so a display can
    // clear its old goods.
    EXPECT_EQ(events.dailyUpdates, 4);
}

// Follows a whole cycle. The ordinary slots must be used up before the final one can be unlocked,
// and unlocking is a separate step that doesn't happen by itself.
TEST_F(DailyShopTest, SlotsSellOutAndThenTheFinalSlotOpensWithATap) {
    Power(20);
    ShopDailyDataHandler::Update();
    Give(CurrencyType::Gem, 1000);
    std::vector<int> prices;
    while (!ShopDailyDataHandler::IsOutOfLimit(0)) {
        prices.push_back(ShopDailyDataHandler::GetPrice(0));
        ASSERT_EQ(ShopDailyDataHandler::Buy(0), BuyResult::Success);
    }
    // Three sales are allowed, at 10, 10 + 5 and 10 + 10, which makes 45 gems for this slot.
    EXPECT_EQ(prices, (std::vector<int>{10, 15, 20}));
    EXPECT_EQ(ShopDailyDataHandler::GetRemainCount(0), 0);
    EXPECT_EQ(ShopDailyDataHandler::Buy(0), BuyResult::FailOutOfLimit);
    EXPECT_TRUE(ShopDailyDataHandler::IsOutOfLimit(2)) << "a limit of 0 is sold out from the start";
    EXPECT_FALSE(ShopDailyDataHandler::IsFinalItemUnlockAble());
    // The second slot still has stock, so this early call must change nothing.
    ShopDailyDataHandler::UnlockFinalItem();
    EXPECT_FALSE(ShopDailyDataHandler::IsFinalItemUnlocked());

    // This was the last stock in the ordinary slots: the first is bought out and the third had
    // none to begin with.
    ASSERT_EQ(ShopDailyDataHandler::Buy(1), BuyResult::Success);
    EXPECT_TRUE(ShopDailyDataHandler::IsFinalItemUnlockAble());
    ShopDailyDataHandler::UnlockFinalItem();
    EXPECT_TRUE(ShopDailyDataHandler::IsFinalItemUnlocked());
    EXPECT_FALSE(ShopDailyDataHandler::IsFinalItemUnlockAble());
    EXPECT_EQ(events.unlocked, 1);

    // The final slot sells a creature, which stands at the screen centre.
    const auto npcsBefore = World().GetNpcLayer()->GetNpcList().size();
    ASSERT_EQ(ShopDailyDataHandler::Buy(3), BuyResult::Success);
    EXPECT_EQ(World().GetNpcLayer()->GetNpcList().size(), npcsBefore + 1);
    // The 45 gems of the first slot, 10 for the second and 10 for the final one leave 935.
    EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Gem), 1000 - 45 - 10 - 10);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back()["cost_type"], "diamond");
    EXPECT_EQ(reports.back()["cost_num"], 10);

    // A new cycle forgets all of it.
    ShopDailyDataHandler::Update();
    EXPECT_FALSE(ShopDailyDataHandler::IsFinalItemUnlocked());
    for (const auto& item : Daily().ItemList) EXPECT_EQ(item.BuyCount, 0);
}

// The first purchase costs 10 of the 12 gems. The second would cost 15 with 2 left, so it fails on
// currency although the slot has stock.
TEST_F(DailyShopTest, AnElementWithoutRoomArrivesAsAnOrbAndTooFewGemsBuyNothing) {
    Power(20);
    ShopDailyDataHandler::Update();
    FillBoard();
    Give(CurrencyType::Gem, 12);
    EXPECT_EQ(ShopDailyDataHandler::Buy(0), BuyResult::Success);
    // Unlike a building in the camp shop, the stone is sold without room for it and comes as an
    // orb.
    EXPECT_EQ(Orbs(), 1);
    EXPECT_EQ(ShopDailyDataHandler::Buy(0), BuyResult::FailCurrency);
    EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Gem), 2);
    EXPECT_EQ(ShopDailyDataHandler::Buy(7), BuyResult::FailOutOfLimit);
    EXPECT_EQ(events.failed, (std::vector<std::pair<int, int>>{{0, kTrade0}})) << "a missing slot sends nothing";
}

TEST_F(DailyShopTest, TheCycleRenewsOnlyOnceItsTimeHasPassed) {
    Power(20);
    ShopDailyDataHandler::Update();
    const auto next = ShopDailyDataHandler::GetNextUpdateTimeStamp();
    EXPECT_EQ(next, static_cast<std::int64_t>(kStart) + ShopDailyDataHandler::RoundInterval);
    // A count written by hand serves as a marker: it stays while the cycle runs and returns to 0
    // once a new draw replaces the items.
    Daily().ItemList[0].BuyCount = 2;
    Clock::Reset(static_cast<double>(next), 0);
    PlayerManager::ShopSys()->Tick(0);
    EXPECT_EQ(Daily().ItemList[0].BuyCount, 2) << "not at the very second";
    Clock::Reset(static_cast<double>(next + 1), 0);
    PlayerManager::ShopSys()->Tick(0);
    EXPECT_EQ(Daily().ItemList[0].BuyCount, 0);
    // The new cycle is measured from the moment of the renewal, one second after the old deadline,
    // and not from the deadline itself. A player who returns late still gets a full interval.
    EXPECT_EQ(ShopDailyDataHandler::GetNextUpdateTimeStamp(), next + 1 + ShopDailyDataHandler::RoundInterval);
}

}  // namespace
}  // namespace torv::player

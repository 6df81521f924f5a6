// The daily trade: handing board copies in by flight, the reward package and its bonus, and the
// offer's visible and hidden time.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>

#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/clock.h"
#include "engine/core/fault.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "engine/storage/preferences.h"
#include "player/camp/daily_trade_data_handler.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "save/records/daily_records.h"
#include "save/storage/archive_system.h"
#include "ui/shared_screens_fixture.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_main_entity.h"
#include "world/map/map_data.h"
#include "world/records/element_records.h"
#include "world/records/records_archive.h"
#include "world/records/world_info.h"

namespace torv::player {
namespace {

using design_data::ConfDailyTrade;
using ui::test::ScreensFixture;

// `Row` gives these ids their parts: `kAsked` is what the offer wants, `kGiven` is the reward
// inside `kPackage`, and `kBonus` is the extra inside `kBonusPackage`.
constexpr int kAsked = 7001, kGiven = 7002, kPackage = 7900, kBonusPackage = 7901, kBonus = 7003;
// Both are seconds counted from the start of an offer: it is visible for the first 3600 and hidden
// from then until 7200, when the round ends.
constexpr int kShown = 3600, kPeriod = 7200;
/// The offers' rolls (which row, how many asked, whether the bonus comes) draw on the game's one
/// stream; each test starts it afresh, so that no test's outcome hangs on what others drew before.
constexpr std::uint64_t kSeed = 18;

// One tile in size, so that an element fits any free tile and 36 of them fill the 6 x 6 board
// exactly.
design_data::ConfElement Element(int id) {
    design_data::ConfElement row;
    row.ID = id;
    row.Width = row.Height = 1;
    row.isMerge = true;
    row.isMove = true;
    return row;
}

// Builds an offer whose outcome is nearly fixed. The asked range {3, 4} leaves out its upper
// bound, so 3 is drawn each time, and the power range starts at 0 so that a new player qualifies.
// Without `withBonus` the bonus list stays empty while the chance and the bonus package remain
// set.
ConfDailyTrade Row(int id, int bonusPro, bool withBonus) {
    ConfDailyTrade row;
    row.ID = id;
    row.UnlockPower = {0, 1000};
    row.RandomPro = 10;
    row.ElementOffer = kAsked;
    row.ElementOfferNum = {3, 4};
    row.ElementGain = {design_data::ConfigIdCount{kGiven, 1}};
    row.ElementGainNum = 2;
    row.ElementGainPackage = kPackage;
    if (withBonus) row.ElementBonusGain = {design_data::ConfigProbCount{kBonus, 1, 5}};
    row.ElementBonusGainPro = bonusPro;
    row.ElementBonusGainPackage = kBonusPackage;
    return row;
}

// Runs the trade against a real player, save folder and loaded camp board. Tests set the saved
// offer directly through `Trade()`, act through `DailyTradeDataHandler`, let flights land with
// `Fly`, and read the outcome from the board's saved records.
class DailyTradeTest : public ScreensFixture {
protected:
    void SetUp() override {
        BundleWriter effects;
        for (const char* name : {"eff_dailytrade_give", "eff_dailytrade_collect", "eff_common_reward"})
            effects.Add(name, AssetKind::Template, fmt::format(R"(<Template><Node name="{}"/></Template>)", name));
        // The effects are handed over before the base `SetUp` runs, and the names match the
        // templates written in the loop above.
        _extraBundles.emplace_back("sfx/home", std::move(effects));
        ScreensFixture::SetUp();
        Random::Seed(kSeed);
        // The process id keeps test processes that run side by side out of each other's folder.
        // The folder is still emptied first, since an id can come round again and leave an old
        // save to be loaded.
        _dir = std::filesystem::temp_directory_path() / ("torv-daily-trade-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        ASSERT_EQ(Preferences::Main().Open(_dir / Preferences::kFileName), "");
        // Preferences and archives have to point at the temporary folder before
        // `PlayerManager::Startup`, or the player would start from another place's data.
        save::ArchiveSystem::UseFolder(_dir);
        bool error = false;
        ASSERT_TRUE(PlayerManager::Startup(error));
        world::WorldManager::Startup();
        LoadBoard(kSize);
        _target = Node::Create("Trader");
        _target->SetWorldPosition({3, 3, 0});
    }
    // Taken down in the reverse of `SetUp`: world, then player, then the folder they saved to.
    // googletest also calls this after a fatal failure in `SetUp`, hence the check that the player
    // was started at all.
    void TearDown() override {
        DailyTradeDataHandler::SetDebugTradeId(0);  // a pinned row would outlive the test
        world::WorldManager::Shutdown();
        if (PlayerManager::IsInited()) PlayerManager::Shutdown(false);
        save::ArchiveSystem::UseFolder({});
        std::filesystem::remove_all(_dir);
        Faults::Reset();  // the board's elements have no pictures in this fixture
        ScreensFixture::TearDown();
    }
    // Builds a square map in memory, indexed by column and then row, and loads it as the camp.
    // `_info` is handed over as a raw pointer, so the fixture keeps it alive until `TearDown` has
    // shut the world down.
    void LoadBoard(int size) {
        auto map = std::make_shared<world::MapData>();
        map->MapName = "Map_Trade";
        map->Width = map->Height = size;
        map->TileDatas.assign(size, std::vector<world::MapTileData>(size));
        for (auto& column : map->TileDatas)
            for (auto& tile : column) tile.StoneData = 1;
        _info = std::make_unique<world::WorldInfo>("Map_Trade");
        bool reset = false;
        world::WorldManager::LoadWorld("Map_Trade", _info.get(), world::WorldType::Camp, 0, reset, map);
    }
    static world::ElementLayer& Layer() { return *world::WorldManager::GetWorld()->GetElementLayer(); }
    static world::ElementPtr Put(int id, core::Tile tile) {
        return world::ElementPush::Builder(Layer(), id, world::ItemFrom::None, "")
            ->TargetPosition(tile, true, false)
            .Push(world::ItemFrom::None, "", false);
    }
    /// Saved board records of an element id.
    int OnBoard(int id) const {
        int n = 0;
        // Entries without a record are skipped, so the count covers elements that the save really
        // holds.
        for (const auto& [key, record] : world::WorldManager::GetWorld()->GetElementLayerInfo().GetElementInfoList())
            if (record && record->ElementId == id) ++n;
        return n;
    }
    // Returns the first record with this id in list order, or null when the board has none. With
    // several copies it does not say which one is returned.
    std::shared_ptr<world::ElementInfo> SavedOf(int id) const {
        for (const auto& [key, record] : world::WorldManager::GetWorld()->GetElementLayerInfo().GetElementInfoList())
            if (record && record->ElementId == id) return record;
        return nullptr;
    }
    // Advances simulated time in steps of 0.05 seconds, ticking the world and then running a frame
    // in each. A flight therefore takes the same number of steps on a slow machine as on a fast
    // one.
    static void Fly(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) {
            world::WorldManager::Tick(0.05f);
            Frame();
        }
    }
    // A reference to the live saved offer: writing to it changes what the handler sees, and a test
    // that wants the old values has to copy them.
    static save::DailyTradeInfo& Trade() { return HomeManager::GetDailyInfo().TradeInfo; }
    /// An offer of row 1 asking `count`, `given` already handed in.
    static void Offer(int count, int given = 0) {
        // Generated first, because that sets the counts itself; the two lines below then replace
        // them. Both table rows ask for `kAsked`, so the giving tests do not depend on which row
        // was picked.
        DailyTradeDataHandler::GeneratedTrade();
        Trade().CollectMaxCount = count;
        Trade().CollectCurCount = given;
    }

    static constexpr int kSize = 6;
    records_test::ScopedRows<design_data::ConfRuleParameter> rules{{[] {
        design_data::ConfRuleParameter row;
        row.ID = 1;
        row.DailyTradeTime = {kShown, kPeriod};
        return row;
    }()}};
    records_test::ScopedRows<design_data::ConfElement> elements{
        {Element(kAsked), Element(kGiven), Element(kPackage), Element(kBonusPackage), Element(kBonus)}};
    // The two rows have the same bonus chance and differ only in the bonus list, which row 2
    // leaves empty.
    records_test::ScopedRows<ConfDailyTrade> trades{{Row(1, 99, true), Row(2, 99, false)}};
    std::filesystem::path _dir;
    std::unique_ptr<world::WorldInfo> _info;
    Ref<Node> _target;
};

TEST_F(DailyTradeTest, AskingThreeWithFiveOnTheBoardTakesThreeOneByOne) {
    Offer(3);
    // Five copies against three missing: the smaller number, 3, is offered.
    for (int x = 0; x < 5; ++x) Put(kAsked, {x, 0});
    EXPECT_EQ(DailyTradeDataHandler::GetCollectTradeElementCount(), 3) << "never more than is missing";

    DailyTradeDataHandler::CollectTradeElement(_target);
    EXPECT_TRUE(DailyTradeDataHandler::IsGiving());
    // Copies leave the saved board at take-off but are counted on arrival. In between they are in
    // neither number, here 2 on the board and 0 handed in.
    EXPECT_EQ(OnBoard(kAsked), 2) << "the three on their way are off the board";
    EXPECT_EQ(DailyTradeDataHandler::GetCollectTradeElementCount(), 0) << "copies in flight are not offered twice";
    // If this call were to start another flight, the two copies left would go too and the final
    // counts of 3 and 2 would not hold.
    DailyTradeDataHandler::CollectTradeElement(_target);  // a second give while they fly
    Fly(0.6);
    EXPECT_EQ(Trade().CollectCurCount, 0) << "nothing is counted before it arrives";
    Fly(1.0);
    EXPECT_FALSE(DailyTradeDataHandler::IsGiving());
    EXPECT_EQ(Trade().CollectCurCount, 3);
    EXPECT_EQ(OnBoard(kAsked), 2);
    EXPECT_TRUE(DailyTradeDataHandler::CanCollectReward());

    DailyTradeDataHandler::CollectTradeElement(_target);  // nothing more is taken once complete
    Fly(1.5);
    EXPECT_EQ(OnBoard(kAsked), 2);
}

TEST_F(DailyTradeTest, AGiveTakesOnlyWhatIsThereAndWhatIsMissing) {
    // Two are missing and one copy lies on the board, so one flies and the count goes from 1 to 2,
    // one short of a claim.
    Offer(3, 1);
    Put(kAsked, {1, 1});
    Put(kGiven, {2, 2});
    DailyTradeDataHandler::CollectTradeElement(_target);
    Fly(1.6);
    EXPECT_EQ(Trade().CollectCurCount, 2);
    EXPECT_FALSE(DailyTradeDataHandler::CanCollectReward());
    EXPECT_EQ(OnBoard(kGiven), 1) << "other elements stay";

    // Three calls that must do nothing: no copy left to take, an empty target, and no target given
    // at all. The count stays at 2 after enough time for a flight to land.
    DailyTradeDataHandler::CollectTradeElement(_target);  // none left on the board
    DailyTradeDataHandler::CollectTradeElement(Ref<Node>{});
    DailyTradeDataHandler::CollectTradeElement();  // no trader screen open
    Fly(1.6);
    EXPECT_EQ(Trade().CollectCurCount, 2);
}

TEST_F(DailyTradeTest, ClaimingPlacesThePackageWithTheRewardAndTheBonus) {
    // Pinned before the offer is generated, since row 2 would give no bonus package to look at.
    DailyTradeDataHandler::SetDebugTradeId(1);  // the row with the bonus, whatever the pick draws
    Offer(3, 3);
    ASSERT_TRUE(DailyTradeDataHandler::GiveTradeCompleteReward());
    const auto package = SavedOf(kPackage);
    ASSERT_TRUE(package);
    ASSERT_TRUE(package->ContainRewards);
    // `ElementGain` names 1 of `kGiven` and `ElementGainNum` is 2; the package holds that as a
    // single entry of 2, not as two entries of 1.
    EXPECT_EQ(*package->ContainRewards, (std::vector{design_data::ConfigIdCount{kGiven, 2}}));
    const auto bonus = SavedOf(kBonusPackage);
    ASSERT_TRUE(bonus) << "a chance of 99 always gives the bonus";
    EXPECT_EQ(*bonus->ContainRewards, (std::vector{design_data::ConfigIdCount{kBonus, 1}}));

    const std::int64_t stamp = Trade().CollectTimeStamp;
    const int before = Trade().CompleteTimes;
    // Paying the reward and closing the offer are separate steps. Closing hides the offer and adds
    // one to `CompleteTimes`, but leaves the time stamp alone, so finishing early does not bring
    // the next offer forward.
    DailyTradeDataHandler::CompleteTrade();
    EXPECT_TRUE(DailyTradeDataHandler::TradeIsHide());
    EXPECT_EQ(Trade().CompleteTimes, before + 1);
    EXPECT_EQ(Trade().CollectTimeStamp, stamp) << "the next offer waits for the period's end";
}

TEST_F(DailyTradeTest, ARowWithoutBonusesStillPaysItsReward) {
    DailyTradeDataHandler::SetDebugTradeId(2);
    ASSERT_EQ(DailyTradeDataHandler::GetTradeId(), 2);
    // Takes the asked number from the offer itself, which makes it complete whatever was drawn.
    Trade().CollectCurCount = Trade().CollectMaxCount;
    EXPECT_TRUE(DailyTradeDataHandler::GiveTradeCompleteReward());
    EXPECT_EQ(OnBoard(kPackage), 1);
    // The chance of 99 is set on this row too, yet with nothing in the bonus list no bonus package
    // is placed, not even an empty one.
    EXPECT_EQ(OnBoard(kBonusPackage), 0);
}

TEST_F(DailyTradeTest, AFullBoardKeepsTheOfferCollectable) {
    Offer(3, 3);
    // 36 one-tile elements leave no tile for the package.
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) Put(kGiven, {x, y});
    // A copy, not a reference: compared with the live record, the checks below would pass whatever
    // had changed.
    const save::DailyTradeInfo before = Trade();
    // The failed claim must leave the offer as it was, still complete, so that the player can
    // claim again after making room.
    EXPECT_FALSE(DailyTradeDataHandler::GiveTradeCompleteReward());
    EXPECT_EQ(OnBoard(kPackage), 0);
    EXPECT_EQ(Trade().TradeId, before.TradeId);
    EXPECT_EQ(Trade().CollectCurCount, before.CollectCurCount);
    EXPECT_TRUE(DailyTradeDataHandler::CanCollectReward());
}

TEST_F(DailyTradeTest, AnOfferShowsItsFirstPartAndIsReplacedAtThePeriodsEnd) {
    DailyTradeDataHandler::GeneratedTrade();
    EXPECT_FALSE(DailyTradeDataHandler::TradeIsHide());
    EXPECT_FALSE(DailyTradeDataHandler::TradeIsRead());
    EXPECT_EQ(Trade().CollectMaxCount, 3) << "the upper bound of the asked range is never drawn";
    // At 3599 seconds the offer is still visible and at exactly 3600 it is hidden, so the bound
    // belongs to the hidden part. Another 3600 reach 7200, where the round is over, again at the
    // exact second.
    Clock::Skip(kShown - 1);
    EXPECT_FALSE(DailyTradeDataHandler::TradeTimeIsEnd());
    Clock::Skip(1);
    EXPECT_TRUE(DailyTradeDataHandler::TradeIsHide());
    EXPECT_FALSE(DailyTradeDataHandler::TradeRoundIsEnd());
    Clock::Skip(kPeriod - kShown);
    EXPECT_TRUE(DailyTradeDataHandler::TradeRoundIsEnd());
}

}  // namespace
}  // namespace torv::player

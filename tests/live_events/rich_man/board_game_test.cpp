// The board game over a small ring of four tiles: the rounds and laps, the model that builds,
// saves, renews and dismisses the game, the event's clock, the event shop and the bundles.
#include <gtest/gtest.h>

#include <ctime>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/host/server_time_manager.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/economy_tables.h"
#include "live_events/features/feature_open_manager.h"
#include "live_events/models/mail_model.h"
#include "live_events/rich_man/event_rich_man_manager.h"
#include "live_events/rich_man/event_shop_data_handler.h"
#include "live_events/rich_man/events_iap_reward_dispatcher.h"
#include "live_events/rich_man/monopoly_model.h"
#include "live_events/schedule/raw_event_data_handle.h"
#include "player/camp/home_manager.h"
#include "player/player_fixture.h"
#include "save/records/player_info.h"
#include "save/records/record_enums.h"
#include "ui/helpers/reward_ad_helper.h"
#include "world/records/loot_orb_records.h"
#include "world/records/world_info.h"

namespace torv::live_events {
namespace {

using core::CurrencyType;
using design_data::ConfBoardGameGrid;
using design_data::ConfBoardGameGroup;
using design_data::ConfBoardGameMap;
using design_data::ConfQuest;
using design_data::ConfShopCharge;
using design_data::ConfShopEvent;
using player::PlayerManager;

constexpr int kGroup = 7001, kMap = 7001;
constexpr int kCoin = 1910101, kGem = 1910001, kLap1 = 1910102;
constexpr int kRollQuest = 7001001, kMergeQuest = 7001002;
constexpr int kDieItem = 11, kCoinItem = 12;
constexpr int kCharge1 = 7101, kCharge2 = 7102;
/// 2027-01-04 06:00:00 UTC.
constexpr std::int64_t kMonday6 = 1'799'042'400;

/// Swaps a table's rows for the test's and puts the old ones back.
template <class Row>
struct TableSwap {
    // Copied before the constructor body resets the table, since member initialisers run first.
    // Two swaps of the same table have to end in reverse order, as scoped objects do, or the first
    // swap's rows would come back last.
    design_data::ConfigStore<Row> saved = Row::Data;
    explicit TableSwap(std::initializer_list<Row> rows) {
        Row::Data.Reset(rows.size());
        for (const auto& r : rows) Row::Data.Add(r);
    }
    ~TableSwap() { Row::Data = saved; }
};

ConfBoardGameGrid Grid(int id, std::string type, std::string rewardType = {},
                       std::vector<design_data::ConfigProbCount> reward = {}) {
    ConfBoardGameGrid g;
    g.ID = id;
    g.GridType = std::move(type);
    g.RewardType = std::move(rewardType);
    for (const auto& r : reward) g.Reward.emplace_back(r);
    return g;
}

// One season row. RewardTurn1 to RewardTurn3 pay laps one to three, and RewardTurn the laps after
// them. RewardPaid1 is the price in gems for doubling the first lap's reward.
ConfBoardGameGroup Group() {
    ConfBoardGameGroup g;
    g.ID = kGroup;
    g.MapId = kMap;
    g.RewardTurn1 = {{kLap1, 1}};
    g.RewardPaid1 = 5;
    g.RewardTurn2 = {{kLap1 + 1, 1}};
    g.RewardTurn3 = {{kLap1 + 2, 1}};
    g.RewardTurn = {{kLap1 + 3, 1}};
    g.DailyMission1 = {design_data::ConfigIdCount{kRollQuest, 1}};
    g.DailyMission2 = {design_data::ConfigIdCount{kMergeQuest, 2}};
    g.DailyMission3 = {design_data::ConfigIdCount{kMergeQuest, 1}};
    g.CumulMission = {design_data::ConfigIdCount{kMergeQuest, 7}};
    g.ShopId = {kDieItem, kCoinItem};
    g.ChargeId1 = kCharge1;
    g.Charge1RewardC1 = {{kGem, 2}};
    // In the S columns the first number is the kind of die, 1 for normal and 2 for remote, and the
    // second is the count. Charge 2 therefore gives 3 remote and 5 normal dice.
    g.Charge1RewardS1 = {{1, 5}};
    g.ChargeId2 = kCharge2;
    g.Charge2RewardC1 = {{kGem, 1}};
    g.Charge2RewardS1 = {{2, 3}};
    g.Charge2RewardS2 = {{1, 5}};
    g.ChargeId3 = kCharge2;  // the same charge twice: the lower bundle is the one paid
    return g;
}

ConfQuest Quest(int id, design_data::QuestType type, int count) {
    ConfQuest q;
    q.ID = id;
    q.Type = type;
    q.RequireCount = count;
    return q;
}

// A limit of 0 means no limit. Both gain columns are filled whatever the type; buying the Special
// item gives a normal die.
ConfShopEvent ShopItem(int id, design_data::PurchaseType type, int price, int limit) {
    ConfShopEvent s;
    s.ID = id;
    s.PurchaseType = type;
    s.SpecialGain = design_data::SpecialGain::NormalDice;
    s.ItemGain = kCoin;
    s.Price = price;
    s.LimitCount = limit;
    return s;
}

ConfShopCharge Charge(int id, design_data::ChargeClassification kind) {
    ConfShopCharge c;
    c.ID = id;
    c.Classfication = kind;
    return c;
}

/// Counts what the bus says about the game.
struct BoardEvents final : Object {
    std::vector<MonopolyRoundEvent> rounds;
    int diceUsed = 0;
    // The bus knows this object by its address from here on, so the destructor has to unregister
    // both handlers, or a later event would call into a dead object.
    BoardEvents() {
        core::EventManager::Register(this, &BoardEvents::OnRound);
        core::EventManager::Register(this, &BoardEvents::OnDice);
    }
    ~BoardEvents() override {
        core::EventManager::UnRegister(this, &BoardEvents::OnRound);
        core::EventManager::UnRegister(this, &BoardEvents::OnDice);
    }
    void OnRound(const MonopolyRoundEvent& e) { rounds.push_back(e); }
    void OnDice(const core::RichManUseDiceEvent&) { ++diceUsed; }
};

// The table swaps are members, so they are in place before SetUp and are undone only after
// TearDown has shut the models down; the models see the test's rows for as long as they run.
class BoardGameTest : public test::PlayerTest {
protected:
    void SetUp() override {
        test::PlayerTest::SetUp();
        SetNow(kMonday6);
        PlayerManager::SetCurrencyLimit(CurrencyType::Gem, 100'000);
        // Orbs counts the whole list and the tests expect exact numbers, so the list has to start
        // out empty.
        player::HomeManager::GetWorldInfo().LootOrbInfo.LootOrbInfoList.clear();
        ModelManager::Instance().Reload();  // no game of an earlier test
    }
    void TearDown() override {
        ModelManager::Instance().Shutdown();
        // Only the schedule test starts this manager itself, so Shutdown has to be harmless
        // without a Startup.
        EventRichManManager::Instance().Shutdown();
        core::ServerTimeManager::ResetForTests();
        test::PlayerTest::TearDown();
    }
    /// The server clock reads `seconds` from now on.
    static void SetNow(std::int64_t seconds) {
        const auto t = static_cast<std::time_t>(seconds);
        std::tm utc{};
        gmtime_r(&t, &utc);
        char text[64];
        std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
        ASSERT_TRUE(core::ServerTimeManager::TakeDateHeader(text)) << text;
    }
    static MonopolyModel& Model() {
        return dynamic_cast<MonopolyModel&>(ModelManager::Instance().GetModel<IMonopolyModel>());
    }
    static std::size_t Orbs() { return player::HomeManager::GetWorldInfo().LootOrbInfo.LootOrbInfoList.size(); }
    // A game on its own, outside the model and its saves; it began an hour ago and runs three days
    // more.
    static std::unique_ptr<MonopolyGame> NewGame() {
        return std::make_unique<MonopolyGame>("run-1", kGroup, kMonday6 - 3600, kMonday6 + 3 * 86400);
    }
    static HandledEventData Schedule(std::string id, std::int64_t start, std::int64_t end) {
        return HandledEventData(std::move(id), kGroup, start, end, "");
    }
    void StartModel() {
        ModelManager::Instance().Startup();
        ModelManager::Instance().Reload();
    }

    // PawnSite and GetTile count from 0, so grid 1, the start, is tile 0 and grid 2 is tile 1. A
    // single candidate per tile keeps the rewards fixed.
    TableSwap<ConfBoardGameGrid> _grids{
        Grid(1, "Start"),
        Grid(2, "Reward", "Coin", {{kCoin, 2, 100}}),
        Grid(3, "Reward", "Gem", {{kGem, 1, 100}}),
        Grid(4, "Reward", "Coin", {{kCoin, 3, 100}}),
    };
    TableSwap<ConfBoardGameMap> _maps{[] {
        ConfBoardGameMap m;
        m.ID = kMap;
        m.MapGirdId = {1, 2, 3, 4};
        return m;
    }()};
    TableSwap<ConfBoardGameGroup> _groups{Group()};
    TableSwap<ConfQuest> _quests{Quest(kRollQuest, design_data::QuestType::UseTheDice, 1),
                                 Quest(kMergeQuest, design_data::QuestType::MergeElementAny, 5)};
    TableSwap<ConfShopEvent> _shop{ShopItem(kDieItem, design_data::PurchaseType::Special, 10, 3),
                                   ShopItem(kCoinItem, design_data::PurchaseType::Element, 4, 0)};
    TableSwap<ConfShopCharge> _charges{Charge(kCharge1, design_data::ChargeClassification::SpecialEvent),
                                       Charge(kCharge2, design_data::ChargeClassification::SpecialEvent),
                                       Charge(9, design_data::ChargeClassification::Gem)};
    BoardEvents _events;
};

// --- Rounds and laps ------------------------------------------------------------------------------

TEST_F(BoardGameTest, ARoundStopsAtStartAndOnlyTheLandingTilePays) {
    // Each row leaves exactly one orb: from the landing tile when no lap was completed, from the
    // lap reward otherwise. The second row starts on tile 3, so its first step reaches tile 0 and
    // the other two are dropped.
    const struct {
        int pawn, number, steps, to, laps;
        std::size_t orbs;
    } cases[] = {
        {0, 2, 2, 2, 0, 1},  // crosses tile 1 for nothing, lands on tile 2
        {3, 3, 1, 0, 1, 1},  // the start tile blocks: one step, the lap orb, the rest lost
        {2, 2, 2, 0, 1, 1},  // lands exactly on the start tile
        {0, 4, 4, 0, 1, 1},  // a full ring
    };
    for (const auto& c : cases) {
        auto game = NewGame();
        game->PawnSite = c.pawn;
        // Both lists outlast the game of one row and would add up over the four.
        player::HomeManager::GetWorldInfo().LootOrbInfo.LootOrbInfoList.clear();
        _events.rounds.clear();
        game->GoRound(c.number, MonopolyGame::kDiceNormal);
        ASSERT_EQ(_events.rounds.size(), 1u);
        const auto& round = _events.rounds.back();
        EXPECT_EQ(round.Steps.size(), static_cast<std::size_t>(c.steps)) << "from " << c.pawn << " by " << c.number;
        EXPECT_EQ(round.TargetId, c.to);
        EXPECT_EQ(game->PawnSite, c.to);
        EXPECT_EQ(game->LapCount, c.laps);
        EXPECT_EQ(Orbs(), c.orbs);
        // The lap reward travels as the single final command of the last step; a round without a
        // lap has none.
        EXPECT_EQ(round.Steps.back().FinalCommands.size(), c.laps > 0 ? 1u : 0u);
        if (c.laps == 0) {
            const auto& post = round.Steps.back().PostCommands;
            ASSERT_EQ(post.size(), 2u);
            EXPECT_EQ(post[0]->CmdType(), CommandType::TypeRefreshTile);
            EXPECT_EQ(post[1]->CmdType(), CommandType::TypeGetReward);
            EXPECT_TRUE(round.Steps.front().PostCommands.empty()) << "a crossed tile pays nothing";
        }
    }
}

TEST_F(BoardGameTest, ATakenTileIsEmptyUntilTheNextLapAndLapRewardsClimbToTheFourth) {
    auto game = NewGame();
    game->GoRound(1, MonopolyGame::kDiceNormal);
    ASSERT_TRUE(game->GetTile(1).TileRewardGotFlag);
    // Moving the pawn back by hand completes no lap, so the tile stays taken and the second
    // landing pays nothing.
    game->PawnSite = 0;
    game->GoRound(1, MonopolyGame::kDiceNormal);
    EXPECT_TRUE(_events.rounds.back().Steps.back().PostCommands.empty()) << "paid once per lap";
    EXPECT_EQ(Orbs(), 1u);

    // LapCount holds completed laps, so 0 stands for the first lap's reward; from 3 on the reward
    // remains the fourth.
    const struct {
        int laps, reward;
    } laps[] = {{0, kLap1}, {1, kLap1 + 1}, {2, kLap1 + 2}, {3, kLap1 + 3}, {7, kLap1 + 3}};
    for (const auto& l : laps) {
        game->LapCount = l.laps;
        game->RefreshMap(false);
        EXPECT_EQ(game->LapRewardId(), l.reward) << "lap " << l.laps;
    }
    game->LapCount = 0;
    game->RefreshMap(true);
    EXPECT_FALSE(game->GetTile(1).TileRewardGotFlag) << "a new lap opens every tile";
}

TEST_F(BoardGameTest, AWeightedDrawFavoursTheFirstCandidate) {
    // The weights 1 and 3 add up to 4. A draw is held against the running total, which it may
    // equal: 1 falls within the coin's 1, while 2, 3 and 4 fall within the gem's 1 + 3.
    const RewardTileBehavior tile({{kCoin, 1, 1}, {kGem, 1, 3}}, "Coin");
    const struct {
        int r, id;
    } draws[] = {{1, kCoin}, {2, kGem}, {3, kGem}, {4, kGem}};
    for (const auto& d : draws) EXPECT_EQ(tile.Pick(d.r).Id, d.id) << "draw " << d.r;
}

TEST_F(BoardGameTest, EachDieSpentIsCountedAndNoDieMeansNoRound) {
    auto game = NewGame();
    ASSERT_EQ(game->DiceCount, 1) << "a new game gives one die";
    // The one free die pays for the first round. The second call finds no normal die and the
    // remote round no remote one, so neither sends an event.
    game->GoDiceAndRound();
    game->GoDiceAndRound();
    game->GoRemoteRound(2);
    EXPECT_EQ(_events.diceUsed, 1);
    EXPECT_EQ(_events.rounds.size(), 1u);
    // The roll is random, so only its range can be checked.
    const int number = _events.rounds.front().DiceNumber;
    EXPECT_TRUE(number >= 1 && number <= 5) << number;

    // The first number is for normal dice, the second for remote ones. The negative one is ignored
    // rather than subtracted, while the remote die beside it is still added and then moves the
    // pawn by the number asked for.
    game->AddDiceCount(-3, 1);
    EXPECT_EQ(game->DiceCount, 0) << "negative counts add nothing";
    game->GoRemoteRound(3);
    EXPECT_EQ(_events.diceUsed, 2);
    EXPECT_EQ(_events.rounds.back().DiceNumber, 3);
}

TEST_F(BoardGameTest, TheDoubleIsOfferedOncePerLapAndPaidInGems) {
    for (const int gems : {4, 5}) {
        auto game = NewGame();
        // One step from tile 3 completes the first lap, which opens the offer. The lap's own orb
        // is then cleared so that only the doubled one can be counted.
        game->PawnSite = 3;
        game->GoRound(1, MonopolyGame::kDiceNormal);
        player::HomeManager::GetWorldInfo().LootOrbInfo.LootOrbInfoList.clear();
        // Adds the difference to the present balance, which leaves exactly the wanted gems
        // whatever came before; the second pass adds 5 - 4 = 1.
        PlayerManager::AddCurrency(player::CurrencySourceType::Get_IAP, CurrencyType::Gem,
                                   gems - PlayerManager::GetCurrency(CurrencyType::Gem), false);
        // With 4 gems, one below the price, both calls are refused and take nothing.
        game->AwardDoubleLapReward();
        game->AwardDoubleLapReward();
        EXPECT_EQ(Orbs(), gems >= 5 ? 1u : 0u) << gems << " gems";
        EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Gem), gems >= 5 ? 0 : gems);
    }
}

// --- The model ------------------------------------------------------------------------------------

TEST_F(BoardGameTest, DailyMissionsFollowTheEightOClockDays) {
    // A mission day ends at 08:00 UTC, and the boundary itself still belongs to the day it ends,
    // so in the third row the end equals now. The first day may be short: an event starting at
    // 07:00 has a first day of one hour. In the last row the third boundary has passed by one
    // second, hence day 4.
    constexpr std::int64_t kDay = 86'400, k7 = kMonday6 + 3600, k8 = kMonday6 + 7200;
    const struct {
        std::int64_t start, now;
        int day;
        std::int64_t until;
    } cases[] = {
        {k7, k7 + 2 * 3600, 2, k8 + kDay},  // starts at 07:00, 09:00 is already day 2
        {k7, k7 - 3600, 1, k8},             // the warm-up belongs to day 1
        {k8, k8 + kDay, 1, k8 + kDay},      // exactly the first boundary
        {k8, k8 + 3 * kDay + 1, 4, k8 + 4 * kDay},
    };
    for (const auto& c : cases) {
        const auto [day, until] = MonopolyModel::DailyMissionDay(c.start, c.now);
        EXPECT_EQ(day, c.day) << c.now - c.start;
        EXPECT_EQ(until, c.until) << c.now - c.start;
    }
}

TEST_F(BoardGameTest, OnlyTheLastRequestOfAFrameRuns) {
    StartModel();
    Model().SyncGame(Schedule("run-1", kMonday6 - 3600, kMonday6 + 86400));
    ASSERT_TRUE(Model().IsGameActive());
    Model().Game()->AddDiceCount(0, 1);
    // A request is only noted when made and runs in the next Update; the later one replaces the
    // earlier.
    Model().RequestNormalDice();
    Model().RequestAssignDice(2);
    Model().Update(0);
    EXPECT_EQ(Model().DiceCount(), 1) << "the normal die was not spent";
    EXPECT_EQ(Model().RemoteDiceCount(), 0);
    EXPECT_EQ(Model().PawnSite(), 2);
}

TEST_F(BoardGameTest, AnEndedScheduleBuildsNoGameAndReloadForgetsThePreviousRun) {
    StartModel();
    Model().SyncGame(Schedule("old", kMonday6 - 86400, kMonday6 - 60));
    EXPECT_FALSE(Model().Game()) << "no game, and so no mail of a free die";

    Model().SyncGame(Schedule("run-1", kMonday6 - 3600, kMonday6 + 86400));
    Model().RequestNormalDice();
    // Without a saved game Reload has nothing to restore, so anything left afterwards would come
    // from the previous run: the game in memory or the request still waiting.
    PlayerManager::GetInfo().MonopolyInfo.Games.reset();
    ModelManager::Instance().Reload();
    EXPECT_FALSE(Model().Game());
    EXPECT_FALSE(Model().HasPendingRequest());
}

TEST_F(BoardGameTest, EndingWithDiceMailsThemOnceAcrossRestarts) {
    StartModel();
    Model().SyncGame(Schedule("run-1", kMonday6 - 3600, kMonday6 + 3600));
    Model().AddDiceCount(2, 0);
    ModelManager::Instance().Archive();
    ASSERT_EQ(PlayerManager::GetInfo().MonopolyInfo.Games.value().size(), 1u);

    SetNow(kMonday6 + 7200);
    // The first pass finds the ended game, mails its dice and drops it. Archive belongs in the
    // loop: it takes the game out of the save, so that the next Reload cannot find it and mail
    // again.
    for (int restart = 0; restart < 3; ++restart) {
        ModelManager::Instance().Reload();
        ModelManager::Instance().Update(0);
        ModelManager::Instance().Archive();
    }
    const auto& mails = ModelManager::Instance().GetMailModel()->GetMails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_TRUE(PlayerManager::GetInfo().MonopolyInfo.Games.value().empty()) << "an ended game is not saved";

    // The board screen closes up to a second after the game is dropped, and reads it meanwhile.
    ASSERT_FALSE(Model().Game());
    // With no game held, these readers answer with empty or zero values instead of failing.
    EXPECT_TRUE(Model().GameTiles().empty());
    EXPECT_EQ(Model().GameValidEndTime(), 0);
    EXPECT_EQ(Model().LapRewardId(), 0);
    EXPECT_EQ(Model().LapRewardCount(), 0);
    EXPECT_EQ(Model().GiftFlags(), 0u);
}

TEST_F(BoardGameTest, ASavedGameComesBackWithItsTilesAndMissions) {
    StartModel();
    Model().SyncGame(Schedule("run-1", kMonday6 - 3600, kMonday6 + 86400));
    Model().RequestNormalDice();
    Model().Update(0);
    const int pawn = Model().PawnSite();
    ModelManager::Instance().Archive();
    ModelManager::Instance().Reload();
    ASSERT_TRUE(Model().IsGameActive());
    EXPECT_EQ(Model().PawnSite(), pawn);
    EXPECT_EQ(Model().DiceCount(), 0);
    // A roll of 4 or 5 stops on the start tile, which has no reward to take, so the flag is tested
    // only elsewhere.
    if (pawn != 0) EXPECT_TRUE(Model().GetGameTile(pawn).TileRewardGotFlag);
    // The run began at 05:00 and it is 06:00, before the first 08:00 boundary, so this is day 1
    // with the single quest of DailyMission1.
    ASSERT_EQ(Model().DailyMissionInfos().size(), 1u);
    EXPECT_EQ(Model().DailyMissionInfos()[0].ID, kRollQuest);
}

TEST_F(BoardGameTest, ClaimingPaysTheMissionsDieOnce) {
    StartModel();
    Model().SyncGame(Schedule("run-1", kMonday6 - 3600, kMonday6 + 86400));
    // A reference into the running game, whose address goes into the request; it must stay valid
    // until Update has run.
    auto& mission = Model().Game()->DailyMissionInfos.front();
    mission.Count = mission.MaxCount;
    ASSERT_TRUE(Model().AnyMissionCanReward());
    for (int i = 0; i < 2; ++i) {
        Model().RequestAcceptMissionReward(MonopolyMissionType::TypeDaily, &mission);
        Model().Update(0);
    }
    // The free die plus one from the mission; the second claim finds the mission rewarded already.
    EXPECT_EQ(Model().DiceCount(), 2);
    EXPECT_TRUE(mission.IsRewarded);
    EXPECT_FALSE(Model().AnyMissionCanReward());
}

// --- The event's life cycle ----------------------------------------------------------------------

TEST_F(BoardGameTest, TheStateChangesStrictlyAfterEachBoundary) {
    // The warm-up begins 43'200 seconds, or 12 hours, before the start. The boundary second still
    // belongs to the earlier state: at kEnd the event is in progress, one second later it has
    // ended.
    constexpr std::int64_t kStart = kMonday6, kEnd = kMonday6 + 86400;
    const struct {
        std::int64_t now;
        EventRichManState state;
    } cases[] = {
        {kStart - 43'200, EventRichManState::None}, {kStart - 43'199, EventRichManState::InWarmUp},
        {kStart, EventRichManState::InWarmUp},      {kStart + 1, EventRichManState::InProgress},
        {kEnd, EventRichManState::InProgress},      {kEnd + 1, EventRichManState::End},
    };
    for (const auto& c : cases) {
        SetNow(c.now);
        EXPECT_EQ(EventRichManDataHandler::GetEventRichManState(kStart, kEnd), c.state) << c.now - kStart;
    }
}

TEST_F(BoardGameTest, PlayersTakePartFromTheSeventhWholeDayAfterInstall) {
    constexpr std::int64_t kDayMs = 86'400'000;
    for (const auto& [days, valid] : {std::pair{6, false}, std::pair{7, true}}) {
        // InstallTime is in milliseconds, the clock in seconds. The extra 1000 ms put the install
        // one second beyond the given days, so 6 days and a second count as 6 whole days, and 7
        // days and a second as 7.
        PlayerManager::GetVersionInfo().InstallTime = kMonday6 * 1000 - days * kDayMs - 1000;
        EXPECT_EQ(EventRichManDataHandler::UserInstallTimeValid(), valid) << days << " days";
    }
}

TEST_F(BoardGameTest, TheScheduleAnswerIsTakenOnlyForAKnownSeason) {
    // The features are opened before the manager starts, because an accepted schedule reaches the
    // model only through an open gate.
    FeatureOpenManager::Startup();
    FeatureOpenManager::OpenAll();
    StartModel();
    auto& manager = EventRichManManager::Instance();
    manager.Startup();
    // Plays the server: event_id is the ID of an event list row, not of a season, and the row's
    // OriginalID leads to the season.
    auto answer = [&](int listId) {
        save::HttpResponse response;
        response.Result = save::HttpResponse::Result::Success;
        response.Text = R"({"status":{"message":"ok","code":0},"data":{"id":"board-9","event_id":)" +
                        std::to_string(listId) +
                        R"(,"start_time":"2027-01-04 12:00:00","end_time":"2027-01-07 12:00:00"}})";
        manager.OnScheduleResponse(response);
    };
    TableSwap<design_data::ConfEventList> list{[] {
                                                   design_data::ConfEventList row;
                                                   row.ID = 2;
                                                   row.OriginalID = kGroup;
                                                   row.OriginalSheet = design_data::OriginalSheet::BoardGameGroup;
                                                   return row;
                                               }(),
                                               [] {
                                                   design_data::ConfEventList row;
                                                   row.ID = 3;
                                                   row.OriginalID = kGroup + 1;  // a season with no group row
                                                   row.OriginalSheet = design_data::OriginalSheet::BoardGameGroup;
                                                   return row;
                                               }()};
    // The refused answer comes first, while no schedule is held yet, so the empty result can only
    // mean that it was not taken.
    answer(3);
    EXPECT_FALSE(manager.GetSchedule());
    answer(2);
    ASSERT_TRUE(manager.GetSchedule());
    EXPECT_EQ(manager.GetInfo()->UniqueId, "board-9");
    EXPECT_EQ(manager.GetInfo()->EventShopResetTime, 0) << "a new instance resets its shop at once";
    EXPECT_TRUE(Model().IsGameActive()) << "the open gate hands the schedule to the model";

    PlayerManager::GetInfo().ShopEvent.ItemBuyCounts[kDieItem] = 3;
    SetNow(kMonday6 + 7200);  // 08:00 exactly
    // The reset time of 0 has passed, so Tick sets the counts back to 0 and moves the time on to
    // the next 08:00, which at 08:00 exactly is tomorrow's.
    manager.Tick();
    EXPECT_EQ(PlayerManager::GetInfo().ShopEvent.ItemBuyCounts[kDieItem], 0);
    // The count call looks without inserting; the index operator would create the entry itself and
    // hide a missing one.
    EXPECT_EQ(PlayerManager::GetInfo().ShopEvent.ItemBuyCounts.count(kCoinItem), 1u) << "reset creates the entry";
    EXPECT_EQ(manager.GetInfo()->EventShopResetTime, kMonday6 + 7200 + 86400);
    FeatureOpenManager::Shutdown();
}

// --- The event shop and the bundles ---------------------------------------------------------------

TEST_F(BoardGameTest, TheShopTestsTheLimitBeforeTheGemsAndSellsNoDieWithoutAGame) {
    auto give = [](int gems) {
        PlayerManager::AddCurrency(player::CurrencySourceType::Get_IAP, CurrencyType::Gem,
                                   gems - PlayerManager::GetCurrency(CurrencyType::Gem), false);
    };
    give(10);
    EXPECT_EQ(EventShopDataHandler::Buy(kDieItem), EventShopDataHandler::kNoGame);
    EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Gem), 10) << "no gems taken for a die without a game";

    StartModel();
    Model().SyncGame(Schedule("run-1", kMonday6 - 3600, kMonday6 + 86400));
    EXPECT_EQ(EventShopDataHandler::Buy(kDieItem), EventShopDataHandler::kBought);
    EXPECT_EQ(PlayerManager::GetCurrency(CurrencyType::Gem), 0) << "the exact price leaves nothing";
    EXPECT_EQ(Model().DiceCount(), 2);
    EXPECT_EQ(EventShopDataHandler::Buy(kDieItem), EventShopDataHandler::kNotEnoughGems);
    EXPECT_EQ(EventShopDataHandler::GetRemainCount(kDieItem), 2);
    EXPECT_EQ(EventShopDataHandler::GetRemainCount(kCoinItem), 2147483647);
    // Brings the count to 1 + 2 = 3, the limit. With no gems left both refusals now apply, and the
    // answer shows which test comes first.
    EventShopDataHandler::AddBuyCount(kDieItem, 2);
    EXPECT_EQ(EventShopDataHandler::Buy(kDieItem), EventShopDataHandler::kOutOfLimit) << "before the gem test";
}

TEST_F(BoardGameTest, ABundleOfTheSeasonPaysItsContentsAndSetsItsFlag) {
    std::vector<design_data::ConfigIdCount> rewards;
    int normal = 0, remote = 0;
    // Pays nothing and only gathers the contents of the charge into the three outputs. Charge 2
    // stands in two columns of the season, but its contents are counted once.
    EventsIAPRewardDispatcher::GetBoardGameChargeRewards(kGroup, kCharge2, rewards, normal, remote);
    EXPECT_EQ(normal, 5);
    EXPECT_EQ(remote, 3);
    ASSERT_EQ(rewards.size(), 1u);

    EventsIAPRewardDispatcher::DispatchRewardsIfFromEvents(kCharge1);
    EXPECT_EQ(Orbs(), 0u) << "no game, no pay";
    StartModel();
    Model().SyncGame(Schedule("run-1", kMonday6 - 3600, kMonday6 + 86400));
    // Two purchases pay twice: 1 + 2 x 5 = 11 normal dice, 2 x 3 = 6 remote ones and two orbs.
    // Charge 9 is of the Gem kind and adds nothing.
    for (int i = 0; i < 2; ++i) EventsIAPRewardDispatcher::DispatchRewardsIfFromEvents(kCharge2);
    EventsIAPRewardDispatcher::DispatchRewardsIfFromEvents(9);
    // The flags hold one bit per bundle, counted from the lowest, so bundle 2 gives the value 2;
    // buying it again changes nothing.
    EXPECT_EQ(Model().GiftFlags(), 2u) << "bundle 2, the lower of the two columns naming it";
    EXPECT_EQ(Model().DiceCount(), 11);
    EXPECT_EQ(Model().RemoteDiceCount(), 6);
    EXPECT_EQ(Orbs(), 2u);
}

TEST_F(BoardGameTest, AWatchedAdvertBundlePaysWhileTheGameRunsAndIsTakenEitherWay) {
    // The row is changed in place behind the const access; the table swap puts the saved rows back
    // afterwards. The ids 1 and 2 again mean normal and remote dice, while the gem id is an item.
    const_cast<ConfBoardGameGroup*>(ConfBoardGameGroup::Get(kGroup))->AdBundle = {
        design_data::ConfigIdCount{1, 3}, design_data::ConfigIdCount{2, 1}, design_data::ConfigIdCount{kGem, 5}};
    StartModel();
    Model().SyncGame(Schedule("run-1", kMonday6 - 3600, kMonday6 + 86400));
    const int dice = Model().DiceCount(), remote = Model().RemoteDiceCount();
    ui::RewardAdHelper::GiveMonopolyAdBundle();
    EXPECT_EQ(Model().DiceCount(), dice + 3);
    EXPECT_EQ(Model().RemoteDiceCount(), remote + 1);
    ASSERT_EQ(Orbs(), 1u);
    const auto& orb = *player::HomeManager::GetWorldInfo().LootOrbInfo.LootOrbInfoList.front();
    // The five gems lie in one orb as five separate entries, while the dice go straight to the
    // game.
    ASSERT_EQ(orb.ItemList.size(), 5u);
    EXPECT_EQ(orb.ItemList.front()->From, world::ItemFrom::Charge);
    EXPECT_EQ(orb.ItemList.front()->FromDetail, "") << "the advert bundle names no charge";
    EXPECT_TRUE(Model().IsClaimedAdBundle());

    // The season is over, though its game is still held: nothing is paid, but the bundle is taken.
    Model().SyncGame(Schedule("run-2", kMonday6 - 3600, kMonday6 + 86400));
    ASSERT_FALSE(Model().IsClaimedAdBundle());
    // A minute past the end, and with no Update in between that could drop the game.
    SetNow(kMonday6 + 86400 + 60);
    ASSERT_FALSE(Model().IsGameActive());
    ui::RewardAdHelper::GiveMonopolyAdBundle();
    EXPECT_EQ(Orbs(), 1u);
    EXPECT_TRUE(Model().IsClaimedAdBundle());
}

}  // namespace
}  // namespace torv::live_events

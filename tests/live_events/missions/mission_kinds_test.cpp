// The mission kinds: each advances on its own event and not on the one beside it, by the amount
// its event carries; the registry's fan-out and the seeding of the status kinds.
#include <gtest/gtest.h>

#include "live_events/activity/activity_manager.h"

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/framework/events/app_events.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/npc_events.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/world_events.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/clock.h"
#include "live_events/missions/mission_events_registry.h"
#include "live_events/missions/mission_kinds.h"
#include "save/records/record_enums.h"
#include "support/engine_test.h"
#include "world/core/world_manager.h"
#include "world/element/entities/element_main_entity.h"
#include "world/map/map_fixture.h"
#include "world/npc/commands/npc_command.h"
#include "world/npc/entity/base_npc.h"
#include "world/records/element_records.h"
#include "world/records/mission_info.h"
#include "world/records/npc_records.h"
#include "world/records/world_info.h"
#include "world/records/records_archive.h"

namespace torv::live_events {
namespace {

using design_data::ElementType;
using design_data::QuestType;
using world::MissionInfo;
using EventPtr = std::shared_ptr<const core::BaseEvent>;

// Listed by the missions of the table: a plain element and its chain, an egg, a nest, a box, the
// three currency piles and a creature.
constexpr int kPlain = 1001, kOther = 1002, kEgg = 2001, kNest = 3001, kBox = 4001, kOrb = 4101;
constexpr int kCoin = 5001, kWood = 5002, kGem = 5003;
// No chain of a plain element is listed by the default mission, so kOther is refused by the kinds
// that ask for listed pieces.
constexpr int kPlainChain = 10, kOtherChain = 11;
// The cousin shares the creature's chain but is not among the listed ids, which makes it the near
// miss for the kinds that name a creature.
constexpr int kCreature = 7001, kCousin = 7002, kCreatureChain = 70;
constexpr int kLevel = 3;

// A nest has no type of its own here: its row is of type Normal and differs from a plain one by
// its level name.
design_data::ConfElement Row(int id, int chain, ElementType type = ElementType::Normal, std::string level = {}) {
    design_data::ConfElement row;
    row.ID = id;
    row.Chain = chain;
    row.Type = type;
    row.Level = std::move(level);
    return row;
}

// Passes on just the id; type, chain and level name are in the fixture's table rows. The entity
// gets an empty node, so no scene is needed to build one.
core::ElementRef Element(int id) {
    auto info = std::make_shared<world::ElementInfo>(id, world::ItemFrom::None, "", false);
    return std::make_shared<world::ElementMainEntity>("Element", Ref<Node>(), nullptr, info,
                                                      core::WorldLocation({0, 0}));
}

core::NpcRef Npc(int id, int level = 1) {
    auto info = std::make_shared<world::BaseNpcInfo>();
    info->Id = id;
    auto npc = std::make_shared<world::BaseNpc>("Npc", Node::Create("Npc"), nullptr, info, std::span<const float>{});
    // Chain and level are set by hand, since the fixture fills no creature table. Each creature
    // gets the same chain, whatever its id.
    npc->ChainID = kCreatureChain;
    npc->Level = level;
    return npc;
}

// The list holds the same entity count times. That is enough for the merge kinds, which ask how
// many pieces took part and what they are: a list of 5 counts for the kinds ending in 5, a list of
// 4 does not.
EventPtr Merge(int count, int id) {
    return std::make_shared<core::MergeElementEvent>(core::ElementList(count, Element(id)), core::IntList{},
                                                     core::Tile{0, 0}, 0);
}
EventPtr MergeNpcs(int count, int id, int level = 1) {
    return std::make_shared<core::MergeNpcEvent>(core::NpcList(count, Npc(id, level)), core::IntList{});
}
// The force flag separates the kinds ending in Force or ForceAny from an ordinary collection, and
// another command type turns the same event into a near miss.
EventPtr Collect(int id, bool force, world::NpcCommandType type = world::NpcCommandType::Collect) {
    auto command = std::make_shared<world::NpcCommand>();
    command->CommandType = type;
    command->IsForce = force;
    command->Target = Element(id);
    return std::make_shared<core::NpcDoCommandSuccessEvent>(command);
}
// Carries the amounts before and after the change, not the difference. From 10 to 25 is a gain of
// 15 for GainCoin, and from 30 to 10 a cost of 20 for CostCoin. An unchanged amount, such as gems
// from 5 to 5, counts for neither.
EventPtr Currency(core::CurrencyType type, int origin, int current) {
    return std::make_shared<core::PlayerCurrencyChangedEvent>(type, origin, current);
}
// Hands the event back under its base type, so that the different events fit one function
// signature in the table of cases.
template <class E, class... A>
EventPtr Make(A&&... args) {
    return std::make_shared<E>(std::forward<A>(args)...);
}
EventPtr Use(int id) {
    return Make<core::UseElementEvent>(Element(id));
}

struct KindCase {
    QuestType kind;
    // Functions and not ready events, so that each event is built only when the loop reaches it,
    // with the fixture's rows and world in place.
    std::function<EventPtr()> hit, nearMiss;
    // What one hit must add to the mission's Count.
    int amount = 1;
    // Goes into the mission's Param, whose meaning depends on the kind: a creature level, a chain
    // or element id, or an activity id.
    int param = 0;
};

std::vector<KindCase> Cases() {
    using C = core::CurrencyType;
    using Q = QuestType;
    // Item type 0 counts as a trade and 1 as a shop purchase. The cases capture this helper by
    // value, because they are called after this function has returned.
    auto shop = [](int type) {
        return Make<core::ShopBuyItemSuccessEvent>(static_cast<player::ShopItemType>(type), 1);
    };
    // A near miss stays close to its hit: the same event with another id, one flag turned or one
    // piece fewer, or an event of a neighbouring kind. For example, MergeElement5 takes five plain
    // pieces and refuses four, while MergeElementAny takes the unlisted element but not three
    // creatures. ClickOrb has two rows because two different events advance it. The list must be
    // built inside a test, since its last row asks for the current activity id at once.
    return {
        {Q::MergeElement, [] { return Merge(3, kPlain); }, [] { return Merge(3, kOther); }},
        {Q::MergeNpc, [] { return MergeNpcs(3, kCreature); }, [] { return MergeNpcs(3, kCousin); }},
        {Q::MergeElement5, [] { return Merge(5, kPlain); }, [] { return Merge(4, kPlain); }},
        {Q::MergeNpc5, [] { return MergeNpcs(5, kCreature); }, [] { return MergeNpcs(4, kCreature); }},
        {Q::MergeElementAny, [] { return Merge(3, kOther); }, [] { return MergeNpcs(3, kCreature); }},
        {Q::MergeNpcAny, [] { return MergeNpcs(3, kCousin); }, [] { return Merge(3, kPlain); }},
        {Q::MergeElementAny5, [] { return Merge(5, kOther); }, [] { return Merge(4, kOther); }},
        {Q::MergeNpcAny5, [] { return MergeNpcs(5, kCousin); }, [] { return MergeNpcs(4, kCousin); }},
        {Q::MergeEgg, [] { return Merge(3, kEgg); }, [] { return Merge(3, kPlain); }},
        {Q::MergeEgg5, [] { return Merge(5, kEgg); }, [] { return Merge(4, kEgg); }},
        {Q::MergeNpcLevel, [] { return MergeNpcs(3, kCousin, kLevel); }, [] { return MergeNpcs(3, kCreature, 2); }, 1,
         kLevel},
        {Q::MergeNpcLevel5, [] { return MergeNpcs(5, kCousin, kLevel); }, [] { return MergeNpcs(4, kCousin, kLevel); },
         1, kLevel},
        {Q::MergeDeadLand, [] { return Make<core::MergeElementOnDeadEvent>(kPlain); },
         [] { return Make<core::MergeElementOnDeadEvent>(kOther); }},
        {Q::MergeDeadLandAny, [] { return Make<core::MergeElementOnDeadEvent>(kOther); },
         [] { return Make<core::MergeElementOnSuperDeadEvent>(kOther); }},
        {Q::GainElement, [] { return Make<core::ActiveElementEvent>(Element(kPlain), true, true, false); },
         [] { return Make<core::ActiveElementEvent>(Element(kPlain), true, false, false); }},
        {Q::GainNpc, [] { return Make<core::PushNpcEvent>(Npc(kCreature), true); },
         [] { return Make<core::PushNpcEvent>(Npc(kCreature), false); }},
        {Q::GainNpcAny, [] { return Make<core::PushNpcEvent>(Npc(kCousin), true); },
         [] { return Make<core::PushNpcEvent>(Npc(kCousin), false); }},
        {Q::GainNpcLevel, [] { return Make<core::PushNpcEvent>(Npc(kCousin, kLevel), true); },
         [] { return Make<core::PushNpcEvent>(Npc(kCousin, 2), true); }, 1, kLevel},
        {Q::GainCoin, [] { return Currency(C::Coin, 10, 25); }, [] { return Currency(C::Wood, 10, 25); }, 15},
        {Q::GainWood, [] { return Currency(C::Wood, 0, 7); }, [] { return Currency(C::Wood, 7, 0); }, 7},
        {Q::GainGem, [] { return Currency(C::Gem, 1, 4); }, [] { return Currency(C::Coin, 1, 4); }, 3},
        {Q::GainPoint, [] { return Make<core::WorldPointChangedEvent>("w", 6, 6, std::nullopt); },
         [] { return Make<core::DragonPowerChangedEvent>(0, 6); }, 6},
        {Q::CollectElementForce, [] { return Collect(kPlain, true); }, [] { return Collect(kPlain, false); }},
        {Q::CollectElementForceAny, [] { return Collect(kOther, true); }, [] { return Collect(kOther, false); }},
        {Q::CollectElement, [] { return Collect(kPlain, false); }, [] { return Collect(kOther, false); }},
        {Q::CollectElementAny, [] { return Collect(kOther, false); },
         [] { return Collect(kOther, false, world::NpcCommandType::Build); }},
        {Q::StatusElement, [] { return Make<core::ActiveElementEvent>(Element(kPlain), true, true, false); },
         [] { return Make<core::ActiveElementEvent>(Element(kPlain), false, true, false); }},
        {Q::StatusNpc, [] { return Make<core::PushNpcEvent>(Npc(kCreature), true); },
         [] { return Make<core::PushNpcEvent>(Npc(kCousin), true); }},
        {Q::StatusNest, [] { return Make<core::ActiveElementEvent>(Element(kNest), true, true, false); },
         [] { return Make<core::ActiveElementEvent>(Element(kPlain), true, true, false); }},
        {Q::StatusLand, [] { return Make<core::UnlockStoneEvent>(core::Tile{1, 1}); },
         [] { return Make<core::UnlockFogEvent>(core::Tile{1, 1}); }},
        {Q::StatusPoint, [] { return Make<core::WorldPointChangedEvent>("w", 4, 4, std::nullopt); },
         [] { return Make<core::ActivityPointChangeEvent>(4); }, 4},
        {Q::StatusPower, [] { return Make<core::DragonPowerChangedEvent>(10, 25); },
         [] { return Make<core::WorldPointChangedEvent>("w", 15, 15, std::nullopt); }, 15},
        // Counts when any product belongs to the named chain.
        {Q::ClickProduce,
         [] { return Make<core::ClickProduceFinishEvent>(Element(kPlain), core::IntList{kOther, kPlain}); },
         [] { return Make<core::ClickProduceFinishEvent>(Element(kPlain), core::IntList{kOther}); }, 1, kPlainChain},
        {Q::ClickFloating, [] { return Make<core::GetFloatingEvent>(Element(kPlain)); },
         [] { return Make<core::GetFloatingEvent>(Element(kOther)); }},
        {Q::ClickOrb, [] { return Make<core::OpenLootOrbEvent>(nullptr); },
         [] { return Make<core::PreOpenLootOrbEvent>(nullptr); }},
        // The treasure orb on the board opens at a tap, as the floating ones do.
        {Q::ClickOrb, [] { return Make<core::ClickElementEvent>(Element(kOrb)); },
         [] { return Make<core::ClickElementEvent>(Element(kPlain)); }},
        {Q::ClickBox, [] { return Use(kBox); }, [] { return Use(kCoin); }},
        {Q::ClickLifeOrb, [] { return Make<core::ClickElementEvent>(Element(kPlain)); },
         [] { return Make<core::ClickElementEvent>(Element(kOther)); }},
        {Q::ClickCoin, [] { return Use(kCoin); }, [] { return Use(kBox); }},
        {Q::ClickWood, [] { return Use(kWood); }, [] { return Use(kCoin); }},
        {Q::ClickGem, [] { return Use(kGem); }, [] { return Use(kWood); }},
        {Q::UnlockLand, [] { return Make<core::UnlockStoneEvent>(core::Tile{1, 1}); },
         [] { return Make<core::UnlockFogChunkEndEvent>(1); }},
        {Q::UnlockAllLand, [] { return Make<core::UnlockFogChunkEndEvent>(1); },
         [] { return Make<core::UnlockFogEvent>(core::Tile{1, 1}); }},
        {Q::UnlockFog, [] { return Make<core::UnlockFogChunkEndEvent>(1); },
         [] { return Make<core::UnlockFogChunkBeginEvent>(1); }},
        {Q::FinishLevel, [] { return Make<core::LevelCompleteEvent>(4); },
         [] { return Make<core::LevelVictoryEvent>(4); }},
        {Q::AutoChange, [] { return Make<core::AutoChangeEvent>(kPlain); },
         [] { return Make<core::AutoChangeEvent>(kOther); }},
        {Q::PurchaseInTrade, [shop] { return shop(0); }, [shop] { return shop(1); }},
        {Q::PurchaseInShop, [shop] { return shop(1); },
         [] { return Make<core::ShopBuyItemFailEvent>(static_cast<player::ShopItemType>(1), 1); }},
        {Q::CostCoin, [] { return Currency(C::Coin, 30, 10); }, [] { return Currency(C::Coin, 10, 30); }, 20},
        {Q::CostWood, [] { return Currency(C::Wood, 9, 1); }, [] { return Currency(C::Gem, 9, 1); }, 8},
        {Q::CostGem, [] { return Currency(C::Gem, 5, 0); }, [] { return Currency(C::Gem, 5, 5); }, 5},
        {Q::UseBlessingStuff, [] { return Make<core::UseElementBlessingStuffEvent>(); },
         [] { return Make<core::ReleaseBlessEvent>(3); }},
        {Q::AttackElement, [] { return Make<core::ElementDeadEvent>(Element(kPlain)); },
         [] { return Make<core::ElementDeadEvent>(Element(kOther)); }},
        {Q::AttackNpc, [] { return Make<core::NpcDeadEvent>(Npc(kCreature)); },
         [] { return Make<core::NpcDeadEvent>(Npc(kCousin)); }},
        {Q::ClickNest, [] { return Make<core::ClickProduceFinishEvent>(Element(kNest), core::IntList{kPlain}); },
         [] { return Make<core::ClickProduceFinishEvent>(Element(kPlain), core::IntList{kPlain}); }},
        // An hour away counts in one step.
        {Q::WaitTime, [] { return Make<core::TickSecondEvent>(3600); }, [] { return Make<core::DayChangedEvent>(); },
         3600},
        {Q::LogInGame, [] { return Make<core::TickSecondEvent>(1); }, [] { return Make<core::GameDayChangedEvent>(); }},
        {Q::UseTheDice, [] { return Make<core::RichManUseDiceEvent>(); },
         [] { return Make<core::EventShopBuyItemSuccessEvent>(1); }},
        // Points count for the activity of the saved record, none here.
        {Q::GainEventPoint, [] { return Make<core::ActivityPointChangeEvent>(12); },
         [] { return Make<core::ActivityPointStageChangeEvent>(); }, 12,
         live_events::ActivityManager::GetCurrentActivityId()},
    };
}

class MissionKindsTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        // A fixed time keeps the kinds that depend on the clock the same on each run.
        Clock::Reset(1'800'000'000.0, 0);
        // Starts the manager without a world. Tests that need land must call LoadOpenWorld
        // themselves.
        world::WorldManager::Startup();
    }
    void TearDown() override {
        world::WorldManager::Shutdown();
        // Also runs after tests that never called Init or have already called UnInit, and drops
        // the owners still registered.
        MissionEventsRegistry::UnInit();
        test::EngineTest::TearDown();
    }
    /// A 4 x 4 world of healthy land with no fog.
    void LoadOpenWorld() { world::test::LoadOpenLand("Map_Open", 4, _info); }
    static MissionInfo Mission(QuestType kind, int param = 0) {
        // The id must not be 0, as a mission with id 0 counts as empty and does not move.
        MissionInfo mission(1, true);
        mission.Type = kind;
        // Far above the largest step in the cases, the 3600 of WaitTime, so no count is cut off at
        // the target.
        mission.MaxCount = 100000;
        // kOther, kCousin and kOrb are left out on purpose of the near misses and of the kinds
        // that need no listed id. The orb counts for ClickOrb without being listed.
        mission.CertainIDs = {kPlain, kEgg, kNest, kBox, kCoin, kWood, kGem, kCreature};
        mission.ChainIDs = {kCreatureChain};
        mission.Param = param;
        return mission;
    }

    // Being members, these rows are in place before SetUp begins and stay until TearDown has
    // ended, so elements can be built anywhere in a test.
    records_test::ScopedRows<design_data::ConfElement> _elements{
        {Row(kPlain, kPlainChain), Row(kOther, kOtherChain), Row(kEgg, 20, ElementType::Egg),
         Row(kNest, 30, ElementType::Normal, "Level_Nest"), Row(kBox, 40, ElementType::Box),
         Row(kOrb, 41, ElementType::ElementLoot), Row(kCoin, 50, ElementType::Coin), Row(kWood, 51, ElementType::Wood),
         Row(kGem, 52, ElementType::Gem)}};
    // Just the plain chain has a row. The ClickProduce case uses its id 10 as Param to ask for a
    // product of that chain, while the produce test below uses 1002, the id of an element.
    records_test::ScopedRows<design_data::ConfELementChain> _chains{{[] {
        design_data::ConfELementChain chain;
        chain.ID = kPlainChain;
        return chain;
    }()}};
    // Owns the record of the loaded world. As a member it outlives the shutdown of the world
    // manager in TearDown.
    std::unique_ptr<world::WorldInfo> _info;
};

TEST_F(MissionKindsTest, EachKindAdvancesOnItsEventAndNotOnItsNearMiss) {
    // Needed by the land kinds: UnlockAllLand advances on its event because this world has no land
    // left to open.
    LoadOpenWorld();
    std::set<QuestType> covered;
    for (const KindCase& c : Cases()) {
        covered.insert(c.kind);
        // A new mission for each case, so counts do not add up from row to row.
        MissionInfo mission = Mission(c.kind, c.param);
        // The near miss goes first and on the same mission. It must both return false and leave
        // Count at 0, so the amount checked after the hit comes from the hit alone.
        EXPECT_FALSE(MissionEventsRegistry::HandleEvent(*c.nearMiss(), &mission)) << EnumName(c.kind);
        EXPECT_EQ(mission.Count, 0) << EnumName(c.kind);
        EXPECT_TRUE(MissionEventsRegistry::HandleEvent(*c.hit(), &mission)) << EnumName(c.kind);
        EXPECT_EQ(mission.Count, c.amount) << EnumName(c.kind);
    }
    // Compares kinds and not rows, as the set keeps ClickOrb once for its two rows. A kind added
    // to the list without a case here fails this check.
    EXPECT_EQ(covered.size(), MissionKinds::All().size());
    // Pins the number itself, so that a kind lost from both the list and the cases is noticed too.
    EXPECT_EQ(MissionKinds::All().size(), 58u);
}

TEST_F(MissionKindsTest, EmptyAndFinishedMissionsNeverMove) {
    MissionInfo empty = Mission(QuestType::CostGem);
    // Id 0 marks an empty mission: the event would fit its kind, yet the call returns false. A
    // null mission gives the same answer.
    empty.ID = 0;
    EXPECT_FALSE(MissionEventsRegistry::HandleEvent(*Currency(core::CurrencyType::Gem, 5, 0), &empty));
    EXPECT_FALSE(MissionEventsRegistry::HandleEvent(*Currency(core::CurrencyType::Gem, 5, 0), nullptr));

    MissionInfo done = Mission(QuestType::CostGem);
    done.MaxCount = 5;
    // Costs 9 against a target of 5. The call returns true because the mission moved, and once it
    // is full the same event returns false.
    EXPECT_TRUE(MissionEventsRegistry::HandleEvent(*Currency(core::CurrencyType::Gem, 9, 0), &done));
    EXPECT_EQ(done.Count, 5);  // clamped to the target
    EXPECT_FALSE(MissionEventsRegistry::HandleEvent(*Currency(core::CurrencyType::Gem, 9, 0), &done));
    EXPECT_EQ(done.Count, 5);
}

TEST_F(MissionKindsTest, PointsAndPowerFallWithTheWorldNeverBelowZero) {
    // Both kinds follow the points down as well as up. They reach 8, fall by 5 to 3 and return
    // true for the fall; the last drop of 9 would give -6, so Count stops at 0.
    for (QuestType kind : {QuestType::GainPoint, QuestType::StatusPoint}) {
        MissionInfo mission = Mission(kind);
        MissionEventsRegistry::HandleEvent(core::WorldPointChangedEvent("w", 8, 8, std::nullopt), &mission);
        EXPECT_TRUE(
            MissionEventsRegistry::HandleEvent(core::WorldPointChangedEvent("w", 3, -5, std::nullopt), &mission));
        EXPECT_EQ(mission.Count, 3) << EnumName(kind);
        MissionEventsRegistry::HandleEvent(core::WorldPointChangedEvent("w", 0, -9, std::nullopt), &mission);
        EXPECT_EQ(mission.Count, 0) << EnumName(kind);
    }
    MissionInfo power = Mission(QuestType::StatusPower);
    // The count follows the differences: 20 added for the rise from 0 to 20, then 8 taken off for
    // the fall to 12.
    MissionEventsRegistry::HandleEvent(core::DragonPowerChangedEvent(0, 20), &power);
    MissionEventsRegistry::HandleEvent(core::DragonPowerChangedEvent(20, 12), &power);
    EXPECT_EQ(power.Count, 12);
}

TEST_F(MissionKindsTest, ListedIdsDecideForCreaturesButChainsStillCountForElements) {
    MissionInfo npcMission = Mission(QuestType::GainNpc);
    // The mission still lists the creature chain, and the cousin belongs to it. The event is
    // refused all the same, because listed ids take precedence for creatures.
    npcMission.CertainIDs = {kCreature};
    EXPECT_FALSE(MissionEventsRegistry::HandleEvent(core::PushNpcEvent(Npc(kCousin), true), &npcMission));
    MissionInfo elementMission = Mission(QuestType::MergeElement);
    elementMission.CertainIDs = {kPlain};
    // Chain 11 is that of kOther, whose own id is not listed. For elements a match on the chain is
    // enough, even beside a list of ids.
    elementMission.ChainIDs = {kOtherChain};
    EXPECT_TRUE(MissionEventsRegistry::HandleEvent(*Merge(3, kOther), &elementMission));
}

TEST_F(MissionKindsTest, ProduceCountsEveryTapOfTheProducerOrOnlyTheNamedProduct) {
    const struct {
        int param;
        core::IntList products;
        // With Param 0 a tap counts if it gave any product at all, so an empty list does not
        // count. With an id in Param, that product must be among those made, at any place in the
        // list.
        bool counts;
    } cases[] = {{0, {kOther}, true}, {0, {}, false}, {kOther, {kPlain, kOther}, true}, {kOther, {kPlain}, false}};
    for (const auto& c : cases) {
        MissionInfo mission = Mission(QuestType::ClickProduce, c.param);
        EXPECT_EQ(
            MissionEventsRegistry::HandleEvent(core::ClickProduceFinishEvent(Element(kPlain), c.products), &mission),
            c.counts)
            << "param " << c.param;
    }
    // A producer that is not listed never counts.
    MissionInfo mission = Mission(QuestType::ClickProduce);
    EXPECT_FALSE(
        MissionEventsRegistry::HandleEvent(core::ClickProduceFinishEvent(Element(kOther), {kPlain}), &mission));
}

TEST_F(MissionKindsTest, LoggingInCountsOncePerUtcDay) {
    Clock::Reset(1767225600.0, 0);  // 2026-01-01 00:00 UTC
    MissionInfo mission = Mission(QuestType::LogInGame);
    // Holds the time of the last login that counted, here 23:00 UTC the day before. Just an hour
    // has passed, but the date has changed, so the first tick counts. The second tick falls on a
    // day already counted and returns false.
    mission.ExtraValueLong = 1767225600 - 3600;  // the evening before
    EXPECT_TRUE(MissionEventsRegistry::HandleEvent(core::TickSecondEvent(1), &mission));
    EXPECT_EQ(mission.Count, 1);
    EXPECT_FALSE(MissionEventsRegistry::HandleEvent(core::TickSecondEvent(1), &mission));
    EXPECT_EQ(mission.Count, 1);
}

TEST_F(MissionKindsTest, EventPointsCountOnlyForTheCurrentActivity) {
    // Param names activity 5, which is not the current one, so the 40 points are passed over.
    MissionInfo mission = Mission(QuestType::GainEventPoint, 5);
    EXPECT_FALSE(MissionEventsRegistry::HandleEvent(core::ActivityPointChangeEvent(40), &mission));
    EXPECT_EQ(mission.Count, 0);
}

TEST_F(MissionKindsTest, SeedingAddsWhatTheWorldHoldsForStatusKindsOnly) {
    // Runs before a world is loaded and with nothing listed. The call still returns true, since
    // the answer says whether the kind is seeded and not whether something was added.
    MissionInfo nothingListed = Mission(QuestType::StatusElement);
    nothingListed.CertainIDs.clear();
    nothingListed.ChainIDs.clear();
    EXPECT_TRUE(MissionEventsRegistry::HandleHaveTypeMission(&nothingListed));
    EXPECT_EQ(nothingListed.Count, 0);

    MissionInfo merge = Mission(QuestType::MergeElement);
    // A merge is an act and not a state of the world, so this kind has nothing to seed. Null gives
    // false as well.
    EXPECT_FALSE(MissionEventsRegistry::HandleHaveTypeMission(&merge));
    EXPECT_FALSE(MissionEventsRegistry::HandleHaveTypeMission(nullptr));

    LoadOpenWorld();
    MissionInfo allLand = Mission(QuestType::UnlockAllLand);
    // In a world without locked land a target of 1 is met by seeding alone, so the mission is done
    // before an event arrives.
    allLand.MaxCount = 1;
    EXPECT_TRUE(MissionEventsRegistry::HandleHaveTypeMission(&allLand));
    EXPECT_TRUE(allLand.IsDone());
    MissionInfo land = Mission(QuestType::StatusLand);
    EXPECT_TRUE(MissionEventsRegistry::HandleHaveTypeMission(&land));
    // 4 x 4 tiles of healthy land.
    EXPECT_EQ(land.Count, 16);
    // Because seeding adds to Count, a mission must be seeded once; here the second call doubles
    // 16 to 32.
    MissionEventsRegistry::HandleHaveTypeMission(&land);
    EXPECT_EQ(land.Count, 32);  // added, not set
}

/// Notes the events that reach it and counts its mission with each.
struct Owner {
    MissionInfo mission = [] {
        MissionInfo m(1, true);
        // This kind takes one step for each UnlockFogChunkEndEvent, so Count shows how often the
        // owner was called.
        m.Type = QuestType::UnlockFog;
        m.MaxCount = 10;
        return m;
    }();
    // Has the signature the registry calls through a member pointer. The owner passes its own
    // mission on, as the registry hands over just the event.
    void OnEvent(const core::BaseEvent& e) { MissionEventsRegistry::HandleEvent(e, &mission); }
};

TEST_F(MissionKindsTest, TheBusReachesEveryOwnerAndAnOwnerJoinedTwiceCountsTwice) {
    // Connects the registry to the event bus, without which the events sent below would reach no
    // owner.
    MissionEventsRegistry::Init();
    Owner once, twice;
    MissionEventsRegistry::RegisterEvents(&once, &Owner::OnEvent);
    MissionEventsRegistry::RegisterEvents(&twice, &Owner::OnEvent);
    // The same pair of object and method again. It is kept as a second entry, so one event calls
    // it twice.
    MissionEventsRegistry::RegisterEvents(&twice, &Owner::OnEvent);
    core::EventManager::Send(core::UnlockFogChunkEndEvent(3));
    EXPECT_EQ(once.mission.Count, 1);
    EXPECT_EQ(twice.mission.Count, 2);
    // The owners are locals and the registry holds pointers to them, so they must be dropped
    // before the test returns; UnInit in TearDown would come too late for that.
    MissionEventsRegistry::UnInit();
    core::EventManager::Send(core::UnlockFogChunkEndEvent(3));
    EXPECT_EQ(once.mission.Count, 1);
    EXPECT_EQ(MissionEventsRegistry::CountRegistered(), 0);
}

/// Leaves, or lets another owner join, from inside its callback.
struct Mover : Owner {
    Owner* leaving = nullptr;
    Owner* joining = nullptr;
    // Hides the base method and does not override it, so the test must register &Mover::OnEvent to
    // get this behaviour.
    void OnEvent(const core::BaseEvent& e) {
        // Counts its own mission before touching the registry, which shows that the mover was
        // called whatever it changes afterwards.
        Owner::OnEvent(e);
        // The pointer is cleared as it is read, so the change is made on the first event and not
        // repeated on the second.
        if (leaving) MissionEventsRegistry::UnRegisterEvents(std::exchange(leaving, nullptr), &Owner::OnEvent);
        if (joining) MissionEventsRegistry::RegisterEvents(std::exchange(joining, nullptr), &Owner::OnEvent);
    }
};

// An owner leaves when its element is taken off the board: the rest of that event would play
// effects and log a finished quest for a piece that is gone, so it is not called any more.
TEST_F(MissionKindsTest, AnOwnerThatLeavesDuringAnEventIsPassedByAndOneThatJoinsWaitsForTheNext) {
    MissionEventsRegistry::Init();
    Mover mover;
    Owner leaving, joining;
    mover.leaving = &leaving;
    mover.joining = &joining;
    // The mover is registered first so that it runs before the owner it removes. In the other
    // order that owner would have counted the event already.
    MissionEventsRegistry::RegisterEvents(&mover, &Mover::OnEvent);
    MissionEventsRegistry::RegisterEvents(&leaving, &Owner::OnEvent);
    // While this event is handed round, the mover takes one owner out and adds another. The
    // removed one, though still to come in the list, stays at 0, and the added one is not called
    // for an event already under way.
    core::EventManager::Send(core::UnlockFogChunkEndEvent(3));
    EXPECT_EQ(mover.mission.Count, 1);
    EXPECT_EQ(leaving.mission.Count, 0);
    EXPECT_EQ(joining.mission.Count, 0);
    // The owner that joined is now an ordinary entry and gets its first event, while the one that
    // left stays at 0.
    core::EventManager::Send(core::UnlockFogChunkEndEvent(3));
    EXPECT_EQ(joining.mission.Count, 1);
    EXPECT_EQ(leaving.mission.Count, 0);
    // Clears the pointers to the local owners before they go out of scope.
    MissionEventsRegistry::UnInit();
}

}  // namespace
}  // namespace torv::live_events

// Element entities on a small fake board: unlocking and locking, taps that produce, producers by
// unlock state, damage, piles, cash boxes that expire and blessing items.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/host/user_time_stamp.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/tween.h"
#include "engine/core/emissions.h"
#include "engine/scene/node.h"
#include "player/player_fixture.h"
#include "player/systems/setting_system.h"
#include "save/records/home_records.h"
#include "save/records/record_enums.h"
#include "support/engine_test.h"
#include "support/statistics_tap.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_box_entity.h"
#include "world/element/entities/element_jar_entity.h"
#include "world/element/entities/element_kind_entities.h"
#include "world/element/entities/element_kinds.h"
#include "world/element/handlers/element_handler.h"
#include "world/element/rules/element_produce_handler.h"
#include "world/element/rules/fission_item.h"
#include "world/records/element_records.h"

namespace torv::test {
namespace {

namespace dd = design_data;
using world::ElementInfo;
using world::ElementMainEntity;
using world::ElementProduceHandler;

// Drives element entities by taps, ticks, damage and lock changes, and checks what they ask of a
// board that only keeps records. The fixture fills the shared config tables with the rows these
// ids name, and Make puts a bare entity on that board. A test then calls SetUnlockState before it
// taps or ticks, since this is what attaches the handler and the producers. Results are read from
// the board's log and placed list, from the element's Info and from a listener on the event
// manager. The tables are static, so they are emptied after each test.
constexpr int kTree = 10001;
constexpr int kFruit = 10100;
constexpr int kStump = 10002;
constexpr int kWoodPile = 1910200;
constexpr int kBlessing = 21001;
constexpr int kBoxElement = 13001;
constexpr int kCashBox = 501;
constexpr int kTurnToBox = 502;
constexpr int kPower = 16001;
constexpr int kJar = 14001;
constexpr int kJarRow = 7;
constexpr int kHut = 17001;
constexpr int kHall = 17002;
constexpr int kFogKey = 26001;
constexpr int kStrayFogKey = 26002;
constexpr int kWell = 20001;
constexpr int kChest = 13002;
constexpr int kNormalBox = 503;

/// A board with a number of free tiles; it logs what is taken off and put on.
class FakeBoard final : public world::ElementLayer {
public:
    FakeBoard() : ElementLayer(nullptr, nullptr) {}

    // The log line is written before the disposal, and the disposal is what makes IsAlive false in
    // the tests that look at a popped element. The caller's shared pointer still keeps the object
    // itself valid.
    void PopElement(const std::shared_ptr<ElementMainEntity>& element) override {
        log.push_back("pop " + std::to_string(element->ElementID));
        element->Dispose();
    }
    void MergePopElement(const std::shared_ptr<ElementMainEntity>& element) override { PopElement(element); }
    bool IsUnlockLocation(const core::WorldLocation&) const override { return true; }
    // Room is a plain counter here: each success uses up one tile and null means the board is
    // full. The id goes to placed and not to log, so tests read tapped products apart from pops
    // and pushes at a tile. The element returned stands on no board.
    std::shared_ptr<ElementMainEntity> PushElementNear(const ElementMainEntity&, int elementId, bool, int) override {
        if (freeTiles == 0) return nullptr;
        --freeTiles;
        placed.push_back(elementId);
        auto info = std::make_shared<ElementInfo>(elementId, world::ItemFrom::Element, "", false);
        return std::make_shared<ElementMainEntity>("Placed", Ref<Node>(), nullptr, info, core::WorldLocation({0, 0}));
    }
    // Pushing at a given tile succeeds in the log whatever freeTiles says and uses none of it. It
    // returns null, so a caller under test has to manage without the new element.
    std::shared_ptr<ElementMainEntity> PushElementAt(core::Tile tile, int elementId, int,
                                                     std::optional<glm::vec2>) override {
        log.push_back("push " + std::to_string(elementId) + " at " + std::to_string(tile.x) + "," +
                      std::to_string(tile.y));
        return nullptr;
    }
    world::ElementPtrList PushElementListAt(core::Tile tile, std::span<const int> items, world::ItemFrom,
                                            const std::string&, std::optional<glm::vec2>) override {
        // The span is a flat list of id and count pairs, and each unit gets its own log line:
        // {10100, 2} gives two pushes. The bound i + 1 leaves out a last id that has no count.
        for (std::size_t i = 0; i + 1 < items.size(); i += 2)
            for (int n = 0; n < items[i + 1]; ++n)
                log.push_back("push " + std::to_string(items[i]) + " at " + std::to_string(tile.x) + "," +
                              std::to_string(tile.y));
        return {};
    }
    std::shared_ptr<ElementMainEntity> PushBoxAt(core::Tile tile, int boxId, world::ItemFrom, const std::string&,
                                                 std::optional<glm::vec2>) override {
        log.push_back("box " + std::to_string(boxId) + " at " + std::to_string(tile.x) + "," + std::to_string(tile.y));
        return nullptr;
    }
    std::shared_ptr<ElementMainEntity> PushBoxOnto(core::Tile tile, int boxId, world::ItemFrom,
                                                   const std::string&) override {
        // The word "onto" instead of "at" lets a test tell this call from PushBoxAt, as the two
        // take the same tile and box id.
        log.push_back("box " + std::to_string(boxId) + " onto " + std::to_string(tile.x) + "," +
                      std::to_string(tile.y));
        return nullptr;
    }
    std::shared_ptr<ElementMainEntity> PushBoxNear(const ElementMainEntity& host, int boxId, bool, int) override {
        if (freeTiles == 0) return nullptr;
        --freeTiles;
        const core::Tile at = host.GetLocation().GetPosition();
        // The tile logged is the host's, not the one where the box lands, since this board has no
        // real positions. A tap by an element at 4,7 therefore logs "near 4,7".
        log.push_back("box " + std::to_string(boxId) + " near " + std::to_string(at.x) + "," + std::to_string(at.y));
        auto info = std::make_shared<ElementInfo>(0, world::ItemFrom::Element, "", false);
        return std::make_shared<ElementMainEntity>("Placed", Ref<Node>(), nullptr, info, core::WorldLocation({0, 0}));
    }
    // The tile and the amount asked for are both ignored, so one free tile answers yes to a
    // request of any size.
    bool HasEmptyTileNear(core::Tile, int) const override { return freeTiles > 0; }

    // The board starts full. A test that expects products to come out near the element has to set
    // this first.
    int freeTiles = 0;
    std::vector<int> placed;
    std::vector<std::string> log;
};

/// Counts the kind's push work and the events an element sends.
class CountingElement final : public ElementMainEntity {
public:
    using ElementMainEntity::ElementMainEntity;
    // Replaces the base class's push work with a count, which shows how often SetUnlockState calls
    // it.
    void OnPushLayer(bool, bool) override { ++pushes; }
    int pushes = 0;
};

// Listens for as long as it lives. The destructor takes back the same four registrations, so a
// listener made in one test gets no events from the next; a handler added to one list has to be
// added to the other.
struct ElementEvents final : Object {
    std::vector<std::string> order;
    int used = 0;
    ElementEvents() {
        core::EventManager::Register(this, &ElementEvents::OnDead);
        core::EventManager::Register(this, &ElementEvents::OnActive);
        core::EventManager::Register(this, &ElementEvents::OnBlessing);
        core::EventManager::Register(this, &ElementEvents::OnClickFinish);
    }
    ~ElementEvents() override {
        core::EventManager::UnRegister(this, &ElementEvents::OnDead);
        core::EventManager::UnRegister(this, &ElementEvents::OnActive);
        core::EventManager::UnRegister(this, &ElementEvents::OnBlessing);
        core::EventManager::UnRegister(this, &ElementEvents::OnClickFinish);
    }
    void OnDead(const core::ElementDeadEvent&) { order.push_back("dead"); }
    void OnActive(const core::ActiveElementEvent& e) { order.push_back(e.IsUnlock ? "active" : "inactive"); }
    void OnBlessing(const core::UseElementBlessingStuffEvent&) { ++used; }
    // Each event keeps its own list, so a tap served in two parts shows as {fruit} and then
    // {fruit, fruit} instead of one run of three.
    void OnClickFinish(const core::ClickProduceFinishEvent& e) { produced.push_back(e.ResultList); }
    std::vector<std::vector<int>> produced;
};

// Merging and moving are on from the start, so a test can see which of them a lock takes away.
// Production flags keep their defaults and are switched on by the rows that need them.
dd::ConfElement Row(int id, dd::ElementType type) {
    dd::ConfElement row;
    row.ID = id;
    row.Type = type;
    row.Chain = 0;
    row.isMerge = true;
    row.isMove = true;
    return row;
}

class ElementsTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The number is not a cap on the rows: fourteen element rows are added below, and tests
        // add more.
        dd::ConfElement::Data.Reset(8);
        dd::ConfElementBox::Data.Reset(2);

        auto tree = Row(kTree, dd::ElementType::Normal);
        tree.isClick = true;
        // One tap gives three fruits, and a full tree holds two taps. Each minimum equals its
        // maximum here and in the attack fields below, so the rolls have one possible result and
        // tests can compare exact counts.
        tree.ClickProductList = {dd::ConfigIdCount{kFruit, 3}};
        tree.ClickCountMin = tree.ClickCountMax = 2;
        tree.ClickResumeTimeMin = tree.ClickResumeTimeMax = 10;
        // This is also the tree's starting hp: a hit of 1 leaves it at 1, and the next one kills
        // it.
        tree.AttackNeedValue = 2;
        tree.AttackProduct = kStump;
        tree.AttackProductNumMin = tree.AttackProductNumMax = 1;
        dd::ConfElement::Data.Add(tree);
        dd::ConfElement::Data.Add(Row(kFruit, dd::ElementType::Normal));
        dd::ConfElement::Data.Add(Row(kStump, dd::ElementType::Normal));
        dd::ConfElement::Data.Add(Row(kWoodPile, dd::ElementType::WoodPile));
        dd::ConfElement::Data.Add(Row(kBlessing, dd::ElementType::BlessingStuff));
        dd::ConfElement::Data.Add(Row(kBoxElement, dd::ElementType::Box));
        auto power = Row(kPower, dd::ElementType::Power);
        power.Param = 5;
        dd::ConfElement::Data.Add(power);
        dd::ConfElement::Data.Add(Row(kJar, dd::ElementType::Jar));
        dd::ConfElement::Data.Add(Row(kHut, dd::ElementType::ElementUp));
        dd::ConfElement::Data.Add(Row(kHall, dd::ElementType::Normal));
        auto key = Row(kFogKey, dd::ElementType::UnlockFog);
        // 281 is a chunk the game knows and 999 further down is not. The two keys differ in
        // nothing else that matters, so the fog test compares just that.
        key.Param = 281;
        dd::ConfElement::Data.Add(key);
        auto stray = Row(kStrayFogKey, dd::ElementType::UnlockFog);
        stray.Param = 999;
        dd::ConfElement::Data.Add(stray);
        auto well = Row(kWell, dd::ElementType::BlessingWell);
        // The well test expects the next interval to be exactly 100, so the roll has to leave out
        // the upper bound of 101.
        well.AutoProductTimeMin = 100;
        well.AutoProductTimeMax = 101;
        dd::ConfElement::Data.Add(well);
        dd::ConfElement::Data.Add(Row(kChest, dd::ElementType::Box));
        dd::ConfElementBox chest;
        chest.ID = kNormalBox;
        chest.ElementID = kChest;
        chest.Type = dd::BoxType::Normal;
        chest.Product = kFruit;
        // The two fruits become two separate entries in the box's reward list, not one entry with
        // a count of two.
        chest.ProductNumMin = chest.ProductNumMax = 2;
        dd::ConfElementBox::Data.Add(chest);
        dd::ConfElementUp::Data.Reset(1);
        dd::ConfElementUp hut;
        hut.ID = kHut;
        hut.Type = dd::ElementUpType::Gem;
        hut.Cost = 8;
        hut.Goal = kHall;
        hut.Reward = {dd::ConfigIdCount{kFruit, 2}};
        dd::ConfElementUp::Data.Add(hut);

        dd::ConfElementBox cash;
        cash.ID = kCashBox;
        cash.ElementID = kBoxElement;
        cash.Type = dd::BoxType::Cash;
        cash.Time = 60;
        // No box row exists for this id. The fake board just logs the number, so the successor
        // need not be built.
        cash.TurnTo = kTurnToBox;
        dd::ConfElementBox::Data.Add(cash);
    }
    void TearDown() override {
        // Leaves the static tables empty, which also drops rows a test added and edits it made
        // through FindMutable.
        dd::ConfElement::Data.Reset(0);
        dd::ConfElementBox::Data.Reset(0);
        dd::ConfElementUp::Data.Reset(0);
        PlayerTest::TearDown();
    }

    // The entity has a null node and is neither locked nor unlocked by this call, so the test
    // picks the state itself. The board is a fixture member and outlives the elements a test holds
    // in local variables.
    template <class T = ElementMainEntity>
    std::shared_ptr<T> Make(int elementId, core::Tile tile = {4, 7}) {
        auto info = std::make_shared<ElementInfo>(elementId, world::ItemFrom::None, "", true);
        return std::make_shared<T>("Element", Ref<Node>(), &board, info, core::WorldLocation(tile));
    }

    FakeBoard board;
};

TEST_F(ElementsTest, ATapWithRoomForOneOfThreeKeepsTheRestForTheNextTap) {
    ElementEvents events;
    auto tree = Make(kTree);
    tree->SetUnlockState(true, true, false);
    ASSERT_EQ(tree->Info->ClickProduceRemainCount, 2);

    // With one tile for three fruits, the first is placed and the other two go to the cache. The
    // count stays at 2 because the tap is not finished.
    board.freeTiles = 1;
    tree->OnClick();
    EXPECT_EQ(board.placed, std::vector<int>{kFruit});
    EXPECT_EQ(tree->Info->ClickProduceCache, (std::vector<int>{kFruit, kFruit}));
    EXPECT_EQ(tree->Info->ClickProduceRemainCount, 2) << "a tap is paid only when all its products are out";
    EXPECT_EQ(tree->DescribeState().waiting, 2);

    // With no room at all the tap does nothing and keeps the cache.
    tree->OnClick();
    EXPECT_EQ(board.placed.size(), 1u);
    EXPECT_EQ(tree->Info->ClickProduceCache->size(), 2u);

    // Five tiles would have room for a fresh roll of three as well. A total of 3 placed, not 6,
    // shows that this tap served the cache alone, and now the count drops from 2 to 1.
    board.freeTiles = 5;
    tree->OnClick();
    EXPECT_EQ(board.placed.size(), 3u) << "the waiting products come first, with no new roll";
    EXPECT_TRUE(tree->Info->ClickProduceCache->empty());
    EXPECT_EQ(tree->Info->ClickProduceRemainCount, 1);
    EXPECT_EQ(tree->Info->ClickProduceCount, 1);
    // There were three taps but only two events: the one that found no room reports nothing.
    EXPECT_EQ(events.produced, (std::vector<std::vector<int>>{{kFruit}, {kFruit, kFruit}}));
    EXPECT_EQ(tree->DescribeState().waiting, 0);
    EXPECT_EQ(tree->DescribeState().tapsLeft, 1);
}

TEST_F(ElementsTest, ASpentProducerRecoversOneTapPerIntervalUpToItsMaximum) {
    auto tree = Make(kTree);
    tree->SetUnlockState(true, true, false);
    tree->Info->ClickProduceRemainCount = 0;
    tree->Info->ClickProduceInterval = tree->Info->ClickProduceTimer = 10;
    // Ten free tiles make sure that the refusal below comes from having no taps left and not from
    // a lack of room.
    board.freeTiles = 10;
    EXPECT_FALSE(ElementProduceHandler::ClickProduce(*tree));

    // 9.5 and 0.5 seconds add up to exactly 10 in binary floats, so the tap has to come back on
    // the second tick and not before.
    tree->Tick(9.5f);
    EXPECT_EQ(tree->Info->ClickProduceRemainCount, 0);
    tree->Tick(0.5f);
    EXPECT_EQ(tree->Info->ClickProduceRemainCount, 1);
    // Fifty more seconds would be worth five taps, but the row's ClickCountMax is 2, so only one
    // more is gained.
    for (int i = 0; i < 5; ++i) tree->Tick(10.0f);
    EXPECT_EQ(tree->Info->ClickProduceRemainCount, 2) << "recovery stops at the row's maximum";
}

TEST_F(ElementsTest, ProducersFollowTheUnlockState) {
    struct Case {
        const char* what;
        bool isClick, isCollect, isAuto, isAutoOnDead, unlocked;
        bool click, collect, autoProducer;
    };
    // The first five columns are the row's flags and the lock state, the last three the producers
    // expected. Production needs an unlocked element except for isAutoOnDead, which works the
    // other way round: it runs while locked and stops once healed.
    const Case cases[] = {
        {"tap producer, unlocked", true, false, false, false, true, true, false, false},
        {"tap producer, locked", true, false, false, false, false, false, false, false},
        {"collectable, locked", false, true, false, false, false, false, false, false},
        {"auto on dead only, locked", false, false, false, true, false, false, false, true},
        {"auto on dead only, healed", false, false, false, true, true, false, false, false},
        {"auto, unlocked", false, false, true, false, true, false, false, true},
    };
    int id = 30000;
    for (const Case& c : cases) {
        // Each case gets an id of its own, from 30001 up, so no element finds the row of an
        // earlier case.
        auto row = Row(++id, dd::ElementType::Normal);
        row.isClick = c.isClick;
        row.isCollect = c.isCollect;
        row.isAutoProduct = c.isAuto;
        row.isAutoOnDead = c.isAutoOnDead;
        dd::ConfElement::Data.Add(row);
        auto element = Make(id);
        element->SetUnlockState(c.unlocked, false, false);
        // GetFission is not null even where all three producers are missing, as with the locked
        // collectable, so callers have to ask HasProducer.
        ASSERT_NE(element->GetFission(), nullptr) << c.what;
        using world::FissionType;
        EXPECT_EQ(element->GetFission()->HasProducer(FissionType::ClickProducer), c.click) << c.what;
        EXPECT_EQ(element->GetFission()->HasProducer(FissionType::CollectProducer), c.collect) << c.what;
        EXPECT_EQ(element->GetFission()->HasProducer(FissionType::AutoProducer), c.autoProducer) << c.what;
    }
}

TEST_F(ElementsTest, LockingKeepsMergingOnlyAndUnlockingTwiceAttachesOneHandler) {
    ElementEvents events;
    auto element = Make<CountingElement>(kTree);
    element->SetUnlockState(true, true, false);
    auto* handler = element->GetHandler();
    ASSERT_NE(handler, nullptr);
    // Unlocking an unlocked element is allowed. The handler must be the same object, or its state
    // would be lost and a second one could act on the same tap, yet the push work runs again and
    // makes 2.
    element->SetUnlockState(true, false, false);
    EXPECT_EQ(element->GetHandler(), handler);
    EXPECT_EQ(element->pushes, 2);

    // A value set by hand as a marker: if locking or unlocking started the timers afresh, the 3
    // would be gone.
    element->Info->ClickProduceTimer = 3;
    element->SetUnlockState(false, false, false);
    EXPECT_TRUE(element->IsMergeAble);
    EXPECT_FALSE(element->IsMoveAble);
    EXPECT_FALSE(element->IsCollectAble);
    EXPECT_EQ(element->GetHandler(), nullptr);
    EXPECT_FALSE(element->IsUnlocked);
    element->SetUnlockState(true, false, false);
    EXPECT_EQ(element->Info->ClickProduceTimer, 3) << "locking and unlocking keeps the timers";
    // The repeated unlock also sends its event, so listeners must cope with two "active" in a row.
    EXPECT_EQ(events.order, (std::vector<std::string>{"active", "active", "inactive", "active"}));
}

TEST_F(ElementsTest, AKillingHitDropsTheProductsAndReportsTheDeathBeforeThePop) {
    ElementEvents events;
    auto tree = Make(kTree);
    tree->SetUnlockState(true, true, false);
    // The unlock has already sent "active"; clearing it leaves only what the damage causes.
    events.order.clear();

    tree->OnDamage(world::WorldDamageData(nullptr, 1));
    EXPECT_EQ(tree->Info->Hp, 1);
    EXPECT_TRUE(board.log.empty());

    // A hit of 5 on the 1 hp left stops at 0 rather than -4. The stump is pushed at the tree's
    // tile while the tree is still there, and the pop follows.
    tree->OnDamage(world::WorldDamageData(nullptr, 5));
    EXPECT_EQ(tree->Info->Hp, 0);
    EXPECT_EQ(board.log,
              (std::vector<std::string>{"push " + std::to_string(kStump) + " at 4,7", "pop " + std::to_string(kTree)}));
    EXPECT_EQ(events.order, std::vector<std::string>{"dead"});

    // The test's own pointer makes this call on a popped element possible, and no second death or
    // drop may come of it.
    tree->OnDamage(world::WorldDamageData(nullptr, 5));
    EXPECT_EQ(events.order.size(), 1u) << "an element at 0 hp ignores damage";
}

TEST_F(ElementsTest, APileGivesOnlyWhatFitsAndKeepsTheRest) {
    PlayerEvents playerEvents;
    auto pile = Make(kWoodPile);
    pile->Info->PileValue = 120;
    pile->SetUnlockState(true, true, false);

    pile->OnClick();  // the fixture's wood: 950 of 1000
    // There is room for 1000 - 950 = 50, so the pile pays 50 of its 120 and keeps 70.
    EXPECT_EQ(player::PlayerManager::GetCurrency(core::CurrencyType::Wood), 1000);
    EXPECT_EQ(pile->Info->PileValue, 70);
    EXPECT_TRUE(board.log.empty());

    pile->OnClick();
    EXPECT_EQ(pile->Info->PileValue, 70) << "full storage leaves the pile as it is";
    EXPECT_GE(playerEvents.limitReached, 1);

    // With the limit raised, the last 70 fit: 1000 + 70 = 1070. The pile is then empty, and only
    // now does it leave the board.
    player::PlayerManager::SetCurrencyLimit(core::CurrencyType::Wood, 2000);
    pile->OnClick();
    EXPECT_EQ(player::PlayerManager::GetCurrency(core::CurrencyType::Wood), 1070);
    EXPECT_EQ(board.log, std::vector<std::string>{"pop " + std::to_string(kWoodPile)});
}

TEST_F(ElementsTest, AnExpiredCashBoxLeavesItsCellBeforeItsSuccessorTakesIt) {
    auto info = std::make_shared<ElementInfo>(kBoxElement, world::ItemFrom::None, "", false);
    // BoxId has to be in the info before the entity is built, which is why this test does not use
    // Make.
    info->BoxId = kCashBox;
    auto box = std::make_shared<world::ElementBoxEntity>("Box", Ref<Node>(), &board, info, core::WorldLocation({2, 3}));
    box->SetUnlockState(true, true, false);
    const std::int64_t now = core::UserTimeStamp::currentTimeSeconds();
    EXPECT_TRUE(info->IsDisappearTimeBegin);
    EXPECT_GE(info->BoxDisappearTimeStamp, now + 60);

    box->Tick(0.1f);
    EXPECT_TRUE(board.log.empty());

    // Expiry is compared with the clock and not with the ticked time, so moving the stamp into the
    // past ends the wait at once.
    info->BoxDisappearTimeStamp = now - 1;
    box->Tick(0.1f);
    EXPECT_EQ(board.log, (std::vector<std::string>{"pop " + std::to_string(kBoxElement),
                                                   "box " + std::to_string(kTurnToBox) + " onto 2,3"}));
    EXPECT_FALSE(box->IsAlive());
}

TEST_F(ElementsTest, ABlessingItemIsUsedOnceAndNotAfterItLeft) {
    ElementEvents events;
    auto item = Make(kBlessing);
    item->SetUnlockState(true, true, false);
    item->OnClick();
    item->OnClick();
    // Runs well past the delay before counting, so a use at the tap and another after the delay
    // would show up as 2.
    item->Tick(world::ElementBlessingStuffHandler::kUseDelay + 1);
    EXPECT_EQ(events.used, 1);

    // Merged away before its delay ran out: the delayed use never comes.
    auto merged = Make(kBlessing);
    merged->SetUnlockState(true, true, false);
    merged->SetUnlockState(false, false, false);
    merged->Dispose();
    merged->Tick(world::ElementBlessingStuffHandler::kUseDelay + 1);
    EXPECT_EQ(events.used, 1);
}

TEST_F(ElementsTest, ATappedBlessingItemSoundsAtTheTapAndShrinksAwayBeforeItHeals) {
    ElementEvents events;
    int sounds = 0;
    Emissions::Watch([&sounds](EmissionKind kind, std::string_view name) {
        if (kind == EmissionKind::Sound && name == dd::Configure::Audio::BlessingStuff.AssetName()) ++sounds;
    });
    // The watcher holds a reference to sounds. This guard is declared after it and so is destroyed
    // first, which removes the watcher before the counter goes, also when an assertion returns
    // early.
    struct Unwatch {
        ~Unwatch() { Emissions::Watch({}); }
    } unwatch;
    auto info = std::make_shared<ElementInfo>(kBlessing, world::ItemFrom::None, "", true);
    // The shrinking is read from the node's scale, so this item needs a real node where Make would
    // pass null.
    const Ref<Node> node = Node::Create("Blessing");
    auto item = std::make_shared<ElementMainEntity>("Element", node, &board, info, core::WorldLocation({4, 7}));
    item->SetUnlockState(true, true, false);
    // Moves tweens and frames on in steps of 1/60 second. The item's own Tick is not called by the
    // test, so the use has to come from the end of the animation.
    const auto play = [](float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            Tweens::Update(1.0f / 60, 1.0f / 60);
            RunFrame();
        }
    };
    item->OnClick();
    EXPECT_EQ(sounds, 1) << "the tap itself sounds";
    play(0.6f);
    item->OnClick();  // a second tap while it shrinks starts nothing more
    EXPECT_EQ(events.used, 0) << "the land heals once the item has gone";
    EXPECT_LT(node->GetLocalScale().x, 1.0f);
    // At 0.6 seconds the item is still shrinking and at about 1.1 the use has come. The further
    // second after that gives the second tap time to show a use of its own, and none may come.
    play(0.5f);
    EXPECT_EQ(events.used, 1);
    play(1.0f);
    EXPECT_EQ(events.used, 1);
    EXPECT_EQ(sounds, 1);
}

TEST_F(ElementsTest, TheFactoryBuildsTheKindOfTheRow) {
    auto info = std::make_shared<ElementInfo>(kBoxElement, world::ItemFrom::None, "", false);
    // The factory's result lives until the end of the full expression. The cast pointer is only
    // compared with null inside it and must not be kept.
    EXPECT_NE(dynamic_cast<world::ElementBoxEntity*>(
                  world::CreateElementEntity("E", Ref<Node>(), &board, info, core::WorldLocation({0, 0})).get()),
              nullptr);
    auto plain = std::make_shared<ElementInfo>(kTree, world::ItemFrom::None, "", false);
    EXPECT_EQ(dynamic_cast<world::ElementBoxEntity*>(
                  world::CreateElementEntity("E", Ref<Node>(), &board, plain, core::WorldLocation({0, 0})).get()),
              nullptr);
}

TEST_F(ElementsTest, DragonPowerCountsOnceWhileItStandsUnlocked) {
    using Power = world::ElementDragonPowerEntity;
    auto power = Make<Power>(kPower);
    // The value comes from the row's Param when the entity is built, before any unlock.
    EXPECT_EQ(power->DragonPower, 5);
    power->SetUnlockState(true, true, false);
    EXPECT_TRUE(power->IsPowerCounted());
    EXPECT_EQ(power->AddedPower(), 5);
    power->SetUnlockState(true, false, false);  // an attack ends: no second share
    EXPECT_TRUE(power->IsPowerCounted());
    // AddedPower tells what the latest unlock added, not what the element is worth: 5 the first
    // time, then 0 while its share is already counted.
    EXPECT_EQ(power->AddedPower(), 0);
    power->SetUnlockState(false, false, false);  // pollution takes it back
    EXPECT_FALSE(power->IsPowerCounted());
    power->SetUnlockState(true, true, false);  // healing gives it again
    EXPECT_TRUE(power->IsPowerCounted());
    power->SetUnlockState(false, false, false);
    // The lock has taken the share back already, so leaving the board must not take it a second
    // time.
    power->OnPopLayer();
    EXPECT_FALSE(power->IsPowerCounted());

    // Built again from the save, standing unlocked: its share is in the saved total already.
    auto reloaded = Make<Power>(kPower);
    reloaded->SetUnlockState(true, false, false);
    EXPECT_TRUE(reloaded->IsPowerCounted());
    EXPECT_EQ(reloaded->AddedPower(), 0);
    auto locked = Make<Power>(kPower);
    locked->SetUnlockState(false, true, false);
    EXPECT_FALSE(locked->IsPowerCounted());
}

TEST_F(ElementsTest, AJarCountsWholeSecondsAndBreaksAwayWhenItsTimeIsUp) {
    auto info = std::make_shared<ElementInfo>(kJar, world::ItemFrom::None, "", false);
    // The jar starts with 3 seconds left. Two ticks of 0.6 make 1.2, of which one whole second is
    // taken: 3 - 1 = 2.
    info->SetJarInfo(world::ElementJarInfo(kJarRow, 3, 20));
    auto jar = std::make_shared<world::ElementJarEntity>("Jar", Ref<Node>(), &board, info, core::WorldLocation({1, 1}));
    jar->SetUnlockState(true, true, false);
    jar->Tick(0.6f);
    jar->Tick(0.6f);
    EXPECT_FLOAT_EQ(info->JarInfo.Time, 2);
    jar->IsUnlocking = true;
    jar->Tick(5.0f);
    EXPECT_FLOAT_EQ(info->JarInfo.Time, 2) << "a jar breaking open stops counting";
    jar->IsUnlocking = false;
    // One second away and one second ticked use up the 2 that are left, so offline time counts
    // like time on the board.
    jar->OnOffline(1);
    jar->Tick(1.0f);
    EXPECT_EQ(board.log, std::vector<std::string>{"pop " + std::to_string(kJar)});
}

TEST_F(ElementsTest, AGemUpgradeIsPaidThenReplacesTheElementAndGivesItsRewards) {
    auto hut = world::CreateElementEntity("Hut", Ref<Node>(), &board,
                                          std::make_shared<ElementInfo>(kHut, world::ItemFrom::None, "", false),
                                          core::WorldLocation({6, 2}));
    auto* up = dynamic_cast<world::ElementUpgradeEntity*>(hut.get());
    ASSERT_NE(up, nullptr);
    hut->SetUnlockState(true, true, false);
    // The tap only opens the entry window; payment and replacement wait for PlayEffectThenUpgrade.
    hut->OnClick();
    EXPECT_TRUE(up->IsOpenUpEntryUI());

    // The failed attempt below must cost nothing: adding a single gem afterwards gives exactly 8,
    // which the report has to show as the balance before the payment.
    player::PlayerManager::CostCurrency(core::CurrencyType::Gem, 3);  // 7 of the 8 it costs
    up->PlayEffectThenUpgrade();
    EXPECT_TRUE(board.log.empty());
    EXPECT_TRUE(hut->IsAlive());

    StatisticsTap spent("diamond_cost");
    const auto& tracked = spent.sent;
    player::PlayerManager::AddCurrency(player::CurrencySourceType::Get_IAP, core::CurrencyType::Gem, 1, false);
    up->PlayEffectThenUpgrade();
    EXPECT_EQ(player::PlayerManager::GetCurrency(core::CurrencyType::Gem), 0);
    ASSERT_EQ(tracked.size(), 1u) << "the gems spent are reported once";
    EXPECT_NE(tracked[0].find("\"update_element\""), std::string::npos) << tracked[0];
    EXPECT_NE(tracked[0].find("\"diamond_before\":8"), std::string::npos) << tracked[0];
    const std::string fruit = "push " + std::to_string(kFruit) + " at 6,2";
    // The old element goes first, so its cell is free for the goal element. The two reward fruits
    // are pushed last, at the same tile 6,2.
    EXPECT_EQ(board.log, (std::vector<std::string>{"pop " + std::to_string(kHut),
                                                   "push " + std::to_string(kHall) + " at 6,2", fruit, fruit}));
}

TEST_F(ElementsTest, APaidFogKeyIsSpentOnlyOnAChunkItKnows) {
    auto stray = Make(kStrayFogKey);
    stray->SetUnlockState(true, true, false);
    stray->OnClick();
    EXPECT_TRUE(board.log.empty()) << "an unknown key stays on the board";

    auto key = Make(kFogKey);
    key->SetUnlockState(true, true, false);
    key->OnClick();
    EXPECT_EQ(board.log, std::vector<std::string>{"pop " + std::to_string(kFogKey)});
    // A key that is used up must leave a lasting trace: its Param goes into the home record's paid
    // chunks, once.
    const auto& paid = player::PlayerManager::GetHomeInfo().PaidFogChunks;
    EXPECT_EQ(std::count(paid.begin(), paid.end(), 281), 1);
}

TEST_F(ElementsTest, AWellFiresWhenItsTimerRunsOutAndRollsTheNextInterval) {
    auto well = Make(kWell);
    well->Info->AutoProduceInterval = 100;
    // The first wait is a share of the interval. The 19.9 seconds ticked below leave 0.1, so it is
    // 20 of the 100 seconds, and unlocking must keep the value set here.
    well->Info->AutoProduceTimer = 100 * world::ElementBlessingWellEntity::kFirstTimerShare;
    well->SetUnlockState(true, true, false);
    EXPECT_EQ(well->GetFission(), nullptr) << "a well never gets producers";
    well->Tick(19.9f);
    EXPECT_NEAR(well->Info->AutoProduceTimer, 0.1f, 1e-3f);
    well->Tick(0.2f);
    // The tick runs 0.1 past the end, but the new interval starts at its full 100; the excess is
    // not carried over.
    EXPECT_EQ(well->Info->AutoProduceTimer, 100);
    well->SetUnlockState(false, false, false);
    well->Tick(50.0f);
    EXPECT_EQ(well->Info->AutoProduceTimer, 100) << "a locked well waits";
}

TEST_F(ElementsTest, ANormalBoxOpensOnlyWhenItsRewardsFindRoom) {
    auto info = std::make_shared<ElementInfo>(kChest, world::ItemFrom::None, "", false);
    info->BoxId = kNormalBox;
    info->BoxIsUnlock = true;
    auto box = world::CreateElementEntity("Box", Ref<Node>(), &board, info, core::WorldLocation({5, 5}));
    // The rewards are rolled when the box is built, before it is unlocked or tapped, so a refused
    // tap cannot roll them again.
    ASSERT_EQ(dynamic_cast<world::ElementBoxEntity*>(box.get())->BoxRewards.size(), 2u);
    box->SetUnlockState(true, true, false);
    StatisticsTap openings("open_box");
    const auto& opened = openings.sent;
    // A tap without room changes nothing: no reward is pushed, the box stays alive and no opening
    // is reported.
    box->OnClick();
    EXPECT_TRUE(board.log.empty());
    EXPECT_TRUE(box->IsAlive());

    board.freeTiles = 1;
    box->OnClick();
    const std::string fruit = "push " + std::to_string(kFruit) + " at 5,5";
    // The rewards are pushed at the box's own tile and the box is popped after them, so the order
    // is the reverse of the gem upgrade's.
    EXPECT_EQ(board.log, (std::vector<std::string>{fruit, fruit, "pop " + std::to_string(kChest)}));
    ASSERT_EQ(opened.size(), 1u) << "only the box that opened is reported";
    EXPECT_NE(opened[0].find("\"reward_list\":[" + std::to_string(kFruit) + "," + std::to_string(kFruit) + "]"),
              std::string::npos)
        << opened[0];
}

TEST_F(ElementsTest, OrbBoxesSplitTheirRewardsIntoGroups) {
    auto info = std::make_shared<ElementInfo>(kChest, world::ItemFrom::None, "", false);
    world::ElementBoxEntity box("Box", Ref<Node>(), &board, info, core::WorldLocation({0, 0}));
    struct Case {
        int rewards, orbs;
        std::vector<std::size_t> sizes;
    };
    // Each group gets the whole part of the division and the last one takes the rest: 7 over 3
    // orbs is 2, 2 and 2 + 1. With fewer rewards than orbs there are no empty groups: 2 over 3
    // gives a single group of 2.
    const Case cases[] = {{7, 3, {2, 2, 3}}, {2, 3, {2}}, {6, 3, {2, 2, 2}}};
    for (const Case& c : cases) {
        box.BoxRewards.assign(c.rewards, dd::ConfigIdCount{kFruit, 1});
        std::vector<std::size_t> sizes;
        for (const auto& group : box.GetOrbBoxReward(c.orbs)) sizes.push_back(group.size());
        EXPECT_EQ(sizes, c.sizes) << c.rewards << " in " << c.orbs;
    }
}

TEST_F(ElementsTest, ATapThatAsksForConfirmationWaitsForIt) {
    // The prompt needs both this flag on the row and the player's setting; further down the
    // setting alone is turned off and the tap goes straight through.
    dd::ConfElement::Data.FindMutable(kTree)->UsePrompt = true;
    auto* settings = player::PlayerManager::SettingSys();
    ASSERT_NE(settings, nullptr);
    settings->SetTapConfirm(true);
    auto tree = Make(kTree);
    tree->SetUnlockState(true, true, false);
    board.freeTiles = 6;
    tree->OnClick();
    EXPECT_TRUE(board.placed.empty());
    // A tap that is waiting for its answer is not recorded as a click.
    EXPECT_EQ(tree->LastClickTime, 0);
    tree->ConfirmClick();
    EXPECT_EQ(board.placed.size(), 3u);

    settings->SetTapConfirm(false);
    tree->OnClick();
    EXPECT_EQ(board.placed.size(), 6u);
}

TEST_F(ElementsTest, AConfirmationAfterItsElementLeftDoesNothing) {
    dd::ConfElement::Data.FindMutable(kTree)->UsePrompt = true;
    player::PlayerManager::SettingSys()->SetTapConfirm(true);
    auto tree = Make(kTree);
    tree->SetUnlockState(true, true, false);
    board.freeTiles = 6;
    // The action is made once, while the element is on the board, and looks at the element's state
    // each time it runs. That is why the same one refuses, then works, then refuses again.
    const auto confirm = tree->ConfirmAction();
    tree->IsAttachLayer = false;  // taken off the board, as for a merge's flight
    confirm();
    EXPECT_TRUE(board.placed.empty());
    tree->IsAttachLayer = true;
    confirm();
    EXPECT_EQ(board.placed.size(), 3u);
    tree->Dispose();  // used up
    confirm();
    // Three tiles and one tap are still left, so a confirmation wrongly accepted would bring the
    // count to 6.
    EXPECT_EQ(board.placed.size(), 3u);
}

TEST_F(ElementsTest, ALootElementShowsItsRewardsInTurn) {
    dd::ConfElement::Data.Add(Row(27001, dd::ElementType::ElementLoot));
    auto info = std::make_shared<ElementInfo>(27001, world::ItemFrom::None, "", false);
    info->ContainRewards = std::vector<dd::ConfigIdCount>{{kFruit, 1}, {kFruit, 2}, {kStump, 1}};
    auto loot = world::CreateElementEntity("Loot", Ref<Node>(), &board, info, core::WorldLocation({0, 0}));
    auto* shown = dynamic_cast<world::ElementLootEntity*>(loot.get());
    ASSERT_NE(shown, nullptr);
    loot->SetUnlockState(true, true, false);
    std::vector<int> seen;
    // Four readings for three rewards: the last one shows that the display goes back to the first
    // after the stump.
    for (int i = 0; i < 4; ++i) {
        loot->Tick(i == 0 ? 0.0f : world::ElementLootEntity::kItemChangeInterval);
        seen.push_back(shown->GetDisplayElementId());
    }
    // The first tick shows at once; a reward like the one shown is passed over at the next tick.
    EXPECT_EQ(seen, (std::vector<int>{kFruit, kFruit, kStump, kFruit}));

    // The rewards go through the placement builders into the loaded world (none here); the loot
    // leaves all the same.
    loot->OnClick();
    EXPECT_EQ(board.log, std::vector<std::string>{"pop 27001"});
}

TEST_F(ElementsTest, ATapCanYieldABoxWhenThereIsRoomForIt) {
    auto chestTree = Row(10009, dd::ElementType::Normal);
    chestTree.isClick = true;
    chestTree.ClickCountMin = chestTree.ClickCountMax = 1;
    // Product ids may name a box as well as an element. 503 is in the box table, so the tap has to
    // end in PushBoxNear and not in PushElementNear.
    chestTree.ClickProductList = {dd::ConfigIdCount{kNormalBox, 1}};
    dd::ConfElement::Data.Add(chestTree);
    auto tree = Make(10009);
    tree->SetUnlockState(true, true, false);
    tree->OnClick();
    EXPECT_TRUE(board.log.empty());
    // The only tap must survive the refusal, or the second try would have nothing to spend.
    EXPECT_EQ(tree->Info->ClickProduceRemainCount, 1);
    board.freeTiles = 1;
    tree->OnClick();
    EXPECT_EQ(board.log, std::vector<std::string>{"box " + std::to_string(kNormalBox) + " near 4,7"});
    EXPECT_EQ(tree->Info->ClickProduceRemainCount, 0);
}

// The share done, at most 1, times changeCount and rounded down gives the number of steps, and
// each step multiplies the scale by 1 - rate. For 5 of 10 with 4 changes that is 2 steps: 0.9 *
// 0.9 = 0.81. No fixture is needed, since the result depends on the arguments alone.
TEST(ElementRulesTest, ShrinkingFollowsTheShareOfProductionDone) {
    struct Case {
        int count, limit, changeCount;
        float rate, expected;
    };
    const Case cases[] = {
        {0, 10, 4, 0.1f, 1.0f},      // nothing done yet
        {5, 10, 4, 0.1f, 0.81f},     // halfway: two of four steps
        {9, 10, 4, 0.1f, 0.729f},    // 3.6 steps round down to three
        {20, 10, 4, 0.1f, 0.6561f},  // past the limit counts as the limit
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ElementProduceHandler::ComputeScale(1.0f, c.count, c.limit, c.changeCount, c.rate), c.expected,
                    1e-4f)
            << c.count << "/" << c.limit;
}

}  // namespace
}  // namespace torv::test

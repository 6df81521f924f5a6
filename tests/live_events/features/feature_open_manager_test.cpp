// Feature gates: the rule test, the check over every closed gate, and what opening keeps.
#include "live_events/features/feature_open_manager.h"

#include <vector>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/ui_events.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/table_enums.h"
#include "engine/anim/tween.h"
#include "player/camp/home_manager.h"
#include "player/player_fixture.h"
#include "save/records/guide_records.h"
#include "support/engine_test.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/fog/fog_layer.h"
#include "world/map/map_fixture.h"
#include "world/records/world_info.h"
#include "world/records/records_archive.h"

namespace torv::test {
namespace {

using design_data::ConfRuleFeature;
using design_data::RuleFeatureName;
using live_events::FeatureOpenManager;
using records_test::ScopedRows;
using R = RuleFeatureName;

// Fills the feature table with chosen unlock rows, drives the gate manager over the player's
// records and checks which gates open and in what order they are announced. Each test puts its
// rows in place first, since the manager reads them when it checks. An Openings object must then
// exist before Startup or OpenAll, because both can announce gates during the call. Later checks
// come from events: a change of power, the end of a guide step or freed fog. The fog tests add a
// loaded world to this.
ConfRuleFeature Row(int id, R name, int power, int fog = -1, std::vector<int> guides = {}, int day = -1) {
    ConfRuleFeature row;
    row.ID = id;
    row.Name = name;
    row.UnlockPower = power;
    row.UnlockFog = fog;
    row.UnlockGuide = std::move(guides);
    row.GameDay = day;
    return row;
}

/// A row for every gate that no check opens, so that a test opens only what it means to.
std::vector<ConfRuleFeature> AllClosed() {
    // Rows follow the order of the enum's entries, so a test can replace the row of a gate at the
    // index of its enum value. IDs count from 1.
    std::vector<ConfRuleFeature> rows;
    for (const auto& entry : EnumEntriesOf(R{}))
        rows.push_back(Row(static_cast<int>(rows.size()) + 1, entry.value, -1));
    return rows;
}

struct Openings final : Object {
    std::vector<R> names;
    // Registers by address, so the destructor must take the same handler off the bus before the
    // object is gone.
    Openings() { core::EventManager::Register(this, &Openings::On); }
    ~Openings() override { core::EventManager::UnRegister(this, &Openings::On); }
    void On(const core::FeatureOpenEvent& e) { names.push_back(e.FeatureName); }
};

class FeatureOpenTest : public PlayerTest {
protected:
    void TearDown() override {
        // Stops the gates while the player's records still exist. It also runs after tests that
        // have already shut the manager down or never started it.
        FeatureOpenManager::Shutdown();
        PlayerTest::TearDown();
    }
};

TEST(FeatureOpenRule, AnyOneConditionOpensAndNegativeOnesAreLeftOut) {
    // The Book row shows that a negative condition is skipped and not compared: a power of 999 is
    // above -1, yet the gate stays shut. The second Shop row would open at power 4 if it were
    // read, as 4 is above 0.
    const ScopedRows<ConfRuleFeature> rows({Row(1, R::Shop, 5, 2, {301, 302}, 3), Row(2, R::Book, -1, -1, {}, -1),
                                            Row(3, R::Shop, 0), Row(4, R::Chain, -1, -1, {0})});
    const struct {
        R gate;
        int power, fog, guide, day;
        bool holds;
    } cases[] = {
        {R::Shop, 5, 0, 0, 0, true},     // power reached
        {R::Shop, 4, 2, 0, 0, true},     // fog reached
        {R::Shop, 4, 1, 302, 0, true},   // a listed guide ended
        {R::Shop, 4, 1, 0, 3, true},     // days played
        {R::Shop, 4, 1, 303, 2, false},  // every condition just missed; the later Shop row is never read
        {R::Book, 999, 999, 0, 999, false},
        {R::Chain, 0, 0, 0, 0, true},  // guide 0 stands for any check not caused by a guide
        {R::Level, 0, 0, 0, 0, true},  // a gate without a row holds at once
    };
    for (const auto& c : cases)
        EXPECT_EQ(FeatureOpenManager::IsConditionSatisfied(c.gate, c.power, c.fog, c.guide, c.day), c.holds)
            << EnumName(c.gate) << " power " << c.power << " fog " << c.fog << " guide " << c.guide << " day " << c.day;

    // The starting values are not zero, so the zeros and the empty list below must have been
    // written by the call for a gate without a row.
    int power = 1, fog = 1, day = 1;
    std::vector<int> guides{7};
    FeatureOpenManager::GetFeatureCondition(R::Level, power, fog, guides, day);
    EXPECT_EQ(std::vector({power, fog, day}), std::vector({0, 0, 0}));
    EXPECT_TRUE(guides.empty());
}

TEST_F(FeatureOpenTest, WithoutRowsTheFirstCheckOpensAllButTheCheckInInItsOrder) {
    const ScopedRows<ConfRuleFeature> rows(std::vector<ConfRuleFeature>{});
    const Openings openings;
    // With no rows each condition holds at once, so this one call announces 22 gates, in the order
    // in which the manager checks them.
    FeatureOpenManager::Startup();
    const std::vector<R> order{
        R::DailyTrade,       R::DailyChest,      R::Shop,       R::ShopTrade,     R::ShopBuild,   R::ShopNpc,
        R::ShopResource,     R::Level,           R::Chain,      R::Book,          R::CampQuest,   R::SaleButton,
        R::AutoCollect,      R::NPCPower,        R::Floating,   R::EventEntrance, R::EventAttend, R::ElementGuide,
        R::ContinuousBundle, R::ParachuteBundle, R::BattlePass, R::FloatingAd};
    EXPECT_EQ(openings.names, order);
    EXPECT_FALSE(FeatureOpenManager::IsDailyCheckinOpened()) << "no level has been played";
    FeatureOpenManager::CheckFeatureOpen(0);
    EXPECT_EQ(openings.names.size(), order.size()) << "an open gate is not announced again";
}

TEST_F(FeatureOpenTest, TheShopOpensOnItsPowerAndStaysOpenAfterARestart) {
    auto table = AllClosed();
    table.push_back(Row(99, R::Shop, 0));  // a later row of the same gate is never used
    // Replaces the closed row in place, so it still comes before the row with power 0 added at the
    // end. If the later row were used, the shop would already open during Startup.
    table[static_cast<int>(R::Shop)] = Row(3, R::Shop, 5);
    table[static_cast<int>(R::Book)] = Row(11, R::Book, -1, -1, {4001});
    const ScopedRows<ConfRuleFeature> rows(table);
    const Openings openings;
    FeatureOpenManager::Startup();
    EXPECT_TRUE(openings.names.empty());

    // Power goes from 0 to 4, one short of the 5 in the row, and the next point reaches it.
    // Reaching the value is enough.
    player::HomeManager::AddDragonPower(4);
    EXPECT_FALSE(FeatureOpenManager::IsShopOpen());
    player::HomeManager::AddDragonPower(1);
    EXPECT_TRUE(FeatureOpenManager::IsShopOpen());
    EXPECT_EQ(openings.names, std::vector{R::Shop});

    // Only the end of a guide step the row lists opens the book.
    core::EventManager::Send(core::GuideStepEndEvent(4000));
    EXPECT_FALSE(FeatureOpenManager::IsBookOpen());
    core::EventManager::Send(core::GuideStepEndEvent(4001));
    EXPECT_TRUE(FeatureOpenManager::IsBookOpen());

    // A gate never closes: neither when the power falls nor across a restart.
    player::HomeManager::AddDragonPower(-5);
    // The manager stops before the records are restarted and starts again over the restored ones.
    // The listener stays registered all the while, so a repeated announcement would raise the
    // count above 2.
    FeatureOpenManager::Shutdown();
    Restart();
    FeatureOpenManager::Startup();
    EXPECT_TRUE(FeatureOpenManager::IsShopOpen());
    EXPECT_TRUE(FeatureOpenManager::IsBookOpen());
    EXPECT_EQ(openings.names.size(), 2u) << "nothing announced again after the restart";

    FeatureOpenManager::Shutdown();
    player::HomeManager::AddDragonPower(100);
    EXPECT_FALSE(FeatureOpenManager::IsChainOpen()) << "no checks once stopped";
}

TEST_F(FeatureOpenTest, OpeningEverythingAnnouncesTheCheckInBetweenThePassAndTheAdvert) {
    const ScopedRows<ConfRuleFeature> rows(AllClosed());
    const Openings openings;
    // Opens the gates without asking their conditions, as no row here could be met. The 23 names
    // are the 22 of the first check and the daily check-in.
    FeatureOpenManager::OpenAll();
    // Stops the test on a wrong size, since the lines below index up to 22.
    ASSERT_EQ(openings.names.size(), 23u);
    EXPECT_EQ(openings.names[20], R::BattlePass);
    EXPECT_EQ(openings.names[21], R::DailyBonus);
    EXPECT_EQ(openings.names[22], R::FloatingAd);
    EXPECT_TRUE(FeatureOpenManager::IsDailyCheckinOpened());
    EXPECT_TRUE(FeatureOpenManager::IsNpcEnduranceCost());
}

/// A small map loaded under a world name, with the gates started over the player's records.
class FeatureOpenFogTest : public FeatureOpenTest {
protected:
    void SetUp() override {
        FeatureOpenTest::SetUp();
        Scene::Get().Clear();
        world::WorldManager::Startup();
    }
    void TearDown() override {
        // The world goes before the scene it was loaded into is cleared, and the player's part
        // goes last.
        world::WorldManager::Shutdown();
        Scene::Get().Clear();
        Scene::Get().EndFrame();
        FeatureOpenTest::TearDown();
    }
    void Load(const std::string& name) {
        // Both maps are loaded with the same world type, so the name passed in is what tells the
        // camp apart. The world gets the address of the fixture's record, which must outlive it.
        bool errorReset = false;
        world::WorldManager::LoadWorld(name, &record, world::WorldType::Camp, 0, errorReset,
                                       world::test::LoadSmallMap(name));
    }
    /// Opens a chunk and lets it clear.
    void Clear(int chunk) {
        world::WorldManager::GetWorld()->GetFogLayer()->GetChunk(chunk)->Unlock(false);
        // 180 frames of 1/60 second give the chunk three seconds to clear.
        for (int frame = 0; frame < 180; ++frame) {
            Tweens::Update(1.0f / 60, 1.0f / 60);
            RunFrame();
        }
    }
    world::WorldInfo record;
};

TEST_F(FeatureOpenFogTest, FreedFogOpensAGateOnlyInTheCamp) {
    auto table = AllClosed();
    table[static_cast<int>(R::Book)] = Row(11, R::Book, -1, 1);
    const ScopedRows<ConfRuleFeature> rows(table);
    FeatureOpenManager::Startup();

    Load("Map_Small");
    Clear(7);
    // Proves that the fog really was freed, so that the closed gate below is due to the map and
    // not to a failed unlock.
    ASSERT_EQ(world::WorldManager::GetWorld()->GetFogLayer()->GetFreeUnlockChunkCount(), 1);
    EXPECT_FALSE(FeatureOpenManager::IsBookOpen()) << "fog freed outside the camp does not count";

    world::WorldManager::UnloadWorld();
    // Emptied only after the unload, because the loaded world was given this record's address. The
    // camp then starts without the chunk freed on the first map.
    record = {};
    Load("Map_0000");
    EXPECT_FALSE(FeatureOpenManager::IsBookOpen());
    Clear(7);
    EXPECT_TRUE(FeatureOpenManager::IsBookOpen());
}

}  // namespace
}  // namespace torv::test

// Where a placed item came from, as the save keeps it: one row per way of placing an item, each
// driven through the code that places it in a loaded camp, then read back from the world's
// records after a trip through the archive.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "design_data/tables/activity_tables.h"
#include "player/levels/level_data_handler.h"
#include "player/levels/level_manager.h"
#include "world/core/world_data_handler.h"
#include "world/element/rules/element_produce_handler.h"
#include "world/npc/npc_fixture.h"
#include "world/npc/work/npc_helper.h"
#include "world/orb/loot_orb_data_handler.h"
#include "world/records/loot_orb_records.h"

namespace torv::world::npc_test {
namespace {

constexpr int kLand = 40020, kPackage = 40021, kChest = 40022, kJarElement = 40023;
// A box or jar row has an id apart from the element that stands on the board: box 50022 is placed
// as element 40022, and jar 60023 as element 40023.
constexpr int kChestBox = 50022, kJar = 60023, kLevel = 1001;
constexpr core::Tile kSpot{5, 5};

/// Each saved item: its id (a box's element id), origin and detail, board, creatures and orbs alike.
struct Saved {
    int id;
    ItemFrom from;
    std::string detail;
};

// Reads a decoded copy, not the live world, so an origin that Encode or Decode dropped would come
// back as a default value and fail the comparison. Items with the same id stay separate entries.
std::vector<Saved> SavedItems(const WorldInfo& world) {
    const WorldInfo saved = records_test::RoundTrip(world);
    std::vector<Saved> items;
    // The element list is itself held by pointer and may be null, as may its entries.
    if (saved.ElementInfo.ElementInfoList)
        for (const auto& [key, element] : *saved.ElementInfo.ElementInfoList)
            if (element) items.push_back({element->ElementId, element->From, element->FromDetail});
    for (const auto& npc : saved.NpcInfo.NpcInfoList)
        if (npc) items.push_back({npc->Id, npc->From, npc->FromDetail});
    for (const auto& orb : saved.LootOrbInfo.LootOrbInfoList) {
        // A null orb has no item list to walk, so it is passed over before the inner loop.
        if (!orb) continue;
        for (const auto& item : orb->ItemList)
            if (item) items.push_back({item->Id, item->From, item->FromDetail});
    }
    return items;
}

// Puts down a container that already holds its rewards. Its own origin is None with an empty
// detail, so the origin expected of what comes out has to be set by the code that opens it.
ElementPtr PutWith(int id, std::vector<dd::ConfigIdCount> rewards, core::Tile tile) {
    auto record = std::make_shared<ElementInfo>(id, ItemFrom::None, "", false);
    // The rewards must be in the record before Push, since a way taps the returned element at
    // once.
    record->ContainRewards = std::move(rewards);
    return ElementPush::Builder(*NpcWorldTest::World().GetElementLayer(), record)
        ->TargetPosition(tile, true, false)
        .Push(ItemFrom::None, "", false);
}

ElementPtr Flower() {
    // Stands at {1, 1}, clear of kSpot at {5, 5}, where other ways place their items.
    return NpcWorldTest::Put(kFlower, {1, 1});
}

struct Way {
    const char* name;
    // A plain function pointer, so the lambdas capture nothing and reach the world through the
    // fixture's static functions.
    void (*place)();
    // The id expected in the save, which can differ from the id handed to the placing code:
    // ProducedBox passes 50022 and looks for 40022.
    int id;
    ItemFrom from;
    const char* detail;
};

// GoogleTest finds this by argument-dependent lookup and prints the way's name in place of the raw
// bytes of the struct.
void PrintTo(const Way& way, std::ostream* out) {
    *out << way.name;
}

// For things that come out of an element, the detail is that element's id as text, as with 40021
// for the package. The two level ways differ: claimed rewards expect the level id, 1001, while the
// sweep reward expects Level_1001, the text SetUp gives the row's Map.
const Way kWays[] = {
    {"ProducerTap",
     [] { ElementProduceHandler::Produce(*Flower(), {kBud, 1}, true, ElementProduceHandler::FissionType::Click); },
     kBud, ItemFrom::Element, "40001"},
    {"ProducedBox",
     [] { ElementProduceHandler::Produce(*Flower(), {kChestBox, 1}, true, ElementProduceHandler::FissionType::Click); },
     kChest, ItemFrom::Element, "40001"},
    {"ProducedCreature",
     [] { ElementProduceHandler::Produce(*Flower(), {kWorker, 1}, true, ElementProduceHandler::FissionType::Click); },
     kWorker, ItemFrom::Element, "40001"},
    {"Replacement", [] { ElementProduceHandler::PopSelfAndPushNew(*Flower(), kBud); }, kBud, ItemFrom::Element,
     "40001"},
    {"LootElementTap", [] { PutWith(kLand, {{kBud, 2}}, kSpot)->OnClick(); }, kBud, ItemFrom::LandGain, "Map_0000"},
    {"LootElementBoxTap", [] { PutWith(kLand, {{kChestBox, 1}}, kSpot)->OnClick(); }, kChest, ItemFrom::LandGain,
     "Map_0000"},
    {"PackageTap", [] { PutWith(kPackage, {{kBud, 1}}, kSpot)->OnClick(); }, kBud, ItemFrom::Element, "40021"},
    {"PackageCreatureTap", [] { PutWith(kPackage, {{kWorker, 1}}, kSpot)->OnClick(); }, kWorker, ItemFrom::Element,
     "40021"},
    {"JarOpened",
     [] { WorldDataHandler::UnlockJar(*NpcWorldTest::World().GetElementLayer(), kJarElement, kBud, 0, kSpot, {0, 0}); },
     kBud, ItemFrom::Element, "40023"},
    {"CarryDropped",
     [] {
         auto npc = NpcWorldTest::Add(kWorker);
         // The source id travels with the carried item: no flower is put down here, yet 40001 is
         // expected once the bud is dropped. The carry has to be set before PushCarry.
         npc->Work->SetCarryId(kBud, false, kFlower);
         npc->Work->PushCarry(kSpot, true);
     },
     kBud, ItemFrom::Element, "40001"},
    {"CreatureMergeJar", [] { NpcHelper::DispatchJarElement(kWorker, *dd::ConfElementJar::Get(kJar), kSpot, 60, 3); },
     kJarElement, ItemFrom::MergeBonus, "3001"},
    {"OrbElementReleased",
     [] {
         // The origin is given when the item is created and must come through the release
         // unchanged. The bud is then found among the elements, and the worker of the next way
         // among the creatures.
         WorldLootOrbDataHandler::DispatchItem(NpcWorldTest::World(), kSpot,
                                               *WorldLootOrbDataHandler::CreateItem(kBud, ItemFrom::Mail, "Mail"), {});
     },
     kBud, ItemFrom::Mail, "Mail"},
    {"OrbCreatureReleased",
     [] {
         WorldLootOrbDataHandler::DispatchItem(
             NpcWorldTest::World(), kSpot, *WorldLootOrbDataHandler::CreateItem(kWorker, ItemFrom::Mail, "Mail"), {});
     },
     kWorker, ItemFrom::Mail, "Mail"},
    {"LevelRewardsClaimed",
     [] {
         player::LevelDataHandler::ClaimCommonLevelRewards(
             {{player::LevelRewardItemData::Type::NormalFree, kBud, 1, 0}}, kLevel);
     },
     kBud, ItemFrom::LevelReward, "1001"},
    {"SweepRewardClaimed", [] { player::LevelManager::ClaimSweepReward(kBud, kLevel); }, kBud, ItemFrom::LevelChest,
     "Level_1001"},
};

class ItemOriginsTest : public NpcWorldTest, public ::testing::WithParamInterface<Way> {
public:
    void SetUp() override {
        // Starts from the fixture's own rows because ScopedRows replaces the whole table; with
        // only the four new kinds, the bud and flower rows would be gone.
        auto rows = ElementRows();
        const std::pair<int, dd::ElementType> kinds[] = {{kLand, dd::ElementType::ElementLoot},
                                                         {kPackage, dd::ElementType::ElementPackage},
                                                         {kChest, dd::ElementType::Box},
                                                         {kJarElement, dd::ElementType::Jar}};
        for (const auto& [id, type] : kinds) {
            dd::ConfElement row;
            row.ID = id;
            row.Type = type;
            row.Width = row.Height = 1;
            rows.push_back(row);
        }
        moreElements.emplace(rows);
        dd::ConfElementBox box;
        box.ID = kChestBox;
        box.ElementID = kChest;
        boxRows.emplace(std::vector<dd::ConfElementBox>{box});
        dd::ConfElementJar jar;
        jar.ID = kJar;
        jar.ElementID = kJarElement;
        jar.ContainElementID = kBud;
        jarRows.emplace(std::vector<dd::ConfElementJar>{jar});
        dd::ConfLevel level;
        level.ID = kLevel;
        level.Map = "Level_1001";
        levelRows.emplace(std::vector<dd::ConfLevel>{level});
        // Runs last so that the base set-up already finds the four tables filled.
        NpcWorldTest::SetUp();
    }

    // ScopedRows has no default constructor and cannot be copied, so each optional stays empty
    // until SetUp builds it in place. Destroying the fixture puts the former rows back, after
    // TearDown and before the base class is destroyed.
    std::optional<records_test::ScopedRows<dd::ConfElement>> moreElements;
    std::optional<records_test::ScopedRows<dd::ConfElementBox>> boxRows;
    std::optional<records_test::ScopedRows<dd::ConfElementJar>> jarRows;
    std::optional<records_test::ScopedRows<dd::ConfLevel>> levelRows;
};

TEST_P(ItemOriginsTest, ThePlacedItemKeepsItsOrigin) {
    const Way& way = GetParam();
    way.place();
    Run(2.0f);
    // Counts matches because a loop that met no item of this id would otherwise pass without
    // checking anything. The test asks for at least one, not an exact number, as a way may place
    // several: LootElementTap holds two buds. Each match must carry the expected origin, while
    // other items, such as the flower, are skipped.
    int found = 0;
    for (const Saved& item : SavedItems(World().GetWorldInfo())) {
        if (item.id != way.id) continue;
        ++found;
        EXPECT_EQ(item.from, way.from) << "saved with origin " << static_cast<int>(item.from);
        EXPECT_EQ(item.detail, way.detail);
    }
    EXPECT_GE(found, 1) << "nothing of id " << way.id << " was saved";
}

// The way's name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ways, ItemOriginsTest, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace torv::world::npc_test

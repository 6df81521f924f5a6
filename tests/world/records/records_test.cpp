/*
 * Builds world save records with known contents, sends them through the archive encoder and
 * decoder, and checks the bytes, the key names and the rules the records keep while a game runs.
 * The helpers that fill an element, a creature and a whole world set fields away from their
 * defaults, so that a value lost on the way shows up. The fixture supplies the two quest rows from
 * which missions take their name, target and type, and it has to exist before a filled record is
 * built. Later tests work on single layers and compare results with plain numbers or with object
 * identity.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "design_data/tables/activity_tables.h"
#include "design_data/tables/element_tables.h"
#include "world/map/map_data.h"
#include "world/records/world_info.h"
#include "world/records/records_archive.h"

namespace torv::world {
namespace {

using records_test::DecodeRecord;
using records_test::EncodeRecord;
using records_test::EncodeWith;
using records_test::KeysInOrder;
using records_test::RoundTrip;

// The name is derived from the id, so a test can tell which row a mission was filled from: id
// 100000 gives "Quest_Name_100000".
design_data::ConfQuest Quest(std::int32_t id, std::int32_t require, std::int32_t next) {
    design_data::ConfQuest row;
    row.ID = id;
    row.RequireCount = require;
    row.NextID = next;
    row.Name = "Quest_Name_" + std::to_string(id);
    row.Type = design_data::QuestType::MergeNpc;
    return row;
}

/// An element record with every saved field away from its default.
std::shared_ptr<ElementInfo> FilledElement(std::int32_t id) {
    auto e = std::make_shared<ElementInfo>();
    e->ElementId = id;
    e->Hp = 17;
    e->From = ItemFrom::LandGain;
    e->FromDetail = "Map_Camp";
    e->UpgradePoint = 6;
    e->UpgradeMissionGroupId = 31;
    // Both ids have rows in the fixture. These missions are shared pointers, so a copy of the
    // element can point at the same objects, while the box mission further down is held by value.
    e->UpgradeMissionInfos = {std::make_shared<MissionInfo>(100000), std::make_shared<MissionInfo>(100001)};
    e->UpgradeMissionInfos[0]->Count = 4;
    e->UpgradeMissionPoints = std::vector<std::int32_t>{3, 9};
    e->FloatingX = 2.5f;
    e->FloatingY = -7.25f;
    e->BoxId = 5001;
    e->BoxChargeId = 77;
    e->BoxDisappearTimeStamp = 1'900'000'123;
    e->IsDisappearTimeBegin = true;
    e->BoxIsUnlock = true;
    e->BoxMissionInfo = MissionInfo(100001);
    e->BoxMissionInfo.Count = 2;
    // A copied element drops this flag, which the copy test can show because it is set here.
    e->BoxMissionInfo.IsReviewed = true;
    // Too large for 32 bits, so a save or load that narrowed the value would not return it
    // unchanged.
    e->BoxMissionInfo.ExtraValueLong = 1'700'000'000'000;
    e->ContainRewards = std::vector<design_data::ConfigIdCount>{{1010001, 2}, {30001, 1}};
    e->PileValue = 250;
    e->CollectProduceInterval = 12.5f;
    e->CollectProduceTimer = 3.25f;
    e->CollectProduceCount = 8;
    e->CollectProgress = 0.75f;
    e->ClickProduceCache = std::vector<std::int32_t>{1010002, 1010003};
    // The load recomputes ClickProduceLimit as count plus remainder, so these three fields must
    // agree: 6 + 14 = 20. With another limit here the element saved after a load would differ from
    // the first save, and the byte comparison of the whole world would fail.
    e->ClickProduceRemainCount = 14;
    e->ClickProduceInterval = 45;
    e->ClickProduceTimer = 20.5f;
    e->ClickProduceCount = 6;
    e->ClickProduceChangeCount = 3;
    e->ClickProduceLimit = 20;
    e->AutoProduceCount = 4;
    e->AutoProduceInterval = 300;
    e->AutoProduceTimer = 120.5f;
    e->AutoChangeInterval = 900;
    e->AutoChangeTimer = 600.25f;
    e->JarInfo = ElementJarInfo(3, 58.5f, 12);
    e->HouseInfo.Time = 9.5f;
    e->HouseInfo.SleepList = {4, 8};
    e->HouseInfo.RestList = {15};
    return e;
}

// Two creatures made here differ in their unique id alone, so tests tell them apart by that id or
// by their position in the list.
std::shared_ptr<BaseNpcInfo> FilledNpc(std::int32_t uniqueId) {
    auto npc = std::make_shared<BaseNpcInfo>(uniqueId, 2010003, "Npc_DisplayName_0042", glm::vec2{4.5f, -1.25f},
                                             ItemFrom::Mission, "Quest_5");
    npc->Endurance = 200;
    // A negative value shows that the sign survives the save and that a load does not clamp hit
    // points to zero.
    npc->Hp = -3;
    npc->SetCarryID(5002, true, 1010001);
    return npc;
}

/// A world with every layer holding saved state away from its defaults.
WorldInfo FilledWorld() {
    // Needs the quest rows in place, since the missions set below and those inside each filled
    // element refer to ids 100000 and 100001.
    WorldInfo world("Map_Camp");
    world.Point = 417;
    // These fractions are exact in binary floating point, so the position can be compared with
    // plain equality after a load.
    world.MapInfo.SetPosition({12.5f, -3.25f, -10});
    world.MapInfo.SetScale(1.75f);
    world.FogInfo.FogValueList = {{0, 3, 280}, {5, 0, 71}};
    world.ElementInfo.MapSize = {40, 30};
    // The negative y matters: tiles are stored under one packed integer key, and a sign lost in
    // packing would move the element to another tile.
    world.ElementInfo.SetElementInfo(7, -2, FilledElement(1010001));
    world.ElementInfo.SetElementInfo(3, 4, FilledElement(1020004));
    // Kept above the ids 7 and 8 used below. The counter holds the next id to hand out, so a
    // creature created after this load would get 9 and not clash.
    world.NpcInfo.BaseNpcUniqueId = 9;
    world.NpcInfo.AddNpc(FilledNpc(7));
    world.NpcInfo.AddNpc(FilledNpc(8));
    auto orb = std::make_shared<LootOrbInfo>();
    orb->Position = {-6.5f, 2};
    orb->OrbNameKey = "Element_LootOrb_EventReward";
    orb->Quality = LootOrbQuality::Level2;
    auto held = std::make_shared<LootOrbItemInfo>(FilledElement(1030001));
    held->From = ItemFrom::EventReward;
    held->FromDetail = "12";
    // This item has no element of its own, unlike the one before it, so the load has to bring back
    // a null element here and not a default one.
    auto creature = std::make_shared<LootOrbItemInfo>();
    creature->Id = 2010003;
    creature->From = ItemFrom::Charge;
    creature->FromDetail = "Bundle_3";
    orb->ItemList = {held, creature};
    world.LootOrbInfo.AddLootOrb(orb);
    world.ElementFloatingInfo.AddElementInfo(FilledElement(1002210));
    // A grid of two columns with three places each, all null. Two places get a node below, and the
    // others stay null to show that gaps survive the save.
    UnlockSystemInfo::NodeGrid nodes(2, std::vector<std::shared_ptr<UnlockNodeInfo>>(3));
    nodes[0][1] = std::make_shared<UnlockNodeInfo>(UnlockState::Dead, 40);
    // With 40 needed and 15 gathered, 25 are still missing, which is the figure checked after the
    // load.
    nodes[0][1]->CurrentBlessing = 15;
    nodes[1][2] = std::make_shared<UnlockNodeInfo>(UnlockState::SuperDead, 5);
    world.UnlockSysInfo.SetUnlockStoneList(std::move(nodes));
    world.UnlockSysInfo.SetUnlockCount(4);
    world.UnlockSysInfo.SetTotalCount(9);
    // The 0 at index 1 becomes a sub mission that is present but empty, which differs from a place
    // that holds no mission. The same id may appear twice.
    const std::int32_t missions[] = {100000, 0, 100001, 100000};
    world.MissionSysInfo.SetMissions(missions);
    world.MissionSysInfo.SubMissions[0]->AddProgress(3);
    world.MissionSysInfo.MainMission->IsRewarded = true;
    world.MissionSysInfo.MainMission->ExtraValueInt = -8;
    return world;
}

// GoogleTest constructs a new fixture for each test, so the rows are there before a test body
// creates its first mission. Mission 100000 needs 10 and leads on to 100001, which needs 5.
class WorldRecords : public ::testing::Test {
protected:
    records_test::ScopedRows<design_data::ConfQuest> quests{{Quest(100000, 10, 100001), Quest(100001, 5, 0)}};
};

// Comparing bytes covers every stored key at once, but it can't notice a field that the encoder
// leaves out. The single checks therefore compare loaded values with the numbers that were put in.
TEST_F(WorldRecords, AWholeWorldSurvivesASaveAndALoad) {
    const WorldInfo world = FilledWorld();
    const save::ArchiveBytes bytes = EncodeRecord(world);
    const WorldInfo back = DecodeRecord<WorldInfo>(bytes);

    // A field the load dropped would be saved again at its default, and the bytes would differ.
    EXPECT_EQ(EncodeRecord(back), bytes);

    EXPECT_EQ(back.WorldName, "Map_Camp");
    EXPECT_EQ(back.MapInfo.Position, glm::vec3(12.5f, -3.25f, -10));
    const auto element = back.ElementInfo.GetElementInfo(7, -2);
    // Asserted and not just expected, because the lines below dereference the pointer. The same
    // holds for the list sizes checked before indexing.
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->From, ItemFrom::LandGain);
    EXPECT_EQ(element->ContainRewards, (std::vector<design_data::ConfigIdCount>{{1010001, 2}, {30001, 1}}));
    ASSERT_EQ(back.NpcInfo.NpcInfoList.size(), 2u);
    // Index 1 is the creature with unique id 8: the list keeps the order in which creatures were
    // added.
    EXPECT_EQ(back.NpcInfo.NpcInfoList[1]->Hp, -3);
    EXPECT_EQ(back.NpcInfo.NpcInfoList[1]->NameId, "Npc_DisplayName_0042");
    ASSERT_EQ(back.LootOrbInfo.LootOrbInfoList.size(), 1u);
    const auto& items = back.LootOrbInfo.LootOrbInfoList[0]->ItemList;
    ASSERT_EQ(items.size(), 2u);
    ASSERT_NE(items[0]->ElementInfo, nullptr);
    EXPECT_EQ(items[0]->ElementInfo->ElementId, 1030001);
    EXPECT_EQ(items[1]->ElementInfo, nullptr);
    // Healthy land has no node, and stays healthy through a load.
    EXPECT_EQ(back.UnlockSysInfo.GetState({0, 0}), UnlockState::Normal);
    EXPECT_EQ(back.UnlockSysInfo.GetState({1, 2}), UnlockState::SuperDead);
    // 40 needed less 15 gathered.
    EXPECT_EQ(back.UnlockSysInfo.GetNeedBlessing({0, 1}), 25);
    ASSERT_TRUE(back.MissionSysInfo.SubMissions[1].has_value());
    EXPECT_TRUE(back.MissionSysInfo.SubMissions[1]->IsEmpty());
    EXPECT_EQ(back.MissionSysInfo.SubMissions[0]->Count, 3);
}

// The key strings belong to the save format, spelling included, as in "IsCarrayBox" and
// "_nodeList". Renaming a C++ field must leave its string alone, or existing saves would read that
// field as missing.
TEST_F(WorldRecords, KeysAreStoredUnderTheirNamesInOrder) {
    // A filled element is needed because an optional field without a value, such as
    // ContainRewards, writes no key that could be found.
    const auto element = FilledElement(1010001);
    auto npcs = NpcLayerInfo();
    npcs.AddNpc(FilledNpc(1));
    LootOrbItemInfo creature;
    creature.Id = 2010003;
    LootOrbInfo orb;
    orb.ItemList.push_back(std::make_shared<LootOrbItemInfo>(creature));
    LootOrbLayerInfo orbs;
    orbs.AddLootOrb(std::make_shared<LootOrbInfo>(orb));
    ElementFloatingLayerInfo floating;
    floating.AddElementInfo(FilledElement(1002210));
    MissionSystemInfo missions;
    const std::int32_t ids[] = {100000, 100001, 0, 100000};
    missions.SetMissions(ids);
    const WorldInfo world = FilledWorld();
    ElementLayerInfo layer;
    // The board's element list is optional, so one element is placed before its key and value
    // arrays are looked for.
    layer.SetElementInfo(1, 1, FilledElement(1010001));
    // This world, the map view and the node are left at their defaults, so the check also shows
    // that their keys are written when nothing has been changed.
    const WorldInfo fresh;
    const MapLayerInfo view;
    const MissionInfo quest(100000);
    const UnlockNodeInfo node;
    const auto npc = FilledNpc(3);

    // Each case pairs a record with its keys in stored order. That order is not the one in which
    // the helpers assign fields: ClickProduceLimit, for example, comes before
    // ClickProduceRemainCount here.
    const records_test::KeyCase cases[] = {
        {fresh,
         {"WorldName", "Point", "MapInfo", "FogInfo", "ElementInfo", "NpcInfo", "LootOrbInfo", "ElementFloatingInfo",
          "UnlockSysInfo", "MissionSysInfo"}},
        {view, {"Position", "Scale"}},
        {world.FogInfo, {"FogValueList"}},
        {layer, {"MapSize", "ElementInfoList_key", "ElementInfoList_value"}},
        {*element,
         {"ElementId",
          "Hp",
          "From",
          "FromDetail",
          "UpgradePoint",
          "UpgradeMissionGroupId",
          "UpgradeMissionInfos",
          "UpgradeMissionPoints",
          "FloatingX",
          "FloatingY",
          "BoxId",
          "BoxChargeId",
          "BoxDisappearTimeStamp",
          "IsDisappearTimeBegin",
          "BoxIsUnlock",
          "BoxMissionInfo",
          "ContainRewards",
          "PileValue",
          "CollectProduceInterval",
          "CollectProduceTimer",
          "CollectProduceCount",
          "CollectProgress",
          "ClickProduceCache",
          "ClickProduceLimit",
          "ClickProduceRemainCount",
          "ClickProduceInterval",
          "ClickProduceTimer",
          "ClickProduceCount",
          "ClickProduceChangeCount",
          "AutoProduceInterval",
          "AutoProduceCount",
          "AutoProduceTimer",
          "AutoChangeInterval",
          "AutoChangeTimer",
          "JarInfo",
          "HouseInfo"}},
        {element->JarInfo, {"JarId", "Time", "Price"}},
        {element->HouseInfo, {"Time", "SleepList", "RestList"}},
        {quest, {"IsRewarded", "IsReviewed", "ID", "Count", "ExtraValueInt", "ExtraValueLong"}},
        {missions, {"MainMission", "SubMissions"}},
        {*npc,
         {"UniqueId", "Id", "NameId", "Position", "Endurance", "Hp", "From", "FromDetail", "CarryId", "IsCarrayBox",
          "CarryFrom"}},
        {npcs, {"BaseNpcUniqueId", "NpcInfoList"}},
        {creature, {"Id", "From", "FromDetail"}},
        {orb, {"Position", "OrbNameKey", "Quality", "ItemList"}},
        {orbs, {"LootOrbInfoList"}},
        {floating, {"FloatingElementInfos"}},
        {node, {"State", "CurrentBlessing", "UnlockBlessing"}},
        {world.UnlockSysInfo, {"_unlockCount", "_totalCount", "_nodeList"}},
    };
    records_test::ExpectKeysInOrder(cases);
}

// The stored names carry their own namespace, unrelated to torv::world, so moving or renaming a
// C++ type must not change them. The names are constants and need no quest rows, hence no fixture.
TEST(WorldRecordNames, AreTheStoredClassNames) {
    const std::pair<std::string_view, std::string_view> names[] = {
        {WorldInfo::kArchiveType, "Game.Data.Info.World.WorldInfo"},
        {MapLayerInfo::kArchiveType, "Game.Data.Info.World.MapLayerInfo"},
        {FogLayerInfo::kArchiveType, "Game.Data.Info.World.FogLayerInfo"},
        {ElementLayerInfo::kArchiveType, "Game.Data.Info.World.ElementLayerInfo"},
        {ElementInfo::kArchiveType, "Game.Data.Info.World.ElementInfo"},
        {ElementJarInfo::kArchiveType, "Game.Data.Info.World.ElementJarInfo"},
        {ElementHouseInfo::kArchiveType, "Game.Data.Info.World.ElementHouseInfo"},
        {MissionInfo::kArchiveType, "Game.Data.Info.World.MissionInfo"},
        {MissionSystemInfo::kArchiveType, "Game.Data.Info.World.MissionSystemInfo"},
        {NpcLayerInfo::kArchiveType, "Game.Data.Info.World.NpcLayerInfo"},
        {BaseNpcInfo::kArchiveType, "Game.Data.Info.World.BaseNpcInfo"},
        {LootOrbLayerInfo::kArchiveType, "Game.Data.Info.World.LootOrbLayerInfo"},
        {LootOrbInfo::kArchiveType, "Game.Data.Info.World.LootOrbInfo"},
        {LootOrbItemInfo::kArchiveType, "Game.Data.Info.World.LootOrbItemInfo"},
        {ElementFloatingLayerInfo::kArchiveType, "Game.Data.Info.World.ElementFloatingLayerInfo"},
        {UnlockSystemInfo::kArchiveType, "Game.Data.Info.World.UnlockSystemInfo"},
        {UnlockNodeInfo::kArchiveType, "Game.Data.Info.World.UnlockNodeInfo"},
    };
    // Both sides are string views, so the characters are compared and not the addresses.
    for (const auto& [stored, expected] : names) EXPECT_EQ(stored, expected);
}

TEST_F(WorldRecords, MissingKeysReadAsTheDefaults) {
    // An archive without any bytes acts as a save in which every key is missing.
    const save::ArchiveBytes nothing;
    const auto world = DecodeRecord<WorldInfo>(nothing);
    EXPECT_EQ(world.WorldName, "");
    EXPECT_EQ(world.MapInfo.Position, MapLayerInfo::kNoView);
    EXPECT_EQ(world.MapInfo.Scale, 1);
    EXPECT_TRUE(world.FogInfo.FogValueList.empty());
    EXPECT_EQ(world.NpcInfo.BaseNpcUniqueId, 1);
    // The world has no MissionSysInfo key, so there is no mission record to read and no main
    // mission appears. Decoding the mission record directly, as below, does create one.
    EXPECT_FALSE(world.MissionSysInfo.MainMission.has_value());

    // Missions read without a saved main mission have an empty one that nothing counts.
    const auto missions = DecodeRecord<MissionSystemInfo>(nothing);
    ASSERT_TRUE(missions.MainMission.has_value());
    EXPECT_TRUE(missions.MainMission->IsEmpty());
    // An empty mission counts as done, so it can't hold up a check that all missions are finished.
    // A mission with an unknown id behaves the other way round and stays open.
    EXPECT_TRUE(missions.MainMission->IsDone());
    for (const auto& place : missions.SubMissions) EXPECT_FALSE(place.has_value());

    const auto element = DecodeRecord<ElementInfo>(nothing);
    EXPECT_EQ(element.From, ItemFrom::None);
    EXPECT_TRUE(element.BoxMissionInfo.IsEmpty());
    EXPECT_FALSE(element.ContainRewards.has_value());
    // The two optional lists differ when their key is missing: rewards stay without a value, while
    // the points become an empty list. An optional without a value is not equal to an empty
    // vector, so this line tells the two apart.
    EXPECT_EQ(element.UpgradeMissionPoints, std::vector<std::int32_t>{});
    EXPECT_EQ(element.JarInfo.JarId, 0);
    EXPECT_TRUE(element.HouseInfo.SleepList.empty());
    // Rewards that were never held are not stored again either.
    std::string missing;
    EXPECT_FALSE(KeysInOrder(EncodeRecord(element), {"ContainRewards"}, &missing));

    const auto node = DecodeRecord<UnlockNodeInfo>(nothing);
    EXPECT_EQ(node.State, UnlockState::Dead);
    // Without a stored need the node is dead and asks for the largest 32-bit number, so it does
    // not pass for land that needs nothing more.
    EXPECT_EQ(node.UnlockBlessing, std::numeric_limits<std::int32_t>::max());

    const auto npc = DecodeRecord<BaseNpcInfo>(nothing);
    EXPECT_EQ(npc.Id, -1);
    // Searching backwards from position 0 can match at the start alone, so this tests the prefix.
    // The rest of the name is left open.
    EXPECT_EQ(npc.NameId.rfind("Npc_DisplayName_", 0), 0u) << npc.NameId;

    const auto item = DecodeRecord<LootOrbItemInfo>(nothing);
    EXPECT_EQ(item.ElementInfo, nullptr);
}

// Decoding into a record already in use is uneven: a missing key leaves most fields as they were,
// but a missing origin resets From to None. Code that decodes over a live record can't rely on its
// origin surviving.
TEST_F(WorldRecords, AMissingOriginReadsNoneWhateverTheRecordHeld) {
    BaseNpcInfo npc = *FilledNpc(2);
    // The archive holds the Id key and nothing else, so every other field shows what a missing key
    // does to a filled record.
    npc.Decode(*records_test::Decoded(EncodeWith([](save::ArchiveEncoder& e) { e.Write("Id", std::int32_t{5}); })));
    EXPECT_EQ(npc.From, ItemFrom::None);
    EXPECT_EQ(npc.FromDetail, "Quest_5");  // the other keys keep the current value
    EXPECT_EQ(npc.Id, 5);
}

TEST_F(WorldRecords, AnElementReadBackRecountsItsTapLife) {
    auto element = FilledElement(1010001);
    // A wrong limit on purpose: the load ignores the 99 and gives 6 + 14 = 20.
    element->ClickProduceLimit = 99;
    element->ClickExtraProduceRemainCount = 4;
    const auto back = RoundTrip(*element);
    EXPECT_EQ(back.ClickProduceLimit, element->ClickProduceCount + element->ClickProduceRemainCount);
    // The extra remainder lasts for the running game and starts again at 0 after a load, although
    // 4 was set before saving.
    EXPECT_EQ(back.ClickExtraProduceRemainCount, 0);
}

// The board is saved as two parallel arrays, keys and values. With the values missing, the whole
// list is dropped and not half built, yet the map size beside it is still read.
TEST_F(WorldRecords, ABoardWithoutUsableDictionaryReadsAsEmpty) {
    const auto bytes = EncodeWith([](save::ArchiveEncoder& e) {
        e.Write("MapSize", glm::ivec2{8, 6});
        e.WriteArray("ElementInfoList_key", std::vector<std::int32_t>{TileKey(1, 1)});
    });
    auto layer = DecodeRecord<ElementLayerInfo>(bytes);
    EXPECT_EQ(layer.MapSize, glm::ivec2(8, 6));
    EXPECT_FALSE(layer.ElementInfoList.has_value());
    // With no list at all, lookups must still answer, with null for a tile and an empty list for
    // the whole board.
    EXPECT_EQ(layer.GetElementInfo(1, 1), nullptr);
    EXPECT_TRUE(layer.GetElementInfoList().empty());
}

// Enumeration follows the order in which tiles were filled, not their coordinates: (9, -3) comes
// before (-2, 7) because it was set first. Finding the first element with an id depends on this.
TEST_F(WorldRecords, BoardLookupsUseTheAnchorTileInEnumerationOrder) {
    ElementLayerInfo layer;
    auto first = std::make_shared<ElementInfo>();
    first->ElementId = 5;
    auto other = std::make_shared<ElementInfo>();
    other->ElementId = 6;
    auto second = std::make_shared<ElementInfo>();
    second->ElementId = 5;
    layer.SetElementInfo(9, -3, first);
    layer.SetElementInfo(0, 0, other);
    layer.SetElementInfo(-2, 7, second);

    glm::ivec2 tile;
    ASSERT_TRUE(layer.GetElementInfoByID(5, tile));
    EXPECT_EQ(tile, glm::ivec2(9, -3));  // a negative y survives the packed key
    std::vector<glm::ivec2> tiles;
    const auto all = layer.GetAllElementInfosByID(5, tiles);
    EXPECT_EQ(all, (std::vector<std::shared_ptr<ElementInfo>>{first, second}));
    EXPECT_EQ(tiles, (std::vector<glm::ivec2>{{9, -3}, {-2, 7}}));
    EXPECT_FALSE(layer.GetElementInfoByID(42, tile));
    // A failed search resets the tile to (0, 0), which is also a real tile and holds an element
    // here. Callers must go by the returned bool and not by the tile.
    EXPECT_EQ(tile, glm::ivec2(0, 0));

    // Storing null empties the tile, and the search by id then moves on to the next match instead
    // of returning a null element.
    layer.SetElementInfo(9, -3, nullptr);
    EXPECT_EQ(layer.GetElementInfo(9, -3), nullptr);
    EXPECT_EQ(layer.GetElementInfoByID(5), second);
    // The saved order is the order tiles were filled, so a load gives the same first match.
    const auto back = RoundTrip(layer);
    EXPECT_EQ(back.GetElementInfoByID(5, tile), true);
    EXPECT_EQ(tile, glm::ivec2(-2, 7));
}

// The result tells whether the mission was still open, not whether its count changed.
TEST_F(WorldRecords, MissionProgressIsClampedAndStopsWhenDone) {
    struct Case {
        std::int32_t count, add;
        bool taken;
        std::int32_t after;
    };
    // The target is 10. 8 + 5 = 13 is cut to 10, a count of 10 refuses more, 2 - 3 = -1 is raised
    // to 0 and still accepted, and adding 0 to 4 is accepted with no change.
    for (const Case& c : {Case{8, 5, true, 10}, Case{10, 1, false, 10}, Case{2, -3, true, 0}, Case{4, 0, true, 4}}) {
        MissionInfo mission(100000);
        mission.Count = c.count;
        EXPECT_EQ(mission.AddProgress(c.add), c.taken) << c.count << " + " << c.add;
        EXPECT_EQ(mission.Count, c.after) << c.count << " + " << c.add;
    }
}

// Name, target and type are looked up by id when a mission is read and are not taken from the
// save, so a changed quest row also applies to missions saved earlier.
TEST_F(WorldRecords, AMissionTakesItsTargetFromTheCurrentTable) {
    MissionInfo saved(100000, true);
    saved.Count = 3;
    const auto back = RoundTrip(saved);
    EXPECT_EQ(back.Name, "Quest_Name_100000");
    EXPECT_EQ(back.MaxCount, 10);
    EXPECT_EQ(back.Type, design_data::QuestType::MergeNpc);
    EXPECT_TRUE(back.HasNext());

    // Id 555 has no row, so the target becomes a number meant not to be reached and the mission
    // does not count as done at a count of 0.
    const MissionInfo unknown(555);
    EXPECT_EQ(unknown.MaxCount, MissionInfo::kUnreachableCount);
    EXPECT_FALSE(unknown.IsDone());
    EXPECT_FALSE(unknown.HasNext());

    MissionInfo done(100001);
    done.Count = 5;
    done.IsRewarded = true;
    MissionInfo copy = MissionInfo::Copy(done);
    EXPECT_TRUE(copy.IsDone());
    EXPECT_TRUE(copy.IsRewarded);
    // The copy is a separate object that starts with the same count and reward flag, so clearing
    // its count leaves the source at 5.
    copy.Count = 0;
    EXPECT_EQ(done.Count, 5);
}

// Damage of 4 takes 10 to 6, a negative amount is ignored and does not heal, and 50 stops at 0 and
// not at -44.
TEST_F(WorldRecords, ElementAndHouseRules) {
    ElementInfo element;
    element.Hp = 10;
    element.DecHp(4);
    EXPECT_EQ(element.Hp, 6);
    element.DecHp(-5);
    EXPECT_EQ(element.Hp, 6);
    element.DecHp(50);
    EXPECT_EQ(element.Hp, 0);

    ElementHouseInfo house;
    house.AddSleepNpc(3);
    // Adding a creature twice keeps one entry, and removing one that is absent does nothing. The
    // sleep and rest lists are independent, so creature 3 can be in both.
    house.AddSleepNpc(3);
    house.AddRestNpc(3);
    EXPECT_EQ(house.SleepList, std::vector<std::int32_t>{3});
    house.RemoveRestNpc(3);
    house.RemoveRestNpc(3);
    EXPECT_TRUE(house.RestList.empty());

    ElementJarInfo jar(1, 0.5f, 3);
    jar.DecTime(2);
    // Unlike hit points, the jar's time has no floor: 0.5 - 2 = -1.5.
    EXPECT_FLOAT_EQ(jar.Time, -1.5f);
}

TEST_F(WorldRecords, ACopiedElementSharesItsUpgradeMissionsOnly) {
    const auto source = FilledElement(1010001);
    const auto copy = ElementInfo::Copy(*source);
    // Compares pointers: both elements hold the same mission object, so progress made through one
    // shows in the other.
    EXPECT_EQ(copy->UpgradeMissionInfos[0], source->UpgradeMissionInfos[0]);
    EXPECT_EQ(copy->UpgradeMissionPoints, source->UpgradeMissionPoints);
    EXPECT_EQ(copy->BoxMissionInfo.ID, 100001);
    EXPECT_EQ(copy->BoxMissionInfo.Count, 2);
    // The box mission of the copy keeps its id and count but starts without the reviewed flag,
    // which the source has set.
    EXPECT_FALSE(copy->BoxMissionInfo.IsReviewed);
    EXPECT_EQ(copy->ClickProduceCache, source->ClickProduceCache);
    copy->HouseInfo.AddSleepNpc(99);
    EXPECT_EQ(source->HouseInfo.SleepList, (std::vector<std::int32_t>{4, 8}));

    const auto bare = ElementInfo::Copy(ElementInfo());
    EXPECT_TRUE(bare->UpgradeMissionInfos.empty());
    // Copying turns optional lists without a value into empty lists that are present, so a copy is
    // not an exact image of a bare element. The value is asserted first because dereferencing an
    // empty optional is undefined.
    ASSERT_TRUE(bare->UpgradeMissionPoints.has_value());
    ASSERT_TRUE(bare->ContainRewards.has_value());
    EXPECT_TRUE(bare->ContainRewards->empty());
}

TEST_F(WorldRecords, ASeededBoardSetsUpItsBoxesAndFillsItsOrbsAndLeavesFogAndMasksOut) {
    design_data::ConfElementBox quest, normal;
    quest.ID = 7001;
    quest.Type = design_data::BoxType::Quest;
    quest.Quest = 100001;
    quest.ChargeId = 40;
    normal.ID = 7002;
    normal.Type = design_data::BoxType::Normal;
    // The box rows must stay in place until the board has been seeded, because the boxes look up
    // their type, quest and charge there.
    records_test::ScopedRows<design_data::ConfElementBox> boxes{{quest, normal}};

    MapData map;
    map.MapName = "Map_Seed";
    map.Width = 4;
    map.Height = 1;
    // Indexed by x first, then y: four columns of one tile.
    map.TileDatas.assign(4, std::vector<MapTileData>(1));
    // Tile (3, 0) lies under fog chunk 2, so the box listed for it must not appear on the board.
    map.TileDatas[3][0].FogIndex = 2;
    const auto entry = [](int x, MapElementType type, int boxId = 0) {
        MapElementData e;
        e.ElementId = 150;
        e.Position = TileKey(x, 0);
        e.Type = type;
        e.BoxId = boxId;
        return e;
    };
    MapElementData orb = entry(2, MapElementType::Orb);
    orb.OrbItemCount = 2;
    // Five candidates for an orb that holds two items.
    for (int id = 101; id <= 105; ++id) orb.ItemListMsg.push_back({id, 1, 100, 0});
    // The mask comes last and shares tile (1, 0) with a box, so a mask that was placed like an
    // element would overwrite the box.
    map.ElementDatas = {entry(0, MapElementType::Box, 7001), entry(1, MapElementType::Box, 7002), orb,
                        entry(3, MapElementType::Box, 7002), entry(1, MapElementType::Mask)};

    ElementLayerInfo board;
    board.SetMapData(map);
    // A quest box placed by the map can be done and bought like one that a fog chunk brings.
    const auto questBox = board.GetElementInfo(0, 0);
    ASSERT_NE(questBox, nullptr);
    EXPECT_EQ(questBox->BoxId, 7001);
    EXPECT_EQ(questBox->BoxMissionInfo.ID, 100001);
    EXPECT_EQ(questBox->BoxChargeId, 40);
    EXPECT_FALSE(questBox->BoxIsUnlock);
    ASSERT_NE(board.GetElementInfo(1, 0), nullptr);  // the mask entry does not replace it
    EXPECT_TRUE(board.GetElementInfo(1, 0)->BoxIsUnlock);
    EXPECT_EQ(board.GetElementInfo(3, 0), nullptr);  // under fog

    const auto loot = board.GetElementInfo(2, 0);
    ASSERT_NE(loot, nullptr);
    // The board replaces the entry's own element id, 150, with that of the orb.
    EXPECT_EQ(loot->ElementId, 1990000);
    EXPECT_EQ(loot->From, ItemFrom::LandGain);
    EXPECT_EQ(loot->FromDetail, "Map_Seed");
    ASSERT_TRUE(loot->ContainRewards.has_value());
    ASSERT_EQ(loot->ContainRewards->size(), 2u);
    // Which two of the five candidates are drawn is left open. The rule is that one candidate is
    // not drawn twice.
    EXPECT_NE((*loot->ContainRewards)[0].Id, (*loot->ContainRewards)[1].Id);
}

TEST_F(WorldRecords, LandNodesGatherBlessingAndHeal) {
    UnlockSystemInfo land;
    // All nine places start without a node, so the land is healthy until a lock creates one.
    land.SetUnlockStoneList(UnlockSystemInfo::NodeGrid(3, std::vector<std::shared_ptr<UnlockNodeInfo>>(3)));
    land.SetTotalCount(1);
    land.SetStoneLock({1, 1}, 30);
    EXPECT_EQ(land.GetState({1, 1}), UnlockState::Dead);
    land.AddCurrentBlessing({1, 1}, 50);
    EXPECT_EQ(land.GetCurrentBlessing({1, 1}), 30);  // never past the need
    EXPECT_EQ(land.GetNeedBlessing({1, 1}), 0);
    // Locking again discards what was gathered: had the 30 been kept, the new need of 10 would
    // already be met and nothing would be missing.
    land.SetStoneLock({1, 1}, 10);
    EXPECT_EQ(land.GetNeedBlessing({1, 1}), 10);
    EXPECT_FALSE(land.AllIsUnlock());
    land.Unlock({1, 1});
    // The second call finds healthy land and must not count again, or the count would pass the
    // total of 1.
    land.Unlock({1, 1});
    EXPECT_EQ(land.GetUnlockCount(), 1);
    EXPECT_TRUE(land.AllIsUnlock());
    EXPECT_EQ(land.GetState({1, 1}), UnlockState::Normal);
    // Outside the grid nothing is stored and everything reads healthy.
    land.SetStoneLock({7, -1}, 5);
    EXPECT_EQ(land.GetNeedBlessing({7, -1}), 0);
}

TEST_F(WorldRecords, FreeFogChunksOpenedAreCountedFromTheGrid) {
    FogLayerInfo fog;
    // An empty grid means that there is no map yet, so the answer is 0 and not the full number of
    // chunks.
    EXPECT_EQ(fog.GetUnlockedFreeChunkCount(), 0);
    // Every free chunk but 2 and 71 is open; paid chunk values are not counted.
    fog.FogValueList = {{0, 2, 280}, {71, 2, 0}};
    // Chunk 2 covers two tiles but is subtracted once. Together with 71 that makes two closed
    // chunks, and 280 is not subtracted.
    EXPECT_EQ(fog.GetUnlockedFreeChunkCount(), CampFogChunks::FreeFogChunkCount + 1 - 2);
    fog.ClearFogValue({1, 0});
    // The grid is two by three, so (5, 5) lies outside it and the call must leave it alone.
    fog.ClearFogValue({5, 5});
    EXPECT_EQ(fog.FogValueList[1][0], 0);
}

TEST_F(WorldRecords, LayerListsAppendWhatIsReadAndRemoveByIdentity) {
    NpcLayerInfo npcs;
    EXPECT_EQ(npcs.CreateUniqueId(), 1);
    EXPECT_EQ(npcs.CreateUniqueId(), 2);
    const auto kept = FilledNpc(1);
    npcs.AddNpc(kept);
    const auto bytes = EncodeRecord(npcs);
    // Decoding adds to the list and does not replace it: one creature present and one read make
    // two. A layer that is to hold just the saved creatures must be empty before it is decoded.
    npcs.Decode(*records_test::Decoded(bytes));
    ASSERT_EQ(npcs.NpcInfoList.size(), 2u);
    const BaseNpcInfo twin = *kept;
    // Removal compares addresses, so a copy with equal fields removes nothing.
    npcs.RemoveNpc(&twin);  // an equal record is not the record
    EXPECT_EQ(npcs.NpcInfoList.size(), 2u);
    npcs.RemoveNpc(kept.get());
    ASSERT_EQ(npcs.NpcInfoList.size(), 1u);
    EXPECT_NE(npcs.NpcInfoList[0], kept);
    // Two ids were handed out before the save, so the counter stood at 3 and is read back as 3.
    EXPECT_EQ(npcs.BaseNpcUniqueId, 3);
}

TEST_F(WorldRecords, ResetEmptiesAWorldAndPointsMayGoNegative) {
    WorldInfo world = FilledWorld();
    world.Reset();
    // Comparing with the bytes of a new world catches any stored field that the reset forgets.
    EXPECT_EQ(EncodeRecord(world), EncodeRecord(WorldInfo()));
    world.AddPoint(3);
    world.AddPoint(-5);
    // 0 + 3 - 5 = -2: points have no lower limit.
    EXPECT_EQ(world.Point, -2);
}

}  // namespace
}  // namespace torv::world

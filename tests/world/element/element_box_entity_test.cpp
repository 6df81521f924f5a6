// A box on a loaded board: what it gives out is saved as the box's, comes out of the box, and is
// rolled for the kind of world it stands in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "catalog/res_define.h"
#include "core/assets/asset_manager.h"
#include "core/host/user_time_stamp.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/fault.h"
#include "engine/scene/node.h"
#include "ui/player_screens_fixture.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_box_entity.h"
#include "world/map/map_fixture.h"
#include "world/records/element_records.h"
#include "world/records/loot_orb_records.h"
#include "world/records/records_archive.h"
#include "world/records/world_info.h"

namespace torv::world {
namespace {

namespace dd = design_data;

constexpr int kFruit = 7301, kBerry = 7304, kChest = 7302, kBigChest = 7303;
/// Two fruits; a box inside; nothing (the box inside); fruit in an orb; a cash box that turns.
constexpr int kFruitBox = 7302001, kNestBox = 7302002, kInnerBox = 7302003, kOrbBox = 7303001, kCashBox = 7302004;
/// A product pool whose first choice is kept for levels.
constexpr int kPool = 7390001, kLevelPool = 7390002;
constexpr std::string_view kRewardEffect = "eff_common_reward";
constexpr int kSize = 8;

std::vector<dd::ConfElement> ElementRows() {
    std::vector<dd::ConfElement> rows(4);
    rows[0].ID = kFruit;
    rows[1].ID = kBerry;
    rows[2].ID = kChest;
    rows[2].Type = dd::ElementType::Box;
    rows[3].ID = kBigChest;
    rows[3].Type = dd::ElementType::Box;
    for (auto& row : rows) row.Width = row.Height = 1;
    rows[3].Width = rows[3].Height = 2;
    return rows;
}

std::vector<dd::ConfElementBox> BoxRows() {
    std::vector<dd::ConfElementBox> rows(5);
    rows[0].ID = kFruitBox;
    rows[0].Product = kFruit;
    rows[0].ProductNumMin = rows[0].ProductNumMax = 2;
    rows[1].ID = kNestBox;
    rows[1].ProductList = {dd::ConfigIdCount{kInnerBox, 1}};
    rows[2].ID = kInnerBox;
    rows[3].ID = kOrbBox;
    rows[3].ElementID = kBigChest;
    rows[3].isOrb = true;
    rows[3].OrbNum = 1;
    rows[3].Product = kFruit;
    rows[3].ProductNumMin = rows[3].ProductNumMax = 1;
    rows[4].ID = kCashBox;
    rows[4].Type = dd::BoxType::Cash;
    rows[4].Time = 60;
    rows[4].TurnTo = kInnerBox;
    for (auto& row : rows)
        if (row.ElementID == 0) row.ElementID = kChest;
    return rows;
}

std::vector<dd::ConfELementProduct> ProductRows() {
    std::vector<dd::ConfELementProduct> rows(2);
    rows[0].ID = kPool;
    rows[0].DefaultProduct = kFruit;
    rows[0].Product1 = kLevelPool;
    rows[0].ProductChance1 = 1;
    rows[1].ID = kLevelPool;
    rows[1].Type = dd::ElementProductType::Level;
    rows[1].DefaultProduct = kBerry;
    return rows;
}

/// One saved record of something placed: an element on the board or an item in an orb.
struct Saved {
    const void* record;
    int id;
    ItemFrom from;
    std::string detail;
};

class ElementBoxEntityTest : public ui::test::PlayerScreensFixture {
protected:
    void SetUp() override {
        // The shared screens' effects hold the reward's sparkle as a bare node, read at once as
        // the game's start reads its common effects.
        PlayerScreensFixture::SetUp();
        sparkle = core::AssetManager::GetInstance().LoadAsset<Template>(catalog::ResDefine::SfxCommon::EffCommonReward,
                                                                        /*isAsync=*/false);
        WorldManager::Startup();
        Load("Map_BoxTest", WorldType::NormalLevel);
    }
    void TearDown() override {
        sparkle.reset();
        WorldManager::Shutdown();
        Faults::Reset();  // the board's elements have no pictures in this fixture
        PlayerScreensFixture::TearDown();
    }
    void Load(const std::string& name, WorldType type) {
        test::LoadOpenLand(name, kSize, _info, type);
        ASSERT_TRUE(WorldManager::GetWorld());
    }
    static ElementBoxEntity* PutBox(int boxId, core::Tile tile) {
        auto placed = BoxPush::Builder(*WorldManager::GetWorld()->GetElementLayer(), boxId, ItemFrom::None, "")
                          ->TargetPosition(tile, true, false)
                          .Push(ItemFrom::None, "", true);
        return dynamic_cast<ElementBoxEntity*>(placed.get());
    }
    /// Every element record of the board and every item record of the world's orbs.
    std::vector<Saved> SavedRecords() const {
        std::vector<Saved> out;
        for (const auto& [key, record] : _info->ElementInfo.GetElementInfoList())
            if (record) out.push_back({record.get(), record->ElementId, record->From, record->FromDetail});
        for (const auto& orb : _info->LootOrbInfo.LootOrbInfoList)
            for (const auto& item : orb->ItemList) out.push_back({item.get(), item->Id, item->From, item->FromDetail});
        return out;
    }
    static bool HasEffect(const Node& node) {
        return std::ranges::any_of(node.Children(), [](const auto& child) {
            const std::string& name = child->GetName();
            return std::equal(name.begin(), name.end(), kRewardEffect.begin(), kRewardEffect.end(),
                              [](char a, char b) { return std::tolower(a) == std::tolower(b); });
        });
    }

    records_test::ScopedRows<dd::ConfElement> elements{ElementRows()};
    records_test::ScopedRows<dd::ConfElementBox> boxes{BoxRows()};
    records_test::ScopedRows<dd::ConfELementProduct> products{ProductRows()};
    std::unique_ptr<WorldInfo> _info;
    std::shared_ptr<core::AssetVisitor<Template>> sparkle;
};

// Creatures out of a box are saved as the box's too (see the creature product tests).
TEST_F(ElementBoxEntityTest, WhatABoxPlacesIsSavedAsComingFromThatBox) {
    const struct {
        const char* way;
        int boxId;
        core::Tile at;
        bool turns;  // a cash box whose time is up, rather than a box opened
        int placed;  // the element id of what comes out
        std::size_t count;
    } ways[] = {
        {"element rewards", kFruitBox, {1, 1}, false, kFruit, 2},
        {"a box reward", kNestBox, {4, 1}, false, kChest, 1},
        {"an orb reward", kOrbBox, {1, 4}, false, kFruit, 1},
        {"the box a cash box turns into", kCashBox, {5, 5}, true, kChest, 1},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        ElementBoxEntity* box = PutBox(way.boxId, way.at);
        ASSERT_TRUE(box);
        const std::vector<Saved> before = SavedRecords();
        if (way.turns) {
            box->Info->BoxDisappearTimeStamp = core::UserTimeStamp::currentTimeSeconds() - 1;
            box->Tick(0.1f);
        } else {
            ASSERT_TRUE(box->DispatchBoxReward());
        }
        std::vector<Saved> made;
        for (const Saved& saved : SavedRecords())
            if (std::ranges::none_of(before, [&](const Saved& old) { return old.record == saved.record; }))
                made.push_back(saved);
        ASSERT_EQ(made.size(), way.count);
        for (const Saved& saved : made) {
            EXPECT_EQ(saved.id, way.placed);
            EXPECT_EQ(saved.from, ItemFrom::Box);
            EXPECT_EQ(saved.detail, std::to_string(way.boxId));
        }
    }
    const auto turned = WorldManager::GetWorld()->GetElementLayer()->GetMainElement({5, 5});
    ASSERT_TRUE(turned) << "the new box takes the expired box's own cell";
    EXPECT_EQ(turned->Info->BoxId, kInnerBox);
}

TEST_F(ElementBoxEntityTest, ElementRewardsFlyOutOfTheBoxAndSparkle) {
    ElementBoxEntity* box = PutBox(kFruitBox, {3, 3});
    ASSERT_TRUE(box);
    const glm::vec2 from = box->GetPosition();
    ASSERT_TRUE(box->DispatchBoxReward());
    std::vector<std::shared_ptr<ElementBaseEntity>> fruits;
    for (const auto& element : WorldManager::GetWorld()->GetElementLayer()->GetElementList()) {
        if (!element || element->ElementID != kFruit) continue;
        fruits.push_back(element);
        EXPECT_NEAR(element->GetPosition().x, from.x, 1e-4f);
        EXPECT_NEAR(element->GetPosition().y, from.y, 1e-4f);
    }
    FrameFor(0.1);  // the sparkle's look is read on a later frame
    for (const auto& fruit : fruits) EXPECT_TRUE(HasEffect(*fruit->GetTransform()));
    EXPECT_EQ(fruits.size(), 2u);
}

TEST_F(ElementBoxEntityTest, ProductPoolsKeptForLevelsAreDrawnOnlyInALevel) {
    EXPECT_EQ(ElementBoxEntity::GetProductResult(kPool, 1), (std::vector<dd::ConfigIdCount>{{kBerry, 1}}));
    Load(std::string(dd::Configure::Map::CampMapName), WorldType::Camp);
    EXPECT_EQ(ElementBoxEntity::GetProductResult(kPool, 1), (std::vector<dd::ConfigIdCount>{{kFruit, 1}}));
}

}  // namespace
}  // namespace torv::world

// An element that creatures attack shows each hit that leaves it standing with the hit effect at
// its collect anchor, and gives way with its own effect, played on the board's front layer where
// it stood, since the element itself leaves the board in the same frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "design_data/tables/element_tables.h"
#include "engine/core/fault.h"
#include "engine/scene/node.h"
#include "ui/player_screens_fixture.h"
#include "world/core/game_world.h"
#include "world/core/world_base.h"
#include "world/core/world_manager.h"
#include "world/core/world_types.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_main_entity.h"
#include "world/map/map_data.h"
#include "world/records/element_records.h"
#include "world/records/records_archive.h"
#include "world/records/world_info.h"

namespace torv::world {
namespace {

constexpr int kThorns = 7101;
constexpr int kHits = 3;
constexpr std::string_view kBroken = "EffectElement_AttackBroken";
constexpr std::string_view kHit = "eff_attack_hit";

class ElementBrokenEffectTest : public ui::test::PlayerScreensFixture {
protected:
    void SetUp() override {
        BundleWriter effects;  // the effect as a bare node: where it plays is what is tested
        effects.Add(std::string(kBroken), AssetKind::Template,
                    "<Template><Node name=\"" + std::string(kBroken) + "\"/></Template>");
        _extraBundles.emplace_back("sfx/element", std::move(effects));
        BundleWriter combat;
        combat.Add(std::string(kHit), AssetKind::Template,
                   "<Template><Node name=\"" + std::string(kHit) + "\"/></Template>");
        _extraBundles.emplace_back("sfx/combat", std::move(combat));
        PlayerScreensFixture::SetUp();
        WorldManager::Startup();
        auto map = std::make_shared<MapData>();
        map->MapName = "Map_Broken";
        map->Width = map->Height = kSize;
        map->TileDatas.assign(kSize, std::vector<MapTileData>(kSize));
        for (auto& column : map->TileDatas)
            for (auto& tile : column) tile.StoneData = 1;
        _info = std::make_unique<WorldInfo>("Map_Broken");
        bool reset = false;
        WorldManager::LoadWorld("Map_Broken", _info.get(), WorldType::Camp, 0, reset, map);
    }
    void TearDown() override {
        WorldManager::Shutdown();
        Faults::Reset();  // the board's elements have no pictures in this fixture
        PlayerScreensFixture::TearDown();
    }
    /// The effect's node under `parent`, in whatever letter case it was given.
    static const Node* Named(const Ref<Node>& parent, std::string_view name) {
        if (!parent) return nullptr;
        for (const auto& child : parent->Children())
            if (std::equal(child->GetName().begin(), child->GetName().end(), name.begin(), name.end(),
                           [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
                return child.get();
        return nullptr;
    }
    static const Node* Broken() { return Named(WorldManager::GetMapLayer(WorldLayerType::ElementFront), kBroken); }

    static constexpr int kSize = 5;
    records_test::ScopedRows<design_data::ConfElement> elements{{[] {
        design_data::ConfElement row;
        row.ID = kThorns;
        row.Width = row.Height = 1;
        row.AttackNeedValue = kHits;
        return row;
    }()}};
    std::unique_ptr<WorldInfo> _info;
};

TEST_F(ElementBrokenEffectTest, HitsShowAtTheCollectAnchorAndOnlyTheKillingOneBreaksItWhereItStood) {
    const ElementPtr thorns =
        ElementPush::Builder(*WorldManager::GetWorld()->GetElementLayer(), kThorns, ItemFrom::None, "")
            ->TargetPosition({2, 2}, true, false)
            .Push(ItemFrom::None, "", false);
    ASSERT_TRUE(thorns);
    auto* main = dynamic_cast<ElementMainEntity*>(thorns.get());
    ASSERT_TRUE(main);
    const glm::vec2 stood(main->GetTransform()->GetWorldPosition());

    main->OnDamage(WorldDamageData(nullptr, kHits - 1));
    EXPECT_EQ(Broken(), nullptr) << "a hit that leaves it standing breaks nothing";
    ASSERT_TRUE(main->GetActor());
    EXPECT_NE(Named(main->GetActor()->GetCollectTransform(), kHit), nullptr)
        << "it shows the hit where it is collected";

    main->OnDamage(WorldDamageData(nullptr, 1));
    const Node* broken = Broken();
    ASSERT_NE(broken, nullptr);
    EXPECT_NEAR(broken->GetWorldPosition().x, stood.x, 1e-3f);
    EXPECT_NEAR(broken->GetWorldPosition().y, stood.y, 1e-3f);
}

}  // namespace
}  // namespace torv::world

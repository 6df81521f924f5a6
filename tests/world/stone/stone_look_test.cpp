// How the land is drawn: cliffs only under the open front sides, and dead land withered and
// cracked while its cliff keeps the colour of earth.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "world/map/map_fixture.h"
#include "support/engine_test.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/records/world_info.h"
#include "world/stone/stone_layer.h"

namespace torv::world {
namespace {

// Loads the small map into a running world and reads the look of its stones straight from their
// nodes. The stone layer pointer is borrowed from that world and is valid until the shutdown.
class StoneLookTest : public torv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The land sheet's pictures, so that the stones show them by name.
        for (const char* family : {"normal", "water", "dark", "fog"})
            for (const char* n : {"0", "1"})
                for (const char* side : {"", "_l", "_t", "_r", "_b"})
                    Add(std::string(family) + "_land_grass" + n + side);
        // Cliff pictures come in three variants, each whole, left or bottom, since no other side
        // of the land shows a cliff.
        for (const char* base : {"land_base0", "land_base1", "land_base2"})
            for (const char* side : {"", "_l", "_b"}) Add(std::string(base) + side);
        Add("land_cracks");
        WorldManager::Startup();
        bool errorReset = false;
        WorldManager::LoadWorld("Map_Small", &record, WorldType::Camp, 0, errorReset, test::LoadSmallMap());
        stones = WorldManager::GetWorld()->GetStoneLayer();
    }
    void TearDown() override {
        // The world goes first, while its sprites and the engine still exist, in the reverse of
        // the order in which they were set up.
        WorldManager::Shutdown();
        Sprites::Clear();
        EngineTest::TearDown();
    }
    // The tests read sprite names and no pixels, so no texture is given.
    static void Add(const std::string& name) { Sprites::Add({"tile_land/" + name, nullptr, {0, 0}, {1, 1}, {10, 10}}); }

    // Without a child name this returns the renderer of the stone itself. Nothing is checked for
    // null, so a wrong tile or child name crashes the test.
    const SpriteRenderer& Part(core::Tile tile, const char* child = nullptr) const {
        Node& node = *stones->GetStone(tile)->GetTransform();
        return *(child ? node.Find(child) : node.Self())->Get<SpriteRenderer>();
    }
    bool Shown(core::Tile tile, const char* child) const {
        // Asks for the child's own flag, so a hidden cliff or crack is a node that exists but is
        // switched off.
        return stones->GetStone(tile)->GetTransform()->Find(child)->IsActiveSelf();
    }

    // The world is loaded with a pointer to this record, so it is a member and outlives the
    // shutdown.
    WorldInfo record;
    StoneLayer* stones = nullptr;
};

TEST_F(StoneLookTest, TheCliffCoversJustTheOpenFrontSides) {
    // The small map: land over x 0..3, y 0..2; nothing left of x 0 and below y 2.
    const struct {
        // Tile (0, 0) is open on the left, (1, 2) at the bottom, (0, 2) on both sides and so takes
        // the whole picture, and (1, 0) on neither.
        core::Tile tile;
        const char* suffix;  // of the cliff picture; null for no cliff
    } cases[] = {{{0, 0}, "_l"}, {{1, 2}, "_b"}, {{0, 2}, ""}, {{1, 0}, nullptr}};
    for (const auto& [tile, suffix] : cases) {
        SCOPED_TRACE(testing::Message() << "tile " << tile.x << "," << tile.y);
        ASSERT_EQ(Shown(tile, "stone"), suffix != nullptr);
        if (!suffix) continue;
        const std::string sprite = Part(tile, "stone").GetSprite();
        EXPECT_TRUE(sprite.starts_with("tile_land/land_base")) << sprite;
        // Cuts off the name including its one variant digit, so any of the three variants passes:
        // "land_base1_l" leaves "_l".
        EXPECT_EQ(sprite.substr(std::string("tile_land/land_baseN").size()), suffix) << sprite;
    }
}

TEST_F(StoneLookTest, DeadLandWithersAndCracksWhileItsCliffStaysEarth) {
    const core::Tile healthy{0, 0}, dead{0, 1}, superDead{1, 1};
    EXPECT_EQ(Part(healthy).GetMaterial(), Material::Default);
    EXPECT_FALSE(Shown(healthy, "crack"));

    for (const core::Tile tile : {dead, superDead}) {
        SCOPED_TRACE(testing::Message() << "tile " << tile.x << "," << tile.y);
        EXPECT_EQ(Part(tile).GetMaterial(), Material::Grey);
        EXPECT_TRUE(Shown(tile, "crack"));
    }
    EXPECT_LT(Part(superDead).GetColor().r, Part(dead).GetColor().r) << "super-dead land is darker";
    EXPECT_GT(Part(dead).GetColor().b, Part(dead).GetColor().g) << "a violet tint, not a darker green";
    ASSERT_TRUE(Shown(dead, "stone"));
    EXPECT_EQ(Part(dead, "stone").GetMaterial(), Material::Default);
    // White leaves the picture's colours unchanged, so neither the grey material nor the tint has
    // spread to the cliff.
    EXPECT_EQ(Part(dead, "stone").GetColor(), (Color{1, 1, 1, 1}));

    // Healing must undo the material and the crack on the same stone, without loading the world
    // again.
    stones->GetStone(dead)->SetUnlockState(true);  // healed
    EXPECT_EQ(Part(dead).GetMaterial(), Material::Default);
    EXPECT_FALSE(Shown(dead, "crack"));
}

}  // namespace
}  // namespace torv::world

// Bubbles over a loaded camp, with looks that hold the parts a bubble is made of: a tap reports
// once, a held bubble of any kind lights up, stops and follows the finger, and the advert's
// reward lands in the camp only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "core/input/touch_entity.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"
#include "engine/assets/bundles.h"
#include "engine/core/fault.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/template.h"
#include "player/player_manager.h"
#include "save/records/home_records.h"
#include "support/statistics_tap.h"
#include "ui/player_screens_fixture.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_main_entity.h"
#include "world/floating/floating_entity.h"
#include "world/floating/floating_offer_entity.h"
#include "world/floating/floating_system.h"
#include "world/map/map_fixture.h"
#include "world/records/element_records.h"
#include "world/records/records_archive.h"
#include "world/records/world_info.h"

namespace torv::world {
namespace {

namespace dd = design_data;
using world_overlays::FloatingEntityAbstract;

/// An element that has a bubble of its own, a blessing carried the same way, and the advert's gift.
constexpr int kBubbled = 1000000, kBlessing = 1000100, kStone = 7401;
// Taken from the configuration, so the row made in ElementRows carries the same id that the
// advert's test expects of its gift.
constexpr int kGift = dd::Configure::Home::FloatingAdElementId;
constexpr int kSize = 8;
constexpr float kElementHeight = 0.5f;

// The root takes the look's own name, and the three parts are its direct children. The highlight
// starts inactive and the shadow active, the resting state that the drag test checks before it
// presses. The element sits kElementHeight above the root, so the root's position and the
// element's differ.
std::string BubbleLook(const std::string& name) {
    return "<Template><Node name=\"" + name +
           "\"><Node name=\"shadow\"/><Node name=\"highlight\" active=\"false\"/>"
           "<Node name=\"element\" position=\"0," +
           std::to_string(kElementHeight) + "\"/></Node></Template>";
}

// The table rows the tests rely on. The bubbled element and the stone keep the default type; the
// blessing and the gift need theirs set, because the tests expect them to be treated differently.
// Each row covers a single tile.
std::vector<dd::ConfElement> ElementRows() {
    std::vector<dd::ConfElement> rows(4);
    rows[0].ID = kBubbled;
    rows[1].ID = kBlessing;
    rows[1].Type = dd::ElementType::BlessingValue;
    rows[2].ID = kStone;
    rows[3].ID = kGift;
    rows[3].Type = dd::ElementType::Floating;
    for (auto& row : rows) row.Width = row.Height = 1;
    return rows;
}

class FloatingBubblesTest : public ui::test::PlayerScreensFixture {
protected:
    // The looks join _extraBundles before the base SetUp runs. The feature flag is set after the
    // base SetUp and before the world starts, so the camp loads with floating already open.
    void SetUp() override {
        BundleWriter looks;
        // Two names end in the id of the element carried, and the third is the name that the drag
        // test hands to DeliverAd.
        for (const char* name : {"Floating_1000000", "Floating_1000100", "Floating_Ad"})
            looks.Add(name, AssetKind::Template, BubbleLook(name));
        _extraBundles.emplace_back("map/floating/floating", std::move(looks));
        PlayerScreensFixture::SetUp();
        player::PlayerManager::GetFeatureOpenInfo().IsFloatingOpen = true;
        WorldManager::Startup();
        Load(std::string(dd::Configure::Map::CampMapName), WorldType::Camp);
    }
    void TearDown() override {
        WorldManager::Shutdown();
        Faults::Reset();  // the board's elements have no pictures in this fixture
        PlayerScreensFixture::TearDown();
    }
    // Loads open land of kSize by kSize tiles; the advert's test calls it again to replace the
    // camp with a level. A failed ASSERT here leaves this helper only, not the SetUp or test that
    // called it.
    void Load(const std::string& name, WorldType type) {
        test::LoadOpenLand(name, kSize, _info, type);
        ASSERT_TRUE(WorldManager::GetWorld());
    }
    // Asks the manager on each call instead of keeping a reference, since a second Load puts
    // another world in place.
    static GameWorld& World() { return *WorldManager::GetWorld(); }
    static FloatingSystem& Floating() { return *World().GetFloatingSys(); }

    /// One bubble of `count` elements from a new spawner, over the middle of the board.
    static std::shared_ptr<world_overlays::FloatingNormalEntity> Release(int elementId, int count) {
        // Adding the spawner is not enough: the short tick gives the floating system a turn before
        // the bubbles are read. If none is out by then the result is null, so callers assert on it
        // before use.
        Floating().AppendFloating({elementId, count, count + 1, 1, 2, 30, 30, 0});
        World().Tick(0.01f);
        const auto bubbles = Floating().GetBubbles();
        if (bubbles.empty()) return nullptr;
        // A fixed tile makes the start known. The blessing test depends on it, because it blocks
        // and then frees this same tile {3, 3}.
        bubbles.back()->SetPosition(World().GetTileWorldPosWithIndex({3, 3}));
        return bubbles.back();
    }
    /// A screen point in the space the bubbles move in.
    static glm::vec2 OnMap(glm::vec2 screen) {
        // Two conversions: screen to world through the main camera, then world to the floating
        // layer's local space. Without a camera the screen point is used with a depth of 0, and
        // without the layer the point stays in world space.
        const Camera* camera = Camera::Main();
        glm::vec3 point = camera ? camera->ScreenToWorld(screen) : glm::vec3(screen, 0);
        if (const Ref<Node> layer = World().GetMapLayer(WorldLayerType::Floating)) point = layer->WorldToLocal(point);
        return glm::vec2(point);
    }

    // Built with the fixture object, so the rows are in place before SetUp loads the camp.
    records_test::ScopedRows<dd::ConfElement> elements{ElementRows()};
    std::unique_ptr<WorldInfo> _info;
};

TEST_F(FloatingBubblesTest, ATapReportsOnceWhatIsLeftInTheBubble) {
    // Two elements go in and one tap is made. The single report must already say 0 left, so the
    // whole content leaves on that tap and not one element per tap.
    const auto bubble = Release(kBubbled, 2);
    ASSERT_TRUE(bubble);
    torv::test::StatisticsTap taps("float_get");
    const auto& sent = taps.sent;
    bubble->OnClick();
    // Must stop the test on failure, because the next check reads sent[0].
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("\"element_count\":0"), std::string::npos) << sent[0];
    EXPECT_TRUE(bubble->IsDone());
}

TEST_F(FloatingBubblesTest, ABubbleOfEveryKindIsHeldLitAndDraggedByItsElement) {
    const auto normal = Release(kBubbled, 1);
    const auto advert = Floating().DeliverAd("Floating_Ad", 1);
    ASSERT_TRUE(normal && advert);
    // Moved to another tile, away from the normal bubble that Release put on {3, 3}.
    advert->SetPosition(World().GetTileWorldPosWithIndex({5, 5}));
    // Base pointers let one body check both kinds; the two shared pointers above keep the bubbles
    // alive through the loop.
    for (FloatingEntityAbstract* bubble : std::vector<FloatingEntityAbstract*>{normal.get(), advert.get()}) {
        SCOPED_TRACE(bubble->GetTransform()->GetName());
        const std::shared_ptr<core::TouchEntity>& touch = bubble->RegisterTouch();
        ASSERT_TRUE(touch);
        EXPECT_TRUE(touch->GetMaster() == bubble->FindChild("element")) << "taps land on the bubble round its element";
        const Ref<Node> highlight = bubble->FindChild("highlight"), shadow = bubble->FindChild("shadow");
        EXPECT_FALSE(highlight->IsActiveSelf());
        EXPECT_TRUE(shadow->IsActiveSelf());

        const glm::vec2 start = bubble->GetPosition();
        // The finger moves by (60, -80) on the screen. The drag event carries that screen delta,
        // while the bubble is expected to move by the matching distance in its own layer.
        const glm::vec2 down{300, 500}, moved{360, 420};
        touch->PointerDown.Emit(core::EventSystemData(0, touch->GetMaster(), down, {}));
        EXPECT_TRUE(highlight->IsActiveSelf());
        EXPECT_FALSE(shadow->IsActiveSelf());
        // A full second, long enough for a drifting bubble to move visibly, so the exact
        // comparison with the start is a real check.
        World().Tick(1);
        EXPECT_TRUE(bubble->GetPosition() == start) << "a held bubble does not drift";
        touch->Drag.Emit(core::EventSystemData(0, touch->GetMaster(), moved, moved - down));
        // The expected place is the start plus the difference of two mapped points. The bubble
        // therefore keeps its offset from the finger and does not jump to be centred under it.
        const glm::vec2 dragged = start + OnMap(moved) - OnMap(down);
        EXPECT_NEAR(bubble->GetPosition().x, dragged.x, 1e-3f);
        EXPECT_NEAR(bubble->GetPosition().y, dragged.y, 1e-3f);

        touch->PointerUp.Emit(core::EventSystemData(0, touch->GetMaster(), moved, {}));
        EXPECT_FALSE(highlight->IsActiveSelf());
        EXPECT_TRUE(shadow->IsActiveSelf());
        World().Tick(1);
        // One second after release the bubble has gone MoveSpeed() along x from where it was
        // dropped, not from where it was picked up.
        EXPECT_NEAR(bubble->GetPosition().x, dragged.x + bubble->MoveSpeed(), 1e-3f) << "let go, it drifts on";
    }
}

TEST_F(FloatingBubblesTest, BubblesFurtherRightLieDeeperWithinLimits) {
    const auto bubble = Release(kBubbled, 1);
    ASSERT_TRUE(bubble);
    // Depth is a tenth of x, held between -10 and 10: 35 gives 3.5, while 300 would give 30 and
    // stops at 10.
    const struct {
        float x, z;
    } cases[] = {{-300, -10}, {-20, -2}, {0, 0}, {35, 3.5f}, {300, 10}};
    for (const auto& c : cases) {
        bubble->SetPosition({c.x, 1});
        EXPECT_NEAR(bubble->GetTransform()->GetLocalPosition().z, c.z, 1e-4f) << c.x;
    }
}

TEST_F(FloatingBubblesTest, ABlessingOutOfABubbleKeepsToTheTileUnderItAndEmptiesIt) {
    // The tile under the bubble is taken: a blessing keeps to that tile, so it waits in the bubble.
    const core::Tile under{3, 3};
    // The stone is placed before the bubble is released and tapped, so the first tap finds the
    // tile occupied.
    ASSERT_TRUE(ElementPush::Builder(*World().GetElementLayer(), kStone, ItemFrom::None, "")
                    ->TargetPosition(under, true, false)
                    .Push(ItemFrom::None, "", true));
    const auto blessing = Release(kBlessing, 2);
    ASSERT_TRUE(blessing);
    // A refused tap must lose nothing: the count stays at 2 and the same bubble can be tapped
    // again.
    blessing->OnClick();
    EXPECT_EQ(blessing->GetElementCount(), 2);

    // Once it is free, both go to the land from there, and the bubble bursts.
    World().GetElementLayer()->PopElement(World().GetElementLayer()->GetMainElement(under));
    // The same call now succeeds, and one tap takes the count from 2 to 0.
    blessing->OnClick();
    EXPECT_EQ(blessing->GetElementCount(), 0);
    EXPECT_TRUE(blessing->IsDone());
    EXPECT_FALSE(World().GetElementLayer()->GetMainElement(under)) << "a blessing is no element on the board";
}

TEST_F(FloatingBubblesTest, TheAdvertsGiftLandsOnlyInTheCamp) {
    // A static call that is given no world, so the outcome depends on the one currently loaded.
    // The camp gives an element; the level loaded below gives null for the same tile.
    const ElementPtr gift = FloatingSystem::DispatchAdElement({0, 0});
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->ElementID, kGift);
    EXPECT_EQ(gift->Info->From, ItemFrom::None);
    EXPECT_EQ(gift->Info->FromDetail, "");

    Load("Map_FloatingLevel", WorldType::NormalLevel);
    EXPECT_FALSE(FloatingSystem::DispatchAdElement({0, 0}));
}

// The shipped looks: each bubble, the bundle's and the advert's, holds the parts a bubble is made of.
TEST(FloatingLooks, EveryBubbleHoldsItsElementHighlightAndShadow) {
    namespace fs = std::filesystem;
    // This test has no fixture, so it starts the bundle system itself and shuts it down at the
    // end.
    const fs::path packed = Bundles::PackedFolderBesideProgram();
    if (!fs::exists(packed)) GTEST_SKIP() << "no packed bundles beside the program; `make test` packs them";
    const fs::path data = fs::path(::testing::TempDir()) / "torv_floating_looks";
    fs::create_directories(data);
    // Initialize answers with a text, which is empty on success, so a failure prints its reason.
    ASSERT_EQ(Bundles::Initialize(packed, data), "");
    std::vector<std::string> names{"Floating_Bundle", "Floating_Ad"};
    for (const auto& [id, uri] : dd::Configure::Floating::FloatingDictionary) names.push_back(uri.AssetName());
    {
        // The handle lives in this inner block so that it is released before Bundles::Shutdown
        // runs.
        const BundleHandle looks = Bundles::Open(FloatingSystem::kFloatingBundle).handle;
        ASSERT_TRUE(looks);
        for (std::string name : names) {
            // Looked up in lower case, so Floating_Ad is asked for as floating_ad. The loop
            // variable is a copy, which leaves the list as it was, and the unsigned char parameter
            // keeps tolower defined for every byte.
            std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
            SCOPED_TRACE(name);
            const auto text = looks->GetText(name);
            ASSERT_TRUE(text);
            std::vector<ContentError> errors;
            const auto look = Template::Parse(*text, name, errors);
            ASSERT_TRUE(look);
            for (const char* part : {"element", "highlight", "shadow"})
                EXPECT_TRUE(std::ranges::any_of(look->GetRoot().children, [&](const TemplateNode& child) {
                    // Only direct children of the root count; a part nested deeper would fail the
                    // check.
                    return child.name == part;
                })) << part;
        }
    }
    Bundles::Shutdown();
}

}  // namespace
}  // namespace torv::world

/*
 * Drives the helpers that put asynchronously loaded sprites on images and sprite renderers. The
 * fixture packs two small atlas bundles, and each test hands a helper either a visitor that is
 * loaded on return or one that arrives over later frames. The helpers keep a holder component on
 * the node, which remembers the visitor shown and the one awaited. The last test relies on those
 * holders to keep a prototype in the AssetManager alive.
 */
#include "core/assets/asset_visitor_helpers.h"

#include "core/assets/asset_fixture.h"
#include "engine/app/engine_components.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "pack/atlas_packer.h"

namespace torv::core {
namespace {

const AssetUri kRed("art/icons", "red");
const AssetUri kBlue("art/badges", "blue");
const AssetUri kGreen("art/badges", "green");

/// Two picture bundles: the tests read "icons" at once and let "badges" load over frames.
class AssetVisitorHelpersTest : public test::AssetFixture {
protected:
    AssetVisitorHelpersTest() {
        RegisterEngineComponents();
        _extraBundles.emplace_back("art/icons", Atlas({"icons/red"}));
        _extraBundles.emplace_back("art/badges", Atlas({"badges/blue", "badges/green"}));
    }
    static BundleWriter Atlas(const std::vector<std::string>& names) {
        // Every sprite points at this one picture, so only the names tell them apart. The 16 bytes
        // cover 2 x 2 pixels of four channels.
        static const pack::Picture square{2, 2, std::vector<std::uint8_t>(16, 200), {}, {0.5f, 0.5f}};
        std::vector<pack::AtlasSprite> sprites;
        for (const auto& n : names) sprites.push_back({n, &square});
        const auto pages = pack::PackAtlas(sprites);
        BundleWriter w;
        // Only the first page goes into the bundle, so the pictures must fit on one. The
        // description names "atlas_0.png", which has to match the image entry added here.
        w.Add("atlas_0.png", AssetKind::Image, pack::EncodePng(pages[0].width, pages[0].height, pages[0].rgba));
        w.Add("atlas_0", AssetKind::Atlas, pack::DescribeAtlas(pages[0], "atlas_0.png"));
        return w;
    }
    static SpriteVisitor Now(const AssetUri& uri) {
        return AssetManager::GetInstance().LoadAsset<SpriteFrame>(uri, false);
    }
    static SpriteVisitor Later(const AssetUri& uri) { return AssetManager::GetInstance().LoadAsset<SpriteFrame>(uri); }
};

TEST_F(AssetVisitorHelpersTest, AnEmptyImageHidesUntilItsSpriteArrivesAndOnlyTheLastRequestShows) {
    Ref<Image> image = Node::Create("Icon")->Add<Image>();
    ImageAssetHelper::SetSpriteAssetVisitor(image, Later(kBlue));
    EXPECT_FALSE(image->IsEnabled());
    // The second request replaces the first before either has arrived, so green must be the first
    // sprite to enable the image.
    ImageAssetHelper::SetSpriteAssetVisitor(image, Later(kGreen));
    ASSERT_TRUE(FramesUntil([&] { return image->IsEnabled(); }));
    EXPECT_EQ(image->GetSprite(), "badges/green");

    ImageAssetHelper::SetSpriteAssetVisitor(image, Now(kRed));
    EXPECT_EQ(image->GetSprite(), "icons/red") << "a loaded sprite shows within the call";
    EXPECT_TRUE(image->GetNode().Get<ImageVisitorQuoter>()->GetSlot().GetShown()->IsLoaded());
}

TEST_F(AssetVisitorHelpersTest, AShownSpriteStaysUntilItsSuccessorIsReadyAndNoneHidesAtOnce) {
    Ref<Image> image = Node::Create("Icon")->Add<Image>();
    ImageAssetHelper::SetSpriteAssetVisitor(image, Now(kRed));
    auto blue = Later(kBlue);
    ImageAssetHelper::SetSpriteAssetVisitor(image, blue);
    EXPECT_TRUE(image->IsEnabled());
    EXPECT_EQ(image->GetSprite(), "icons/red");
    ASSERT_TRUE(FramesUntil([&] { return blue->IsLoaded(); }, 2000));
    // The handle reporting loaded and the image taking the sprite are separate steps, so one more
    // frame runs before the check.
    Frame();
    EXPECT_EQ(image->GetSprite(), "badges/blue");

    ImageAssetHelper::SetSpriteAssetVisitor(image, Later(kGreen));
    ImageAssetHelper::SetSpriteAssetVisitor(image, nullptr);
    EXPECT_FALSE(image->IsEnabled());
    EXPECT_EQ(image->GetSprite(), "");
    FramesFor(1);
    EXPECT_EQ(image->GetSprite(), "") << "the forgotten candidate never shows";
}

TEST_F(AssetVisitorHelpersTest, ASpriteRendererWaitsVisiblyOrLoadsAtOnceWhenForced) {
    Ref<SpriteRenderer> renderer = Node::Create("Piece")->Add<SpriteRenderer>();
    SpriteRendererAssetHelper::SetSprite(renderer, Now(kRed));
    SpriteRendererAssetHelper::SetSprite(renderer, Later(kBlue));
    EXPECT_EQ(renderer->GetSprite(), "icons/red");
    SpriteRendererAssetHelper::SetSprite(renderer, Later(kGreen), true);
    EXPECT_EQ(renderer->GetSprite(), "badges/green") << "forced: read within the call";
    // Three SetSprite calls leave two components: the renderer and a single holder.
    EXPECT_EQ(renderer->GetNode().Components().size(), 2u) << "one holder, reused";
}

TEST_F(AssetVisitorHelpersTest, HoldersKeepTheirSpriteAndCopiesHoldItToo) {
    Ref<Node> piece = Node::Create("Piece");
    SpriteRendererAssetHelper::SetSprite(piece->Add<SpriteRenderer>(), Now(kRed));
    // The copy never passes through SetSprite, so cloning itself has to give it its own hold on
    // the sprite. Once the original is destroyed, that hold is all that keeps the prototype.
    Ref<Node> copy = piece->Clone();
    const std::string key = AssetPrototypeEntity<SpriteFrame>::GetPoolKey("art/icons", "red");
    piece->Destroy();
    FramesFor(7);
    EXPECT_TRUE(AssetManager::GetInstance().HasPrototype(key)) << "the copy shows it, so it holds it";
    EXPECT_EQ(copy->Get<SpriteRenderer>()->GetSprite(), "icons/red");
    copy->Destroy();
    FramesFor(7);
    EXPECT_FALSE(AssetManager::GetInstance().HasPrototype(key));
}

}  // namespace
}  // namespace torv::core

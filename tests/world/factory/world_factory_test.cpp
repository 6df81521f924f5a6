#include <gtest/gtest.h>

#include "core/assets/asset_fixture.h"
#include "core/assets/asset_pack_pool.h"
#include "core/assets/asset_uri.h"
#include "design_data/constants/configure.h"
#include "engine/scene/node.h"
#include "world/factory/world_factory.h"

namespace torv::world {
namespace {

constexpr std::string_view kBubbleXml =
    R"(<Template><Node name="Floating_1000000"><Node name="element"/></Node></Template>)";

/// A packed bubble template whose name is capitalised, as the content names it.
class WorldObjectTest : public test::AssetFixture {
protected:
    void SetUp() override {
        BundleWriter bubbles;
        bubbles.Add("Floating_1000000", AssetKind::Template, kBubbleXml);
        _extraBundles.emplace_back("map/floating/floating", std::move(bubbles));
        AssetFixture::SetUp();
    }
};

TEST_F(WorldObjectTest, AnObjectIsMadeFromItsTemplateWhichStaysLoaded) {
    const core::AssetUri& look = design_data::Configure::Floating::FloatingDictionary.at(1000000);
    Ref<Node> node = WorldFactory::CreateObject(look.AssetPackName(), "Floating_1000000", "Floating_1000000", {});
    ASSERT_TRUE(node);
    EXPECT_NE(node->TryFind("element"), nullptr);
    // Past the release delays the instance still holds its bundle, so its pictures stay known.
    FramesFor(core::GameConst::PrototypeReleaseDelay + core::GameConst::AssetPackReleaseDelay + 1);
    EXPECT_NE(core::AssetPackPool::GetInstance().Find("map/floating/floating"), nullptr);
    node->Destroy();
}

}  // namespace
}  // namespace torv::world

/*
 * Exercises the callback-style asset interface, where requests queue up and are answered during
 * later frame updates. Templates reach their callbacks as new nodes and assets as shared pointers,
 * while PendingCount and HeldCount expose what the manager still waits for or keeps. Deletion is
 * deferred to the end of a frame in the same way.
 */
#include "core/assets/old_asset_manager.h"

#include "core/assets/asset_fixture.h"

namespace torv::core {
namespace {

using OldAssetManagerTest = test::AssetFixture;

const AssetUri kPanel("ui/kit", "Panel");
const AssetUri kTable("data/tables", "rulefeature");

TEST_F(OldAssetManagerTest, CallbacksRunInTheFirstFrameTheirTemplateIsReadyInRequestOrder) {
    std::vector<std::string> got;
    OldAssetManager::CreateTemplateAsync(kPanel, [&](Ref<Node> n) { got.push_back("first " + n->GetName()); });
    OldAssetManager::CreateTemplateAsync(
        kPanel, [&](Ref<Node> n) { got.push_back(n->IsActiveSelf() ? "second active" : "second inactive"); });
    EXPECT_TRUE(got.empty());
    ASSERT_TRUE(FramesUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, (std::vector<std::string>{"first Panel", "second active"}));
    EXPECT_EQ(OldAssetManager::PendingCount(), 0u);

    // The template is already loaded here, yet the callback must not run inside the request;
    // callers can rely on it coming later.
    OldAssetManager::CreateTemplateAsync(kPanel, [&](Ref<Node>) { got.push_back("third"); });
    EXPECT_EQ(got.size(), 2u) << "a ready template still waits for the next update";
    Frame();
    EXPECT_EQ(got.size(), 3u);
}

TEST_F(OldAssetManagerTest, WithoutACallbackTheTemplateLoadsAndNothingIsMade) {
    OldAssetManager::CreateTemplateAsync(kPanel);
    // With no callback there is nobody to answer, so the request is not counted as pending even
    // while the bundle is still loading.
    EXPECT_EQ(OldAssetManager::PendingCount(), 0u);
    ASSERT_TRUE(FramesUntil([] { return Bundles::Find("ui/kit") != nullptr; }));
    FramesFor(1);
    EXPECT_EQ(Scene::Get().CountNodes(), 0);
}

TEST_F(OldAssetManagerTest, AssetRequestsKeepTheirFirstHandleAndRunEveryCallback) {
    int calls = 0;
    std::string text;
    auto note = [&](std::shared_ptr<const TextAsset> asset) {
        ++calls;
        text = asset->GetText();
    };
    OldAssetManager::CreateAssetAsync<TextAsset>(kTable, note);
    OldAssetManager::CreateAssetAsync<TextAsset>(kTable, note);
    // Both requests name one address and share one handle, but each callback still runs, which
    // takes the counter to 2.
    EXPECT_EQ(OldAssetManager::HeldCount(), 1u);
    ASSERT_TRUE(FramesUntil([&] { return calls == 2; }));
    EXPECT_EQ(text, "rows");
    FramesFor(7);
    EXPECT_TRUE(Bundles::Find("data/tables")) << "the held handle keeps the table loaded";
}

TEST_F(OldAssetManagerTest, DeleteAssetDestroysAtTheEndOfTheFrame) {
    Ref<Node> panel = OldAssetManager::CreateTemplateSync(kPanel);
    ASSERT_TRUE(panel);
    OldAssetManager::DeleteAsset(panel);
    // The reference stays valid for the rest of the frame and turns false only once the frame has
    // ended.
    EXPECT_TRUE(panel);
    Frame();
    EXPECT_FALSE(panel);
    OldAssetManager::DeleteAsset(panel);  // a gone object is no error
}

}  // namespace
}  // namespace torv::core

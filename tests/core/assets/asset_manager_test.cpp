/*
 * Follows assets from request to release: handles share a prototype, the prototype keeps its
 * bundle open, and scene instances keep the prototype. Asynchronous loads and release delays
 * advance only with frames, so tests wait for reads with FramesUntil and let delays pass with
 * FramesFor, while a synchronous request is finished inside the call. The last tests go one layer
 * down and use the bundle pool directly, where references are counted and given back by Dispose.
 */
#include "core/assets/asset_manager.h"

#include "core/assets/asset_fixture.h"

namespace torv::core {
namespace {

using test::AssetFixture;

const AssetUri kPanel("ui/kit", "Panel");
const AssetUri kHidden("ui/kit", "Hidden");
const AssetUri kNotes("ui/kit", "notes");
const AssetUri kTable("data/tables", "rulefeature");

using AssetManagerTest = AssetFixture;

// Keys differ by asset type as well as by address, so this one fits templates only; tests on text
// build theirs from the TextAsset entity.
std::string KeyOf(const AssetUri& uri) {
    return AssetPrototypeEntity<Template>::GetPoolKey(uri.AssetPackName(), uri.AssetName());
}

TEST_F(AssetManagerTest, HandlesOnOneAddressShareOnePrototypeThatLoadsOverFrames) {
    auto& manager = AssetManager::GetInstance();
    auto first = manager.LoadAsset<Template>(kPanel);
    auto second = manager.LoadAsset<Template>(kPanel);
    EXPECT_EQ(&first->GetPrototype(), &second->GetPrototype());
    EXPECT_EQ(first->GetPrototype().ReferencedCount(), 2);
    EXPECT_FALSE(first->IsLoaded()) << "an asynchronous request waits for a frame";
    EXPECT_EQ(first->Progress(), 0);

    ASSERT_TRUE(FramesUntil([&] { return first->IsLoaded(); }));
    EXPECT_EQ(second->Progress(), 1);
    EXPECT_EQ(manager.LoadingCount(), 0u);
    EXPECT_TRUE(Bundles::Find("ui/shared")) << "the bundle it depends on is open too";

    auto asText = manager.LoadAsset<TextAsset>(kPanel, false);
    // The two prototypes have unrelated types, so their addresses are compared as plain pointers.
    EXPECT_NE(static_cast<const void*>(&asText->GetPrototype()), static_cast<const void*>(&first->GetPrototype()))
        << "another kind is another prototype";
}

TEST_F(AssetManagerTest, ASynchronousRequestFinishesAPendingLoadAtOnce) {
    auto& manager = AssetManager::GetInstance();
    auto pending = manager.LoadAsset<TextAsset>(kTable);
    // Both handles share one prototype, so finishing it for this request also makes the earlier,
    // asynchronous one ready without a frame.
    auto now = manager.LoadAsset<TextAsset>(kTable, false);
    ASSERT_TRUE(pending->IsLoaded());
    EXPECT_EQ(now->CreateAssetInstance()->GetText(), "rows");
    EXPECT_EQ(manager.LoadingCount(), 1u);
    Frame();
    EXPECT_EQ(manager.LoadingCount(), 0u) << "the ready prototype leaves the queue at the next update";
}

// A missing asset or one of another kind is not a loading error: the handle becomes ready and
// holds null. Making a scene instance from nothing does throw, and so does asking for a visitor by
// an unknown key.
TEST_F(AssetManagerTest, MissingOrOtherKindAssetsAreReadyWithNothing) {
    auto& manager = AssetManager::GetInstance();
    EXPECT_EQ(manager.LoadAsset<TextAsset>(AssetUri("data/tables", "nothing"), false)->CreateAssetInstance(), nullptr);
    auto notATemplate = manager.LoadAsset<Template>(kNotes, false);
    EXPECT_TRUE(notATemplate->IsLoaded());
    EXPECT_EQ(notATemplate->GetPrototype().GetAsset(), nullptr) << "text is not a template";
    EXPECT_THROW(notATemplate->CreateAssetInstance(true), std::runtime_error);
    EXPECT_THROW(manager.GetVisitorByKey<Template>("no such key"), std::runtime_error);
}

TEST_F(AssetManagerTest, APrototypeIsReleasedFiveSecondsAfterItsLastHandleAndItsBundleASecondLater) {
    auto& manager = AssetManager::GetInstance();
    const std::string key = AssetPrototypeEntity<TextAsset>::GetPoolKey("data/tables", "rulefeature");
    // The handle is a temporary and goes at the end of this statement, which starts the five
    // seconds. The new one is taken at 4.5 s, and at 6.5 s the old deadline has passed without
    // effect.
    manager.LoadAsset<TextAsset>(kTable, false).reset();
    FramesFor(4.5);
    auto again = manager.LoadAsset<TextAsset>(kTable);
    FramesFor(2);
    EXPECT_TRUE(manager.HasPrototype(key)) << "a handle that came back in time keeps it";
    EXPECT_TRUE(again->IsLoaded());

    // Counted from here, the prototype is still there at 4.5 s and gone at 5.5 s. Its bundle is
    // let go at about 5 s and closes a second later, so it is open at 5.5 s and closed by 7 s.
    again.reset();
    FramesFor(4.5);
    EXPECT_TRUE(manager.HasPrototype(key));
    FramesFor(1);
    EXPECT_FALSE(manager.HasPrototype(key));
    EXPECT_TRUE(Bundles::Find("data/tables"));
    FramesFor(1.5);
    EXPECT_FALSE(Bundles::Find("data/tables")) << "the bundle follows 1 s after its last reference";
}

/// Stored bytes are read in place, not copied (a sound bank is megabytes), and what was read stays
/// whole after its prototype and its bundle have gone.
TEST_F(AssetManagerTest, ATextAssetReadsItsBundlesBytesAndOutlivesTheBundle) {
    auto& manager = AssetManager::GetInstance();
    auto handle = manager.LoadAsset<TextAsset>(kTable, false);
    const std::shared_ptr<const TextAsset> table = handle->CreateAssetInstance();
    ASSERT_TRUE(table);
    ASSERT_TRUE(Bundles::Find("data/tables"));
    // Equal pointers prove that the text points into the bundle's own memory; comparing contents
    // would not reveal a copy.
    EXPECT_EQ(table->bytes.data(), Bundles::Find("data/tables")->GetBytes("rulefeature").data());

    handle.reset();
    // Eight seconds cover both the five for the prototype and the one for the bundle. The text
    // held here does not delay either, yet its bytes must stay valid.
    FramesFor(8);
    ASSERT_FALSE(Bundles::Find("data/tables"));
    EXPECT_EQ(table->GetText(), "rows");
}

TEST_F(AssetManagerTest, ACheckNotYetDueHoldsBackTheChecksBehindIt) {
    auto& manager = AssetManager::GetInstance();
    manager.LoadAsset<TextAsset>(kTable, false).reset();
    // The handles are dropped at 0 s and 3 s, so their checks fall due at 5 s and 8 s. At 5.5 s
    // the first prototype is gone and the second has to remain.
    FramesFor(3);
    manager.LoadAsset<TextAsset>(AssetUri("ui/kit", "notes"), false).reset();
    FramesFor(2.5);
    EXPECT_FALSE(manager.HasPrototype(AssetPrototypeEntity<TextAsset>::GetPoolKey("data/tables", "rulefeature")));
    EXPECT_TRUE(manager.HasPrototype(AssetPrototypeEntity<TextAsset>::GetPoolKey("ui/kit", "notes")));
}

TEST_F(AssetManagerTest, InstancesHoldTheirPrototypeWhateverTheirStateUntilDestroyed) {
    auto& manager = AssetManager::GetInstance();
    // No handle is kept in this test, so from here on the SceneObjectQuoter on each instance is
    // what holds the prototype.
    Ref<Node> active = manager.LoadSceneObjectAsset(kPanel);
    ASSERT_TRUE(active);
    EXPECT_TRUE(active->IsActiveSelf());
    EXPECT_EQ(active->GetName(), "Panel");
    EXPECT_TRUE(active->Get<SceneObjectQuoter>()->IsWoken());

    // The template itself is inactive, and asking for an active instance does not override that.
    // Its quoter is never woken, so the hold cannot depend on waking.
    Ref<Node> hidden = manager.GetSceneObjectVisitor(kHidden)->CreateAssetInstance(true);
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->IsActiveSelf());
    EXPECT_FALSE(hidden->Get<SceneObjectQuoter>()->IsWoken());
    EXPECT_TRUE(hidden->Get<SceneObjectQuoter>()->IsHolding()) << "an inactive instance holds its template too";

    Ref<Node> parked = manager.GetSceneObjectVisitor(kPanel)->CreateAssetInstance(false);
    EXPECT_FALSE(parked->IsActiveSelf());
    // A copy must count as a holder of its own, or destroying the original would release the
    // template under it.
    Ref<Node> copy = parked->Clone();
    EXPECT_EQ(copy->Get<SceneObjectQuoter>()->GetVisitorKey(), KeyOf(kPanel));
    EXPECT_TRUE(copy->Get<SceneObjectQuoter>()->IsHolding()) << "an inactive copy holds as well";

    // Six seconds is past the release delay, so whatever still exists is held by an instance.
    FramesFor(6);
    EXPECT_TRUE(manager.HasPrototype(KeyOf(kPanel)));
    EXPECT_TRUE(manager.HasPrototype(KeyOf(kHidden)));
    EXPECT_TRUE(Templates::Find("ui/kit/Panel"));

    active->Destroy();
    parked->Destroy();
    hidden->Destroy();
    // Hidden had a single instance and goes. Panel had three, and the copy alone is enough to keep
    // it.
    FramesFor(6);
    EXPECT_TRUE(manager.HasPrototype(KeyOf(kPanel))) << "the copy still holds it";
    EXPECT_FALSE(manager.HasPrototype(KeyOf(kHidden)));
    copy->Destroy();
    FramesFor(6);
    EXPECT_FALSE(manager.HasPrototype(KeyOf(kPanel)));
    FramesFor(1.5);
    EXPECT_FALSE(Bundles::Find("ui/kit"));
}

TEST_F(AssetManagerTest, AnInstanceUnderAParentKeepsItsLocalPlacement) {
    Ref<Node> parent = Node::Create("Parent");
    parent->SetLocalPosition(glm::vec3(100, 50, 0));
    Ref<Node> panel = AssetManager::GetInstance().LoadSceneObjectAsset(kPanel, parent);
    EXPECT_EQ(panel->GetParent().Get(), parent.Get());
    // The instance sits at its parent's (100, 50, 0). Had it kept its world position instead, its
    // local one would read (-100, -50, 0).
    EXPECT_EQ(panel->GetLocalPosition(), glm::vec3(0));
}

TEST_F(AssetManagerTest, AnUnreadableBundleIsAnErrorRatherThanAnEndlessWait) {
    // The file is spoiled after start-up, when the manifest is already loaded, so the bundle is
    // known and the failure comes from reading it.
    std::ofstream(_root / BundleFileName("data/tables"), std::ios::binary | std::ios::trunc) << "TRVB broken";
    auto& manager = AssetManager::GetInstance();
    auto handle = manager.LoadAsset<TextAsset>(kTable);
    ASSERT_TRUE(FramesUntil([&] { return !handle->GetError().empty(); }));
    EXPECT_NE(handle->GetError().find("data/tables"), std::string::npos) << handle->GetError();
    EXPECT_FALSE(handle->IsLoaded());
    EXPECT_THROW(manager.LoadAsset<TextAsset>(kTable, false), std::runtime_error) << "a synchronous load raises it";
    Faults::Reset();
}

TEST_F(AssetManagerTest, WithoutAManifestARequestFailsAtOnceRatherThanWaiting) {
    // The same order as in TearDown, the manager before the bundles. TearDown runs both again
    // afterwards, so Shutdown has to cope with a start that failed.
    AssetManager::GetInstance().Shutdown();
    Bundles::Shutdown();
    std::filesystem::remove(_root / BundleFileName(std::string(bundle_format::kManifestName)));
    EXPECT_NE(Bundles::Initialize(_root, _root / "data"), "");
    bool done = false;
    // The flag is passed as a parameter because a coroutine keeps its parameters in its own frame;
    // the captures of a temporary lambda would be gone by the time it resumed.
    struct Boot {
        static Task<> Run(bool* done) {
            co_await AssetManager::GetInstance().Initialize("StreamingAssets.torv");
            *done = true;
        }
    };
    Routines::Start(Boot::Run(&done));
    Frame();
    EXPECT_TRUE(done) << "the start-up routine goes on to show the error";
    EXPECT_THROW(AssetManager::GetInstance().LoadAsset<TextAsset>(kTable), std::runtime_error);
}

TEST_F(AssetManagerTest, HandlesMayBeDroppedOnAnotherThread) {
    auto& manager = AssetManager::GetInstance();
    std::vector<std::shared_ptr<AssetVisitor<TextAsset>>> handles;
    for (int i = 0; i < 64; ++i) handles.push_back(manager.LoadAsset<TextAsset>(kTable, false));
    // Moving the vector into the lambda makes the other thread drop all 64 handles, and join
    // ensures that is over before frames run. One lost decrement would keep the prototype past the
    // five seconds.
    std::thread([moved = std::move(handles)]() mutable { moved.clear(); }).join();
    FramesFor(5.5);
    EXPECT_FALSE(manager.HasPrototype(AssetPrototypeEntity<TextAsset>::GetPoolKey("data/tables", "rulefeature")));
}

TEST_F(AssetManagerTest, BundleReferencesCountEachIncludedBundleOnceAndDisposeOnce) {
    auto& pool = AssetPackPool::GetInstance();
    auto kit = pool.LoadAssetPackAsync("ui/kit");
    auto shared = pool.LoadAssetPackAsync("ui/shared");
    // One reference comes through ui/kit, which needs it, and one from the direct request.
    EXPECT_EQ(pool.Find("ui/shared")->GetReferencedCount(), 2);
    EXPECT_FALSE(kit->IsLoaded());
    ASSERT_TRUE(FramesUntil([&] { return kit->IsLoaded(); }));
    EXPECT_EQ(kit->ListAllAssetNames()->size(), 3u);
    kit->Dispose();
    // The second Dispose must do nothing: the count of ui/shared goes from 2 to 1, where counting
    // twice would bring it to 0 and unload a bundle still in use.
    kit->Dispose();
    EXPECT_EQ(pool.Find("ui/shared")->GetReferencedCount(), 1);
    EXPECT_EQ(pool.Find("ui/kit")->GetReferencedCount(), 0);
    shared->Dispose();
}

TEST_F(AssetManagerTest, AnUnloadedDependencyIsReadAgainAsANewBundle) {
    auto& pool = AssetPackPool::GetInstance();
    auto kitAlone = pool.LoadAssetPackAsync("ui/kit", true);  // keeps the kit, not what it needs
    auto kit = pool.LoadAssetPackAsync("ui/kit");
    kit->LoadAssetPackImmediately();
    const auto firstShared = pool.Find("ui/shared");
    // ui/kit keeps the reference taken alone, but ui/shared drops to none and is unloaded after a
    // second. The next full request must therefore not reuse the unloaded entity.
    kit->Dispose();
    FramesFor(1.5);
    EXPECT_TRUE(firstShared->IsDisposed());
    EXPECT_TRUE(pool.Find("ui/kit"));

    auto again = pool.LoadAssetPackAsync("ui/kit");
    ASSERT_TRUE(FramesUntil([&] { return again->IsLoaded(); }));
    EXPECT_NE(pool.Find("ui/shared"), firstShared) << "the cached list was rebuilt";
    EXPECT_TRUE(Bundles::Find("ui/shared"));
    again->Dispose();
    kitAlone->Dispose();
}

TEST_F(AssetManagerTest, AReferenceToABundleAloneLoadsOverFramesAndAFinishedReadIsNotReadAgain) {
    auto& pool = AssetPackPool::GetInstance();
    auto shared = pool.LoadAssetPackAsync("ui/shared", true);
    EXPECT_FALSE(shared->IsLoaded());
    EXPECT_TRUE(FramesUntil([&] { return shared->IsLoaded(); })) << "the pool finishes it as it does the others";

    auto kit = pool.LoadAssetPackAsync("ui/kit", true);
    AssetManager::GetInstance().Update();  // the pool starts the read
    ASSERT_EQ(pool.Find("ui/kit")->GetState(), AssetPackEntityStateType::TypeLoading);
    // Only the engine side is updated here, not the pool, so the read finishes while the pool
    // still counts it as loading. The loop gives up after 2000 tries of at least a millisecond
    // each.
    for (int i = 0; i < 2000 && !Bundles::Find("ui/kit"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Bundles::Update();  // the engine finishes it; the pool has not looked yet
    }
    ASSERT_TRUE(Bundles::Find("ui/kit"));
    // Read again, the file would be missed: the finished read is what the reference takes.
    std::filesystem::remove(Bundles::PathOf("ui/kit"));
    kit->LoadAssetPackImmediately();
    EXPECT_TRUE(kit->IsLoaded());
    EXPECT_EQ(pool.Find("ui/kit")->GetState(), AssetPackEntityStateType::TypeLoaded);
    kit->Dispose();
    shared->Dispose();
}

}  // namespace
}  // namespace torv::core

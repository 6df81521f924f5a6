/*
 * Tests the manager of short visual effects, which makes an instance of a template under a parent
 * node and follows it until it ends. Particle effects end by their duration, skeleton effects by
 * their clip, and loops when they are stopped or their instance disappears. The manager's tick
 * does the counting, the finished callbacks and the removal, so Count changes there and not in
 * StopSfx. The fixture's Tick helper pairs that tick with a scene frame, in which destroyed nodes
 * really go away.
 */
#include "core/audio/sfx_manager.h"

#include "core/assets/asset_fixture.h"
#include "engine/anim/particles.h"
#include "engine/anim/skeleton.h"
#include "engine/app/engine_components.h"
#include "engine/render/sprite_renderer.h"

namespace torv::core {
namespace {

const AssetUri kSpark("sfx/home", "spark");
const AssetUri kDancer("sfx/home", "dancer");
const AssetUri kBare("sfx/home", "bare");

/// A one-bone rig whose clips are named after the effect ("dancer") and a loop ("spin").
constexpr std::string_view kDancerRig = R"(<rig name="dancer_rig">
  <bone name="root"/>
  <skin name="default"/>
  <clip name="dancer" length="0.5">
    <bone name="root"><rotate><key t="0" v="0"/><key t="0.5" v="90"/></rotate></bone>
  </clip>
  <clip name="spin" length="0.5" loop="true">
    <bone name="root"><rotate><key t="0" v="0"/><key t="0.5" v="360"/></rotate></bone>
  </clip>
</rig>)";

/// Effects ticked in frames of an eighth of a second; the spark's system lasts the default 1 s.
class SfxManagerTest : public test::AssetFixture {
protected:
    SfxManagerTest() {
        RegisterEngineComponents();
        BundleWriter effects;
        // The spark has a sprite in a child node, so the sorting test can tell whether the order
        // reaches the whole instance and not just its top node.
        effects.Add(
            "spark", AssetKind::Template,
            R"(<Template><Node name="Spark"><ParticleSystem/><Node name="Glow"><SpriteRenderer/></Node></Node></Template>)");
        effects.Add("dancer", AssetKind::Template,
                    R"(<Template><Node name="Dancer"><Skeleton rig="dancer_rig"/></Node></Template>)");
        // A template with neither particles nor a skeleton, for the case where a skeleton effect
        // finds nothing to play.
        effects.Add("bare", AssetKind::Template, R"(<Template><Node name="Bare"/></Template>)");
        _extraBundles.emplace_back("sfx/home", effects);
    }
    void SetUp() override {
        AssetFixture::SetUp();
        // The dancer template refers to its rig by name, so the rig has to be loaded before an
        // instance is made.
        ASSERT_TRUE(Rigs::Load(kDancerRig, "rigs/dancer_rig.xml").empty());
        SfxManager::Startup();
        _parent = Node::Create("Parent");
    }
    void TearDown() override {
        SfxManager::Shutdown();
        Rigs::Clear();
        AssetFixture::TearDown();
    }
    static void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The manager ticks before the frame, so an instance it destroys in this round is
            // cleared by the frame right after. An eighth of a second is exact in binary, which
            // keeps sums such as 8 x 0.125 = 1.0 free of rounding.
            SfxManager::Tick(0.125f);
            Frame(0.125);
        }
    }
    Ref<Node> _parent;
};

TEST_F(SfxManagerTest, AOneShotEndsOnceItHasPlayedLongerThanItsDurationAndReportsOnce) {
    int finished = 0;
    auto sfx = SfxManager::PlayParticleSfx(_parent, &kSpark, false, glm::vec2(30, -12), [&] { ++finished; });
    ASSERT_TRUE(sfx);
    Ref<Node> instance = sfx->GetTransform();
    EXPECT_EQ(instance->GetName(), "spark");
    EXPECT_EQ(instance->GetParent().Get(), _parent.Get());
    EXPECT_EQ(instance->GetLocalPosition(), glm::vec3(30, -12, 0));
    // Eight ticks add up to exactly 1.0 s, the system's duration. The effect ends only when the
    // time played is greater, so it takes the ninth tick, at 1.125 s.
    Tick(8);
    EXPECT_EQ(SfxManager::Count(), 1) << "1.0 s played is not longer than 1.0 s";
    Tick(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(SfxManager::Count(), 0);
    EXPECT_FALSE(sfx->IsAlive());
    Frame();
    EXPECT_FALSE(instance) << "its instance goes with it";
    Tick(3);
    EXPECT_EQ(finished, 1);
}

TEST_F(SfxManagerTest, LoopsEndOnlyWhenStoppedOrWhenTheirInstanceIsGone) {
    int finished = 0;
    auto kept = SfxManager::PlayParticleSfx(_parent, &kSpark, true, std::nullopt, [&] { ++finished; });
    auto orphan = SfxManager::PlayParticleSfx(_parent, &kSpark, true);
    EXPECT_EQ(kept->GetTransform()->GetLocalPosition(), glm::vec3(0));
    // 30 ticks are 3.75 s, several times the system's 1 s, so a one-shot would have ended long
    // ago.
    Tick(30);
    EXPECT_EQ(SfxManager::Count(), 2);

    // The node is destroyed behind the manager's back; the manager has to notice the dead
    // reference and drop the effect by itself.
    orphan->GetTransform()->Destroy();
    Tick(2);
    EXPECT_EQ(SfxManager::Count(), 1) << "a loop whose object was destroyed leaves the list";

    SfxManager::StopSfx(kept);
    EXPECT_EQ(SfxManager::Count(), 1) << "it leaves at the next tick";
    Tick(1);
    EXPECT_EQ(SfxManager::Count(), 0);
    EXPECT_EQ(finished, 0) << "a loop keeps no finished callback";
}

TEST_F(SfxManagerTest, StoppingEndsTheEffectWithoutItsCallback) {
    int finished = 0;
    auto later = SfxManager::PlayParticleSfx(_parent, &kSpark, false, std::nullopt, [&] { ++finished; });
    auto now = SfxManager::PlayParticleSfx(_parent, &kSpark);
    // A reference of the test's own, since the effect gives up its reference at once when stopped
    // immediately. The node itself lives until the frame ends.
    Ref<Node> nowInstance = now->GetTransform();
    SfxManager::StopSfx(later);
    SfxManager::StopSfx(now, true);
    EXPECT_FALSE(now->GetTransform()) << "immediately drops the instance at once";
    Frame();
    EXPECT_FALSE(nowInstance);
    Tick(1);
    EXPECT_EQ(SfxManager::Count(), 0);
    EXPECT_EQ(finished, 0);
    SfxManager::StopSfx(nullptr);
}

TEST_F(SfxManagerTest, NoAddressOrNoParentGivesNoEffect) {
    EXPECT_FALSE(SfxManager::PlayParticleSfx(_parent, nullptr));
    EXPECT_FALSE(SfxManager::PlayParticleSfx(Ref<Node>(), &kSpark));
    bool called = false;
    SfxManager::PlayParticleSfxAsync(_parent, &kSpark, [&](auto) { called = true; });
    // The parent goes after the request was accepted but before the template is ready, so the
    // check for a living parent has to be repeated on arrival.
    _parent->Destroy();
    // With nothing pending the late instance has been handed over; the extra frame then lets its
    // destruction take effect before nodes are counted.
    ASSERT_TRUE(FramesUntil([] { return OldAssetManager::PendingCount() == 0; }));
    Frame();
    EXPECT_FALSE(called) << "the parent went while the template loaded";
    EXPECT_EQ(SfxManager::Count(), 0);
    EXPECT_EQ(Scene::Get().CountNodes(), 0) << "the late instance was destroyed";
}

TEST_F(SfxManagerTest, AsynchronousEffectsArriveWithTheirPlacement) {
    std::shared_ptr<ParticleSfx> got;
    // The position travels with the request and must already be set when the callback receives the
    // effect.
    SfxManager::PlayParticleSfxAsync(_parent, &kSpark, [&](auto sfx) { got = sfx; }, false, glm::vec2(5, 6));
    EXPECT_FALSE(got);
    ASSERT_TRUE(FramesUntil([&] { return got != nullptr; }));
    EXPECT_EQ(got->GetTransform()->GetLocalPosition(), glm::vec3(5, 6, 0));
    EXPECT_EQ(SfxManager::Count(), 1);
}

TEST_F(SfxManagerTest, EffectsDrawAboveTheNearestSortedParent) {
    // The child carries no renderer, so the search for a sorting order has to climb past it to the
    // parent, where it finds 7.
    Ref<Node> child = Node::Create("Child", _parent);
    _parent->Add<SpriteRenderer>()->SetSortingOrder(7);
    auto sfx = SfxManager::PlayParticleSfx(child, &kSpark);
    EXPECT_EQ(sfx->GetTransform()->Get<ParticleSystem>()->GetSortingOrder(), 7);
    EXPECT_EQ(sfx->GetTransform()->Find("Glow")->Get<SpriteRenderer>()->GetSortingOrder(), 7);
}

TEST_F(SfxManagerTest, SkeletonEffectsPlayTheirClipAndReportTheFirstPass) {
    int once = 0, looped = 0;
    // The blank name falls back to the asset name, "dancer", which is why the rig has a clip
    // called that.
    auto dance = SfxManager::PlaySkeletonSfx(_parent, &kDancer, false, std::nullopt, "  ", [&] { ++once; });
    auto spin = SfxManager::PlaySkeletonSfx(_parent, &kDancer, true, std::nullopt, "spin", [&] { ++looped; });
    ASSERT_TRUE(dance && spin);
    EXPECT_EQ(dance->GetTransform()->Get<Skeleton>()->GetCurrentClip(), "dancer") << "a blank name plays the asset's";
    // Eight ticks make 1 s, two lengths of the 0.5 s clips. The spin has gone round more than once
    // by then, yet its callback count must stay at 1.
    Tick(8);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(looped, 1) << "a loop reports its first pass only";
    EXPECT_FALSE(dance->IsAlive());
    EXPECT_TRUE(spin->IsAlive());
    EXPECT_EQ(SfxManager::Count(), 1);
}

TEST_F(SfxManagerTest, ASkeletonEffectWithoutItsClipOrItsInstanceEndsAtTheNextTick) {
    int finished = 0;
    // Three ways to have nothing to play: a clip the rig lacks, an instance with no skeleton, and
    // an instance already destroyed. All three ask for a loop, so no running out of time can
    // explain their end.
    auto unknown = SfxManager::PlaySkeletonSfx(_parent, &kDancer, true, std::nullopt, "bow", [&] { ++finished; });
    auto bare = SfxManager::PlaySkeletonSfx(_parent, &kBare, true);
    auto gone = SfxManager::PlaySkeletonSfx(_parent, &kDancer, true, std::nullopt, "spin");
    gone->GetTransform()->DestroyImmediate();
    Tick(1);
    EXPECT_EQ(SfxManager::Count(), 0);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Faults::Count(), 0) << "an unknown clip is asked about, not played";
}

}  // namespace
}  // namespace torv::core

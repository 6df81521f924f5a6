/*
 * Steps particle systems by hand and compares particle counts, vertices and play state with values
 * worked out beforehand. The fixture loads one burst preset, registers a sprite, seeds Random and
 * creates an emitter node; Effects, Sprites and Random are shared state, so the first two are
 * cleaned up at teardown and Random is reseeded for each test. Most tests call Simulate directly
 * and so choose the exact step, while the self-removal test runs whole frames. The validators are
 * checked separately, without loaded effects.
 */
#include "engine/anim/particles.h"

#include "engine/anim/anim_components.h"

#include "engine/anim/bad_content.h"
#include "engine/anim/source_file.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"

namespace torv {
namespace {

// Five particles at 0 s and three at 0.5 s, with no steady rate. The 10 s lifetime outlasts the 2
// s that the burst test simulates, so its counts change through births and the cap alone.
constexpr std::string_view kBurstPreset =
    R"(<preset name="pop" duration="1" rate="0" bursts="0:5 0.5:3" lifetime="10" speed="1,2" spread="360"/>)";

class ParticlesTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterAnimComponents();  // cloning copies registered components only
        Effects::Clear();
        ASSERT_TRUE(Effects::LoadPreset(kBurstPreset, "effects/presets/pop.xml").empty());
        Sprites::Add({"test/spark", nullptr, {0, 0}, {1, 1}, {20, 20}, {0.5f, 0.5f}});
        Random::Seed(7);
        emitter = Node::Create("Emitter");
    }
    void TearDown() override {
        Effects::Clear();
        Sprites::Remove("test/spark");
        EngineTest::TearDown();
    }
    // Both ends of the lifetime range are equal, which takes chance out of the counts. Without
    // loop, emission ends after the 1 s duration.
    static ParticleSettings Steady(float rate, float lifetime, bool loop = false) {
        ParticleSettings s;
        s.rate = rate;
        s.lifetime = {lifetime, lifetime};
        s.duration = 1;
        s.loop = loop;
        return s;
    }
    // Counts are read after each step, so entry i belongs to the time (i + 1) * step.
    static std::vector<int> CountsEvery(ParticleSystem& system, float step, int steps) {
        std::vector<int> counts;
        for (int i = 0; i < steps; ++i) {
            system.Simulate(step);
            counts.push_back(system.GetParticleCount());
        }
        return counts;
    }
    Ref<Node> emitter;
};

TEST_F(ParticlesTest, RateAndLifetimeGiveTheCountOverTime) {
    auto system = emitter->Add<ParticleSystem>();
    system->SetSettings(Steady(10, 0.5f));
    system->Play();
    // Ten a second for one second, each living half a second.
    EXPECT_EQ(CountsEvery(*system, 0.25f, 6), (std::vector<int>{2, 5, 5, 5, 3, 0}));
    EXPECT_FALSE(system->IsRunning());

    auto looping = Node::Create("Loop")->Add<ParticleSystem>();
    looping->SetSettings(Steady(4, 100, true));
    looping->Play();
    // One step spans two and a half cycles: 4 a second * 2.5 s = 10, and a lifetime of 100 s lets
    // none die.
    looping->Simulate(2.5f);
    EXPECT_EQ(looping->GetParticleCount(), 10) << "a loop goes on emitting";
    EXPECT_TRUE(looping->IsPlaying());
}

TEST_F(ParticlesTest, BurstsFireOncePerCycleAndRespectTheCap) {
    ParticleSettings s = *Effects::FindPreset("pop");
    s.loop = true;
    s.max = 12;
    auto system = emitter->Add<ParticleSystem>();
    system->SetSettings(s);
    system->Play();
    // The bursts give 5 and then 8. The step ending exactly at 1 s still shows 8; the next one
    // holds the second cycle's first burst, and 8 + 5 = 13 is cut to the cap of 12. The burst at
    // 1.5 s then finds no room.
    EXPECT_EQ(CountsEvery(*system, 0.25f, 8), (std::vector<int>{5, 8, 8, 8, 12, 12, 12, 12}));
    system->Clear();
    EXPECT_EQ(system->GetParticleCount(), 0);
    EXPECT_FALSE(system->IsRunning());
}

TEST_F(ParticlesTest, ASeedReplaysTheSameParticles) {
    const auto run = [this] {
        // Seeding inside the lambda puts both runs at the same point of the random sequence; the
        // seed from SetUp would serve just the first.
        Random::Seed(42);
        auto system = Node::Create("Run", emitter)->Add<ParticleSystem>();
        system->SetSettings(*Effects::FindPreset("pop"));
        system->SetSettings([&] {
            ParticleSettings s = system->GetSettings();
            s.sprite = "test/spark";
            return s;
        }());
        system->Play();
        system->Simulate(0.3f);
        DrawList list;
        system->Emit(list, {});
        // The vertices are copied out because the draw list dies with this call.
        return std::vector<Vertex>(list.Vertices().begin(), list.Vertices().end());
    };
    const auto first = run(), second = run();
    // Only the burst at 0 s falls within 0.3 s: 5 particles * 4 corners = 20 vertices.
    ASSERT_EQ(first.size(), 20u);
    glm::vec2 min, max;
    // Child 1 is the node of the second run, so its bounds are compared with the second set of
    // vertices.
    ASSERT_TRUE(emitter->GetChild(1)->Get<ParticleSystem>()->GetBounds(min, max));
    for (const Vertex& v : second) {
        EXPECT_TRUE(v.position.x >= min.x && v.position.y >= min.y) << "inside the culling box";
        EXPECT_TRUE(v.position.x <= max.x && v.position.y <= max.y) << "inside the culling box";
    }
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, second[i].position) << i;
}

TEST_F(ParticlesTest, PauseFreezesAndWorldSpaceParticlesStayBehind) {
    ParticleSettings s = Steady(0, 5);
    s.bursts = {{0, 1}};
    s.speed = {0, 0};
    s.sprite = "test/spark";
    auto system = emitter->Add<ParticleSystem>();
    system->SetSettings(s);
    system->Play();
    system->Simulate(0.1f);
    system->Pause();
    // Ten seconds is twice the particle's lifetime, so it would be gone if the pause let it age.
    system->Simulate(10);
    EXPECT_EQ(system->GetParticleCount(), 1) << "frozen, not aged";
    system->Play();  // resumes
    EXPECT_FALSE(system->IsPaused());
    emitter->SetLocalPosition(glm::vec3(3, 0, 0));
    DrawList list;
    system->Emit(list, {});
    // The spark is 0.2 units wide and does not move, so its left edge is at 0 - 0.1. Had it
    // followed the node to x 3, the edge would be at 2.9.
    EXPECT_NEAR(list.Vertices()[0].position.x, -0.1f, 1e-4f) << "born at the origin, still there";
}

TEST_F(ParticlesTest, EffectsOverridePresetsAndPlayTheirChildren) {
    const auto errors = Effects::Load("sfx/test/pop_ring", R"(<effect preset="pop" bursts="0:2" sprite="test/spark">
        <child preset="pop" bursts="0:4" loop="true"/>
      </effect>)",
                                      "effects/pop_ring.xml");
    ASSERT_TRUE(errors.empty()) << errors[0].reason;
    auto system = ParticleSystem::Spawn("sfx/test/pop_ring", emitter);
    EXPECT_EQ(system->GetNode().GetName(), "pop_ring");
    EXPECT_EQ(Effects::Names(), std::vector<std::string>{"sfx/test/pop_ring"});
    ASSERT_EQ(system->GetNode().GetChildCount(), 1);
    auto child = system->GetNode().GetChild(0)->Get<ParticleSystem>();
    EXPECT_TRUE(child->IsPlaying()) << "Play reaches the children";
    system->Simulate(0.1f);
    child->Simulate(0.1f);
    EXPECT_EQ(system->GetParticleCount(), 2);
    EXPECT_EQ(child->GetParticleCount(), 4);
    EXPECT_EQ(system->GetSettings().lifetime, glm::vec2(10)) << "taken from the preset";
    EXPECT_FLOAT_EQ(system->GetDuration(), 1);
    system->Pause();
    EXPECT_TRUE(child->IsPaused());
    system->Clear();
    EXPECT_EQ(child->GetParticleCount(), 0);
    EXPECT_FALSE(system->IsRunning());

    // Playing again first makes the clone a copy of a running effect, child included.
    system->Play();
    const Ref<Node> copy = system->GetNode().Clone(emitter);
    ASSERT_EQ(copy->GetChildCount(), 1) << "the copy reuses its copied child system";
    EXPECT_TRUE(copy->GetChild(0)->Get<ParticleSystem>()->IsPlaying());

    ParticleSystem::Spawn("sfx/none", emitter);
    EXPECT_EQ(Faults::Count(), 1);
}

TEST_F(ParticlesTest, AnEffectIsFoundWhateverTheCaseOfItsAddress) {
    Effects::Load("sfx/test/Glow_Charging0", R"(<effect preset="pop"/>)", "effects/Glow_Charging0.xml");
    EXPECT_TRUE(Effects::Find("sfx/test/glow_charging0")) << "addresses arrive lower-cased";
    EXPECT_TRUE(Effects::Find("sfx/test/Glow_Charging0"));
    // Case is ignored, but the address must match in full: here the final 0 is missing.
    EXPECT_FALSE(Effects::Find("sfx/test/glow_charging"));
}

TEST_F(ParticlesTest, ARunOutEffectCanRemoveItself) {
    Effects::Load("sfx/test/once", R"(<effect preset="pop" lifetime="0.1"/>)", "effects/once.xml");
    auto system = ParticleSystem::Spawn("sfx/test/once", emitter);
    system->SetDestroyOnEnd(true);
    // The reference is taken while the system exists, since the system goes away with its node; it
    // tests false once the node is destroyed.
    const Ref<Node> node = system->GetNodeRef();
    // 50 * 0.05 = 2.5 s, well past the 1 s cycle and the 0.1 s lifetime that overrides the
    // preset's 10 s.
    for (int i = 0; i < 50; ++i) test::RunFrame(0.05);
    EXPECT_FALSE(node) << "gone once its cycle ended and its particles died";
    EXPECT_TRUE(emitter);
}

TEST(CheckEffect, NamesTheLineAndTheMend) {
    // Stands in for the loaded presets, so the check can run with none loaded.
    const auto hasPreset = [](std::string_view name) { return name == "glow"; };
    const test::BadContent cases[] = {
        {"<effect\n preset='smoke'/>", 1, "no preset \"smoke\""},
        {"<effect preset='glow'>\n<child colour='#fff'/></effect>", 2, "unknown attribute \"colour\""},
        {"<effect preset='glow' bursts='0:3 soon:4'/>", 1, "time:count"},
        {"<effect preset='glow' material='Glowing'/>", 1, "Additive"},
        {"<effect preset='glow'>\n<system/></effect>", 2, "expected <child>"},
        {"<effect preset='glow' lifetime='0'/>", 1, "lifetime"},
        {"<particles/>", 1, "<effect>"},
    };
    test::ExpectRefused(cases, [&](std::string_view xml) { return CheckEffect(xml, "effects/bad.xml", hasPreset); });
    EXPECT_FALSE(CheckEffectPreset("<preset speed='1'/>", "p.xml").empty()) << "a preset needs its name";
}

TEST(EffectPresets, TheShippedPresetsAreSound) {
    for (const char* name : {"sparkle_burst", "dust_puff", "glow", "confetti"}) {
        const std::string file = std::string("content/effects/presets/") + name + ".xml";
        const auto errors = CheckEffectPreset(test::ReadSourceFile(file), file);
        // Reporting each error as a failure of its own lists them all in one run, with file and
        // line.
        for (const auto& e : errors) ADD_FAILURE() << e.file << ":" << e.line << ": " << e.reason;
    }
}

}  // namespace
}  // namespace torv

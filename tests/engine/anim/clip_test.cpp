/*
 * Checks clip playback from authored XML down to node state. The fixture loads two clips into the
 * shared Clips store and builds a small node tree whose names match the track paths, then plays
 * clips through a ClipPlayer and reads back angle, alpha, scale and activity. Clips is static
 * state, so it is emptied before loading and again at teardown. Track sampling and the CheckClip
 * validator are exercised on their own, without a scene.
 */
#include "engine/anim/clip.h"

#include "engine/anim/bad_content.h"
#include "engine/render/drawable.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"

namespace torv {
namespace {

class Tint : public Component, public Colorable {
public:
    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }
    Color color;
};

// The idle clip states neither a length nor a path: its length comes from its last key, 0.5 s, and
// its track moves the player's own node.
constexpr std::string_view kChest = R"(<clips>
  <clip name="open" length="1">
    <track path="Lid" property="Rotation">
      <key t="0" v="0" ease="InQuad"/>
      <key t="0.5" v="-40"/>
      <key t="1" v="-20"/>
    </track>
    <track path="Lid/Glow" property="Alpha"><key t="0" v="0"/><key t="1" v="1"/></track>
    <track path="." property="Scale"><key t="0" v="1"/><key t="1" v="2,3"/></track>
    <track path="Lid/Glow" property="Active"><key t="0" v="false"/><key t="0.5" v="true"/></track>
  </clip>
  <clip name="idle" loop="true">
    <track property="Y"><key t="0" v="0"/><key t="0.5" v="1"/></track>
  </clip>
</clips>)";

class ClipTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Clips::Clear();
        ASSERT_TRUE(Clips::Load(kChest, "clips/chest.xml").empty());
        // These names must spell the track paths, Lid and Lid/Glow, or playing "open" would report
        // faults.
        chest = Node::Create("Chest");
        lid = Node::Create("Lid", chest);
        glow = Node::Create("Glow", lid)->Add<Tint>();
        player = chest->Add<ClipPlayer>();
    }
    void TearDown() override {
        Clips::Clear();
        EngineTest::TearDown();
    }
    Ref<Node> chest, lid;
    Ref<Tint> glow;
    Ref<ClipPlayer> player;
};

TEST(ClipTrack, SamplesEasesAndTangents) {
    ClipTrack track;
    track.keys = {{0, glm::vec4(0), Ease::InQuad}, {1, glm::vec4(10), Ease::Linear}};
    // InQuad squares the half-way fraction: 0.5 * 0.5 * 10 = 2.5.
    EXPECT_FLOAT_EQ(track.Sample(0.5f).x, 2.5f);
    EXPECT_FLOAT_EQ(track.Sample(-1).x, 0) << "held before the first key";
    EXPECT_FLOAT_EQ(track.Sample(3).x, 10) << "held after the last key";
    // Flat tangents at both ends: a smooth step, half way at the middle and slow near the ends.
    track.keys[0].outTangent = glm::vec4(0);
    // With tangents on both sides of the span the curve replaces the InQuad ease: 5 at the middle
    // instead of 2.5, and about 0.28 at t 0.1.
    track.keys[1].inTangent = glm::vec4(0);
    EXPECT_NEAR(track.Sample(0.5f).x, 5, 1e-4f);
    EXPECT_LT(track.Sample(0.1f).x, 1);
    track.property = ClipProperty::Active;
    EXPECT_FLOAT_EQ(track.Sample(0.9f).x, 0) << "active keys hold until the next";
}

TEST_F(ClipTest, PlaysTracksOnPathsAndEnds) {
    std::vector<std::string> completed;
    player->Completed.Connect(player.Get(), [&](const std::string& name) { completed.push_back(name); });
    const ClipPlayback playback = player->Play("open");
    EXPECT_FLOAT_EQ(player->GetLength("open"), 1);
    EXPECT_FALSE(glow->GetNode().IsActiveSelf()) << "applied at once";
    test::RunFrame(0.25);
    EXPECT_NEAR(lid->GetLocalAngle(), -40 * 0.25f, 1e-3f) << "InQuad at half of the first span";
    EXPECT_NEAR(glow->color.a, 0.25f, 1e-4f);
    test::RunFrame(0.5);
    EXPECT_TRUE(glow->GetNode().IsActiveSelf());
    EXPECT_FALSE(playback.IsDone());
    // The clock would reach 1.25 s on a 1 s clip, so the final keys must still be applied when a
    // frame oversteps the end.
    test::RunFrame(0.5);
    EXPECT_TRUE(playback.IsDone());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(lid->GetLocalAngle(), -20, 1e-3f);
    EXPECT_EQ(chest->GetLocalScale(), glm::vec3(2, 3, 1)) << "two numbers leave z alone";
    EXPECT_EQ(completed, std::vector<std::string>{"open"});
}

TEST_F(ClipTest, LoopsAndDefaultClipOnStart) {
    player->SetDefaultClip("idle");
    test::RunFrame(0.1);  // Start plays the default
    EXPECT_EQ(player->GetCurrentName(), "idle");
    EXPECT_FLOAT_EQ(player->GetLength(), 0.5f) << "length from the last key";
    int passes = 0;
    player->Completed.Connect(player.Get(), [&](const std::string&) { ++passes; });
    // The frame that started the clip counts too: 0.1 + 10 * 0.1 = 1.1 s, which is two passes of
    // 0.5 s and 0.1 s more, and 0.1 / 0.5 gives y 0.2.
    for (int i = 0; i < 10; ++i) test::RunFrame(0.1);
    EXPECT_EQ(passes, 2);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(chest->GetLocalPosition().y, 0.2f, 1e-3f) << "0.1 s into the third pass";

    const ClipPlayback first = player->Play("open", true);
    player->Play("idle");
    EXPECT_TRUE(first.IsDone()) << "replaced";
}

TEST_F(ClipTest, MissingClipsAndPathsAreFaults) {
    player->Play("nothing");
    EXPECT_EQ(Faults::Count(), 1);
    // Glow goes with its parent, so three of the four tracks in "open" lose their node (one on
    // Lid, two on Lid/Glow). With the unknown clip before it that makes 1 + 3 = 4 faults.
    lid->DestroyImmediate();
    player->Play("open");
    EXPECT_EQ(Faults::Count(), 4) << "one report per track that aims at the missing node";
    test::RunFrames(3);
    EXPECT_EQ(Faults::Count(), 4) << "reported once, not every frame";
}

TEST(CheckClip, NamesTheLineAndTheMend) {
    const test::BadContent cases[] = {
        {"<clips>\n<clip name='a'>\n<track property='Spin'><key t='0' v='1'/></track></clip></clips>", 3, "Spin"},
        {"<clip name='a'>\n<track property='X'>\n<key t='1' v='1'/>\n<key t='0.5' v='1'/></track></clip>", 4,
         "time order"},
        {"<clip name='a'>\n<track property='Color'><key t='0' v='red'/></track></clip>", 2, "colour"},
        {"<clip name='a'>\n<track property='Scale'><key t='0' v='1,2,3,4'/></track></clip>", 2, "too many"},
        {"<clip name='a'>\n<track property='X'/></clip>", 2, "at least one key"},
        {"<clips><clip name='a'/>\n<clip name='a'/></clips>", 2, "twice"},
        {"<clip name='a'>\n<track property='X'><key t='0' v='1' speed='2'/></track></clip>", 2, "speed"},
        {"<clip name='a'>\n<track", 2, "malformed"},
    };
    test::ExpectRefused(cases, [](std::string_view xml) { return CheckClip(xml, "clips/bad.xml"); });
    // A lone clip may be the root element, and the error carries the file name passed in.
    EXPECT_EQ(CheckClip("<clip/>", "clips/bad.xml").at(0).file, "clips/bad.xml");
    EXPECT_TRUE(CheckClip(kChest, "clips/chest.xml").empty());
}

}  // namespace
}  // namespace torv

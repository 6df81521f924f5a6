/*
 * Poses a small arm rig and compares bone positions, quads, events and completion with hand-worked
 * geometry. The fixture loads the rig and its two sprites into the shared Rigs and Sprites stores
 * before it selects the rig on a Skeleton. Tests then move time either with Advance, for exact
 * steps on one skeleton, or with RunFrame, where the time scale, the canvas scope and awaiting
 * routines come into play. The last tests load rigs from the content folder and run the CheckRig
 * validator on text, using predicates for the sprites and rigs that are known.
 */
#include "engine/anim/skeleton.h"

#include "engine/anim/bad_content.h"
#include "engine/anim/source_file.h"
#include "engine/render/draw_list.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"

namespace torv {
namespace {

/// An arm of two bones: the forearm hangs at the end of the upper arm, turned a quarter.
constexpr std::string_view kArm = R"(<rig name="arm">
  <bone name="root"/>
  <bone name="upper" parent="root" x="1"/>
  <bone name="fore" parent="upper" x="1" rotation="90"/>
  <bone name="hand" parent="fore" x="1" scale="2"/>
  <slot name="upper" bone="upper"/>
  <slot name="hand" bone="hand" attachment="open"/>
  <skin name="default">
    <piece slot="upper" sprite="test/bar"/>
    <piece slot="hand" name="open" sprite="test/bar" x="0.5"/>
    <piece slot="hand" name="fist" sprite="test/dot"/>
  </skin>
  <skin name="other"><piece slot="upper" sprite="test/dot"/></skin>
  <skin name="grown" scale="2"><piece slot="upper" sprite="test/bar"/></skin>
  <clip name="wave" length="1" loop="true">
    <bone name="upper"><rotate><key t="0" v="0"/><key t="1" v="90"/></rotate></bone>
    <bone name="fore"><translate><key t="0" v="0,0"/><key t="1" v="0,1"/></translate></bone>
    <slot name="hand"><attachment><key t="0" v="open"/><key t="0.5" v="fist"/></attachment></slot>
    <event t="0.25" name="tick"/>
  </clip>
  <clip name="grab" length="0.4">
    <bone name="hand"><scale><key t="0" v="1"/><key t="0.4" v="0.5"/></scale></bone>
    <slot name="upper"><color><key t="0" v="#ffffffff"/><key t="0.4" v="#ff000080"/></color></slot>
  </clip>
</rig>)";

class SkeletonTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Rigs::Clear();
        ASSERT_TRUE(Rigs::Load(kArm, "rigs/arm.xml").empty());
        // At 100 pixels to the unit the bar measures 1 x 0.2 units; the quad tests below build on
        // these numbers.
        Sprites::Add({"test/bar", nullptr, {0, 0}, {1, 1}, {100, 20}, {0.5f, 0.5f}});
        Sprites::Add({"test/dot", nullptr, {0, 0}, {1, 1}, {10, 10}, {0.5f, 0.5f}});
        node = Node::Create("Creature");
        skeleton = node->Add<Skeleton>();
        skeleton->SetRig("arm");
    }
    void TearDown() override {
        Rigs::Clear();
        Sprites::Remove("test/bar");
        Sprites::Remove("test/dot");
        EngineTest::TearDown();
    }
    // The position is in the rig's own frame, without the node's transform. An unknown bone name
    // has no pose, and value() then throws instead of giving a made-up position.
    glm::vec2 Bone(std::string_view name) const { return skeleton->GetBonePose(name).value().position; }

    Ref<Node> node;
    Ref<Skeleton> skeleton;
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(SkeletonTest, BoneWorldTransformsFollowTheChain) {
    ExpectNear(Bone("upper"), {1, 0}, "upper");
    ExpectNear(Bone("fore"), {2, 0}, "fore");
    // The forearm starts at (2, 0) and is turned by 90 degrees, so the hand's offset of 1 along x
    // points up: (2, 1).
    ExpectNear(Bone("hand"), {2, 1}, "the hand lies along the turned forearm");
    const BonePose hand = *skeleton->GetBonePose("hand");
    EXPECT_NEAR(hand.rotation, 90, 1e-3f);
    EXPECT_NEAR(hand.scale.x, 2, 1e-4f);

    node->SetLocalPosition(glm::vec3(10, 0, 0));
    node->SetLocalScale(glm::vec3(-1, 1, 1));  // turned to face left
    const glm::vec3 world = *skeleton->GetBoneWorldPosition("hand");
    // The node's mirroring and offset apply to the world position: 10 - 2 = 8.
    EXPECT_NEAR(world.x, 8, 1e-4f);
    EXPECT_NEAR(world.y, 1, 1e-4f);
    EXPECT_FALSE(skeleton->GetBonePose("elbow"));
}

/// A canvas for the skeleton to hang under.
class Scope : public SortingScope {
public:
    bool OverridesOrder() const override { return false; }
    int GetScopeOrder() const override { return 0; }
};

TEST_F(SkeletonTest, UnderACanvasAUnitIsAPixelFromItsNextUpdate) {
    auto screen = Node::Create("Screen");
    auto scope = screen->Add<Scope>();
    auto panel = Node::Create("Panel", screen);
    test::RunFrame();
    node->SetParent(panel, false);
    // Reparenting alone does not change the scale: it is taken up in the skeleton's next update.
    // After a frame under the scope one rig unit counts as 100, so (2, 1) becomes (200, 100).
    ExpectNear(glm::vec2(*skeleton->GetBoneWorldPosition("hand")), {2, 1}, "not yet updated under the canvas");
    test::RunFrame();
    ExpectNear(glm::vec2(*skeleton->GetBoneWorldPosition("hand")), {200, 100}, "a scope two nodes up");
    scope->DestroyImmediate();
    test::RunFrame();
    ExpectNear(glm::vec2(*skeleton->GetBoneWorldPosition("hand")), {2, 1}, "its scope gone");
}

TEST_F(SkeletonTest, AScaledSkinGrowsBonesAndPiecesAlike) {
    std::vector<Vertex> quads;
    skeleton->SetSkin("grown");
    skeleton->BuildQuads(quads);
    // The grown skin has a piece for the upper slot only, and the hand is not filled in from the
    // default skin: one quad, four corners.
    ASSERT_EQ(quads.size(), 4u);
    // The bar, 1 unit long, centred on the upper bone at x 1: doubled, from 1 to 3.
    EXPECT_NEAR(quads[0].position.x, 1, 1e-4f);
    // The corners run bottom left, bottom right, top right. The bar's centre moves from 1 to 2 and
    // its half length from 0.5 to 1, giving 1 to 3; the height is 0.2 * 2 = 0.4.
    EXPECT_NEAR(quads[1].position.x, 3, 1e-4f);
    EXPECT_NEAR(quads[2].position.y - quads[1].position.y, 0.4f, 1e-4f);
    EXPECT_NEAR(skeleton->GetBoneWorldPosition("hand")->y, 2, 1e-4f) << "bones move out with the pieces";
    EXPECT_NEAR(skeleton->GetBonePose("hand")->position.y, 1, 1e-4f) << "the pose stays in rig units";
    EXPECT_FALSE(CheckRig("<rig name='r'><bone name='a'/>\n<skin scale='0'/></rig>", "rigs/r.xml").empty());
}

TEST_F(SkeletonTest, ClipsMoveBonesSwapPiecesAndFireEvents) {
    std::vector<std::string> events;
    skeleton->EventFired.Connect(skeleton.Get(), [&](const std::string& e) { events.push_back(e); });
    int completions = 0;
    skeleton->Completed.Connect(skeleton.Get(), [&](int, const std::string&) { ++completions; });
    const SkeletonPlayback wave = skeleton->Play("wave", true);
    // At half of the clip the upper arm is at 45 degrees and the forearm's offset is (1, 0.5), the
    // key's value being added to the setup offset. Turned and added to (1, 0) that gives about
    // (1.354, 1.061).
    skeleton->Advance(0.5f);
    // Upper arm turned 45 degrees; the forearm sits one unit along it, raised by 0.5 in its frame.
    const float c = std::cos(glm::radians(45.0f));
    ExpectNear(Bone("fore"), {1 + c - 0.5f * c, c + 0.5f * c}, "fore at half");
    std::vector<Vertex> quads;
    std::vector<const SpriteFrame*> frames;
    skeleton->BuildQuads(quads, &frames);
    ASSERT_EQ(frames.size(), 2u);
    // Quads and frames follow the slot order, so index 1 is the hand; its key at 0.5 s already
    // holds at exactly 0.5 s.
    EXPECT_EQ(frames[1]->name, "test/dot") << "the attachment key swapped the hand";
    EXPECT_EQ(events, std::vector<std::string>{"tick"});
    EXPECT_FALSE(wave.IsDone());
    // The time comes to 1.25 s, which wraps to 0.25 s in the second pass. An event lying exactly
    // on the end of a step fires in that step, hence the second tick.
    skeleton->Advance(0.75f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(skeleton->IsComplete()) << "a loop counts complete after its first pass";
    EXPECT_TRUE(wave.IsDone());
    EXPECT_NEAR(skeleton->GetTrackTime(), 0.25f, 1e-4f);
    EXPECT_EQ(events.size(), 2u) << "the event fires again in the second pass";
    EXPECT_TRUE(skeleton->IsLooping());
}

TEST_F(SkeletonTest, TracksTimeScaleAndCompletion) {
    // The last argument picks the track: both clips run at the same time, and the default track is
    // 0.
    skeleton->Play("wave", true, 0);
    const SkeletonPlayback grab = skeleton->Play("grab", false, 1);
    skeleton->SetTimeScale(0.5f);
    test::RunFrame(0.4);
    EXPECT_FALSE(grab.IsDone()) << "half speed: 0.2 s of 0.4";
    EXPECT_NEAR(skeleton->GetTrackTime(1), 0.2f, 1e-4f);
    test::RunFrame(0.4);
    EXPECT_TRUE(grab.IsDone());
    EXPECT_EQ(skeleton->GetCurrentClip(1), "grab") << "a finished clip stays on its track";
    // A scale key multiplies the setup value instead of replacing it: 2 * 0.5 = 1.
    EXPECT_NEAR(skeleton->GetBonePose("hand")->scale.x, 1, 1e-4f) << "2 at setup, halved by the clip";
    skeleton->SetTimeScale(0);
    test::RunFrame(1);
    // Track 0 got 0.2 s from each of the two half-speed frames and nothing from the frame at time
    // scale 0.
    EXPECT_NEAR(skeleton->GetTrackTime(0), 0.4f, 1e-4f) << "paused by a time scale of 0";

    skeleton->ClearTracks();
    EXPECT_TRUE(skeleton->GetCurrentClip().empty());
    // With no clip on the track, the skeleton counts as complete.
    EXPECT_TRUE(skeleton->IsComplete());
    skeleton->Play("nothing", false);
    EXPECT_EQ(Faults::Count(), 1);
}

// The skeleton reference is passed by value, so the suspended coroutine keeps its own copy. The
// stage pointer leads to a local of the caller, which has to outlive the routine.
Task<> GrabThenWave(Ref<Skeleton> skeleton, int* stage) {
    co_await skeleton->Play("grab", false);
    *stage = 1;
    co_await skeleton->Play("wave", true);  // done after its first pass
    *stage = 2;
}

TEST_F(SkeletonTest, PlaysAreAwaitable) {
    int stage = 0;
    Routines::Start(GrabThenWave(skeleton, &stage), node);
    // These 20 frames make 1 s, while both clips need 0.4 + 1 = 1.4 s. The 12 frames further down
    // bring it to 1.6 s, enough for the looping wave to finish its first pass.
    for (int i = 0; i < 20; ++i) test::RunFrame(0.05);  // 0.4 s of grab, and some of the wave's 1 s
    EXPECT_EQ(stage, 1);
    for (int i = 0; i < 12; ++i) test::RunFrame(0.05);
    EXPECT_EQ(stage, 2);
}

TEST_F(SkeletonTest, DrawsEachPieceAsAQuadOnItsBone) {
    node->SetLocalPosition(glm::vec3(0, 5, 0));
    DrawList list;
    skeleton->Emit(list, DrawKey{7});
    ASSERT_EQ(list.Vertices().size(), 8u);
    // The upper arm's bar: 1 x 0.2 units centred on its bone at (1, 0), moved up by the node.
    const auto v = list.Vertices();
    ExpectNear(v[0].position, {0.5f, 4.9f}, "bottom left");
    ExpectNear(v[2].position, {1.5f, 5.1f}, "top right");
    // The hand's bar: offset 0.5 along the hand, turned a quarter and doubled.
    ExpectNear(v[4].position, {2.2f, 1.0f + 5}, "hand bottom left");
    EXPECT_EQ(list.Batches()[0].key.order, 7);
    glm::vec2 min, max;
    ASSERT_TRUE(skeleton->GetBounds(min, max));
    for (const Vertex& vertex : v) {
        EXPECT_GE(vertex.position.x, min.x);
        EXPECT_LE(vertex.position.y, max.y);
    }
    ExpectNear(min, {0.5f, 4.9f}, "bounds from the pieces");

    skeleton->Play("grab", false);
    skeleton->Advance(0.4f);
    skeleton->SetColor({1, 1, 1, 0.5f});
    std::vector<Vertex> quads;
    skeleton->BuildQuads(quads);
    // The slot's alpha ends at 80 in hex, 128 of 255; times the tint's 0.5 that is 64.
    EXPECT_EQ(quads[0].color, (Color32{255, 0, 0, 64})) << "slot colour times the skeleton's tint";

    skeleton->SetSkin("other");
    // The vector still holds the earlier quads, so a size of 4 also shows that BuildQuads starts
    // it afresh and does not append.
    skeleton->BuildQuads(quads);
    EXPECT_EQ(quads.size(), 4u) << "the other skin has only the upper arm";
}

TEST(Rigs, SharedRigsTakeOtherSkins) {
    Rigs::Clear();
    EXPECT_TRUE(Rigs::Load(test::ReadSourceFile("content/rigs/biped.xml"), "rigs/biped.xml").empty());
    // The second file adds a skin to the rig of the first, so the biped has to be loaded before
    // it; a skin whose rig is unknown is refused.
    const auto errors = Rigs::Load(test::ReadSourceFile("content/rigs/biped_ember.xml"), "rigs/biped_ember.xml");
    for (const auto& e : errors) ADD_FAILURE() << e.file << ":" << e.line << ": " << e.reason;
    const auto rig = Rigs::Find("biped");
    ASSERT_TRUE(rig);
    EXPECT_TRUE(rig->FindSkin("default") && rig->FindSkin("ember"));
    for (const char* clip :
         {"idle", "idle_look", "idle_special1", "idle_special2", "magic", "attack", "build", "collect", "die"})
        EXPECT_TRUE(rig->FindClip(clip)) << clip;
    const auto creature =
        CheckRig(test::ReadSourceFile("content/rigs/test/test_creature.xml"), "rigs/test/test_creature.xml");
    for (const auto& e : creature) ADD_FAILURE() << e.file << ":" << e.line << ": " << e.reason;
    Rigs::Clear();
}

TEST(CheckRig, NamesTheLineAndTheMend) {
    // A parent must come before its children, and just one bone may go without a parent. Names
    // used by slots, pieces and clips must exist in the rig.
    const test::BadContent cases[] = {
        {"<rig name='r'>\n<bone name='a'/>\n<bone name='b' parent='c'/></rig>", 3, "defined above"},
        {"<rig name='r'>\n<bone name='a'/>\n<bone name='b'/></rig>", 3, "without a parent"},
        {"<rig name='r'><bone name='a'/>\n<slot name='s' bone='x'/></rig>", 2, "no bone"},
        {"<rig name='r'><bone name='a'/><slot name='s' bone='a'/>\n<skin><piece slot='t' sprite='p'/></skin></rig>", 2,
         "no slot"},
        {"<rig name='r'><bone name='a'/>\n<clip name='c'><bone name='z'/></clip></rig>", 2, "no bone \"z\""},
        {"<rig name='r'><bone name='a'/><clip name='c'>\n<bone name='a'><wiggle/></bone></clip></rig>", 2,
         "unknown timeline"},
        {"<skin rig='nobody' name='s'/>", 1, "no rig"},
        {"<rig name='r'/>", 1, "at least one bone"},
    };
    test::ExpectRefused(cases, [](std::string_view xml) { return CheckRig(xml, "rigs/bad.xml"); });
    // The predicate knows test/bar alone. Two pieces use test/dot, the fist of the default skin
    // and the upper arm of the other, and each gets its own error.
    const auto missing = CheckRig(kArm, "rigs/arm.xml", [](std::string_view s) { return s == "test/bar"; });
    ASSERT_EQ(missing.size(), 2u) << "both pieces that name the missing picture";
    EXPECT_NE(missing[0].reason.find("test/dot"), std::string::npos);
}

TEST(CheckRig, ASkinAloneStillNamesItsMissingPictures) {
    // The packer checks a skin file before its rig is loaded: the rig is only known by name.
    constexpr std::string_view kSkin =
        "<skin rig='biped' name='s'>\n<piece slot='body' sprite='ok'/>\n<piece slot='head' sprite='gone'/></skin>";
    const auto errors = CheckRig(
        kSkin, "rigs/s.xml", [](std::string_view s) { return s == "ok"; },
        [](std::string_view rig) { return rig == "biped"; });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 3);
    EXPECT_NE(errors[0].reason.find("gone"), std::string::npos);
}

}  // namespace
}  // namespace torv

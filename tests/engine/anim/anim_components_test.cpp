/*
 * Checks that the animation components can be built by name from text fields, as templates build
 * them, and that they all run from the first frame after their node wakes. The fixture registers
 * the component types and loads one tiny rig, clip, effect and behaviour tree, each simple enough
 * to predict after half a second. One test wakes a node that carries all four components; the
 * other compares the same rig under a canvas and under a plain node. What the fixture loads lives
 * in global registries, so it is cleared after each test.
 */
#include "engine/anim/anim_components.h"

#include "engine/anim/clip.h"
#include "engine/anim/particles.h"
#include "engine/anim/skeleton.h"
#include "engine/behaviour/behaviour_tree_runner.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"
#include "engine/scene/component_type.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"

namespace torv {
namespace {

// Enough for fields that hold plain names and flags: no path is found, and nodes and components
// map to themselves.
class NoPaths : public ReferenceResolver {
public:
    Node* ResolvePath(std::string_view) override { return nullptr; }
    Node* Remap(Node* n) override { return n; }
    Component* Remap(Component* c) override { return c; }
};

/// Adds a component by its registered name and sets fields from text, as a template does: on an
/// inactive node, woken only once every field is set.
Component* FromTemplate(Ref<Node> node, std::string_view type,
                        std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    // A missing type is reported and gives null, since ADD_FAILURE does not end the test by
    // itself.
    const ComponentType* t = ComponentTypes::Find(type);
    if (!t) {
        ADD_FAILURE() << "not registered: " << type;
        return nullptr;
    }
    Component* c = t->add(*node);
    NoPaths resolver;
    for (const auto& [field, text] : values) {
        const FieldInfo* f = t->FindField(field);
        if (!f) {
            ADD_FAILURE() << type << " has no field " << field;
            // Goes on with the other fields, so that one run reports every wrong name.
            continue;
        }
        EXPECT_EQ(f->parse(*c, text, resolver), "") << type << "." << field;
    }
    return c;
}

// Never finishes, so the tree stays on it and each update of the tree adds one tick.
class Idle : public BehaviourTask {
public:
    TaskStatus OnUpdate(float) override {
        ++ticks;
        return TaskStatus::Running;
    }
    // Static because the tree makes its tasks from the registered name and the test holds no
    // instance to ask. It lasts between tests and has to be reset before use.
    static inline int ticks = 0;
};

// The least a sorting scope can be. Its presence on a node is what makes the skeletons below it
// count as standing on a canvas; it imposes no order of its own.
class SortingCanvas : public SortingScope {
public:
    bool OverridesOrder() const override { return false; }
    int GetScopeOrder() const override { return 0; }
};

class AnimComponentsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes first, as FromTemplate finds a component only by its registered name.
        RegisterAnimComponents();
        // The tip sits one unit above the root, which gives the canvas test its distance; the clip
        // turns it from 0 to 90 over one second.
        Rigs::Load(R"(<rig name="stick"><bone name="root"/><bone name="tip" parent="root" y="1"/>
            <slot name="tip" bone="tip"/><skin name="default"><piece slot="tip" sprite="test/dot"/></skin>
            <clip name="sway" loop="true"><bone name="tip"><rotate><key t="0" v="0"/><key t="1" v="90"/></rotate>
            </bone></clip></rig>)",
                   "rigs/stick.xml");
        Clips::Load(R"(<clip name="rise"><track property="Y"><key t="0" v="0"/><key t="1" v="1"/></track></clip>)",
                    "clips/rise.xml");
        // The effect takes its rate of 10 and its looping from this preset, which is loaded ahead
        // of it.
        Effects::LoadPreset(R"(<preset name="drip" rate="10" loop="true"/>)", "effects/presets/drip.xml");
        Effects::Load("sfx/drip", R"(<effect preset="drip"/>)", "effects/drip.xml");
        BehaviourTasks::Register<Idle>("Idle");
        BehaviourTrees::Load("ai/idle", "<tree><action task='Idle'/></tree>", "ai/idle.xml");
        Sprites::Add({"test/dot", nullptr, {0, 0}, {1, 1}, {10, 10}, {0.5f, 0.5f}});
    }
    void TearDown() override {
        Rigs::Clear();
        Clips::Clear();
        Effects::Clear();
        BehaviourTrees::Clear();
        Sprites::Remove("test/dot");
        EngineTest::TearDown();
    }
};

TEST_F(AnimComponentsTest, TemplatesSetTheDeclaredFieldsBeforeTheComponentsWake) {
    auto root = Node::Create("Creature");
    // Must come before the components are added: on an active node they would wake with their
    // fields still unset.
    root->SetActive(false);
    auto* skeleton = static_cast<Skeleton*>(FromTemplate(root, "Skeleton", {{"rig", "stick"}, {"clip", "sway"}}));
    auto* clips = static_cast<ClipPlayer*>(FromTemplate(root, "ClipPlayer", {{"clip", "rise"}}));
    auto* particles = static_cast<ParticleSystem*>(FromTemplate(root, "ParticleSystem", {{"effect", "sfx/drip"}}));
    FromTemplate(root, "BehaviourTreeRunner", {{"tree", "ai/idle"}, {"restartWhenComplete", "false"}});
    // Clears ticks from earlier, so the count of 1 below belongs to this frame alone.
    Idle::ticks = 0;
    root->SetActive(true);
    // Half a second makes the results easy to work out: Y rises from 0 to 1 in one second and so
    // reaches 0.5, and a rate of 10 gives 5 particles.
    test::RunFrame(0.5);
    EXPECT_EQ(skeleton->GetCurrentClip(), "sway");
    EXPECT_TRUE(skeleton->IsLooping());
    EXPECT_EQ(clips->GetCurrentName(), "rise");
    EXPECT_NEAR(root->GetLocalPosition().y, 0.5f, 1e-4f);
    EXPECT_EQ(particles->GetParticleCount(), 5);
    EXPECT_EQ(Idle::ticks, 1);
    // Catches errors that a component recorded without failing any check above.
    EXPECT_EQ(Faults::Count(), 0);
}

TEST_F(AnimComponentsTest, OnACanvasAUnitIsAPixel) {
    auto canvas = Node::Create("Canvas");
    canvas->Add<SortingCanvas>();
    auto board = Node::Create("Board");
    // Both parents get the same node and rig, so any difference comes from the canvas alone.
    for (const Ref<Node>& parent : {canvas, board}) {
        auto node = Node::Create("Creature", parent);
        node->Add<Skeleton>()->SetRig("stick");
    }
    const glm::vec3 onCanvas = *canvas->GetChild(0)->Get<Skeleton>()->GetBoneWorldPosition("tip");
    const glm::vec3 onBoard = *board->GetChild(0)->Get<Skeleton>()->GetBoneWorldPosition("tip");
    // The tip is one unit up, which is 100 pixels on the canvas but stays 1 on the board. The pose
    // is read with no frame run since the rig was set.
    EXPECT_NEAR(onCanvas.y, 100, 1e-3f);
    EXPECT_NEAR(onBoard.y, 1, 1e-5f);
}

}  // namespace
}  // namespace torv

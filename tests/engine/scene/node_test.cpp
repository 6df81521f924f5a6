/*
 * Exercises the node tree: lookup by path, deferred destruction, component hooks, transforms,
 * cloning and the text form of fields. The small components at the top are probes that log their
 * hooks, destroy their own node during an update, or hold references for a clone to rewrite.
 * Checks placed before and after RunFrame tell apart what happens at once and what waits for the
 * end of the frame.
 */
#include "engine/scene/node.h"

#include <glm/gtc/epsilon.hpp>

#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"
#include "support/engine_test.h"

namespace torv {
namespace {

using test::EngineTest;
using test::RunFrame;

/// Records its hooks in order.
struct Recorder : Component {
    explicit Recorder(std::vector<std::string>* log) : log(log) {}
    // Borrowed from the test. Disabling and destroying also write here, so the vector must outlive
    // the component.
    std::vector<std::string>* log;
    void Awake() override { log->push_back("awake"); }
    void OnEnable() override { log->push_back("enable"); }
    void Start() override { log->push_back("start"); }
    void Update(float) override { log->push_back("update"); }
    void OnDisable() override { log->push_back("disable"); }
    void OnDestroy() override { log->push_back("destroy"); }
};

// Overrides no hook, so it stands for a component that needs no ticking, and for one that a node
// does not have.
struct Quiet : Component {};

struct SelfDestroying : Component {
    void Update(float) override {
        // Destruction is deferred, so GetNode still works for the second call.
        GetNode().Destroy();
        GetNode().Destroy();  // twice is harmless
    }
};

struct Linked : Component {
    Ref<Node> target;
    Ref<Linked> peer;
    int value = 0;
    // The names here are the keys of the text form. The clone test registers the type and then
    // expects all three fields in the copy.
    static void Describe(ComponentFields<Linked>& f) {
        f.Field("target", &Linked::target).Field("peer", &Linked::peer).Field("value", &Linked::value);
    }
};

TEST_F(EngineTest, FindTakesSlashPathsWithSpacesAndInactiveNodes) {
    Ref<Node> root = Node::Create("Canvas");
    Ref<Node> panel = Node::Create("Top Panel", root);
    Ref<Node> close = Node::Create("Close Button", panel);
    panel->SetActive(false);

    EXPECT_EQ(root->Find("Top Panel/Close Button"), close);
    // The search may start below the top level, since Canvas is not in the path. The button itself
    // was never switched off; its inactive parent is enough to hide it.
    EXPECT_EQ(Node::FindAnywhere("Top Panel/Close Button").Get(), nullptr) << "only active nodes are found anywhere";
    panel->SetActive(true);
    EXPECT_EQ(Node::FindAnywhere("Top Panel/Close Button"), close);
    EXPECT_EQ(close->GetPath(), "/Canvas/Top Panel/Close Button");
}

TEST_F(EngineTest, MissingThingsNameThemselvesWhenUsed) {
    Ref<Node> root = Node::Create("Root");
    // A failed search gives a false handle that remembers the path, so the error raised on first
    // use can say what was sought.
    Ref<Node> missing = root->Find("Frame/Title");
    EXPECT_FALSE(missing);
    try {
        missing->SetActive(false);
        // FAIL returns from the test instead of throwing a MissingError, so the handler below
        // cannot swallow it.
        FAIL() << "dereferencing a missing node must throw";
    } catch (const MissingError& e) {
        EXPECT_NE(std::string(e.what()).find("Frame/Title"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Ref<Node>()->GetName(), MissingError);
    EXPECT_THROW(root->Get<Quiet>()->IsEnabled(), MissingError);
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    Ref<Node> node = Node::Create("Item");
    Ref<Node> child = Node::Create("Shadow", node);
    node->Destroy();
    EXPECT_TRUE(node) << "still there for the rest of the frame";
    RunFrame();
    EXPECT_FALSE(node);
    EXPECT_FALSE(child);
    EXPECT_TRUE(Scene::Get().TopLevel().empty());
}

TEST_F(EngineTest, DestroyImmediateEndsHandlesButKeepsMemoryUntilFrameEnd) {
    Ref<Node> node = Node::Create("Item");
    // Taken while the handle is still valid. The raw pointer goes around the handle's check and
    // may be used only until RunFrame.
    Node* raw = node.Get();
    node->DestroyImmediate();
    EXPECT_FALSE(node);
    EXPECT_EQ(raw->GetName(), "Item") << "memory is released only at the end of the frame";
    RunFrame();
}

TEST_F(EngineTest, HooksRunInLifeOrder) {
    std::vector<std::string> log;
    Ref<Node> node = Node::Create("A");
    // Switched off before the component is added; on an active node the log would not stay empty.
    node->SetActive(false);
    node->Add<Recorder>(&log);
    EXPECT_TRUE(log.empty()) << "no hook before the first activation";
    node->SetActive(true);
    RunFrame();
    RunFrame();
    node->SetActive(false);
    node->Destroy();
    RunFrame();
    // Two frames give two updates but one start. The node is already inactive when destroyed, so
    // disable is not repeated.
    const std::vector<std::string> expected{"awake", "enable", "start", "update", "update", "disable", "destroy"};
    EXPECT_EQ(log, expected);
}

TEST_F(EngineTest, OnlyComponentsWithAnUpdateHookAreTicked) {
    // Checked at compile time: a wrong answer stops the build, and the test has nothing to do at
    // run time.
    static_assert(!HooksOf<Quiet>::kUpdate);
    static_assert(HooksOf<Recorder>::kUpdate);
    static_assert(!HooksOf<Recorder>::kLateUpdate);
}

TEST_F(EngineTest, ANodeDestroyedInItsOwnUpdateIsSafe) {
    Ref<Node> node = Node::Create("Bomb");
    node->Add<SelfDestroying>();
    // A second node that removes itself in the same frame, so the update pass has to cope with
    // more than one loss.
    Node::Create("Bystander")->Add<SelfDestroying>();
    RunFrame();
    RunFrame();
    EXPECT_FALSE(node);
    EXPECT_EQ(Faults::Count(), 0);
}

TEST_F(EngineTest, AHookThatThrowsIsAFaultAndTheFrameGoesOn) {
    struct Throwing : Component {
        void Update(float) override { throw MissingError("row 7 of the element table"); }
    };
    std::vector<std::string> log;
    Node::Create("Bad")->Add<Throwing>();
    Ref<Node> good = Node::Create("Good");
    good->Add<Recorder>(&log);
    RunFrame();
    EXPECT_EQ(Faults::Count(), 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "update"), log.end());
    good->DestroyImmediate();  // before the log goes out of scope
}

TEST_F(EngineTest, PlacementSurvivesZeroScaleAndReparenting) {
    Ref<Node> board = Node::Create("Board");
    board->SetLocalPosition(glm::vec3(10, 5, 0));
    // The zero in z makes the board's matrix impossible to invert as a whole, yet WorldToLocal
    // must still recover x and y.
    board->SetLocalScale(glm::vec3(2, 2, 0));
    board->SetLocalAngle(90);
    Ref<Node> item = Node::Create("Item", board);
    item->SetLocalPosition(glm::vec3(1, 0, 0));
    const glm::vec3 world = item->GetWorldPosition();
    // By hand: (1,0,0) scaled by 2 is (2,0,0), turned by 90 degrees is (0,2,0), and moved by
    // (10,5,0) is (10,7,0).
    EXPECT_TRUE(glm::all(glm::epsilonEqual(world, glm::vec3(10, 7, 0), 1e-4f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(board->WorldToLocal(world), glm::vec3(1, 0, 0), 1e-4f)));

    Ref<Node> hud = Node::Create("Hud");
    // True keeps the world position. Hud has no offset, so the local position becomes (10,7,0),
    // and the later call with false carries that number over unchanged.
    item->SetParent(hud, true);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(item->GetWorldPosition(), world, 1e-4f)));
    item->SetParent(board, false);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(item->GetLocalPosition(), world, 1e-4f)));
    // Item is a child of the board by now, so this would close a cycle.
    EXPECT_THROW(board->SetParent(item), std::logic_error);
}

TEST_F(EngineTest, CloneRemapsReferencesInsideTheCopy) {
    ComponentTypes::Register<Linked>("Linked");
    Ref<Node> outside = Node::Create("Outside");
    Ref<Node> root = Node::Create("Chest");
    Ref<Node> lid = Node::Create("Lid", root);
    auto a = root->Add<Linked>();
    auto b = lid->Add<Linked>();
    a->target = lid;
    a->peer = b;
    a->value = 7;
    b->target = outside;

    Ref<Node> copy = root->Clone();
    auto ca = copy->Get<Linked>();
    auto cb = copy->Find("Lid")->Get<Linked>();
    EXPECT_EQ(ca->target, copy->Find("Lid"));
    EXPECT_EQ(ca->peer, cb);
    EXPECT_EQ(ca->value, 7);
    EXPECT_EQ(cb->target, outside) << "a reference out of the copied subtree stays";
}

TEST_F(EngineTest, FieldsReadTheirTextForm) {
    // Finds no node for any path and maps each object to itself, which leaves only the parsing
    // under test.
    struct Resolver : ReferenceResolver {
        Node* ResolvePath(std::string_view) override { return nullptr; }
        Node* Remap(Node* n) override { return n; }
        Component* Remap(Component* c) override { return c; }
    } r;
    Color32 c;
    // An empty result means success; otherwise the text is the reason. Six digits leave alpha at
    // 255.
    EXPECT_EQ(FieldValue<Color32>::Parse(c, "#3a2350", r), "");
    EXPECT_EQ(c, (Color32{0x3a, 0x23, 0x50, 255}));
    glm::vec2 v;
    EXPECT_EQ(FieldValue<glm::vec2>::Parse(v, "1.5, -2", r), "");
    EXPECT_EQ(v, glm::vec2(1.5f, -2));
    EXPECT_NE(FieldValue<glm::vec2>::Parse(v, "1.5", r), "");
    int i = 0;
    EXPECT_NE(FieldValue<int>::Parse(i, "12px", r), "");
    Ref<Node> n;
    EXPECT_EQ(FieldValue<Ref<Node>>::Parse(n, "Frame/Title", r), "no node at this path");
}

}  // namespace
}  // namespace torv

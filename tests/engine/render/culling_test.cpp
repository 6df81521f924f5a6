// The renderer keeps the bounds of subtrees and skips those off screen without visiting them.
// These tests check that what a skip leaves out is exactly what a full walk would cull, however
// the tree changes in between.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"

namespace torv {
namespace {

/// A unit square around its node that records whether it was asked about and drawn.
struct Probe : Drawable {
    mutable int asked = 0;
    bool drawn = false;

    void Emit(DrawList& list, const DrawKey& key) override {
        drawn = true;
        const Vertex quad[4]{};
        list.AddQuad(key, nullptr, Material::Default, quad);
    }
    bool GetBounds(glm::vec2& min, glm::vec2& max) const override {
        ++asked;
        const glm::vec2 at(GetNode().GetWorldPosition());
        min = at - 0.5f;
        max = at + 0.5f;
        return true;
    }
    bool HasSteadyBounds() const override { return true; }
};

constexpr ViewRect kView{{-1, -1}, {1, 1}};
constexpr glm::vec2 kFarAway{10, 0};

/// A field with a group in view and a group off to the right. The far group also holds, right
/// over the view, an inactive node, a disabled probe and a node without one: none of them draws
/// until something changes.
class CullingTest : public test::EngineTest {
public:  // the cases below change the fixture from outside
    void SetUp() override {
        EngineTest::SetUp();
        field = Node::Create("Field");
        near = Node::Create("Near", field);
        far = Node::Create("Far", field);
        far->SetLocalPosition(kFarAway);
        for (int i = 0; i < 3; ++i) {
            AddProbe("near" + std::to_string(i), near, {0, 0});
            AddProbe("far" + std::to_string(i), far, {0, 0});
        }
        AddProbe("sleeper", far, -kFarAway)->GetNode().SetActive(false);
        AddProbe("off", far, -kFarAway)->SetEnabled(false);
        bare = Node::Create("bare", far);
        bare->SetLocalPosition(-kFarAway);
        // Bounds are kept for nodes with many children (fewer are quicker to visit than to look up).
        for (int i = 0; i < 4; ++i) Node::Create("spare", far);
    }

    Ref<Probe> AddProbe(const std::string& name, const Ref<Node>& parent, glm::vec2 at) {
        auto node = Node::Create(name, parent);
        node->SetLocalPosition(at);
        auto probe = node->Add<Probe>();
        probes.push_back(probe.Get());
        return probe;
    }

    /// Walks the scene and names the probes that drew, sorted.
    std::string Walk() {
        list.Clear();
        stats = {};
        for (Probe* p : probes) p->drawn = false;
        CollectDrawables(nullptr, kView, list, stats);
        std::vector<std::string> drawn;
        for (Probe* p : probes)
            if (p->drawn) drawn.push_back(p->GetNode().GetName());
        std::sort(drawn.begin(), drawn.end());
        std::string names;
        for (const auto& name : drawn) names += (names.empty() ? "" : " ") + name;
        return names;
    }

    Ref<Node> field, near, far, bare;
    std::vector<Probe*> probes;
    DrawList list;
    FrameStats stats;
};

TEST_F(CullingTest, AStillSubtreeOffScreenIsSkippedUnasked) {
    EXPECT_EQ(Walk(), "near0 near1 near2");
    EXPECT_EQ(stats.culled, 3);
    std::vector<int> asked;
    for (Probe* p : probes) asked.push_back(p->asked);

    EXPECT_EQ(Walk(), "near0 near1 near2");
    EXPECT_EQ(stats.drawables, 3);
    EXPECT_EQ(stats.culled, 3) << "skipped drawables still count as culled";
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const bool isFar = probes[i]->GetNode().GetParent() == far;
        EXPECT_EQ(probes[i]->asked, asked[i] + (isFar ? 0 : 1)) << probes[i]->GetNode().GetName();
    }
}

TEST_F(CullingTest, WhateverBringsASkippedSubtreeBackIntoViewDrawsIt) {
    struct Case {
        const char* change;
        std::function<void(CullingTest&)> apply;
        const char* drawn;
    };
    const Case cases[] = {
        {"the group moves in", [](CullingTest& t) { t.far->SetLocalPosition(glm::vec2(0)); },
         "far0 far1 far2 near0 near1 near2"},
        {"one child moves in", [](CullingTest& t) { t.far->GetChild(1)->SetLocalPosition(-kFarAway); },
         "far1 near0 near1 near2"},
        {"an ancestor moves", [](CullingTest& t) { t.field->SetLocalPosition(-kFarAway); }, "far0 far1 far2"},
        {"an ancestor shrinks", [](CullingTest& t) { t.field->SetLocalScale(0.01f); },
         "far0 far1 far2 near0 near1 near2"},
        {"a new child in view", [](CullingTest& t) { t.AddProbe("new", t.far, -kFarAway); }, "near0 near1 near2 new"},
        {"a node is activated", [](CullingTest& t) { t.far->GetChild(3)->SetActive(true); },
         "near0 near1 near2 sleeper"},
        {"a drawable is enabled", [](CullingTest& t) { t.far->GetChild(4)->Get<Probe>()->SetEnabled(true); },
         "near0 near1 near2 off"},
        {"a drawable is added", [](CullingTest& t) { t.probes.push_back(t.bare->Add<Probe>().Get()); },
         "bare near0 near1 near2"},
        {"a child changes parent", [](CullingTest& t) { t.far->GetChild(0)->SetParent(t.near, false); },
         "far0 near0 near1 near2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        TearDown();
        probes.clear();
        SetUp();
        Walk();
        Walk();  // now the far group is skipped on kept bounds
        c.apply(*this);
        EXPECT_EQ(Walk(), c.drawn);
        EXPECT_EQ(Walk(), c.drawn) << "and again from the bounds kept after the change";
    }
}

TEST_F(CullingTest, AChangeBelowSkipsTheStillSiblingsAndNotesWhatIsOutOfSight) {
    Walk();
    test::RunFrame();
    Walk();
    EXPECT_TRUE(far->GetChild(0)->IsOutOfSight());
    EXPECT_TRUE(far->IsOutOfSight());
    EXPECT_FALSE(near->GetChild(0)->IsOutOfSight());
    EXPECT_FALSE(bare->IsOutOfSight()) << "nothing to draw: no verdict";
    std::vector<int> asked;
    for (Probe* p : probes) asked.push_back(p->asked);

    far->GetChild(0)->SetLocalPosition(glm::vec2(0.5f, 0));  // moves, still out of view
    EXPECT_EQ(Walk(), "near0 near1 near2");
    EXPECT_EQ(probes[1]->asked, asked[1] + 1) << "far0 changed and is looked at again";
    EXPECT_EQ(probes[3]->asked, asked[3]) << "far1 did not: skipped on its kept bounds";
    EXPECT_TRUE(far->GetChild(0)->IsOutOfSight());

    far->GetChild(1)->SetLocalPosition(-kFarAway);
    test::RunFrame();
    EXPECT_EQ(Walk(), "far1 near0 near1 near2");
    EXPECT_FALSE(far->GetChild(1)->IsOutOfSight());
    EXPECT_FALSE(far->IsOutOfSight()) << "a part of it shows";

    // Another drawing of the same frame that finds it outside its view does not hide it.
    const ViewRect elsewhere{{50, 50}, {51, 51}};
    CollectDrawables(nullptr, elsewhere, list, stats);
    EXPECT_FALSE(far->GetChild(1)->IsOutOfSight());
}

TEST_F(CullingTest, ASpriteThatGrowsIntoViewIsDrawnAtItsNewSize) {
    Sprites::Add({"dot", nullptr, {0, 0}, {1, 1}, {10, 10}});
    Sprites::Add({"beam", nullptr, {0, 0}, {1, 1}, {2000, 10}});
    auto node = Node::Create("sprite", far);
    auto sprite = node->Add<SpriteRenderer>();
    sprite->SetSprite("dot");
    Walk();
    Walk();
    EXPECT_EQ(list.Vertices().size(), 12u) << "the near probes only";

    sprite->SetSprite("beam");  // 20 units wide around x = 10: reaches the view
    Walk();
    ASSERT_EQ(list.Vertices().size(), 16u);
    const auto beam = std::minmax_element(list.Vertices().begin(), list.Vertices().end(),
                                          [](const Vertex& a, const Vertex& b) { return a.position.x < b.position.x; });
    EXPECT_FLOAT_EQ(beam.first->position.x, 0);
    EXPECT_FLOAT_EQ(beam.second->position.x, 20);

    sprite->SetSprite("dot");
    Walk();
    Sprites::Add({"dot", nullptr, {0, 0}, {1, 1}, {2000, 10}});  // the loaded pictures change
    Walk();
    EXPECT_EQ(list.Vertices().size(), 16u);
    Sprites::Clear();
}

}  // namespace
}  // namespace torv

/*
 * Checks how an entity drives its scene node and how a move controller steps a node or an entity
 * towards a target. The entity tests cover IDs, depth from screen height, naming, disposal,
 * motions and lookups of children by path. Piece has a tick that does nothing, so a change seen on
 * a node comes from the calls of the test itself. The move controller tests feed time by hand
 * through Tick, which makes the positions along the way exact.
 */
#include "core/framework/entity/game_entity.h"
#include "core/framework/entity/move_controller.h"
#include "core/framework/motion/motion_container.h"
#include "engine/canvas/graphic.h"
#include "engine/core/fault.h"
#include "engine/render/camera.h"
#include "core/framework/framework_test.h"

namespace torv::core::test {
namespace {

class Piece final : public GameEntity {
public:
    using GameEntity::GameEntity;
    void Tick(float) override {}
};

using Entities = FrameworkTest;

TEST(BaseObject, IdsCountUpOnePerObject) {
    // Peek shows the next ID without taking it, so the test needs no fixed start value. It does
    // need that no other object takes an ID before the two pieces are made.
    const std::uint32_t next = IDGenerator::Peek();
    // Declarators are initialised from left to right, so a takes its ID before b. Both have a null
    // node, and they are numbered all the same.
    const Piece a(Ref<Node>{}), b(Ref<Node>{});
    EXPECT_EQ(a.GetID(), next);
    EXPECT_EQ(b.GetID(), next + 1);
}

TEST_F(Entities, DepthFollowsTheHeightOnScreen) {
    const float height = static_cast<float>(Screen::GetHeight());
    Piece piece(Node::Create("Piece"));
    // The cases fit depth = 1 - y / height, held between 0 and 2. At y = -2 * height the plain
    // formula gives 3 and the limit makes it 2; at 3 * height it gives -2 and the limit makes it
    // 0.
    const struct {
        float y, depth;
    } cases[] = {{height, 0}, {0, 1}, {-2 * height, 2}, {height / 2, 0.5f}, {3 * height, 0}};
    for (const auto& [y, depth] : cases) {
        piece.SetPosition({7, y});
        EXPECT_EQ(piece.GetTransform()->GetLocalPosition(), glm::vec3(7, y, depth)) << "y " << y;
    }
    piece.SetScale({2, 3});
    // A scale of two components leaves 0 on the z axis, not 1.
    EXPECT_EQ(piece.GetTransform()->GetLocalScale(), glm::vec3(2, 3, 0));
}

TEST_F(Entities, NamesAndRotationAtConstruction) {
    auto node = Node::Create("Original");
    node->SetLocalAngle(45);
    // With the last flag set the node keeps its own name, and SetName changes only what the entity
    // answers to. The node's angle of 45 degrees is reset to no rotation in either case the flag
    // leaves the name alone.
    Piece kept("Entity", node, false, true);
    EXPECT_EQ(node->GetName(), "Original");
    EXPECT_EQ(node->GetLocalRotation(), glm::quat(1, 0, 0, 0));
    kept.SetName("Renamed");
    EXPECT_EQ(kept.GetName(), "Renamed");
    EXPECT_EQ(node->GetName(), "Original");

    Piece renamed(Node::Create("Other"));
    // Without that flag the node is renamed at construction, and later calls of SetName reach it
    // too.
    EXPECT_EQ(renamed.GetTransform()->GetName(), "GameEntity");
    renamed.SetName("Tree");
    EXPECT_EQ(renamed.GetTransform()->GetName(), "Tree");
}

TEST_F(Entities, DisposeDestroysTheNodeUnlessTold) {
    auto destroyed = Node::Create("A"), left = Node::Create("B");
    // The second argument tells the borrower to leave its node standing when it is disposed.
    Piece owner(destroyed), borrower(left, true);
    owner.Dispose();
    borrower.Dispose();
    borrower.Dispose();  // harmless
    // The nodes are looked at only after a frame has run, so the test does not depend on the node
    // going within Dispose itself.
    torv::test::RunFrame();
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(left);
    EXPECT_FALSE(owner.IsAlive());
    EXPECT_FALSE(borrower.IsAlive());
    // The borrower gives up its reference even though the node lives on.
    EXPECT_FALSE(borrower.GetTransform());
}

TEST_F(Entities, OnlyMotionsStartedThroughTheEntityAreAbandoned) {
    auto node = Node::Create("A");
    Piece piece(node, true);
    // This wait is started on the manager with the node as master, so the entity has no motion of
    // its own to abandon yet.
    MotionManager::ExecuteMotion(node, std::make_shared<WaitTimeMotion>(10));
    piece.AbandonMotion();
    EXPECT_TRUE(MotionManager::IsExecute(node));

    piece.ExecuteMotion(std::make_shared<WaitTimeMotion>(10));
    // Once the entity has started a motion, disposal ends what runs on the node. IsExecute is then
    // false for the node as a whole, so the first wait has ended too, although the borrowed node
    // is still there.
    piece.Dispose();
    EXPECT_FALSE(MotionManager::IsExecute(node));
}

TEST_F(Entities, ChildLookupsFaultOnPathsThatMatchNothingUnlessOptional) {
    auto root = Node::Create("Root");
    auto child = Node::Create("Icon", Node::Create("Panel", root));
    auto graphic = child->Add<HitArea>();
    Piece piece(root, false, true);

    // Paths start below the entity's node, so "Root" is not part of them.
    piece.SetActive("Panel/Icon", false);
    EXPECT_FALSE(piece.IsActive("Panel/Icon"));
    piece.EnableTouched("Panel/Icon", false);
    EXPECT_FALSE(graphic->IsRaycastTarget());
    piece.EnableTouched(true);  // no graphic on the root: nothing
    EXPECT_EQ(piece.GetComponent<HitArea>("Panel/Icon"), graphic);
    EXPECT_EQ(piece.FindOptionalChild("Panel/Icon"), child);
    EXPECT_FALSE(piece.FindOptionalChild("Panel/None"));
    // Neither the optional miss nor the root without a graphic counts as a fault.
    EXPECT_EQ(Faults::Count(), 0);

    // Each of these asks the template for a child it must have.
    EXPECT_FALSE(piece.IsActive("Panel/None"));
    piece.SetActive("Panel/None", false);
    piece.EnableTouched("Panel/None", false);
    EXPECT_FALSE(piece.FindChild("Nowhere"));
    EXPECT_FALSE(piece.GetComponent<HitArea>("Panel/None"));
    // There is one fault for each of the five calls above. A miss does not throw: the queries
    // return false or null and the setters do nothing more.
    EXPECT_EQ(Faults::Count(), 5);
    Faults::Reset();
    EXPECT_TRUE(piece.IsActive());

    EXPECT_EQ(TransformExtend::GetTransformPath(child), "/Root/Panel/Icon");
    EXPECT_EQ(TransformExtend::GetTransformPath(root), "/Root");
    EXPECT_EQ(TransformExtend::GetTransformPath({}), "");
}

TEST_F(Entities, AMoveControllerArrivesOrReportsTheInterruption) {
    auto node = Node::Create("Mover");
    MoveController mover(node);
    std::vector<bool> reports;
    mover.MoveTo({10, 0}, 0, [&](bool arrived) { reports.push_back(arrived); });
    mover.Tick(0.008f);
    EXPECT_EQ(node->GetLocalPosition(), glm::vec3(5, 0, 0));  // a time of 0 takes 0.016 s
    // A new target interrupts the running move, and its callback hears false at once, before
    // another tick.
    mover.MoveTo({10, 10}, 1, [&](bool arrived) { reports.push_back(arrived); });
    EXPECT_EQ(reports, (std::vector<bool>{false}));
    mover.Tick(0.5f);
    // The second move starts where the first was cut off, at (5, 0), so half of its time brings it
    // halfway to (10, 10).
    EXPECT_EQ(node->GetLocalPosition(), glm::vec3(7.5f, 5, 0));
    mover.Tick(0.5f);
    EXPECT_EQ(reports, (std::vector<bool>{false, true}));
    EXPECT_FALSE(mover.IsMoving());

    // The end point is reset by Stop, so the same target moves again; an entity's move takes
    // its depth from the entity.
    auto piece = std::make_shared<Piece>(Node::Create("Piece"));
    MoveController follower(piece);
    follower.MoveTo({0, static_cast<float>(Screen::GetHeight())}, 0.1f);
    follower.Tick(0.1f);
    EXPECT_EQ(piece->GetTransform()->GetLocalPosition().z, 0.0f);
    EXPECT_FALSE(follower.IsMoving());
}

TEST_F(Entities, AMoveToWhereTheLastMoveEndsFinishesAtOnce) {
    auto node = Node::Create("Mover");
    MoveController mover(node);
    mover.MoveTo({4, 0}, 1);
    bool arrived = false;
    // No tick has run, so the node has not moved yet. Arrival is reported because the target
    // equals the end point of the move under way.
    mover.MoveTo({4, 0}, 1, [&](bool a) { arrived = a; });
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(mover.IsMoving());  // the first move goes on, without a callback
}

}  // namespace
}  // namespace torv::core::test

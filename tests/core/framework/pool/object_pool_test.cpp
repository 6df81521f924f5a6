/*
 * Checks pools of scene nodes that the manager keeps by name. A pool takes a template node, hands
 * nodes out through Spawn and takes them back through Recycle, and its used and idle counts follow
 * each move. The tests also settle who keeps a name, and what becomes of the template, idle nodes
 * and handed-out nodes when the pool is deleted.
 */
#include "core/framework/pool/object_pool.h"
#include "core/framework/framework_test.h"

namespace torv::core::test {
namespace {

using Pools = FrameworkTest;

TEST_F(Pools, SpawnReusesTheOldestIdleObjectAndCounts) {
    auto templateNode = Node::Create("Stone");
    // Values unlike the defaults show that spawning resets the transform: position (4, 5, 6) must
    // come out as 0 and scale 3 as 1.
    templateNode->SetLocalPosition(glm::vec3(4, 5, 6));
    templateNode->SetLocalScale(glm::vec3(3));
    auto pool = ObjectPoolManager::CreateSceneObjectPool("stone", templateNode);
    EXPECT_EQ(pool->GetFullName(), "Node_stone");
    EXPECT_FALSE(templateNode->IsActiveSelf());

    auto a = pool->Spawn(), b = pool->Spawn();
    EXPECT_NE(a, b);
    EXPECT_EQ(pool->GetUsedCount(), 2);
    EXPECT_EQ(pool->GetIdleCount(), 0);
    EXPECT_TRUE(a->IsActiveSelf());
    EXPECT_EQ(a->GetLocalPosition(), glm::vec3(0));
    EXPECT_EQ(a->GetLocalScale(), glm::vec3(1));
    EXPECT_TRUE(a->IsTopLevel());

    pool->Recycle(a);
    EXPECT_FALSE(a->IsActiveSelf());
    EXPECT_EQ(pool->GetUsedCount(), 1);
    EXPECT_EQ(pool->GetIdleCount(), 1);
    EXPECT_EQ(pool->Spawn(), a);
    EXPECT_TRUE(a->IsActiveSelf());

    pool->Recycle({});  // absent: ignored
    // The last Spawn emptied the idle list, so a count of 1 here would mean the empty reference
    // was stored.
    EXPECT_EQ(pool->GetIdleCount(), 0);
}

TEST_F(Pools, ANameBelongsToTheFirstPool) {
    auto parent = Node::Create("Layer");
    auto firstTemplate = Node::Create("Fog", parent);
    auto first = ObjectPoolManager::CreateSceneObjectPool("fog", firstTemplate);
    EXPECT_TRUE(firstTemplate->IsTopLevel());  // templates wait at the top level of the scene
    auto secondTemplate = Node::Create("Fog2", parent);
    EXPECT_EQ(ObjectPoolManager::CreateSceneObjectPool("fog", secondTemplate), first);
    // A template is moved out of its parent only when a pool takes it; the refused one stays put.
    EXPECT_EQ(secondTemplate->GetParent(), parent);

    // A pool of another kind under the name: no scene pool.
    auto other = std::make_shared<ObjectPoolEntity<Node>>("plain", "Node", nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(ObjectPoolManager::AddPool(other), other);
    // The name is held by a pool of another type, so creation gives null instead of replacing it.
    EXPECT_EQ(ObjectPoolManager::CreateSceneObjectPool("plain", Node::Create("X")), nullptr);
    EXPECT_EQ(ObjectPoolManager::FindPool<SceneObjectPool>("plain"), nullptr);
    EXPECT_EQ(ObjectPoolManager::FindPool<SceneObjectPool>("fog"), first);
    EXPECT_EQ(ObjectPoolManager::GetObjectPoolList().size(), 2u);
}

TEST_F(Pools, DeletingAPoolDestroysIdleObjectsAndTheTemplateOnly) {
    auto templateNode = Node::Create("Stone");
    auto pool = ObjectPoolManager::CreateSceneObjectPool("stone", templateNode);
    auto idle = pool->Spawn(), handedOut = pool->Spawn();
    pool->Recycle(idle);
    ObjectPoolManager::DeletePool("stone");
    ObjectPoolManager::DeletePool("stone");  // gone already: nothing
    // The frame lets any destruction put off until its end happen before the references are
    // tested.
    torv::test::RunFrame();
    EXPECT_FALSE(idle);
    EXPECT_FALSE(templateNode);
    EXPECT_TRUE(handedOut);
    EXPECT_EQ(ObjectPoolManager::FindPool("stone"), nullptr);
}

TEST_F(Pools, APoolWithoutTemplateMakesEmptyNodes) {
    auto pool = ObjectPoolManager::CreateSceneObjectPool("empty", {});
    auto made = pool->Spawn();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetChildCount(), 0);
    EXPECT_TRUE(made->Components().empty());
}

}  // namespace
}  // namespace torv::core::test

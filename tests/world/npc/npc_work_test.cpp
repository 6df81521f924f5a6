// Creatures at work: the player's call, the commands and their waiting lists, collecting and
// carrying, attacks with their bullets, an enemy's pollution and death, and the wander fold.
#include <gtest/gtest.h>

#include <cmath>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "live_events/features/feature_open_manager.h"
#include "save/records/guide_records.h"
#include "world/blessing/unlock_blessing_layer.h"
#include "world/labels/label_helper.h"
#include "world/map/matrix_util.h"
#include "world/npc/bullets/bullet_system.h"
#include "world/npc/commands/behavior_npc_tree_input.h"
#include "world/npc/commands/behaviour_tree_helper.h"
#include "world/npc/commands/npc_command.h"
#include "world/npc/modules/npc_actor_module.h"
#include "world/npc/npc_fixture.h"
#include "world/npc/work/npc_helper.h"
#include "world/stone/stone_layer.h"
#include "world/unlock/unlock_system.h"

namespace torv::world::npc_test {
namespace {

// The tests ask again after each step instead of keeping the result, because a new or reset
// command may take the place of the one read before.
std::shared_ptr<NpcCommand> CommandOf(const BaseNpc& npc) {
    return BehaviourTreeHelper::GetCurrentCommand(npc);
}

// Counts saved element records, not entities, so a match shows that the item reached the world's
// record. Null records are skipped.
int Count(int elementId) {
    int n = 0;
    for (const auto& [key, record] : WorldManager::GetWorld()->GetElementLayerInfo().GetElementInfoList())
        if (record && record->ElementId == elementId) ++n;
    return n;
}

TEST(NpcHelper, AWanderPointOutsideTheRectangleIsMirroredBackInside) {
    const glm::vec4 rect{0, 0, 10, 10};
    // Each axis is folded by itself: 12 lies 2 beyond 10 and returns to 8, while -2 returns to 2.
    // A point already inside is left as it is.
    const struct {
        glm::vec2 in, out;
    } cases[] = {{{5, 5}, {5, 5}}, {{12, 11}, {8, 9}}, {{-2, 12}, {2, 8}}, {{5, -3}, {5, 3}}, {{-3, -2}, {3, 2}}};
    for (const auto& c : cases) {
        const glm::vec2 got = NpcHelper::CalculateWanderPosition(rect, c.in);
        EXPECT_FLOAT_EQ(got.x, c.out.x) << c.in.x << "," << c.in.y;
        EXPECT_FLOAT_EQ(got.y, c.out.y) << c.in.x << "," << c.in.y;
    }
}

// Scatter offsets keep at least one unit below their radius, and at most one above it: a small
// batch spreads out to a unit instead of piling onto one point.
TEST_F(NpcWorldTest, ABatchOfNewCreaturesAndAnEnemysWanderScatterByTheCircleRule) {
    const glm::vec2 point = World().GetTileWorldPosWithIndex({4, 4});
    Layer().PushNpcList(kWorker, 3, point, true, ItemFrom::Box, "");
    ASSERT_EQ(Layer().GetNpcCount(), 3);
    for (const auto& npc : Layer().GetNpcList()) {
        const float d = glm::distance(npc->Info->Position, point);
        // The small tolerance keeps float rounding at the exact bounds from failing the test.
        EXPECT_GE(d, 0.15f - 1e-4f);
        EXPECT_LE(d, 1.0f + 1e-4f);
    }
    const auto enemy = Add(kEnemy, {3, 3});
    // The enemy's upper bound is two tile diagonals, worked out from the map's tile size so that
    // it follows any change there.
    const float tiles = 2 * std::hypot(MatrixUtil::TileSize.x, MatrixUtil::TileSize.y);
    // Twenty results are checked against both bounds, since one says little about a range. No tick
    // runs between them, so the enemy stays put and the distance is the scatter alone.
    for (int i = 0; i < 20; ++i) {
        const float d = glm::distance(NpcHelper::FindWanderingPos(*enemy), enemy->GetPosition());
        EXPECT_GE(d, 1.0f - 1e-4f);
        EXPECT_LE(d, tiles + 1e-4f);
    }
}

TEST_F(NpcWorldTest, WithNoCreatureFreeTheCallSaysSo) {
    const auto flower = Put(kFlower, {4, 4});
    Run(0.1f);
    NpcHelper::CallNpcToWork(flower, nullptr);
    EXPECT_EQ(LabelHelper::GetLastSceneText(), "Interact_LackElves");
}

/// A creature called to the flower collects a bud, carries it and puts it down; the endurance it
/// pays, with the endurance gate open or not.
int CollectAndPutDown(NpcWorldTest& test, bool gate) {
    // The gate is set before the work starts, so the whole trip runs under one rule. The checks
    // here are EXPECTs because a gtest ASSERT returns without a value and cannot stand in a
    // function that returns int.
    player::PlayerManager::GetFeatureOpenInfo().IsNpcEnduranceCost = gate;
    const auto worker = test.Add(kWorker, {1, 1});
    const auto flower = test.Put(kFlower, {5, 5});
    test.Run(0.1f);
    NpcHelper::CallNpcToWork(flower, nullptr);
    EXPECT_EQ(CommandOf(*worker)->CommandType, NpcCommandType::Collect);
    EXPECT_TRUE(CommandOf(*worker)->IsForce);
    // The trip is followed by the carried id: it becomes the bud when collecting ends and 0 when
    // the bud is put down. Each wait has its own limit, so a stuck creature fails the test instead
    // of hanging it.
    EXPECT_TRUE(test.RunUntil([&] { return worker->Work->GetCarryItemId() == kBud; }, 20));
    EXPECT_EQ(worker->Info->CarryId, kBud) << "the record carries it too";
    EXPECT_TRUE(test.RunUntil([&] { return worker->Work->GetCarryItemId() == 0; }, 20));
    // An empty hand is the first sign of putting down; more time passes before the board record
    // and the flower's worker list are read.
    test.Run(2);
    EXPECT_EQ(Count(kBud), 1);
    EXPECT_TRUE(flower->WorkerList.empty());
    // The creature starts with 10 endurance, so 9 left gives a cost of 1 and 10 left gives 0.
    return 10 - worker->CurEndurance();
}

TEST_F(NpcWorldTest, ACalledCreatureCollectsCarriesAndPutsDownForFreeBeforeTheGateOpens) {
    EXPECT_EQ(CollectAndPutDown(*this, false), 0);
}

TEST_F(NpcWorldTest, ACalledCreatureCollectsCarriesAndPutsDownForOneEnduranceOnceTheGateIsOpen) {
    EXPECT_EQ(CollectAndPutDown(*this, true), 1);
}

TEST_F(NpcWorldTest, AForcedCallOnAFullElementTakesThePlaceOfAnUnforcedWalkerOnly) {
    const auto flower = Put(kFlower, {5, 5});
    const auto walker = Add(kWorker, {1, 1});
    const auto caller = Add(kStrongWorker, {1, 2});
    Run(0.1f);
    ASSERT_EQ(BehaviourTreeHelper::SendCollectCommand(walker, flower, false), SendCommandResult::Success);
    // Sending the command does not enter the creature in the flower's ready list; this call does.
    // From here the walker holds the place although it has not arrived.
    CommandOf(*walker)->IncGoingToWorkList();  // on its way
    EXPECT_EQ(BehaviourTreeHelper::SendCollectCommand(caller, flower, false), SendCommandResult::LimitWorker);
    // The same caller was refused a line earlier; the force flag alone makes the difference. The
    // walker's command is cleared and its entry in the ready list goes with it.
    EXPECT_EQ(BehaviourTreeHelper::SendCollectCommand(caller, flower, true), SendCommandResult::Success);
    EXPECT_EQ(CommandOf(*walker)->CommandType, NpcCommandType::None) << "the walker gave up its place";
    EXPECT_TRUE(flower->ReadyWorkerList.empty());

    // The caller's forced command now fills the place: nobody unforced is left to give it up.
    CommandOf(*caller)->IncGoingToWorkList();
    // The third creature is forced too, so force does not outrank force: it gets LimitWorker and
    // the caller keeps its command.
    const auto third = Add(kFighter, {2, 1});
    EXPECT_EQ(BehaviourTreeHelper::SendCollectCommand(third, flower, true), SendCommandResult::LimitWorker);
    EXPECT_EQ(CommandOf(*caller)->CommandType, NpcCommandType::Collect);
}

TEST_F(NpcWorldTest, AReplacedCommandAndARemovedCreatureLeaveTheWaitingLists) {
    const auto flower = Put(kFlower, {5, 5});
    const auto stump = Put(kStump, {3, 3});
    const auto worker = Add(kWorker, {1, 1});
    Run(0.1f);
    ASSERT_EQ(BehaviourTreeHelper::SendCollectCommand(worker, flower, false), SendCommandResult::Success);
    // Puts the worker in the ready list by hand, so that the attack command sent next has an entry
    // to clean up. An entry left behind would hold a place at the flower for a creature that went
    // elsewhere.
    CommandOf(*worker)->IncGoingToWorkList();
    ASSERT_EQ(flower->ReadyWorkerList.size(), 1u);
    EXPECT_EQ(BehaviourTreeHelper::SendAttackCommand(worker, stump), SendCommandResult::Success);
    EXPECT_TRUE(flower->ReadyWorkerList.empty());

    const auto other = Add(kStrongWorker, {1, 2});
    ASSERT_EQ(BehaviourTreeHelper::SendCollectCommand(other, flower, false), SendCommandResult::Success);
    CommandOf(*other)->IncGoingToWorkList();
    // Removal from the layer must release the place as well, or the flower would keep counting a
    // creature that no longer exists.
    Layer().PopNpc(other);
    EXPECT_TRUE(flower->ReadyWorkerList.empty());
    EXPECT_TRUE(flower->WorkerList.empty());
}

TEST_F(NpcWorldTest, ACancelledCommandBlocksNewWorkUntilItIsReset) {
    const auto flower = Put(kFlower, {5, 5});
    const auto worker = Add(kWorker, {1, 1});
    Run(0.1f);
    ASSERT_EQ(BehaviourTreeHelper::SendCollectCommand(worker, flower, false), SendCommandResult::Success);
    // Cancelling leaves the command in its slot but makes it invalid, and the slot then refuses
    // new work with None. No tick runs before the reset, because the tree would clear the
    // cancelled command itself, as the next test shows.
    CommandOf(*worker)->CancelCommand();
    EXPECT_FALSE(CommandOf(*worker)->IsValidCommand());
    EXPECT_EQ(BehaviourTreeHelper::NpcFindWork(worker, NpcCommandType::Collect), SendCommandResult::None);
    worker->Behaviour->Input->ResetCommand();
    EXPECT_EQ(BehaviourTreeHelper::NpcFindWork(worker, NpcCommandType::Collect), SendCommandResult::Success);
}

TEST_F(NpcWorldTest, TheTreeDropsACancelledCallSoThatTheCreatureCanBeCalledAgain) {
    const auto flower = Put(kFlower, {5, 5});
    const auto worker = Add(kWorker, {1, 1});
    Run(0.1f);
    NpcHelper::CallNpcToWork(flower, nullptr);
    ASSERT_TRUE(CommandOf(*worker)->IsForce);
    // The flower is dragged away while the creature walks to it.
    CommandOf(*worker)->CancelCommand();
    // Half a second of ticks lets the behaviour tree find the cancelled command and clear it. The
    // type and the force flag must both go back.
    Run(0.5f);
    EXPECT_EQ(CommandOf(*worker)->CommandType, NpcCommandType::None);
    EXPECT_FALSE(CommandOf(*worker)->IsForce);
    NpcHelper::CallNpcToWork(flower, nullptr);
    EXPECT_EQ(CommandOf(*worker)->CommandType, NpcCommandType::Collect);
    // Following the second call as far as the carried bud shows that the creature really works
    // again and has not merely accepted a command.
    EXPECT_TRUE(RunUntil([&] { return worker->Work->GetCarryItemId() == kBud; }, 20));
}

TEST_F(NpcWorldTest, AnElementMovedAwayFailsTheRangeCheckWhileAnAttackOnACreatureIsAlwaysInRange) {
    const auto flower = Put(kFlower, {5, 5});
    const auto worker = Add(kWorker, {5, 5});
    const auto enemy = Add(kEnemy, {0, 0});
    Run(0.1f);
    ASSERT_EQ(BehaviourTreeHelper::SendCollectCommand(worker, flower, false), SendCommandResult::Success);
    EXPECT_TRUE(NpcHelper::CheckWorkRange(*worker, *flower));
    // The flower moves one tile while the worker stays, with no tick in which it could follow, so
    // the range result changes through the move alone.
    World().GetElementLayer()->MoveElement(flower, {6, 6}, {}, false);
    EXPECT_FALSE(NpcHelper::CheckWorkRange(*worker, *flower));

    worker->Behaviour->Input->ResetCommand();
    // The enemy stands at {0, 0} and the worker at {5, 5}, yet the range check passes: distance
    // does not count for an attack on a creature.
    ASSERT_EQ(BehaviourTreeHelper::SendAttackCommand(worker, enemy), SendCommandResult::Success);
    EXPECT_TRUE(NpcHelper::CheckWorkRange(*worker, *enemy));
}

TEST_F(NpcWorldTest, ADoubleTappedEnemyIsShotDiesAndLeavesItsLootAndNoRecord) {
    const auto fighter = Add(kFighter, {1, 1});
    const auto enemy = Add(kEnemy, {5, 5});
    Run(0.1f);
    enemy->OnDoubleClick();
    EXPECT_EQ(CommandOf(*fighter)->CommandType, NpcCommandType::Attack);
    ASSERT_TRUE(RunUntil([&] { return enemy->Info->Hp < kEnemyHp; }, 20)) << "a bullet lands";
    // One creature left means the enemy is off the layer and only the fighter remains.
    ASSERT_TRUE(RunUntil([&] { return Layer().GetNpcCount() == 1; }, 30)) << "the enemy dies and leaves";
    Run(1);
    EXPECT_EQ(Count(kLoot), 2);
    // The single record left is the fighter's; a second one would bring the dead enemy back with
    // the save.
    EXPECT_EQ(info.NpcInfo.NpcInfoList.size(), 1u);
    // The fighter must be free again once its target is gone, and no bullet may still be flying at
    // it.
    EXPECT_EQ(CommandOf(*fighter)->CommandType, NpcCommandType::None);
    EXPECT_EQ(Layer().GetBulletSys().Count(), 0);
}

TEST_F(NpcWorldTest, ABulletWhoseTargetLeavesDealsNothingAndOneThatArrivesHitsOnce) {
    const auto enemy = Add(kEnemy, {5, 5});
    const auto shooter = Add(kFighter, {1, 1});
    Run(0.1f);
    auto& bullets = Layer().GetBulletSys();
    bullets.CreateBullet(enemy, shooter->GetPosition(), shooter, 3, BulletSystem::kBulletSpeed, nullptr, false);
    bullets.CreateBullet(enemy, shooter->GetPosition(), shooter, 3, BulletSystem::kBulletSpeed, nullptr, false);
    // The result of the wait is not checked here; a bullet that failed to arrive shows in the hit
    // points below, which expect two hits of 3.
    RunUntil([&] { return bullets.Count() == 0; }, 10);
    EXPECT_EQ(enemy->Info->Hp, kEnemyHp - 6);

    bullets.CreateBullet(enemy, shooter->GetPosition(), shooter, 3, BulletSystem::kBulletSpeed, nullptr, false);
    // The target leaves with a bullet in flight. The test's own pointer keeps the enemy object
    // alive, so its hit points can still be read and compared.
    Layer().PopNpc(enemy);
    Run(0.1f);
    EXPECT_EQ(bullets.Count(), 0);
    EXPECT_EQ(enemy->Info->Hp, kEnemyHp - 6);
}

TEST_F(NpcWorldTest, AnEnemyOfAttackFourPollutesHealthyLandInFiveSeconds) {
    const auto enemy = Add(kEnemy, {4, 4});
    Run(0.1f);
    const int before = World().GetUnlockSys()->GetAllDeadListCount();
    const auto stone = NpcHelper::FindNormalStone();
    ASSERT_TRUE(stone);
    // The tree is off while the command is given and the enemy is moved, so it cannot act on a
    // half-prepared state.
    enemy->Behaviour->EnableBehaviourTree(false);
    ASSERT_EQ(BehaviourTreeHelper::SendPollutionCommand(enemy, stone), SendCommandResult::Success);
    // Starting at the work position leaves out the walk, so the time measured below is the
    // pollution itself.
    enemy->SetPosition(CommandOf(*enemy)->WorkPosition);
    enemy->Behaviour->EnableBehaviourTree(true);
    // The two runs bracket the five seconds: nothing has changed at 4.5, and by 5.5 exactly one
    // more tile is dead.
    Run(4.5f);
    EXPECT_EQ(World().GetUnlockSys()->GetAllDeadListCount(), before);
    Run(1.0f);
    EXPECT_EQ(World().GetUnlockSys()->GetAllDeadListCount(), before + 1);
    EXPECT_FALSE(World().GetUnlockSys()->IsUnlockPosition(stone->Location));
}

}  // namespace
}  // namespace torv::world::npc_test

namespace torv::world::npc_test {
namespace {

TEST(BlessingDamage, EachParticleSizeStrikesAnEnemyByItsOwnMeasure) {
    const struct {
        int value, damage;
    } cases[] = {{1, 1}, {17, 4}, {32, 8}, {300, 15}, {5000, 20}, {70000, 20}, {2, 1}, {100, 1}};
    for (const auto& c : cases) EXPECT_EQ(UnlockBlessingLayer::CalculateDamage(c.value), c.damage) << c.value;
}

TEST_F(NpcWorldTest, BlessingWithNoDeadLandFliesAtTheEnemyInstead) {
    const auto enemy = Add(kEnemy, {5, 5});
    Run(0.1f);
    const int points = World().GetPoint();
    World().GetUnlockSys()->DeliverBlessing({1, 1}, World().GetTileWorldPosWithIndex({1, 1}), 5, false);
    ASSERT_TRUE(RunUntil([&] { return World().GetUnlockSys()->GetBlessingLayer()->GetParticleCount() == 0; }, 20));
    // A blessing of 5 flies as five units of 1, and each strikes for 1, so the enemy loses 5.
    EXPECT_EQ(enemy->Info->Hp, kEnemyHp - 5);
    // With neither dead land nor an enemy the blessing would turn into points, so an unchanged
    // total shows that it was spent on the hit.
    EXPECT_EQ(World().GetPoint(), points) << "a particle that hits is no points";
}

}  // namespace
}  // namespace torv::world::npc_test

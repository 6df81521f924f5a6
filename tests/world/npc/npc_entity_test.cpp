// A creature's attributes, its record's endurance and hit points, and its place on the layer.
#include <gtest/gtest.h>

#include <vector>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "world/npc/commands/npc_command.h"
#include "world/npc/entity/npc_attribute.h"
#include "world/npc/entity/npc_states_script.h"
#include "world/npc/modules/npc_actor_module.h"
#include "world/npc/npc_fixture.h"
#include "world/npc/npc_matcher.h"
#include "world/npc/world_npc_data_handler.h"

namespace torv::world::npc_test {
namespace {

// Joins the bus when made and leaves it when destroyed, so the bus is not left with a listener
// that is gone.
struct AttrListener : Object {
    std::vector<float> changes;
    AttrListener() { core::EventManager::Register(this, &AttrListener::On); }
    ~AttrListener() override { core::EventManager::UnRegister(this, &AttrListener::On); }
    void On(const core::NpcAttrChangedEvent& e) { changes.push_back(e.ChangeValue); }
};

TEST(NpcAttribute, ModifiersCombineAnnounceOnceAndComeOff) {
    // The two entries set Attack to 10 and AttackSpeed to 2; the attributes after them are not
    // covered by the array.
    const float initial[] = {10, 2};
    NpcAttribute attr(nullptr, initial);
    AttrListener listener;
    EXPECT_EQ(attr.GetValue(NpcAttrIndex::CollectSpeed), 0) << "entries past the array start at 0";

    // The addend goes in before the factor: (10 + 2) * 1.5 = 18, not 10 * 1.5 + 2 = 17. The
    // announced change is that of the final value, 18 - 10 = 8.
    attr.ApplyModify({NpcAttrIndex::Attack, 1.5f, 2}, true);
    EXPECT_FLOAT_EQ(attr.CalcFinalValue(NpcAttrIndex::Attack), (10 + 2) * 1.5f);
    ASSERT_EQ(listener.changes.size(), 1u) << "two arrays change, one announcement";
    EXPECT_FLOAT_EQ(listener.changes[0], 8);

    // Coming off takes the same factor and addend that went on. The comparison allows a small
    // error, as float arithmetic need not land on exactly 10.
    attr.RestoreModify({NpcAttrIndex::Attack, 1.5f, 2}, true);
    EXPECT_NEAR(attr.CalcFinalValue(NpcAttrIndex::Attack), 10, 1e-5);

    listener.changes.clear();
    // AttackSpeed is already 2, so nothing is sent although announcing is asked for. The next line
    // does change the value, to 3, but asks for silence.
    attr.SetValue(NpcAttrIndex::AttackSpeed, 2, true);   // unchanged
    attr.AddValue(NpcAttrIndex::AttackSpeed, 1, false);  // silent
    EXPECT_TRUE(listener.changes.empty());
    EXPECT_FLOAT_EQ(attr.CalcFinalValue(NpcAttrIndex::AttackSpeed), 3);
}

TEST_F(NpcWorldTest, ANewCreatureInTheCampBringsItsPowerAndPointsAndOnlyThePlayersAreTakenBack) {
    // The power is read through a static manager, so the test compares differences from these
    // starting values instead of fixed totals.
    const int power = player::HomeManager::GetDragonPower();
    const int points = World().GetPoint();
    const auto worker = Add(kWorker);
    const auto enemy = Add(kEnemy, {5, 5});
    ASSERT_TRUE(worker && enemy);
    EXPECT_EQ(player::HomeManager::GetDragonPower(), power + kWorkerPower) << "an enemy adds no power";
    EXPECT_EQ(World().GetPoint(), points + kWorkerPoints);
    // The enemy is saved as well, although it brings no power.
    EXPECT_EQ(info.NpcInfo.NpcInfoList.size(), 2u);
    EXPECT_TRUE(enemy->Data->IsBeAttackByNpc);
    EXPECT_EQ(enemy->Info->Hp, kEnemyHp);

    // An enemy never added its power, so its going takes none.
    Layer().PopNpc(enemy);
    EXPECT_EQ(player::HomeManager::GetDragonPower(), power + kWorkerPower);
    Layer().PopNpc(worker);
    EXPECT_EQ(player::HomeManager::GetDragonPower(), power);
    EXPECT_EQ(info.NpcInfo.NpcInfoList.size(), 2u) << "popping leaves the saved list alone";
    EXPECT_EQ(Layer().GetNpcCount(), 0);
    // With no creature left, the layer counts as asleep.
    EXPECT_TRUE(Layer().IsAllNpcSleep());
}

TEST_F(NpcWorldTest, ATreeOfACreatureThatWentDoesNotRunWhileItsNodeWaitsToBeDestroyed) {
    // Creatures of both trees, busy for a while, then gone within one frame: by a pop, and by the
    // camp being left. Their nodes are destroyed only at the frame's end.
    for (int i = 0; i < 3; ++i) Add(kWorker, {1 + i, 2});
    Add(kEnemy, {5, 5});
    Run(3);
    // The test camp has no pictures: only faults from here on count.
    Faults::Reset();
    // The argument is a pointer of its own, not a reference into the list that the pop shortens.
    Layer().PopNpc(NpcPtr(Layer().GetNpcList().front()));
    // This frame is the one that matters: the creature has already left the layer while its node
    // still waits for the frame's end, so a tree still running on it would show up as a fault.
    test::RunFrame();
    EXPECT_EQ(Faults::Count(), 0) << "a popped creature";
    WorldManager::UnloadWorld();
    test::RunFrame();
    EXPECT_EQ(Faults::Count(), 0) << "the camp left";
}

TEST_F(NpcWorldTest, AReloadedCreatureKeepsItsPlaceAndWhatItCarriesAndAddsNothing) {
    const auto worker = Add(kWorker, {3, 4});
    worker->Work->SetCarryId(kBud, false, kFlower);
    // 4 is neither the row's 10 nor the 9 that a lone new creature starts with, so reading 4 back
    // after the reload shows the saved value and not a fresh one.
    worker->Work->SetEndurance(4);
    // Read once the worker has added its 5, so a reload that added them again would show as 5 too
    // many.
    const int power = player::HomeManager::GetDragonPower();
    const glm::vec2 at = worker->GetPosition();

    WorldManager::UnloadWorld();
    // `info` outlives the unloading, so this load finds the saved creature in it; the test pushes
    // none itself.
    Load();
    ASSERT_EQ(Layer().GetNpcCount(), 1);
    const auto back = Layer().GetNpcList()[0];
    EXPECT_EQ(back->Work->GetCarryItemId(), kBud);
    EXPECT_EQ(back->Info->CarryFrom, kFlower);
    EXPECT_EQ(back->CurEndurance(), 4);
    EXPECT_EQ(back->GetPosition(), at);
    EXPECT_EQ(player::HomeManager::GetDragonPower(), power);
}

TEST_F(NpcWorldTest, DamageTakesHitPointsDownToNothingAndADeadCreatureIgnoresMore) {
    const auto enemy = Add(kEnemy);
    int deaths = 0;
    struct Deaths : Object {
        int* count;
        void On(const core::NpcDeadEvent&) { ++*count; }
    } listener;
    // Set before registering, because the handler writes through this pointer.
    listener.count = &deaths;
    core::EventManager::Register(&listener, &Deaths::On);
    enemy->OnDamage(WorldDamageData(nullptr, 4));
    EXPECT_EQ(enemy->Info->Hp, kEnemyHp - 4);
    // 100 against the 6 points left stops at 0 and does not go to -94. The hit after it finds a
    // dead creature: it changes nothing and sends no second death event, so the count stays at 1.
    enemy->OnDamage(WorldDamageData(nullptr, 100));
    enemy->OnDamage(WorldDamageData(nullptr, 1));
    core::EventManager::UnRegister(&listener, &Deaths::On);
    EXPECT_EQ(enemy->Info->Hp, 0);
    EXPECT_EQ(deaths, 1);
}

TEST_F(NpcWorldTest, TheFirstEnduranceOfALevelOneCreatureFollowsTheirNumber) {
    // The cases sit on both sides of the steps. Up to three creatures the value falls with their
    // number, 9 for one and 7 for three. At four it jumps to the row's Endurance of 10 plus 6,
    // holds at six creatures, and drops to 10 plus 5 at seven.
    const struct {
        int creatures, endurance;
    } cases[] = {{1, 9}, {3, 7}, {4, 10 + 6}, {6, 10 + 6}, {7, 10 + 5}};
    for (const auto& c : cases) {
        // Loops over a copy, since each pop changes the layer's own list.
        for (const auto& npc : NpcList(Layer().GetNpcList())) Layer().PopNpc(npc);
        for (int i = 0; i < c.creatures; ++i) Add(kWorker);
        // Asked only after all creatures of the case are on the layer, as their number decides the
        // result.
        EXPECT_EQ(WorldNpcDataHandler::CalculateInitNpcEndurance(*Layer().GetNpcList()[0]), c.endurance)
            << c.creatures << " creatures";
    }
}

TEST_F(NpcWorldTest, TheBestWorkerIsTheFreeOneWithTheHighestSkill) {
    const auto worker = Add(kWorker);
    const auto strong = Add(kStrongWorker);
    const auto fighter = Add(kFighter);
    // The enemy's attack of 4 is above the worker's 2, so it would be picked in the last search
    // below if enemies were not left out.
    Add(kEnemy);
    // The skill depends on the command. For collecting, the speeds are 1, 3 and 1, so the strong
    // worker wins; for attacking, the values are 2, 1 and 9, so the fighter does.
    EXPECT_EQ(Layer().GetSuitableNpc(NpcCommandType::Collect), strong);
    EXPECT_EQ(Layer().GetSuitableNpc(NpcCommandType::Attack), fighter);
    fighter->Work->SetEndurance(0);
    // Without the fighter the worker's attack of 2 beats the strong worker's 1, although the
    // strong worker has the higher level.
    EXPECT_EQ(Layer().GetSuitableNpc(NpcCommandType::Attack), worker) << "a tired creature is not free";
    EXPECT_EQ(Layer().FindTiredNpc(), fighter);
}

TEST_F(NpcWorldTest, TheCampsTopThreeGoByLevelLeaveOutEnemiesAndFillWithMinusOne) {
    auto& saved = player::HomeManager::GetWorldInfo().NpcInfo;
    // The list is filled by hand and no creature is pushed, so the answer has to come from the
    // saved records and not from the layer.
    saved.NpcInfoList.clear();
    // The level 1 worker goes in before the level 2 one, so that the expected order cannot come
    // from the order of adding. The enemy, left out, leaves the third place at -1.
    for (int id : {kWorker, kEnemy, kStrongWorker})
        saved.AddNpc(std::make_shared<BaseNpcInfo>(saved.CreateUniqueId(), id, "", glm::vec2(0), ItemFrom::None, ""));
    EXPECT_EQ(WorldNpcDataHandler::GetTop3NpcIdInCamp(), (std::array<int, 3>{kStrongWorker, kWorker, -1}));
}

}  // namespace
}  // namespace torv::world::npc_test

namespace torv::world::npc_test {
namespace {

TEST_F(NpcWorldTest, TheDevelopersStateLabelIsSwitchedOnAndOffForEveryCreatureOfTheLayer) {
    const NpcPtr npcs[] = {Add(kWorker, {2, 2}), Add(kEnemy, {4, 4})};
    // Gives null while the creature's node has no such script, which is how the test tells a label
    // that was never added from one that is switched off.
    const auto label = [](const NpcPtr& npc) { return npc->GetTransform()->TryGet<NpcStatesScript>(); };
    for (const auto& npc : npcs) EXPECT_FALSE(label(npc)) << "nothing is added while the switch is off";
    Layer().SwitchAllNpcStatesIsShow();
    for (const auto& npc : npcs) {
        const NpcStatesScript* script = label(npc);
        ASSERT_TRUE(script);
        EXPECT_TRUE(script->IsEnabled());
        // The script holds its creature weakly, so the label does not keep a creature alive.
        EXPECT_EQ(script->Master.lock(), npc);
        EXPECT_STREQ(script->GetText(), "Wrong!");
    }
    // The second switch only disables the scripts. They stay on their nodes, which is why the
    // label can be dereferenced on the next line.
    Layer().SwitchAllNpcStatesIsShow();
    for (const auto& npc : npcs) EXPECT_FALSE(label(npc)->IsEnabled());
}

TEST_F(NpcWorldTest, AWalkFacesTheWayItGoesAndTheClipIsStartedOnce) {
    const auto worker = Add(kWorker, {4, 4});
    worker->Action->MoveTo(worker->GetPosition() + glm::vec2(-3, 0), false, false);
    EXPECT_EQ(worker->Actor->Direction, NpcDirection::Left);
    // The second walk is ordered while the first is still under way, and the facing turns at once,
    // with no frame run in between.
    worker->Action->MoveTo(worker->GetPosition() + glm::vec2(3, 0), false, false);
    EXPECT_EQ(worker->Actor->Direction, NpcDirection::Right);
    // No frame has run since the walks were ordered, so the clip is still Idle although the facing
    // has already changed twice.
    EXPECT_EQ(worker->Actor->GetCurrentAnimation(), NpcClip::Idle);
}

}  // namespace
}  // namespace torv::world::npc_test

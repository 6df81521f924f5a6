/*
 * Ties the task names used in tree files to the classes that carry them out, and gives those
 * classes their way to the creature. Registration and the name check read the same constant table,
 * so they cannot disagree about which tasks exist. At run time OnLoad fetches the tree's input
 * once, and the accessors reach the creature and its command through it; they therefore depend on
 * OnLoad having run, and only HasNpc accepts an absent input.
 */
#include "world/npc/behaviour/npc_task_base.h"

#include <array>
#include <string_view>

#include "engine/core/fault.h"
#include "world/npc/behaviour/npc_action_tasks.h"
#include "world/npc/behaviour/npc_condition_tasks.h"
#include "world/npc/commands/behavior_npc_tree_input.h"
#include "world/npc/commands/behaviour_tree_helper.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_actor_module.h"
#include "world/npc/modules/npc_modules.h"

namespace torv::world {

namespace {

// A plain function pointer beside the name lets tasks of unrelated classes share one constexpr
// array.
struct TaskEntry {
    std::string_view name;
    void (*add)(std::string);
};

// Gives every task class the same signature, so that its address fits the table.
template <class T>
void Add(std::string name) {
    BehaviourTasks::Register<T>(std::move(name));
}

// A new task needs a line here, or this file neither registers it nor accepts its name. The
// array's length is deduced from the list, and template aliases such as NpcRest appear under their
// alias name.
constexpr std::array kTasks{
    // Actions.
    TaskEntry{"CloseNpcBehaviourTree", &Add<CloseNpcBehaviourTree>},
    TaskEntry{"EnemyNpcSendCommand", &Add<EnemyNpcSendCommand>},
    TaskEntry{"NpcSendCollectCommand", &Add<NpcSendCollectCommand>},
    TaskEntry{"NpcSendBuildCommand", &Add<NpcSendBuildCommand>},
    TaskEntry{"NpcSendAttackCommand", &Add<NpcSendAttackCommand>},
    TaskEntry{"NpcSendRestCommand", &Add<NpcSendRestCommand>},
    TaskEntry{"NpcSendSleepCommand", &Add<NpcSendSleepCommand>},
    TaskEntry{"NpcGotoWork", &Add<NpcGotoWork>},
    TaskEntry{"NpcIsForceMoving", &Add<NpcIsForceMoving>},
    TaskEntry{"NpcDaze", &Add<NpcDaze>},
    TaskEntry{"NpcResetWanderAndDaze", &Add<NpcResetWanderAndDaze>},
    TaskEntry{"NpcWander", &Add<NpcWander>},
    TaskEntry{"NpcTryToPushCarryItem", &Add<NpcTryToPushCarryItem>},
    TaskEntry{"NpcRest", &Add<NpcRest>},
    TaskEntry{"NpcSleep", &Add<NpcSleep>},
    TaskEntry{"NpcStandBy", &Add<NpcStandBy>},
    TaskEntry{"NpcAttack", &Add<NpcAttack>},
    TaskEntry{"NpcBuild", &Add<NpcBuild>},
    TaskEntry{"NpcCollect", &Add<NpcCollect>},
    TaskEntry{"NpcPollute", &Add<NpcPollute>},
    TaskEntry{"NpcDead", &Add<NpcDead>},
    // Conditions.
    TaskEntry{"CheckEnemyNpcHasTarget", &Add<CheckEnemyNpcHasTarget>},
    TaskEntry{"CheckNpcCanAutoWork", &Add<CheckNpcCanAutoWork>},
    TaskEntry{"CheckNpcDaze", &Add<CheckNpcDaze>},
    TaskEntry{"CheckNpcHasBuildAbleItem", &Add<CheckNpcHasBuildAbleItem>},
    TaskEntry{"CheckNpcHasCarryItem", &Add<CheckNpcHasCarryItem>},
    TaskEntry{"CheckNpcHasCollectAbleItem", &Add<CheckNpcHasCollectAbleItem>},
    TaskEntry{"CheckNpcNeedAttack", &Add<CheckNpcNeedAttack>},
    TaskEntry{"CheckNpcNeedRest", &Add<CheckNpcNeedRest>},
    TaskEntry{"CheckNpcNeedSleep", &Add<CheckNpcNeedSleep>},
    TaskEntry{"CheckNpcWander", &Add<CheckNpcWander>},
    TaskEntry{"CheckNpcWorkRange", &Add<CheckNpcWorkRange>},
    TaskEntry{"IsNpcAttackCommand", &Add<IsNpcAttackCommand>},
    TaskEntry{"IsNpcBuildCommand", &Add<IsNpcBuildCommand>},
    TaskEntry{"IsNpcCollectCommand", &Add<IsNpcCollectCommand>},
    TaskEntry{"IsNpcPollutionCommand", &Add<IsNpcPollutionCommand>},
    TaskEntry{"IsNpcRestCommand", &Add<IsNpcRestCommand>},
    TaskEntry{"IsNpcSleepCommand", &Add<IsNpcSleepCommand>},
    TaskEntry{"IsNpcWorkCommandValid", &Add<IsNpcWorkCommandValid>},
    TaskEntry{"IsNpcCommandCancelled", &Add<IsNpcCommandCancelled>},
    TaskEntry{"IsNpcForceMoving", &Add<IsNpcForceMoving>},
    TaskEntry{"IsNpcSelected", &Add<IsNpcSelected>},
    TaskEntry{"NpcIsDead", &Add<NpcIsDead>},
    TaskEntry{"NpcIsNotAlive", &Add<NpcIsNotAlive>},
};

}  // namespace

// Names already registered are skipped, which NpcTrees::Get relies on because it calls this at
// every lookup.
void RegisterNpcBehaviourTasks() {
    for (const TaskEntry& task : kTasks)
        if (!BehaviourTasks::IsRegistered(task.name)) task.add(std::string(task.name));
}

bool IsNpcBehaviourTask(std::string_view name) {
    for (const TaskEntry& task : kTasks)
        if (task.name == name) return true;
    return false;
}

void NpcTaskBase::OnLoad() {
    _input = Ref<BehaviorNpcTreeInput>(BehaviourTreeHelper::GetBehaviourTreeInput(GetTree(), true));
}

// A creature lacking its Work, Actor or Action module counts as absent. End hooks can ask this
// first, since Npc() throws once the creature is gone.
bool NpcTaskBase::HasNpc() const {
    const auto npc = _input ? _input->GetMaster() : nullptr;
    return npc && npc->Work && npc->Actor && npc->Action;
}

BehaviorNpcTreeInput& NpcTaskBase::Input() const {
    return *_input;
}

// The caller shares ownership, so the creature stays in memory for as long as the returned pointer
// is held.
std::shared_ptr<BaseNpc> NpcTaskBase::SharedNpc() const {
    auto npc = _input->GetMaster();
    if (!npc) throw MissingError("the creature of a behaviour tree");
    return npc;
}

// The shared pointer lasts only for this statement, so the reference does not keep the creature
// alive. Code that may cause its removal should hold SharedNpc() instead.
BaseNpc& NpcTaskBase::Npc() const {
    return *SharedNpc();
}

// The reference belongs to the command that is current now. ResetCommand and SetCommand put
// another object in its place, so fetch it again after either one.
NpcCommand& NpcTaskBase::Command() const {
    return *_input->GetCurrentCommand();
}

}  // namespace torv::world

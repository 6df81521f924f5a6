/*
 * Answers the yes/no questions of the creature trees, mostly by passing them to the creature's
 * input; a few read the current command or the creature itself. The work-range check stands apart:
 * it judges in OnStart, reports in OnUpdate, and a negative judgement also resets the command, so
 * running it can change state.
 */
#include "world/npc/behaviour/npc_condition_tasks.h"

#include "world/npc/commands/behavior_npc_tree_input.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/work/npc_helper.h"

namespace torv::world {

bool CheckEnemyNpcHasTarget::Test() const {
    return Input().EnemyHasTarget();
}
bool CheckNpcCanAutoWork::Test() const {
    return Input().CanAutoWork();
}
bool CheckNpcDaze::Test() const {
    return Input().NeedDaze();
}
bool CheckNpcHasBuildAbleItem::Test() const {
    return Input().HasBuildAbleItem();
}
bool CheckNpcHasCarryItem::Test() const {
    return Input().HasCarryItem();
}
bool CheckNpcHasCollectAbleItem::Test() const {
    return Input().HasCollectAbleItem();
}
bool CheckNpcNeedAttack::Test() const {
    return Input().HasAttackTarget();
}
bool CheckNpcNeedRest::Test() const {
    return Input().NeedSendRestCommand();
}
bool CheckNpcNeedSleep::Test() const {
    return Input().NeedSendSleepCommand();
}
bool CheckNpcWander::Test() const {
    return Input().NeedWander();
}
bool IsNpcWorkCommandValid::Test() const {
    return Command().IsValidCommand();
}
// A command of type None never counts as cancelled, whatever its flag says.
bool IsNpcCommandCancelled::Test() const {
    return Command().CommandType != NpcCommandType::None && Command().IsCancel;
}
bool IsNpcForceMoving::Test() const {
    return Input().IsForceMoving();
}
bool IsNpcSelected::Test() const {
    return Input().IsSelected();
}
bool NpcIsDead::Test() const {
    return Npc().Info->Hp < 1;
}
bool NpcIsNotAlive::Test() const {
    return !Npc().IsAlive();
}

template <NpcCommandType Type>
bool IsNpcCommand<Type>::Test() const {
    return Input().CheckCurrentCommand(Type);
}
// The template's body lives in this file, so each command type needs its instantiation here; a new
// alias without one would fail to link.
template class IsNpcCommand<NpcCommandType::Attack>;
template class IsNpcCommand<NpcCommandType::Build>;
template class IsNpcCommand<NpcCommandType::Collect>;
template class IsNpcCommand<NpcCommandType::Pollute>;
template class IsNpcCommand<NpcCommandType::Rest>;
template class IsNpcCommand<NpcCommandType::Sleep>;

// A null or dead target settles the answer before any range is measured.
void CheckNpcWorkRange::OnStart() {
    const auto& target = Command().Target;
    checkResult = target && target->IsAlive() && NpcHelper::CheckWorkRange(Npc(), *target);
}

// The reset comes before Failure is returned, so whatever the tree runs next already sees the
// fresh command.
TaskStatus CheckNpcWorkRange::OnUpdate(float) {
    if (checkResult) return TaskStatus::Success;
    Input().ResetCommand();
    return TaskStatus::Failure;
}

}  // namespace torv::world

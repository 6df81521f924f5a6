#pragma once
/// The condition tasks of the creature trees: each answers success or failure at once from the
/// creature's input. Only the work-range check keeps a state (and drops a command out of range).
#include "world/npc/behaviour/npc_task_base.h"
#include "world/npc/commands/npc_command.h"

namespace torv::world {

/// A condition over the input: success when `Test` holds.
class NpcCondition : public NpcTaskBase {
public:
    TaskStatus OnUpdate(float) override { return Test() ? TaskStatus::Success : TaskStatus::Failure; }
    virtual bool Test() const = 0;
};

#define TORV_NPC_CONDITION(Name)             \
    class Name final : public NpcCondition { \
    public:                                  \
        bool Test() const override;          \
    };
TORV_NPC_CONDITION(CheckEnemyNpcHasTarget)
TORV_NPC_CONDITION(CheckNpcCanAutoWork)
TORV_NPC_CONDITION(CheckNpcDaze)
TORV_NPC_CONDITION(CheckNpcHasBuildAbleItem)
TORV_NPC_CONDITION(CheckNpcHasCarryItem)
TORV_NPC_CONDITION(CheckNpcHasCollectAbleItem)
TORV_NPC_CONDITION(CheckNpcNeedAttack)
TORV_NPC_CONDITION(CheckNpcNeedRest)
TORV_NPC_CONDITION(CheckNpcNeedSleep)
TORV_NPC_CONDITION(CheckNpcWander)
TORV_NPC_CONDITION(IsNpcWorkCommandValid)
TORV_NPC_CONDITION(IsNpcCommandCancelled)
TORV_NPC_CONDITION(IsNpcForceMoving)
TORV_NPC_CONDITION(IsNpcSelected)
TORV_NPC_CONDITION(NpcIsDead)
TORV_NPC_CONDITION(NpcIsNotAlive)
#undef TORV_NPC_CONDITION

/// The command is of one type and not cancelled.
template <NpcCommandType Type>
class IsNpcCommand final : public NpcCondition {
public:
    bool Test() const override;
};
using IsNpcAttackCommand = IsNpcCommand<NpcCommandType::Attack>;
using IsNpcBuildCommand = IsNpcCommand<NpcCommandType::Build>;
using IsNpcCollectCommand = IsNpcCommand<NpcCommandType::Collect>;
using IsNpcPollutionCommand = IsNpcCommand<NpcCommandType::Pollute>;
using IsNpcRestCommand = IsNpcCommand<NpcCommandType::Rest>;
using IsNpcSleepCommand = IsNpcCommand<NpcCommandType::Sleep>;

/// Judged once when it starts; out of range, the command is dropped.
class CheckNpcWorkRange final : public NpcTaskBase {
public:
    void OnStart() override;
    TaskStatus OnUpdate(float) override;

private:
    bool checkResult = false;
};

}  // namespace torv::world

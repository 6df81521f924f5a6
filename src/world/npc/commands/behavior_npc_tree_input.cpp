/*
 * Holds a creature's current command and answers the tree's questions about that creature. From
 * Init on, the command is replaced by a fresh one and never by null, which is why the queries read
 * it unchecked. Questions about the creature answer false once it is gone.
 */
#include "world/npc/commands/behavior_npc_tree_input.h"

#include "world/build/build_container_manager.h"
#include "world/core/game_world.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_modules.h"
#include "world/npc/npc_layer.h"
#include "world/npc/work/npc_helper.h"
#include "world/query/world_helper.h"

namespace torv::world {

void BehaviorNpcTreeInput::Init(const std::shared_ptr<BaseNpc>& npc) {
    master = npc;
    currentCommand = std::make_shared<NpcCommand>();
}

void BehaviorNpcTreeInput::ResetCommand() {
    // Taken out first: leaving the lists may reach back into this input.
    std::shared_ptr<NpcCommand> old = std::exchange(currentCommand, std::make_shared<NpcCommand>());
    old->CancelCommand();
}

// Null stands for no command and becomes a fresh one. Unlike ResetCommand, this does not cancel
// the command it replaces.
void BehaviorNpcTreeInput::SetCommand(std::shared_ptr<NpcCommand> command) {
    currentCommand = command ? std::move(command) : std::make_shared<NpcCommand>();
}

bool BehaviorNpcTreeInput::HasCarryItem() const {
    auto npc = GetMaster();
    return npc && npc->Work && npc->Work->GetCarryItemId() != 0;
}

bool BehaviorNpcTreeInput::CanAutoWork() const {
    auto npc = GetMaster();
    return npc && npc->Work && npc->Work->CanAutoWork;
}

// The flag counts only while the creature stands still; NeedWander follows the same rule.
bool BehaviorNpcTreeInput::NeedDaze() const {
    auto npc = GetMaster();
    return npc && npc->Action && !npc->Action->IsMoving() && npc->Work->NeedDaze;
}

bool BehaviorNpcTreeInput::NeedWander() const {
    auto npc = GetMaster();
    return npc && npc->Action && !npc->Action->IsMoving() && npc->Work->NeedWander;
}

// A cancelled command matches no type, so its work branch stops matching even before the command
// is replaced.
bool BehaviorNpcTreeInput::CheckCurrentCommand(NpcCommandType type) const {
    return currentCommand->CommandType == type && !currentCommand->IsCancel;
}

bool BehaviorNpcTreeInput::IsForceMoving() const {
    auto npc = GetMaster();
    return npc && npc->Action && npc->Action->IsForceMoving();
}

// Rest is offered only in the camp world with a house present, to a creature with no command, no
// work and no forced move. Tired creatures are refused here because NeedSendSleepCommand takes
// them, so the two never hold together.
bool BehaviorNpcTreeInput::NeedSendRestCommand() const {
    auto npc = GetMaster();
    if (!npc || !npc->Work || !NpcHelper::NpcNeedRest()) return false;
    const GameWorld* world = npc->GetWorld();
    if (!world || !world->GetBuildSys() || !world->GetBuildSys()->HouseContainer.HasHouse()) return false;
    if (!WorldHelper::IsCampWorld()) return false;
    if (currentCommand->CommandType != NpcCommandType::None) return false;
    if (npc->Work->IsWorking() || (npc->Action && npc->Action->IsForceMoving())) return false;
    return !npc->Work->IsTired();
}

bool BehaviorNpcTreeInput::NeedSendSleepCommand() const {
    auto npc = GetMaster();
    return npc && npc->Work && npc->Work->IsTired() && currentCommand->CommandType == NpcCommandType::None;
}

// Only the fact that something was found is kept, not the item, so it may be gone by the time a
// command is sent.
bool BehaviorNpcTreeInput::HasCollectAbleItem() const {
    auto npc = GetMaster();
    return npc && NpcHelper::FindCollectAbleItem(*npc) != nullptr;
}

bool BehaviorNpcTreeInput::IsSelected() const {
    auto npc = GetMaster();
    return npc && npc->IsFocused();
}

bool BehaviorNpcTreeInput::HasBuildAbleItem() const {
    auto npc = GetMaster();
    return npc && NpcHelper::FindBuildAbleItem(*npc) != nullptr;
}

bool BehaviorNpcTreeInput::HasAttackTarget() const {
    auto npc = GetMaster();
    return npc && NpcHelper::FindAttackTarget(*npc) != nullptr;
}

// The answer does not depend on which enemy asks. Elements are searched only when no stone is
// found.
bool BehaviorNpcTreeInput::EnemyHasTarget() const {
    return NpcHelper::FindNormalStone() != nullptr || NpcHelper::FindElementWithBeAttackByEnemyState() != nullptr;
}

}  // namespace torv::world

/*
 * Works out where a creature must stand for its order and keeps its place in the target's waiting
 * lists. The constructor fixes the positions once; entering and leaving the lists are separate
 * calls that meet in UpdateGoingToWorkList, where the command type picks the list.
 */
#include "world/npc/commands/npc_command.h"

#include <cmath>

#include "world/build/build_container_manager.h"
#include "world/element/entities/element_main_entity.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/work/npc_helper.h"

namespace torv::world {

NpcCommand::NpcCommand(const std::shared_ptr<BaseNpc>& master, NpcCommandType type,
                       std::shared_ptr<WorldBaseEntity> target, bool isForce)
    : Master(master), CommandType(type), Target(std::move(target)), IsForce(isForce) {
    SetPosition();
}

// The positions are a snapshot and do not follow a target that moves later. TargetPosition changes
// for elements alone; with another target it keeps its earlier value, at first (0, 0).
void NpcCommand::SetPosition() {
    auto* element = dynamic_cast<ElementMainEntity*>(Target.get());
    if (element) TargetPosition = element->GetLocation().GetPosition();
    if (!Target) {
        WorkPosition = kNoWorkPosition;
        return;
    }
    switch (CommandType) {
        case NpcCommandType::Collect:
        case NpcCommandType::Build:
            WorkPosition = element ? NpcHelper::FindWorkPosition(*element) : Target->GetPosition();
            break;
        case NpcCommandType::Pollute:
            WorkPosition = NpcHelper::FindPollutePosition(Target->GetPosition());
            break;
        case NpcCommandType::Attack:
            // The place depends on the attacker too; if the creature is gone, the target's own
            // position stands in.
            if (auto master = Master.lock())
                WorkPosition = NpcHelper::FindAttackPosition(*master, Target->GetPosition());
            else
                WorkPosition = Target->GetPosition();
            break;
        default:
            WorkPosition = Target->GetPosition();
            break;
    }
}

// Minus infinity in kNoWorkPosition fails this test, and so would NaN in either coordinate.
bool NpcCommand::HasWorkPosition() const {
    return std::isfinite(WorkPosition.x) && std::isfinite(WorkPosition.y);
}

// Type and target stay set, because leaving the lists still needs both.
void NpcCommand::CancelCommand() {
    IsCancel = true;
    DecGoingToWorkList();
}

void NpcCommand::IncGoingToWorkList() {
    UpdateGoingToWorkList(true);
}

void NpcCommand::DecGoingToWorkList() {
    UpdateGoingToWorkList(false);
}

// Does nothing once the creature is gone or when there is no target. Attack and Pollute have no
// waiting list and fall to the default.
void NpcCommand::UpdateGoingToWorkList(bool add) {
    std::shared_ptr<BaseNpc> master = Master.lock();
    if (!master || !Target) return;
    switch (CommandType) {
        case NpcCommandType::Sleep:
            if (auto* house = dynamic_cast<BuildHouseEntity*>(Target.get()))
                add ? house->IncReadySleepNpcCount(master) : house->DecReadySleepNpcCount(master);
            break;
        case NpcCommandType::Rest:
            if (auto* house = dynamic_cast<BuildHouseEntity*>(Target.get()))
                add ? house->IncReadyRestNpcCount(master) : house->DecReadyRestNpcCount(master);
            break;
        case NpcCommandType::Collect:
        case NpcCommandType::Build:
            if (auto* element = dynamic_cast<ElementMainEntity*>(Target.get()))
                add ? element->IncReadyWorkNpcCount(master) : element->DecReadyWorkNpcCount(master);
            break;
        default:
            break;
    }
}

}  // namespace torv::world

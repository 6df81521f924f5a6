#pragma once
/// What a creature's behaviour tree sees of it: the creature, its current command, and the
/// questions the tree's tasks ask. The tree's variable "Data" holds this component.
#include <memory>

#include "engine/scene/component.h"
#include "world/npc/commands/npc_command.h"

namespace torv::world {

class BaseNpc;

class BehaviorNpcTreeInput : public Component {
public:
    /// The tree variable that holds the input.
    static constexpr const char* kVariableName = "Data";

    /// Starts with an empty command.
    void Init(const std::shared_ptr<BaseNpc>& npc);
    /// Cancels the current command and installs an empty one.
    void ResetCommand();
    /// Makes the command current; the old one is dropped as it stands.
    void SetCommand(std::shared_ptr<NpcCommand> command);

    std::shared_ptr<BaseNpc> GetMaster() const { return master.lock(); }
    const std::shared_ptr<NpcCommand>& GetCurrentCommand() const { return currentCommand; }

    bool HasCarryItem() const;
    bool CanAutoWork() const;
    /// Not moving, and the daze flag set.
    bool NeedDaze() const;
    bool NeedWander() const;
    bool CheckCurrentCommand(NpcCommandType type) const;
    bool IsForceMoving() const;
    bool NeedSendRestCommand() const;
    /// Tired, with no command at all.
    bool NeedSendSleepCommand() const;
    bool HasCollectAbleItem() const;
    bool IsSelected() const;
    bool HasBuildAbleItem() const;
    bool HasAttackTarget() const;
    bool EnemyHasTarget() const;

private:
    std::weak_ptr<BaseNpc> master;
    std::shared_ptr<NpcCommand> currentCommand = std::make_shared<NpcCommand>();
};

}  // namespace torv::world

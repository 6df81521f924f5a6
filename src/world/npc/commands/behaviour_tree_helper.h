#pragma once
/// The one place where creature commands are made and installed. A send never replaces a forced
/// command.
#include <memory>

#include "world/npc/commands/npc_command.h"

namespace torv {
class BehaviourTree;
}

namespace torv::world {

class BaseNpc;
class BehaviorNpcTreeInput;
class ElementMainEntity;
class WorldBaseEntity;

class BehaviourTreeHelper {
public:
    /// The input held by the tree's "Data" variable, or null.
    static BehaviorNpcTreeInput* GetBehaviourTreeInput(const BehaviourTree& tree, bool isExternalBehavior);
    /// The creature's own input, or null.
    static BehaviorNpcTreeInput* GetInput(const BaseNpc& npc);
    /// The creature's current command; an empty one when it has no input.
    static std::shared_ptr<NpcCommand> GetCurrentCommand(const BaseNpc& npc);

    /// Work of the kind the creature finds itself, only while it has no command of any type.
    static SendCommandResult NpcFindWork(const std::shared_ptr<BaseNpc>& npc, NpcCommandType type);
    static SendCommandResult SendCollectCommand(const std::shared_ptr<BaseNpc>& npc,
                                                std::shared_ptr<ElementMainEntity> collectEntity, bool isForce);
    static SendCommandResult SendBuildCommand(const std::shared_ptr<BaseNpc>& npc,
                                              std::shared_ptr<ElementMainEntity> buildSiteEntity, bool isForce);
    static SendCommandResult SendSleepCommand(const std::shared_ptr<BaseNpc>& npc);
    static SendCommandResult SendRestCommand(const std::shared_ptr<BaseNpc>& npc);
    static SendCommandResult SendAttackCommand(const std::shared_ptr<BaseNpc>& npc,
                                               std::shared_ptr<WorldBaseEntity> attackEntity);
    static SendCommandResult SendPollutionCommand(const std::shared_ptr<BaseNpc>& npc,
                                                  std::shared_ptr<WorldBaseEntity> target);
    /// An enemy's own choice: pollute a stone one time in three, else attack an element.
    static SendCommandResult EnemyNpcFindTarget(const std::shared_ptr<BaseNpc>& npc);

private:
    static bool IsCurrentForced(const BaseNpc& npc);
    /// A sleep or rest command on the house the container picks.
    static SendCommandResult SendHouseCommand(const std::shared_ptr<BaseNpc>& npc, NpcCommandType type);
    static void Install(const std::shared_ptr<BaseNpc>& npc, NpcCommandType type,
                        std::shared_ptr<WorldBaseEntity> target, bool isForce);
};

}  // namespace torv::world

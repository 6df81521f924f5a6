#include "world/npc/behaviour/npc_trees.h"

#include <map>
#include <string>

#include "engine/behaviour/behaviour_tree.h"
#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "world/npc/behaviour/npc_task_base.h"

namespace torv::world {

namespace {

// Branches in priority order. Those whose first condition is cheap watch it while lower
// branches run (abort), so that death, the player's hand and a new command break into wandering
// at once; the searches for work are only tried when the tree comes round to them. A command
// cancelled from outside (its element dragged away, say) is dropped at once by standing by:
// kept, it would hold the creature from every call and from work of its own.
// The player's creatures take no damage (their rows carry no hit points), so their death is the
// entity's own end; enemies die when their hit points run out.
constexpr std::string_view kNormalNpcTree = R"(<tree name="NormalNpc">
  <selector>
    <sequence abort="LowerPriority">
      <condition task="NpcIsNotAlive"/>
      <action task="NpcDead"/>
    </sequence>
    <sequence abort="Both">
      <condition task="IsNpcSelected"/>
      <action task="NpcStandBy"/>
    </sequence>
    <sequence abort="Both">
      <condition task="IsNpcWorkCommandValid"/>
      <action task="NpcGotoWork"/>
      <condition task="CheckNpcWorkRange"/>
      <selector>
        <sequence><condition task="IsNpcCollectCommand"/><action task="NpcCollect"/></sequence>
        <sequence><condition task="IsNpcBuildCommand"/><action task="NpcBuild"/></sequence>
        <sequence><condition task="IsNpcAttackCommand"/><action task="NpcAttack"/></sequence>
        <sequence><condition task="IsNpcSleepCommand"/><action task="NpcSleep"/></sequence>
        <sequence><condition task="IsNpcRestCommand"/><action task="NpcRest"/></sequence>
        <action task="NpcStandBy"/>
      </selector>
    </sequence>
    <sequence abort="Both">
      <condition task="IsNpcCommandCancelled"/>
      <action task="NpcStandBy"/>
    </sequence>
    <sequence abort="LowerPriority">
      <condition task="IsNpcForceMoving"/>
      <action task="NpcIsForceMoving"/>
    </sequence>
    <sequence abort="LowerPriority">
      <condition task="CheckNpcHasCarryItem"/>
      <action task="NpcTryToPushCarryItem"/>
    </sequence>
    <sequence abort="LowerPriority">
      <condition task="CheckNpcNeedSleep"/>
      <action task="NpcSendSleepCommand"/>
    </sequence>
    <sequence>
      <condition task="CheckNpcNeedRest"/>
      <action task="NpcSendRestCommand"/>
    </sequence>
    <sequence>
      <condition task="CheckNpcCanAutoWork"/>
      <selector>
        <sequence><condition task="CheckNpcHasCollectAbleItem"/><action task="NpcSendCollectCommand"/></sequence>
        <sequence><condition task="CheckNpcHasBuildAbleItem"/><action task="NpcSendBuildCommand"/></sequence>
        <sequence><condition task="CheckNpcNeedAttack"/><action task="NpcSendAttackCommand"/></sequence>
      </selector>
    </sequence>
    <sequence>
      <condition task="CheckNpcDaze"/>
      <action task="NpcDaze"/>
    </sequence>
    <sequence>
      <condition task="CheckNpcWander"/>
      <action task="NpcWander"/>
    </sequence>
    <action task="NpcResetWanderAndDaze"/>
  </selector>
</tree>
)";

constexpr std::string_view kEnemyNpcTree = R"(<tree name="EnemyNpc">
  <selector>
    <sequence abort="LowerPriority">
      <condition task="NpcIsDead"/>
      <action task="NpcDead"/>
    </sequence>
    <sequence abort="Both">
      <condition task="IsNpcWorkCommandValid"/>
      <action task="NpcGotoWork"/>
      <condition task="CheckNpcWorkRange"/>
      <selector>
        <sequence><condition task="IsNpcPollutionCommand"/><action task="NpcPollute"/></sequence>
        <sequence><condition task="IsNpcAttackCommand"/><action task="NpcAttack"/></sequence>
        <action task="NpcStandBy"/>
      </selector>
    </sequence>
    <sequence>
      <condition task="CheckNpcDaze"/>
      <action task="NpcDaze"/>
    </sequence>
    <sequence>
      <condition task="CheckEnemyNpcHasTarget"/>
      <action task="EnemyNpcSendCommand"/>
    </sequence>
    <sequence>
      <condition task="CheckNpcWander"/>
      <action task="NpcWander"/>
    </sequence>
    <action task="NpcResetWanderAndDaze"/>
  </selector>
</tree>
)";

}  // namespace

std::string_view NpcTrees::BuiltInText(std::string_view name) {
    if (name == kNormalNpc) return kNormalNpcTree;
    if (name == kEnemyNpc) return kEnemyNpcTree;
    return {};
}

std::shared_ptr<const BehaviourTreeDesc> NpcTrees::Get(std::string_view name) {
    RegisterNpcBehaviourTasks();
    if (auto packed = BehaviourTrees::Find(name)) return packed;
    static std::map<std::string, std::shared_ptr<const BehaviourTreeDesc>, std::less<>> builtIn;
    if (auto it = builtIn.find(name); it != builtIn.end()) return it->second;
    std::vector<ContentError> errors;
    auto desc = ReadBehaviourTree(BuiltInText(name), name, errors, IsNpcBehaviourTask);
    for (const ContentError& error : errors) Log::Error("creature tree {}: {}", name, error.reason);
    if (!errors.empty() || !desc) return nullptr;
    builtIn.emplace(std::string(name), desc);
    return desc;
}

}  // namespace torv::world

/*
 * Turns a request for work into a command on the creature's tree input. The senders follow one
 * course: they refuse with None when there is no creature or its current command is forced, settle
 * on a target, and hand both to Install, which swaps the commands. NpcFindWork and
 * EnemyNpcFindTarget sit above them and choose which sender runs. Collecting has the most rules,
 * since it also weighs the element's worker limit and the room for its product, and may take a
 * place from another creature.
 */
#include "world/npc/commands/behaviour_tree_helper.h"

#include "design_data/tables/table_enums.h"
#include "engine/behaviour/behaviour_tree.h"
#include "engine/core/random.h"
#include "world/build/build_container_manager.h"
#include "world/core/game_world.h"
#include "world/element/element_layer.h"
#include "world/element/element_locater.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/rules/element_produce_handler.h"
#include "world/npc/commands/behavior_npc_tree_input.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_modules.h"
#include "world/npc/work/npc_helper.h"
#include "world/stone/stone_layer.h"

namespace torv::world {

namespace {

/// An enemy pollutes when a draw of 0 to 100 lands above this.
constexpr int kPolluteAbove = 66;

// Gives null when the creature has no world or the world has no build system. The pointer leads
// into the build system itself, so it must not be kept beyond it.
BuildHouseContainer* Houses(const BaseNpc& npc) {
    const GameWorld* world = npc.GetWorld();
    return world && world->GetBuildSys() ? &world->GetBuildSys()->HouseContainer : nullptr;
}

}  // namespace

BehaviorNpcTreeInput* BehaviourTreeHelper::GetBehaviourTreeInput(const BehaviourTree& tree, bool) {
    return tree.GetObject<BehaviorNpcTreeInput>(BehaviorNpcTreeInput::kVariableName).Get();
}

// A display model has no behaviour module and so no input. Callers must test for null, as Install
// and GetCurrentCommand do.
BehaviorNpcTreeInput* BehaviourTreeHelper::GetInput(const BaseNpc& npc) {
    return npc.Behaviour ? npc.Behaviour->Input.Get() : nullptr;
}

std::shared_ptr<NpcCommand> BehaviourTreeHelper::GetCurrentCommand(const BaseNpc& npc) {
    if (BehaviorNpcTreeInput* input = GetInput(npc)) return input->GetCurrentCommand();
    // One empty command serves every creature without an input, so a caller must not write to what
    // it gets here.
    static const auto kEmpty = std::make_shared<NpcCommand>();
    return kEmpty;
}

// The result is used without a null test, so an input must hold a command object at all times, if
// only an empty one. An empty command has IsForce false and blocks nothing.
bool BehaviourTreeHelper::IsCurrentForced(const BaseNpc& npc) {
    return GetCurrentCommand(npc)->IsForce;
}

// Making a command works out its positions but does not enter the creature in the target's waiting
// lists; IncGoingToWorkList is a separate step.
void BehaviourTreeHelper::Install(const std::shared_ptr<BaseNpc>& npc, NpcCommandType type,
                                  std::shared_ptr<WorldBaseEntity> target, bool isForce) {
    BehaviorNpcTreeInput* input = GetInput(*npc);
    if (!input) return;
    // The replaced command gives up its places in the target's waiting lists.
    std::shared_ptr<NpcCommand> old = input->GetCurrentCommand();
    // The handle taken above keeps the replaced command alive past this call, so that it can still
    // leave its lists afterwards. It is not marked as cancelled.
    input->SetCommand(std::make_shared<NpcCommand>(npc, type, std::move(target), isForce));
    if (old) old->DecGoingToWorkList();
}

// The test reads the type alone, so a cancelled command that is still installed also counts as
// having one. Collect and build go out unforced with a null target, which makes their senders
// search; Pollute falls to the default and gives None.
SendCommandResult BehaviourTreeHelper::NpcFindWork(const std::shared_ptr<BaseNpc>& npc, NpcCommandType type) {
    if (!npc || GetCurrentCommand(*npc)->CommandType != NpcCommandType::None) return SendCommandResult::None;
    switch (type) {
        case NpcCommandType::Collect:
            return SendCollectCommand(npc, nullptr, false);
        case NpcCommandType::Build:
            return SendBuildCommand(npc, nullptr, false);
        case NpcCommandType::Sleep:
            return SendSleepCommand(npc);
        case NpcCommandType::Rest:
            return SendRestCommand(npc);
        case NpcCommandType::Attack:
            return SendAttackCommand(npc, nullptr);
        default:
            return SendCommandResult::None;
    }
}

// Below the limit the creature simply joins, provided there is room. At the limit an unforced
// request ends in LimitWorker, while a forced one may push out a worker whose own command is not
// forced. With a limit of 3, a count of 2 takes the first path and a count of 3 the second.
SendCommandResult BehaviourTreeHelper::SendCollectCommand(const std::shared_ptr<BaseNpc>& npc,
                                                          std::shared_ptr<ElementMainEntity> collectEntity,
                                                          bool isForce) {
    if (!npc || IsCurrentForced(*npc)) return SendCommandResult::None;
    if (!collectEntity) collectEntity = NpcHelper::FindCollectAbleItem(*npc);
    if (!collectEntity) return SendCommandResult::None;
    // These tests also cover an element named by the caller, and a forced order does not get round
    // them.
    if (!collectEntity->IsUnlocked || !collectEntity->IsCollectAble ||
        !ElementProduceHandler::CanCollectProduce(*collectEntity))
        return SendCommandResult::None;
    const int limit = ElementProduceHandler::GetNpcCollectLimitCount(GetElementId(*collectEntity));
    if (collectEntity->GetCollectWorkTotalCount() < limit) {
        const core::WorldLocation& location = collectEntity->GetLocation();
        ElementLayer* layer = collectEntity->GetLayer();
        const core::Tile room = layer ? layer->Locater().WithEmpty(location.GetPosition(), location.GetSize(), false)
                                      : ElementLocater::kInvalid;
        // A forced order goes ahead even when no free place was found for the product.
        if (ElementLocater::IsErrorPos(room) && !isForce) return SendCommandResult::NoEnoughSpace;
        Install(npc, NpcCommandType::Collect, collectEntity, isForce);
        return SendCommandResult::Success;
    }
    if (!isForce) return SendCommandResult::LimitWorker;
    std::shared_ptr<BaseNpc> giver;
    // The search runs from the back of the list and passes over forced workers. Its handle is
    // copied and the loop left before the reset below, because cancelling a command takes its
    // creature off the target's lists.
    for (auto it = collectEntity->ReadyWorkerList.rbegin(); it != collectEntity->ReadyWorkerList.rend(); ++it)
        if (*it && !IsCurrentForced(**it)) {
            giver = *it;
            break;
        }
    // With every listed worker under a forced command, even a forced request is turned down.
    if (!giver) return SendCommandResult::LimitWorker;
    if (BehaviorNpcTreeInput* input = GetInput(*giver)) input->ResetCommand();
    if (giver->Action) giver->Action->StopMove();
    // The tree's daze question wants this flag on a creature that stands still, which is why the
    // move is stopped as well.
    giver->Work->NeedDaze = giver->Work->NeedWander = true;
    Install(npc, NpcCommandType::Collect, collectEntity, true);
    return SendCommandResult::Success;
}

SendCommandResult BehaviourTreeHelper::SendBuildCommand(const std::shared_ptr<BaseNpc>& npc,
                                                        std::shared_ptr<ElementMainEntity> buildSiteEntity,
                                                        bool isForce) {
    // Unlike collecting, this path tests neither a worker limit nor room; a site given by the
    // caller is taken as it comes.
    if (!npc || IsCurrentForced(*npc)) return SendCommandResult::None;
    if (!buildSiteEntity) buildSiteEntity = NpcHelper::FindBuildAbleItem(*npc);
    if (!buildSiteEntity) return SendCommandResult::None;
    Install(npc, NpcCommandType::Build, std::move(buildSiteEntity), isForce);
    return SendCommandResult::Success;
}

SendCommandResult BehaviourTreeHelper::SendHouseCommand(const std::shared_ptr<BaseNpc>& npc, NpcCommandType type) {
    if (!npc || IsCurrentForced(*npc)) return SendCommandResult::None;
    BuildHouseContainer* houses = Houses(*npc);
    if (!houses) return SendCommandResult::None;
    const bool sleep = type == NpcCommandType::Sleep;
    // The cast gives null for a null house too, so the one test below covers both cases.
    auto target =
        std::dynamic_pointer_cast<WorldBaseEntity>(sleep ? houses->FindSleepHouse() : houses->FindRestHouse());
    if (!target) return SendCommandResult::None;
    // Only sleep is forced: a resting creature may still be called out to work.
    Install(npc, type, std::move(target), sleep);
    return SendCommandResult::Success;
}

SendCommandResult BehaviourTreeHelper::SendSleepCommand(const std::shared_ptr<BaseNpc>& npc) {
    return SendHouseCommand(npc, NpcCommandType::Sleep);
}

SendCommandResult BehaviourTreeHelper::SendRestCommand(const std::shared_ptr<BaseNpc>& npc) {
    return SendHouseCommand(npc, NpcCommandType::Rest);
}

// The command is forced, so while it stays current later sends to this creature return None,
// another attack included.
SendCommandResult BehaviourTreeHelper::SendAttackCommand(const std::shared_ptr<BaseNpc>& npc,
                                                         std::shared_ptr<WorldBaseEntity> attackEntity) {
    if (!npc || IsCurrentForced(*npc)) return SendCommandResult::None;
    if (!attackEntity) attackEntity = NpcHelper::FindAttackTarget(*npc);
    if (!attackEntity) return SendCommandResult::None;
    Install(npc, NpcCommandType::Attack, std::move(attackEntity), true);
    return SendCommandResult::Success;
}

SendCommandResult BehaviourTreeHelper::SendPollutionCommand(const std::shared_ptr<BaseNpc>& npc,
                                                            std::shared_ptr<WorldBaseEntity> target) {
    if (!npc || !target || IsCurrentForced(*npc)) return SendCommandResult::None;
    Install(npc, NpcCommandType::Pollute, std::move(target), true);
    return SendCommandResult::Success;
}

// A draw of 66 still attacks and 67 pollutes, so 34 of the 101 values lead to a stone. If no stone
// is found, that draw ends in None and does not turn into an attack.
SendCommandResult BehaviourTreeHelper::EnemyNpcFindTarget(const std::shared_ptr<BaseNpc>& npc) {
    if (!npc || !npc->IsEnemy()) return SendCommandResult::None;
    const int r = Random::Range(0, 101);
    if (r > kPolluteAbove) return SendPollutionCommand(npc, NpcHelper::FindNormalStone());
    return SendAttackCommand(npc, NpcHelper::FindAttackTarget(*npc));
}

}  // namespace torv::world

/*
 * Leaf tasks of a creature's behaviour tree: some ask for a command, others walk to its work
 * position, carry it out or fill idle time. Tasks share the current command through Input() and
 * the carried item and idle flags through the work module. In the work tasks OnStart takes hold of
 * the target, OnUpdate returns Running until the work is done or fails, and OnEnd lets go of the
 * target and resets the command. An OnEnd defined here does nothing once the creature is gone.
 */
#include "world/npc/behaviour/npc_action_tasks.h"

#include <algorithm>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/config_util.h"
#include "design_data/tables/element_tables.h"
#include "engine/behaviour/behaviour_tree_runner.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "screens/world/world_bars_ui.h"
#include "ui/core/base_ui.h"
#include "world/build/build_container_manager.h"
#include "world/core/game_world.h"
#include "world/element/element_layer.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/rules/element_produce_handler.h"
#include "world/npc/bullets/bullet_system.h"
#include "world/npc/commands/behavior_npc_tree_input.h"
#include "world/npc/commands/behaviour_tree_helper.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_actor_module.h"
#include "world/npc/modules/npc_modules.h"
#include "world/npc/npc_layer.h"
#include "world/npc/touch/npc_screens.h"
#include "world/npc/work/npc_helper.h"
#include "world/npc/world_npc_data_handler.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"
#include "world/stone/stone_layer.h"
#include "world/talent/talent_helper.h"
#include "world/unlock/unlock_system.h"

namespace torv::world {

namespace {

/// A work sound plays at most once a second.
constexpr float kWorkSoundInterval = 1.0f;
/// A creature keeps wandering one time in this many.
constexpr int kWanderAgainOneIn = 3;
/// Above a stone, where its pollution screen stands.
constexpr glm::vec3 kPollutionScreenOffset{0, 1, 0};
/// Over a creature's head, where its work screen stands (in front of it).
constexpr float kWorkScreenDepth = -1;
constexpr float kChanceOfLaugh = 40;

// audioTime is the caller's own countdown. Starting at 0 it is due on the first call, so the sound
// plays at once and then waits a full second; time past zero is not carried over.
void PlayWorkSound(float& audioTime, float dt, const core::AssetUri& sound) {
    audioTime -= dt;
    if (audioTime > 0) return;
    core::AudioManager::PlaySound(&sound);
    audioTime = kWorkSoundInterval;
}

void PlayEffectOn(const Ref<Node>& parent, const catalog::CatalogUri& uri, glm::vec2 at, bool loop = false) {
    if (parent && WorldHelper::IsEffectPacked(uri.Uri()))
        core::SfxManager::PlayParticleSfx(parent, &uri.Uri(), loop, at);
}

/// The progress bar of a work screen, when it is one.
void ShowProgress(const Ref<ui::BaseUI>& screen, float current, float need) {
    if (const auto bar = screen.As<screens::WorldProgressBarUI>()) bar->RefreshInfo(current, need);
}

/// A walk that stopped short (the player stopped it, a focus) does not hold the tree up.
bool Arrived(const BaseNpc& npc) {
    // Being in range counts even while the walk still runs, so callers stop the movement
    // themselves afterwards.
    return NpcHelper::CheckMoveRange(npc) || !npc.Action->IsMoving();
}

}  // namespace

// --- The simple tasks ----------------------------------------------------------------------------

void CloseNpcBehaviourTree::OnStart() {
    if (Npc().Behaviour) Npc().Behaviour->EnableBehaviourTree(false);
}

void EnemyNpcSendCommand::OnStart() {
    BehaviourTreeHelper::EnemyNpcFindTarget(SharedNpc());
}

// Asks for work once, on start, and keeps the answer for OnUpdate, where anything but Success
// makes the task fail.
template <NpcCommandType Type>
void NpcSendCommandTask<Type>::OnStart() {
    result = BehaviourTreeHelper::NpcFindWork(this->SharedNpc(), Type);
}

template <NpcCommandType Type>
TaskStatus NpcSendCommandTask<Type>::OnUpdate(float) {
    return result == SendCommandResult::Success ? TaskStatus::Success : TaskStatus::Failure;
}

// The template bodies live in this source file, so other sources can link only the types
// instantiated here; a further command type needs its own line.
template class NpcSendCommandTask<NpcCommandType::Collect>;
template class NpcSendCommandTask<NpcCommandType::Build>;
template class NpcSendCommandTask<NpcCommandType::Attack>;
template class NpcSendCommandTask<NpcCommandType::Rest>;
template class NpcSendCommandTask<NpcCommandType::Sleep>;

// Unlike the plain command tasks, this succeeds even when no sleep command could be given; in that
// case it clears both idle flags, so neither a daze nor a wander stays requested.
TaskStatus NpcSendSleepCommand::OnUpdate(float) {
    if (result != SendCommandResult::Success) Npc().Work->NeedDaze = Npc().Work->NeedWander = false;
    return TaskStatus::Success;
}

void NpcGotoWork::OnStart() {
    if (Npc().Work->GetCarryItemId() != 0) Npc().Work->PushCarry(true);
    Walk();
}

// Remembers which command this walk serves, then counts the creature as going to work. A command
// without a position is remembered but neither walked to nor counted, so OnUpdate does not call
// Walk for it again.
void NpcGotoWork::Walk() {
    const std::shared_ptr<NpcCommand> command = Input().GetCurrentCommand();
    walkingFor = command;
    if (!command->HasWorkPosition()) return;
    Npc().Action->MoveTo(command->WorkPosition, command->IsForce, true);
    command->IncGoingToWorkList();
}

// The order of the checks matters: an empty command fails before it could be walked to, a command
// swapped in since the last walk gets its own walk, and one without a position succeeds on the
// spot.
TaskStatus NpcGotoWork::OnUpdate(float) {
    BaseNpc& npc = Npc();
    const std::shared_ptr<NpcCommand> command = Input().GetCurrentCommand();
    if (command->CommandType == NpcCommandType::None) return TaskStatus::Failure;
    if (walkingFor.lock() != command) Walk();
    if (!command->HasWorkPosition()) return TaskStatus::Success;
    // The renewed walk goes through MoveTo rather than Walk, since Walk would count the same
    // command a second time.
    if (!NpcHelper::CheckMoveRange(npc)) {
        // Stopped on the way (dragged, focused): set off again.
        if (!npc.Action->IsMoving()) npc.Action->MoveTo(command->WorkPosition, command->IsForce, true);
        return TaskStatus::Running;
    }
    npc.Action->StopMove();
    command->DecGoingToWorkList();
    return TaskStatus::Success;
}

// Holds the tree here while a forced move is under way; standing still or an ordinary walk passes.
TaskStatus NpcIsForceMoving::OnUpdate(float) {
    return Npc().Action->IsForceMoving() ? TaskStatus::Running : TaskStatus::Success;
}

void NpcDaze::OnStart() {
    Npc().Work->SetDazeTime();
    Npc().Actor->PlaySpecialAnimLoopRandom();
}

// The countdown lives in the work module, and NeedDaze is cleared only when it runs out, so a daze
// broken off earlier leaves the flag set.
TaskStatus NpcDaze::OnUpdate(float dt) {
    NpcWorkModule& work = *Npc().Work;
    work.DazeTime -= dt;
    if (work.DazeTime > 0) return TaskStatus::Running;
    work.NeedDaze = false;
    return TaskStatus::Success;
}

void NpcResetWanderAndDaze::OnStart() {
    NpcWorkModule& work = *Npc().Work;
    work.NeedWander = !work.IsTired();
    work.NeedDaze = true;
}

void NpcWander::OnStart() {
    BaseNpc& npc = Npc();
    npc.Action->MoveTo(NpcHelper::FindWanderingPos(npc), false, false);
    NpcHelper::ShowNpcTalk(npc, NpcHelper::TalkType::Wandering);
}

TaskStatus NpcWander::OnUpdate(float) {
    if (!Arrived(Npc())) return TaskStatus::Running;
    Arrive();
    return TaskStatus::Success;
}

void NpcWander::Arrive() {
    BaseNpc& npc = Npc();
    npc.Action->StopMove();
    NpcWorkModule& work = *npc.Work;
    work.NeedWander = Random::Range(0, kWanderAgainOneIn) == 0 && !work.IsTired();
    work.NeedDaze = true;
}

void NpcTryToPushCarryItem::OnStart() {
    BaseNpc& npc = Npc();
    int id = npc.Work->GetCarryItemId();
    // The stone is looked for by element id, so a box's id is first exchanged for that of its
    // element; a box without a table row keeps its own id.
    if (npc.Work->IsCarryBox())
        if (const auto* box = design_data::ConfElementBox::Get(id)) id = box->ElementID;
    const auto stone = NpcHelper::FindEmptyStone(id, npc.GetMapPosition());
    // With no empty stone the goal is the creature's own tile.
    dropTile = stone ? stone->Location : npc.GetMapPosition();
    const GameWorld* world = npc.GetWorld();
    npc.Action->MoveTo(world ? world->GetTileWorldPosWithIndex(dropTile) : npc.GetPosition(), false, false);
}

TaskStatus NpcTryToPushCarryItem::OnUpdate(float) {
    BaseNpc& npc = Npc();
    if (!Arrived(npc)) return TaskStatus::Running;
    npc.Action->StopMove();
    npc.Work->NeedDaze = true;
    npc.Work->NeedWander = !npc.Work->IsTired();
    npc.Work->PushCarry(false);
    return TaskStatus::Success;
}

template <NpcCommandType Type>
void NpcHouseTask<Type>::OnStart() {
    // The cast gives null when the target is not a house; OnUpdate then enters nothing and still
    // succeeds.
    houseEntity = std::dynamic_pointer_cast<BuildHouseEntity>(Command().Target);
}

template <NpcCommandType Type>
TaskStatus NpcHouseTask<Type>::OnUpdate(float) {
    NpcWorkModule& work = *Npc().Work;
    // The branch is settled at compile time, and a type other than Sleep would be handled as Rest.
    // The IsSleeping and IsResting checks skip a creature that is already in that state.
    if constexpr (Type == NpcCommandType::Sleep) {
        if (!work.IsSleeping && houseEntity) houseEntity->ApplySleep(SharedNpc(), true);
    } else {
        if (!work.IsResting && houseEntity) houseEntity->AddRestNpc(SharedNpc(), true);
    }
    return TaskStatus::Success;
}

template <NpcCommandType Type>
void NpcHouseTask<Type>::OnEnd(TaskStatus) {
    if (!HasNpc()) return;
    Input().ResetCommand();
}

template class NpcHouseTask<NpcCommandType::Rest>;
template class NpcHouseTask<NpcCommandType::Sleep>;

void NpcStandBy::OnStart() {
    BaseNpc& npc = Npc();
    npc.Action->StopMove();
    npc.Work->PushCarry(true);
    Input().ResetCommand();
}

void NpcStandBy::OnEnd(TaskStatus) {
    if (!HasNpc()) return;
    NpcWorkModule& work = *Npc().Work;
    work.NeedWander = !work.IsTired();
    work.NeedDaze = true;
}

// --- Attack --------------------------------------------------------------------------------------

void NpcAttack::OnStart() {
    BaseNpc& npc = Npc();
    const auto& t = Command().Target;
    target = t;
    hasTarget = t != nullptr;
    // AttackSpeed is used as the seconds between swings, so a larger value is slower. time starts
    // full, which makes the first update swing without a wait.
    interval = time = npc.CalcFinalAttr(NpcAttrIndex::AttackSpeed);
    attackTime = -1;
    npc.Work->IsAttacking = true;
    if (auto* element = dynamic_cast<ElementMainEntity*>(t.get())) element->SetBeingAttack();
}

// Two timers run side by side: time spaces the swings, and attackTime delays the shot after a
// swing, with -1 for no shot pending. With interval 2 and steps of 0.1, the first update reaches
// 2.1, swings and keeps 0.1, so the next swing comes about 19 steps later.
TaskStatus NpcAttack::OnUpdate(float dt) {
    BaseNpc& npc = Npc();
    const auto t = target.lock();
    // A command without a target has nothing to attack.
    if (!hasTarget || !t || !t->IsAlive()) {
        npc.Actor->PlayIdleAnimLoop();
        return TaskStatus::Success;
    }
    if (npc.Actor->AnimationIsEnd()) npc.Actor->PlayIdleAnimLoop();
    // Runs before the swing check, so a shot due in this update is fired before a new swing
    // overwrites attackTime.
    if (attackTime > 0) {
        attackTime -= dt;
        if (attackTime <= 0) {
            attackTime = -1;
            Fire();
        }
    }
    time += dt;
    if (time >= interval) {
        time -= interval;
        npc.Actor->PlayAttackAnim();
        attackTime = std::min(AttackTriggerTime, interval);
    }
    return TaskStatus::Running;
}

// Turns the creature to the target, then fires from half its height. Damage is cut to a whole
// number, so 7.9 becomes 7; a creature without a layer fires nothing.
void NpcAttack::Fire() {
    const auto t = target.lock();
    if (!t) return;
    BaseNpc& npc = Npc();
    npc.Actor->SetDirection(NpcHelper::CalcDirection(npc.GetPosition(), t->GetPosition()));
    const int damage = static_cast<int>(TalentHelper::CalculateNpcAttack(npc.CalcFinalAttr(NpcAttrIndex::Attack)));
    const glm::vec2 start = npc.GetPosition() + glm::vec2(0, npc.Actor->Height * 0.5f);
    const core::AssetUri uri = WorldHelper::GetNpcAttackUri(static_cast<int>(npc.Type));
    if (NpcLayer* layer = npc.GetLayer())
        layer->GetBulletSys().CreateBullet(t, start, SharedNpc(), damage, BulletSystem::kBulletSpeed, &uri,
                                           npc.IsEnemy());
}

void NpcAttack::OnEnd(TaskStatus) {
    if (!HasNpc()) return;
    BaseNpc& npc = Npc();
    npc.Actor->PlayIdleAnimLoop();
    npc.Work->NeedWander = npc.Work->NeedDaze = true;
    npc.Work->IsAttacking = false;
    Input().ResetCommand();
    const auto t = target.lock();
    target.reset();
    auto* element = dynamic_cast<ElementMainEntity*>(t.get());
    if (!element || !element->IsAlive()) return;
    // OnStart marked the element with SetBeingAttack; a survivor's lock state is set again here
    // from its tile, and counts as locked without a world or unlock system.
    GameWorld* world = element->GetWorld();
    const bool unlocked =
        world && world->GetUnlockSys() && world->GetUnlockSys()->IsUnlockLocation(element->GetLocation());
    element->SetUnlockState(unlocked, false, false);
}

// --- Build ---------------------------------------------------------------------------------------

void NpcBuild::OnStart() {
    auto element = std::dynamic_pointer_cast<ElementMainEntity>(Command().Target);
    auto* site = element ? dynamic_cast<BuildSiteEntity*>(element.get()) : nullptr;
    // buildSite shares ownership of the element while site only points into it, so site is valid
    // as long as buildSite is held. A target that is no build site leaves it null, and OnUpdate
    // then fails.
    buildSite = site ? element : nullptr;
    addedSpeed = 0;
    if (!buildSite) {
        Command().CancelCommand();
        return;
    }
    BaseNpc& npc = Npc();
    isSuccess = false;
    npc.Action->StopMove();
    npc.Actor->PlayBuildAnimLoop();
    npc.Work->IsBuilding = true;
    // The speed is kept so that OnEnd takes off exactly what was added here, even if the attribute
    // changes meanwhile: speeds 1 and 1.5 make 2.5, and 1.5 remains when the first leaves.
    addedSpeed = npc.CalcFinalAttr(NpcAttrIndex::BuildSpeed);
    site->BuildProduceValue += addedSpeed;
    buildSite->AddWorker(SharedNpc());
    // Endurance is spent at the start, so a cancelled build still costs a point; collecting pays
    // only on success.
    npc.Work->DeductEndurance(1);
    NpcHelper::ShowNpcTalk(npc, NpcHelper::TalkType::Work);
    core::EventManager::Send(core::NpcBeginDoCommandEvent(Input().GetCurrentCommand()));
}

// Progress is kept on the site and copied to its Info, not held in the task, so a builder that
// stops loses none of it and another can go on from there.
TaskStatus NpcBuild::OnUpdate(float dt) {
    auto* site = buildSite ? dynamic_cast<BuildSiteEntity*>(buildSite.get()) : nullptr;
    if (Command().IsCancel || !site || !buildSite->IsAlive()) {
        isSuccess = false;
        return TaskStatus::Failure;
    }
    // Each builder adds its own speed: two of speed 1 build 2 a second between them.
    site->CurrentValue += dt * addedSpeed;
    buildSite->Info->CollectProgress = site->CurrentValue;
    PlayWorkSound(audioTime, dt, design_data::Configure::Audio::World::NpcBuildUri);
    if (site->IsBuildDone()) {
        isSuccess = true;
        return TaskStatus::Success;
    }
    return TaskStatus::Running;
}

void NpcBuild::OnEnd(TaskStatus) {
    if (!HasNpc()) return;
    auto* site = buildSite ? dynamic_cast<BuildSiteEntity*>(buildSite.get()) : nullptr;
    // Fetched before the reset at the end, because both result events carry the command.
    const auto command = Input().GetCurrentCommand();
    if (isSuccess && site) {
        // Records exactly the need, dropping any overshoot: a need of 10 reached at 10.2 is
        // written as 10.
        buildSite->Info->CollectProgress = site->NeedValue;
        core::EventManager::Send(core::NpcDoCommandSuccessEvent(command));
    } else {
        core::EventManager::Send(core::NpcDoCommandFailEvent(command));
    }
    if (site) {
        site->BuildProduceValue = std::max(0.0f, site->BuildProduceValue - addedSpeed);
        buildSite->RemoveWorker(SharedNpc());
    }
    addedSpeed = 0;
    buildSite.reset();
    BaseNpc& npc = Npc();
    npc.Actor->PlayIdleAnimLoop();
    npc.Work->IsBuilding = false;
    npc.Work->NeedWander = false;
    npc.Work->NeedDaze = true;
    Input().ResetCommand();
}

// --- Collect -------------------------------------------------------------------------------------

void NpcCollect::OnStart() {
    collectEntity = std::dynamic_pointer_cast<ElementMainEntity>(Command().Target);
    isSuccess = false;
    currentValue = 0;
    const int limit = collectEntity ? ElementProduceHandler::GetNpcCollectLimitCount(GetElementId(*collectEntity)) : 0;
    // The null test comes first, so the count is not asked of a missing entity. With a limit of 2
    // and a count of 2 the command is cancelled, and OnUpdate then fails.
    if (!collectEntity || collectEntity->GetCollectWorkTotalCount() >= limit) {
        Command().CancelCommand();
        return;
    }
    BaseNpc& npc = Npc();
    const auto* row = collectEntity->GetConfig();
    // Without a config row the need is 0, so there is no work to wait for.
    needValue = row ? static_cast<float>(row->CollectNeedValue) : 0;
    npc.Action->StopMove();
    npc.Actor->PlayCollectAnimLoop();
    npc.Work->IsCollecting = true;
    collectEntity->AddWorker(SharedNpc());
    collectUi = OpenNpcScreen(ui::ScreenTypeOf<screens::WorldNpcWorkUI>(), npc.GetTransform(),
                              glm::vec3(0, npc.Actor->Height, kWorkScreenDepth), {currentValue, needValue});
    NpcHelper::ShowNpcTalk(npc, NpcHelper::TalkType::Work);
    core::EventManager::Send(core::NpcBeginDoCommandEvent(Input().GetCurrentCommand()));
}

TaskStatus NpcCollect::OnUpdate(float dt) {
    if (Command().IsCancel || !collectEntity || !collectEntity->IsAlive()) {
        isSuccess = false;
        return TaskStatus::Failure;
    }
    // The talent helper's result is used as progress per second: at 2, a need of 10 takes five
    // seconds. This progress belongs to the task, unlike a build's, so a collection broken off
    // starts again from 0.
    currentValue += dt * TalentHelper::CalculateNpcCollectTime(Npc().CalcFinalAttr(NpcAttrIndex::CollectSpeed));
    ShowProgress(collectUi, currentValue, needValue);
    PlayWorkSound(audioTime, dt, design_data::Configure::Audio::World::NpcCollectUri);
    if (currentValue >= needValue) {
        isSuccess = true;
        return TaskStatus::Success;
    }
    return TaskStatus::Running;
}

void NpcCollect::CloseUi() {
    CloseNpcScreen(collectUi);
}

void NpcCollect::OnEnd(TaskStatus) {
    if (!HasNpc()) return;
    BaseNpc& npc = Npc();
    const auto command = Input().GetCurrentCommand();
    if (isSuccess && collectEntity) {
        int id = 0;
        bool isBox = false;
        // CollectProduce fills in id and isBox. It has to run before the entity is released below,
        // and the carry is set and endurance paid only when it yields an item.
        if (ElementProduceHandler::CollectProduce(*collectEntity, id, isBox) && id != 0) {
            npc.Work->SetCarryId(id, isBox, GetElementId(*collectEntity));
            npc.Work->DeductEndurance(1);
            core::EventManager::Send(core::NpcDoCommandSuccessEvent(command));
        }
    } else {
        core::EventManager::Send(core::NpcDoCommandFailEvent(command));
    }
    CloseUi();
    if (collectEntity) collectEntity->RemoveWorker(SharedNpc());
    collectEntity.reset();
    npc.Actor->PlayIdleAnimLoop();
    // Makes the work sound due at once when the next collection begins.
    audioTime = 0;
    npc.Work->NeedWander = false;
    npc.Work->NeedDaze = true;
    npc.Work->IsCollecting = false;
    Input().ResetCommand();
}

// --- Pollute -------------------------------------------------------------------------------------

void NpcPollute::OnStart() {
    stoneEntity = std::dynamic_pointer_cast<StoneEntity>(Command().Target);
    if (!stoneEntity) return;
    needValue = kNeedValue;
    currentValue = 0;
    // A screen or loop effect still held is kept rather than opened a second time.
    if (!pollutionUi)
        pollutionUi = OpenNpcScreen(ui::ScreenTypeOf<screens::WorldPollutionUi>(), stoneEntity->GetTransform(),
                                    kPollutionScreenOffset, {currentValue, needValue});
    const auto& loop = catalog::ResDefine::SfxWorld::EffectCommonTurnDeadLandParticle1;
    if (!loopSfx && WorldHelper::IsEffectPacked(loop.Uri()))
        loopSfx = core::SfxManager::PlayParticleSfx(stoneEntity->GetTransform(), &loop.Uri(), true, glm::vec2(0));
    // The handle lets OnEnd cut the sound short; 0 stands for no sound.
    polluteAudio =
        core::AudioManager::PlaySoundForSeconds(&design_data::Configure::Audio::Npc::EnemyPolluteStone, kSoundTime);
    Npc().Actor->PlayMagicAnimLoop();
}

TaskStatus NpcPollute::OnUpdate(float dt) {
    // A pollution without a stone has nothing to do.
    if (!stoneEntity) return TaskStatus::Failure;
    // Attack serves as the pollution speed: a value of 4 and a step of 0.05 add 0.2. The stone's
    // lock changes only in the update that reaches needValue, so an earlier end leaves it as it
    // was.
    currentValue += dt * Npc().CalcFinalAttr(NpcAttrIndex::Attack);
    ShowProgress(pollutionUi, currentValue, needValue);
    if (currentValue < needValue) return TaskStatus::Running;
    Polluted();
    return TaskStatus::Success;
}

// Needs stoneEntity, so it runs from OnUpdate, before OnEnd releases the stone. Without a world or
// unlock system the lock step is skipped, while the sound and the event still follow.
void NpcPollute::Polluted() {
    PlayEffectOn(stoneEntity->GetTransform(), catalog::ResDefine::SfxWorld::EffectCommonTurnDeadLandParticle2,
                 glm::vec2(0));
    if (GameWorld* world = Npc().GetWorld(); world && world->GetUnlockSys())
        world->GetUnlockSys()->SetStoneLock(stoneEntity->Location, 1);
    core::AudioManager::PlaySound(&design_data::Configure::Audio::Npc::EnemyPolluteStoneDone);
    if (Random::Range(0, 100) < kChanceOfLaugh)
        core::AudioManager::PlaySound(&design_data::Configure::Audio::Npc::EnemyPolluteStoneDoneRandom);
    core::EventManager::Send(core::NpcPolluteStoneEvent());
}

// Also reached when OnStart found no stone, so the effect and the sound are stopped only if a
// handle is held.
void NpcPollute::OnEnd(TaskStatus) {
    if (!HasNpc()) return;
    CloseNpcScreen(pollutionUi);
    if (loopSfx) core::SfxManager::StopSfx(loopSfx);
    loopSfx.reset();
    stoneEntity.reset();
    Npc().Actor->PlayIdleAnimLoop();
    Input().ResetCommand();
    if (polluteAudio != 0) core::AudioManager::StopAudio(polluteAudio);
    polluteAudio = 0;
}

// --- Death ---------------------------------------------------------------------------------------

void NpcDead::OnStart() {
    BaseNpc& npc = Npc();
    npc.Actor->PlayDieAnim();
    PlayEffectOn(npc.GetTransform(), catalog::ResDefine::SfxCombat::EffectEnemyDeathParticle,
                 glm::vec2(0, npc.Actor->Height * 0.5f));
}

// Waits for the death animation, then drops the rewards before removing the creature, because the
// drop reads its position, tile and world. The local shared pointer keeps the creature alive
// through PopSelf until this method returns.
TaskStatus NpcDead::OnUpdate(float) {
    auto npc = SharedNpc();
    if (!npc->Actor->AnimationIsEnd()) return TaskStatus::Running;
    DropRewards();
    WorldNpcDataHandler::PopNpc(*npc);
    npc->PopSelf();
    return TaskStatus::Success;
}

// Two independent drops can both happen: a product list pushed in one go, and a number of single
// products rolled one by one. Without a config row there is no reward.
void NpcDead::DropRewards() {
    BaseNpc& npc = Npc();
    const auto* row = npc.GetConfig();
    if (!row) return;
    GameWorld* world = npc.GetWorld();
    ElementLayer* board = world ? world->GetElementLayer() : nullptr;
    const glm::vec2 from = npc.GetPosition();
    const core::Tile tile = npc.GetMapPosition();
    if (board && row->AttackProductList && row->AttackProductList->Count > 0) {
        const std::string detail = std::to_string(row->ID);
        auto builder = ElementPush::Builder(*board, row->AttackProductList->Id, ItemFrom::NpcDead, detail);
        builder->BeginPosition(from);
        builder->TestPosition(tile, 0);
        builder->CanOrb(std::string());
        builder->PushList(row->AttackProductList->Count, ItemFrom::NpcDead, detail, true);
    }
    if (row->AttackProduct >= 1) {
        // The + 1 lets the maximum itself be drawn: a minimum of 2 and a maximum of 4 give 2, 3 or
        // 4.
        const int n = Random::Range(row->AttackProductNumMin, row->AttackProductNumMax + 1);
        const std::string detail = std::to_string(npc.NpcID());
        for (int i = 0; i < n; ++i) {
            const int id =
                design_data::ConfigUtil::GetElementProductResult(row->AttackProduct, WorldHelper::IsLevelWorld());
            // An id of 0 is a roll without an item; it still uses up its turn, so fewer than n may
            // drop.
            if (id == 0 || !board) continue;
            auto builder = ElementOrBoxPushHelper::Builder(*board, id, ItemFrom::NpcDead, detail);
            builder->TestPosition(tile, 0);
            builder->CanOrb(std::string());
            builder->BeginPosition(from);
            builder->Push(ItemFrom::NpcDead, detail, true);
        }
    }
}

}  // namespace torv::world

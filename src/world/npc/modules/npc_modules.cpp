/*
 * Holds what a creature does, split into modules for data, movement, work and the behaviour tree,
 * which reach each other through the creature they share. Movement turns a target into legs over
 * the unlocked land and walks them one by one, each arrival starting the next. Work keeps
 * endurance, the carried item and the sleeping and resting flags, and takes the creature out of
 * its layer and back in. The behaviour module attaches the tree that issues commands. The creature
 * must already be owned by a shared_ptr when the movement and behaviour modules are built, as both
 * lock a weak pointer to it.
 */
#include "world/npc/modules/npc_modules.h"

#include <algorithm>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/framework/entity/move_controller.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/tween.h"
#include "engine/behaviour/behaviour_tree_runner.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "engine/task/task.h"
#include "live_events/features/feature_open_manager.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_push.h"
#include "world/floating/element_floating_layer.h"
#include "world/map/map_entity.h"
#include "world/map/matrix_util.h"
#include "world/motion/inertial_move_controller.h"
#include "world/npc/behaviour/npc_trees.h"
#include "world/npc/commands/behavior_npc_tree_input.h"
#include "world/npc/commands/behaviour_tree_helper.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_actor_module.h"
#include "world/npc/npc_layer.h"
#include "world/npc/work/land_way.h"
#include "world/npc/work/npc_helper.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"
#include "world/unlock/unlock_system.h"

namespace torv::world {

namespace {

/// Walks take twice the time their distance and speed say.
constexpr float kMoveTimeFactor = 0.5f;
/// Where a carried item starts its flight, above the creature's feet.
constexpr glm::vec2 kCarryDropOffset{0.0f, 1.2f};
constexpr float kDazeTimeMin = 1.5f;
constexpr float kDazeTimeMax = 3.0f;

/// The camera's element area as (x min, y min, x max, y max); unbounded without a camera.
glm::vec4 ElementPositionLimit() {
    const MapEntity* map = WorldManager::GetMap();
    const CameraOperator* camera = map ? map->GetCameraOperator() : nullptr;
    if (!camera) return {-1e6f, -1e6f, 1e6f, 1e6f};
    const glm::vec4 r = camera->ElementPositionLimit();
    // From corner and size to two corners: (-5, -3, 10, 6) becomes (-5, -3, 5, 3).
    return {r.x, r.y, r.x + r.z, r.y + r.w};
}

}  // namespace

// --- Data ----------------------------------------------------------------------------------------

NpcDataModule::NpcDataModule(BaseNpc* master, std::span<const float> initialAttributes)
    : NpcBaseModule(master), Attr(master, initialAttributes) {}

// --- Action --------------------------------------------------------------------------------------

NpcActionModule::NpcActionModule(BaseNpc* master) : NpcBaseModule(master) {
    std::shared_ptr<BaseNpc> self = master->weak_from_this().lock();
    _moveController = std::make_unique<core::MoveController>(std::static_pointer_cast<core::GameEntity>(self));
    std::weak_ptr<BaseNpc> weak = self;
    // The limit is read once, here; a later change of the camera's area doesn't reach this
    // controller through this code.
    _inertialMoveController = std::make_unique<InertialMoveController>(std::static_pointer_cast<core::GameEntity>(self),
                                                                       ElementPositionLimit(), [weak] {
                                                                           // Weak, because the creature owns this module and a
                                                                           // shared pointer would form a cycle.
                                                                           if (auto npc = weak.lock()) npc->OnMoved();
                                                                       });
}

NpcActionModule::~NpcActionModule() = default;

void NpcActionModule::Tick(float deltaTime) {
    _moveController->Tick(deltaTime);
    _inertialMoveController->OnTick(deltaTime);
}

void NpcActionModule::MoveTo(glm::vec2 target, bool isQuickMove, bool isForceMove, FinishCallback finished) {
    BaseNpc& npc = Master();
    TargetPos = target;
    IsForceMove = isForceMove;
    // The walk being replaced is told false before the new callback is stored. The exchange
    // empties the slot first, so the old callback can't be called twice.
    if (auto pending = std::exchange(_finishCallback, {})) pending(false);
    _finishCallback = std::move(finished);
    // A carried item decides the speed before isQuickMove does, so a quick move with an item still
    // uses the carrying speed.
    const bool carrying = npc.Work && npc.Work->GetCarryItemId() != 0;
    const NpcAttrIndex speedIndex = carrying      ? NpcAttrIndex::CarryMoveSpeed
                                    : isQuickMove ? NpcAttrIndex::QuickMoveSpeed
                                                  : NpcAttrIndex::MoveBaseSpeed;
    // A speed attribute of 4 gives 2 units a second, so 6 units take 3 seconds.
    _speed = npc.CalcFinalAttr(speedIndex) * kMoveTimeFactor;
    _legs = WayTo(target);
    WalkNextLeg();
    // Sent once per walk with the final goal, not for each leg.
    core::EventManager::Send(core::NpcMoveEvent(npc.weak_from_this().lock(), isQuickMove, {target.x, target.y}));
}

std::vector<glm::vec2> NpcActionModule::WayTo(glm::vec2 target) const {
    const BaseNpc& npc = Master();
    const GameWorld* world = npc.GetWorld();
    const UnlockSystem* unlock = world ? world->GetUnlockSys() : nullptr;
    // Without unlock data or any land the walk is one straight leg to the target.
    if (!unlock) return {target};
    const LandWay land(*unlock, world->Width, world->Height);
    if (land.IsEmpty()) return {target};
    // The search works on tiles, so both ends are converted and the points turned back into world
    // positions. At least one point is needed: back() below and front() in WalkNextLeg both rely
    // on it.
    std::vector<glm::vec2> way =
        land.Way(MatrixUtil::WorldToTilePos(npc.GetPosition()), MatrixUtil::WorldToTilePos(target));
    for (glm::vec2& point : way) point = MatrixUtil::TileToWorldPos(point);
    // The goal itself, not its round trip through tile coordinates.
    way.back() = target;
    return way;
}

void NpcActionModule::WalkNextLeg() {
    BaseNpc& npc = Master();
    // Needs a leg in the list; it is removed at once, so _legs holds only what comes after this
    // one.
    const glm::vec2 point = _legs.front();
    _legs.erase(_legs.begin());
    const float distance = glm::distance(npc.GetPosition(), point);
    // A speed of 0 would divide by zero, so the leg then takes the minimum time.
    const float duration = _speed > 0 ? distance / _speed : core::MoveController::kMinMoveTime;
    if (npc.Actor) {
        // Set again for each leg, since a way around locked land can change sides.
        npc.Actor->SetDirection(NpcHelper::CalcDirection(npc.GetPosition(), point));
        npc.Actor->PlayIdleAnimLoop();
    }
    std::weak_ptr<BaseNpc> weak = npc.weak_from_this();
    _moveController->MoveTo(point, duration, [this, weak](bool arrived) {
        // Locked before any member is touched: `this` belongs to the creature and lives only as
        // long as it does.
        auto self = weak.lock();
        if (!self) return;
        // Corners on the way are passed silently; the callback and OnMoved wait for the last leg.
        if (arrived && !_legs.empty()) return WalkNextLeg();
        // An interrupted leg's walk has been told already; the callback now is the new walk's.
        if (auto callback = arrived ? std::exchange(_finishCallback, {}) : FinishCallback{}) callback(true);
        self->OnMoved();
    });
}

void NpcActionModule::MoveToByPositionLimit(glm::vec2 position) {
    // A plain slide in a fixed time: no way search, no speed attribute, no callback and no event.
    _moveController->MoveTo(position, kLimitMoveTime);
}

void NpcActionModule::StopMove() {
    if (Master().Actor) Master().Actor->PlayIdleAnimLoop();
    _moveController->Stop();
    // The callback is dropped without being called, unlike in MoveTo, where the replaced walk
    // hears false. A glide in the inertial controller goes on.
    _finishCallback = {};
    _legs.clear();
}

bool NpcActionModule::IsMoving() const {
    return _moveController->IsMoving();
}

bool NpcActionModule::IsGliding() const {
    return _inertialMoveController->IsMoving();
}

void NpcActionModule::ApplyInertial(glm::vec2 velocity) {
    _inertialMoveController->Apply(velocity);
}

// --- Work ----------------------------------------------------------------------------------------

NpcWorkModule::NpcWorkModule(BaseNpc* master)
    : NpcBaseModule(master),
      CanAutoWork(live_events::FeatureOpenManager::IsAutoCollectOpen()),
      NeedWander(!master->IsEnemy()) {}

bool NpcWorkModule::IsTired() const {
    return Master().Info->Endurance == 0;
}

bool NpcWorkModule::IsAvailAble() const {
    if (IsTired()) return false;
    // Either wish is enough; GoToSleep clears both to keep the creature from being given work.
    if (!NeedWander && !NeedDaze) return false;
    if (IsSleeping || IsResting || IsCollecting || IsBuilding || IsAttacking) return false;
    // A forced walk counts as busy, an ordinary one doesn't, so wandering creatures can be called
    // to work.
    return !(Master().Action && Master().Action->IsForceMoving());
}

void NpcWorkModule::DeductEndurance(std::uint8_t cost) {
    // Work costs endurance only in the camp world and while the feature is on; elsewhere the call
    // changes nothing.
    if (cost == 0 || !WorldHelper::IsCampWorld() || !live_events::FeatureOpenManager::IsNpcEnduranceCost()) return;
    Master().Info->DecEndurance(cost);
    sdk::AnalyzerTD::SuperProperty::UpdateCampNpcTotalEndurance();
}

void NpcWorkModule::SetEndurance(std::uint8_t endurance) {
    Master().Info->SetEndurance(endurance);
}

void NpcWorkModule::ResetEndurance() {
    SetEndurance(Master().MaxEndurance);
}

void NpcWorkModule::SetDazeTime() {
    // A daze still running keeps its time; a new length between 1.5 and 3 is drawn only once it
    // has reached 0.
    if (DazeTime <= 0) DazeTime = Random::Range(kDazeTimeMin, kDazeTimeMax);
}

void NpcWorkModule::SetCarryId(int id, bool isBox, int from) {
    // The fields, the view and the creature's record must agree, so changes to the carried item go
    // through here. An id of 0 means empty hands.
    _carryItemId = id;
    _isCarryBox = isBox;
    _carryFrom = from;
    if (Master().Actor) Master().Actor->ShowCarry(id, isBox);
    Master().Info->SetCarryID(id, isBox, from);
}

bool NpcWorkModule::PushCarry(bool force) {
    return PushCarry(Master().GetMapPosition(), force);
}

bool NpcWorkModule::PushCarry(core::Tile tile, bool force) {
    // False means the item is still carried, or there was none: empty hands, no element layer, or
    // an occupied tile without `force`.
    if (_carryItemId == 0) return false;
    GameWorld* world = Master().GetWorld();
    ElementLayer* layer = world ? world->GetElementLayer() : nullptr;
    if (!layer) return false;
    if (!force && !layer->IsEmptyPosition(tile)) return false;
    const std::string detail = std::to_string(_carryFrom);
    // Boxes are not looked up, so row stays null and they take the ordinary push below, as do ids
    // that are no elements.
    const auto* row =
        !_isCarryBox && WorldHelper::IsElement(_carryItemId) ? design_data::ConfElement::Get(_carryItemId) : nullptr;
    // Floating elements have no tile of their own; they are created at the tile's world position
    // in their own layer.
    if (row && row->Type == design_data::ElementType::Floating) {
        auto info = std::make_shared<ElementInfo>(_carryItemId, ItemFrom::Element, detail, true);
        const glm::vec2 at = world->GetTileWorldPosWithIndex(tile);
        info->FloatingX = at.x;
        info->FloatingY = at.y;
        if (auto* floating = world->GetElementFloatingLayer()) floating->CreateElementFloatingEntity(info, at);
    } else {
        auto builder = ElementOrBoxPushHelper::Builder(*layer, _carryItemId, _isCarryBox, ItemFrom::Element, detail);
        // The item flies from above the creature to the tile, so it seems to leave its back.
        builder->BeginPosition(Master().GetPosition() + kCarryDropOffset);
        builder->TestPosition(tile, 0);
        builder->CanOrb(std::string());
        builder->Push(ItemFrom::Element, detail, true);
    }
    // Only now, because both branches above still read the carried id and its origin. Clearing it
    // keeps a second call from dropping the item again.
    SetCarryId(0, false, 0);
    core::AudioManager::PlaySound(&design_data::Configure::Audio::Npc::PutCarryDown);
    if (Master().Action) Master().Action->StopMove();
    return true;
}

void NpcWorkModule::Sleep() {
    // The flag is set before leaving, so the creature already counts as unavailable while it is
    // being detached.
    IsSleeping = true;
    Leave();
}

void NpcWorkModule::Rest() {
    IsResting = true;
    Leave();
}

void NpcWorkModule::Leave() {
    BaseNpc& npc = Master();
    // The walk ends and the command is reset before the creature is detached, so neither carries
    // over into its absence.
    if (npc.Action) npc.Action->StopMove();
    if (auto* input = BehaviourTreeHelper::GetInput(npc)) input->ResetCommand();
    if (NpcLayer* layer = npc.GetLayer()) layer->DetachNpc(npc.weak_from_this().lock());
}

void NpcWorkModule::WakeUp() {
    IsSleeping = false;
    Rejoin();
}

void NpcWorkModule::EndRest() {
    IsResting = false;
    Rejoin();
}

void NpcWorkModule::Rejoin() {
    // Takes back what GoToSleep switched off; with both false, IsAvailAble would keep refusing.
    NeedWander = NeedDaze = true;
    BaseNpc& npc = Master();
    if (NpcLayer* layer = npc.GetLayer()) layer->AttachNpc(npc.weak_from_this().lock(), npc.GetPosition());
    // Called out while still shrinking into the house: the shrink stops here, or it would leave
    // the creature unseen.
    if (const Ref<Node> node = npc.GetTransform()) Tweens::Kill(*node);
    // After the kill, as a tween still running would overwrite the scale. The creature's own node
    // is reset here; PopupFromMerge then grows the body inside it.
    npc.SetScale(glm::vec2(1));
    npc.SetActive(true);
    if (npc.Action) npc.Action->StopMove();
    if (npc.Actor) npc.Actor->PopupFromMerge(npc.GetPosition());
    // Last, so that the StopMove above can't cut off a walk the tree has just begun.
    if (npc.Behaviour) npc.Behaviour->EnableBehaviourTree(true);
}

namespace {

Task<> GoToSleep(std::weak_ptr<BaseNpc> weak) {
    try {
        if (auto npc = weak.lock()) {
            // Forced, so the item is put down even on an occupied tile; a creature that still
            // carries shows no sleep effect.
            npc->Work->PushCarry(true);
            BehaviourTreeHelper::GetCurrentCommand(*npc)->CancelCommand();
        }
        // The shared pointer above ends with its block, so waiting a frame doesn't keep the
        // creature alive. It has to be locked and checked again afterwards.
        co_await NextFrame{};
        auto npc = weak.lock();
        if (!npc || !npc->IsAlive()) co_return;
        // Endurance 0 makes the creature tired at once, whatever it had left.
        npc->Work->SetEndurance(0);
        npc->Action->StopMove();
        // Both wishes go before the sleep command is sent, so no other work is offered in between.
        npc->Work->NeedWander = npc->Work->NeedDaze = false;
        BehaviourTreeHelper::SendSleepCommand(npc);
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch)
        // A creature that left the world meanwhile simply does not go to sleep.
    }
}

}  // namespace

void NpcWorkModule::ImmediateGotoSleep() {
    BaseNpc& npc = Master();
    // Returns without waiting: the endurance and the sleep command change a frame later, so a
    // caller can't rely on them right after this call.
    Routines::Start(GoToSleep(npc.weak_from_this()), npc.GetTransform());
}

bool NpcWorkModule::ShowSleepSfx() const {
    const BaseNpc& npc = Master();
    // Enemies never show it, and others only when tired and with empty hands. NpcActorModule::Tick
    // asks this every tick, so it must stay cheap and change nothing.
    if (npc.IsEnemy() || !IsTired() || _carryItemId != 0) return false;
    return BehaviourTreeHelper::GetCurrentCommand(npc)->CommandType != NpcCommandType::Attack;
}

// --- Behaviour -----------------------------------------------------------------------------------

NpcBehaviourModule::NpcBehaviourModule(BaseNpc* master) : NpcBaseModule(master) {
    InitAi();
}

void NpcBehaviourModule::InitAi() {
    BaseNpc& npc = Master();
    Ref<Node> node = npc.GetTransform();
    // Without a node there is neither input nor tree; the two methods below allow for that.
    if (!node) return;
    Input = node->Add<BehaviorNpcTreeInput>();
    Input->Init(npc.weak_from_this().lock());
    _behaviorTree = node->Add<BehaviourTreeRunner>();
    _behaviorTree->SetStartWhenEnabled(true);
    _behaviorTree->SetRestartWhenComplete(true);
    // Disabling pauses the tree instead of ending it, and enabling lets it go on.
    _behaviorTree->SetPauseWhenDisabled(true);
    _behaviorTree->SetResetValuesOnRestart(true);
    // The tree reaches the creature through this variable, so the input is initialised and handed
    // over before the tree is set and enabled.
    _behaviorTree->SetVariable(BehaviorNpcTreeInput::kVariableName, Ref<Object>(Input.Get()));
    _behaviorTree->SetTree(NpcTrees::Get(npc.IsEnemy() ? catalog::ResDefine::Ai::EnemyNpc.Asset()
                                                       : catalog::ResDefine::Ai::NormalNpc.Asset()));
    EnableBehaviourTree(true);
}

void NpcBehaviourModule::EnableBehaviourTree(bool enable) {
    if (_behaviorTree) _behaviorTree->SetEnabled(enable);
}

bool NpcBehaviourModule::IsBehaviourTreeEnabled() const {
    return _behaviorTree && _behaviorTree->IsEnabled();
}

}  // namespace torv::world

/*
 * Ties a creature's saved record, table row, scene node and modules into one object. Create builds
 * the shell first and then its modules, Tick drives them in a fixed order, and Dispose takes them
 * down before the base class. The record holds what lasts, such as position and hp, and is written
 * back on moves, damage and disposal. Modules may be null, since a display model has none, so most
 * methods here test them before use. Clicks go to a separate handler, and death is announced
 * through an event.
 */
#include "world/npc/entity/base_npc.h"

#include <algorithm>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "core/input/touch_entity.h"
#include "core/input/touch_system.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "engine/behaviour/behaviour_tree_runner.h"
#include "engine/canvas/text.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "screens/world/world_tips_ui.h"
#include "world/core/game_world.h"
#include "world/core/world_tips_system.h"
#include "world/factory/world_factory.h"
#include "world/map/matrix_util.h"
#include "world/npc/modules/npc_actor_module.h"
#include "world/npc/modules/npc_modules.h"
#include "world/npc/npc_layer.h"
#include "world/npc/touch/npc_handlers.h"
#include "world/npc/work/npc_helper.h"
#include "world/query/world_helper.h"
#include "world/talent/talent_helper.h"

namespace torv::world {

namespace {

/// What a creature's work radius is, in world units, whatever its row says.
constexpr float kWorkRadius = 0.6f;
/// Seconds the hp tip stays after a hit.
constexpr float kHpTipsLifeTime = 10.0f;

// The diagonal of a tile, used as the unit for ranges and speeds: a tile of 3 by 4 gives 5.
float TileLength() {
    return std::hypot(MatrixUtil::TileSize.x, MatrixUtil::TileSize.y);
}

}  // namespace

// Attributes that are not set here stay zero.
NpcAttrValues MakeInitialNpcAttributes(const design_data::ConfNpc& row) {
    const float l = TileLength();
    NpcAttrValues v{};
    const auto set = [&v](NpcAttrIndex i, float value) { v[static_cast<int>(i)] = value; };
    // An empty rank list gives a range of zero, and a single entry gives a fixed range. With ranks
    // 2 and 3 and a tile length of 5, the attack range falls between 10 and 15.
    const float rankMin = row.AttackRank.size() > 0 ? row.AttackRank[0] : 0.0f;
    const float rankMax = row.AttackRank.size() > 1 ? row.AttackRank[1] : rankMin;
    set(NpcAttrIndex::Attack, static_cast<float>(row.Attack));
    set(NpcAttrIndex::AttackSpeed, row.AttackSpeed);
    set(NpcAttrIndex::AttackRange, l * Random::Range(rankMin, rankMax));
    set(NpcAttrIndex::AttackJudgeRange, l * row.AttackJudgeScale);
    set(NpcAttrIndex::MoveBaseSpeed, l * row.BaseSpeed);
    set(NpcAttrIndex::QuickMoveSpeed, l * row.MoveSpeed);
    set(NpcAttrIndex::CarryMoveSpeed, l * row.CarrySpeed);
    set(NpcAttrIndex::BuildSpeed, row.BuildSpeed);
    set(NpcAttrIndex::CollectSpeed, row.CollectSpeed);
    set(NpcAttrIndex::WorkJudgeRadius, row.WorkJudgeScale);
    set(NpcAttrIndex::WorkRadius, kWorkRadius);
    return v;
}

BaseNpc::BaseNpc(std::string name, Ref<Node> trans, NpcLayer* layer, std::shared_ptr<BaseNpcInfo> info,
                 std::span<const float> initialAttributes)
    : WorldBaseEntity(std::move(name), std::move(trans)), Info(std::move(info)), _layer(layer) {
    // Without a row the fields keep their defaults. The parameter has been moved from by now, so
    // the lookup has to go through the Info member.
    if (const auto* row = GetConfig()) {
        ChainID = row->Chain;
        Type = row->Type;
        Level = row->LevelID;
        MaxHp = static_cast<std::int16_t>(row->AttackNeedValue);
    }
    CalculateMaxEndurance();
}

BaseNpc::~BaseNpc() = default;

std::shared_ptr<BaseNpc> BaseNpc::Create(std::string name, Ref<Node> trans, NpcLayer* layer,
                                         std::shared_ptr<BaseNpcInfo> info, std::span<const float> initialAttributes) {
    auto npc = std::make_shared<BaseNpc>(std::move(name), std::move(trans), layer, std::move(info), initialAttributes);
    if (!layer) return npc;
    // The modules hold a plain pointer back to the creature; they are its own members, so they go
    // when it goes.
    BaseNpc* self = npc.get();
    npc->Data = std::make_unique<NpcDataModule>(self, initialAttributes);
    npc->Actor = std::make_unique<NpcActorModule>(self);
    npc->Action = std::make_unique<NpcActionModule>(self);
    npc->Work = std::make_unique<NpcWorkModule>(self);
    npc->Behaviour = std::make_unique<NpcBehaviourModule>(self);
    if (auto label = npc->GetComponent<Text>(kNameLabelPath)) label->SetText(npc->NpcName());
    npc->Actor->PlayIdleAnimLoop();
    return npc;
}

const design_data::ConfNpc* BaseNpc::GetConfig() const {
    return Info ? design_data::ConfNpc::Get(Info->Id) : nullptr;
}

std::string BaseNpc::NpcName() const {
    return design_data::Lang::Get(Info->NameId);
}

bool BaseNpc::IsEnemy() const {
    return Type == design_data::NpcType::Enemy;
}

// A missing row counts as an endurance of 0. The cast keeps the low 8 bits, so the limit has to
// stay within 255: 300 would become 44.
void BaseNpc::CalculateMaxEndurance() {
    const auto* row = GetConfig();
    MaxEndurance = static_cast<std::uint8_t>(TalentHelper::CalculateNpcEnduranceLimit(row ? row->Endurance : 0));
}

void BaseNpc::Tick(float deltaTime) {
    // Holds the creature for the whole tick, so a module that has it removed from the map cannot
    // destroy it between two of these calls. Locking gives null, where shared_from_this would
    // throw, if no shared handle owns it.
    auto keep = weak_from_this().lock();
    if (Data) Data->Tick(deltaTime);
    if (Actor) Actor->Tick(deltaTime);
    if (Action) Action->Tick(deltaTime);
    if (Work) Work->Tick(deltaTime);
    if (Behaviour) Behaviour->Tick(deltaTime);
}

void BaseNpc::Dispose() {
    // Makes a second call harmless.
    if (!IsAlive()) return;
    // The position is saved first, while the node is still there to ask.
    if (_transform && Info) Info->SetPosition(GetPosition());
    // The tree's running tasks end first, while every module they touch is still there. A stopped
    // tree is ready to start again, and the node goes only at the frame's end: the runner is switched
    // off, or the tree would start anew for a creature that is no more.
    if (auto runner = _transform ? GetComponent<BehaviourTreeRunner>() : Ref<BehaviourTreeRunner>()) {
        if (BehaviourTree* tree = runner->GetTree()) tree->Stop();
        runner->SetEnabled(false);
    }
    if (Data) Data->Dispose();
    if (Actor) Actor->Dispose();
    if (Action) Action->Dispose();
    if (Work) Work->Dispose();
    if (Behaviour) Behaviour->Dispose();
    UnRegisterTouch();
    WorldBaseEntity::Dispose();
}

// Only y counts. On a screen 1000 high, y = 500 gives 1.5 and y = -2000 is clamped to 0, so
// results lie between 0 and 2.
float BaseNpc::GetZOrder(float x, float y) const {
    const float height = static_cast<float>(Screen::GetHeight());
    return std::clamp(y / height, -1.0f, 1.0f) + 1.0f;
}

void BaseNpc::PopSelf() {
    if (_layer) _layer->PopNpc(weak_from_this().lock());
}

float BaseNpc::CalcFinalAttr(NpcAttrIndex index) const {
    return Data ? Data->CalcFinalAttr(index) : 0.0f;
}

GameWorld* BaseNpc::GetWorld() const {
    return _layer ? _layer->GetWorld() : nullptr;
}

// The node's position comes first, then the recorded one, then the origin. A world converts it
// with its own grid; without one the general tile conversion is used.
core::Tile BaseNpc::GetMapPosition() const {
    const glm::vec2 p = _transform ? GetPosition() : (Info ? Info->Position : glm::vec2(0));
    if (const GameWorld* world = GetWorld()) return world->GetTileIndexWithWorldPos(glm::vec3(p, 0));
    return MatrixUtil::WorldToTileIndex(p);
}

bool BaseNpc::IsFocused() const {
    return _layer && _layer->IsFocusNpc(this);
}

// Losing focus only removes the highlight; the move stopped on gaining it is not taken up again.
void BaseNpc::Focus(bool enabled) {
    if (Actor) Actor->Highlight(enabled);
    if (!enabled) return;
    if (Work) Work->PushCarry(true);
    if (Action) Action->StopMove();
}

void BaseNpc::OnMoved() {
    if (_transform && Info) Info->SetPosition(GetPosition());
}

// Does nothing if a handler exists. The member is set before OnAttach, so GetHandler already
// answers during that call.
void BaseNpc::InitializeHandler() {
    if (_handler) return;
    _handler = WorldFactory::CreateNpcHandler(weak_from_this().lock());
    if (_handler) _handler->OnAttach();
}

void BaseNpc::DeleteHandler() {
    _handler.reset();
}

void BaseNpc::OnClick() {
    // The local copy keeps the handler alive if the click leads to DeleteHandler.
    if (auto handler = _handler) handler->OnClick();
}

void BaseNpc::OnDoubleClick() {
    // The handler may cause the creature to be removed; this handle keeps it valid for the event,
    // which is sent even without a handler.
    auto keep = weak_from_this().lock();
    if (auto handler = _handler) handler->OnDoubleClick();
    core::EventManager::Send(core::DoubleClickNpcEvent(keep));
}

// Repeated calls return the same touch entity, and without a node the result is null. The "base"
// child takes the touches if there is one, else the whole node.
std::shared_ptr<core::TouchEntity> BaseNpc::RegisterTouch() {
    if (_touch || !_transform) return _touch;
    Ref<Node> base = FindChild(kBasePath);
    _touch = core::TouchSystem::Instance().RegisterToucher(base ? base : _transform, true, true);
    return _touch;
}

void BaseNpc::UnRegisterTouch() {
    if (!_touch) return;
    core::TouchSystem::Instance().UnregisterToucher(_touch);
    _touch.reset();
}

void BaseNpc::OnDamage(const WorldDamageData& damage) {
    const int before = Info->Hp;
    // Further hits on a dead creature stop here, so its death is not announced again.
    if (before < 1) return;
    Info->DecHp(damage.Value);
    GameWorld* world = GetWorld();
    if (Info->Hp < 1) {
        if (world && world->GetTipsSys()) world->GetTipsSys()->CloseTips(this);
        core::AudioManager::PlaySound(&design_data::Configure::Audio::Npc::EnemyDie);
        // Nothing is disposed here; removal is left to whoever receives the event. The return
        // skips the hit effect and the hp tip.
        core::EventManager::Send(core::NpcDeadEvent(weak_from_this().lock()));
        return;
    }
    const float height = Actor ? Actor->Height : 0.0f;
    if (const auto& hit = catalog::ResDefine::SfxCombat::EffAttackHit.Uri(); WorldHelper::IsEffectPacked(hit))
        core::SfxManager::PlayParticleSfx(_transform, &hit, false, glm::vec2(0, height * 0.5f));
    if (!world || !world->GetTipsSys()) return;
    if (const auto tip =
            world->GetTipsSys()->OpenTips<screens::WorldHpTipsUI>(weak_from_this().lock(), glm::vec2(0, height))) {
        // The tip gets the hp from both sides of the hit: one that takes it from 10 to 7 passes 10
        // and 7 with the maximum.
        tip->RefreshInfo(before, Info->Hp, MaxHp);
        tip->LifeTime = kHpTipsLifeTime;
    }
}

}  // namespace torv::world

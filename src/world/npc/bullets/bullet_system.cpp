/*
 * Flies bullets and settles their hits. CreateBullet starts a sound and, where possible, an
 * effect, then adds the bullet to the list; the system's Tick moves the bullets and disposes and
 * removes those that have ended. Flight time is fixed at creation from distance and speed, while
 * the aim is recomputed on each tick, so a bullet follows a moving target without arriving later.
 */
#include "world/npc/bullets/bullet_system.h"

#include <cmath>
#include <numbers>

#include "core/assets/asset_uri.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "design_data/constants/configure.h"
#include "engine/scene/node.h"
#include "world/core/game_world.h"
#include "world/element/actor/element_actor.h"
#include "world/element/entities/element_main_entity.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_actor_module.h"
#include "world/npc/npc_layer.h"
#include "world/query/world_helper.h"

namespace torv::world {

namespace {

/// The flight's angle about the depth axis: the effect's up axis along the way, in degrees.
float FlightAngle(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 d = to - from;
    // With x passed first, the angle is measured clockwise from straight up, and the final minus
    // turns it counter-clockwise. Flying right, d = (1, 0), gives 90 and returns -90; flying left
    // gives -90, becomes 270 and returns -270.
    float a = std::atan2(d.x, d.y) * 180.0f / std::numbers::pi_v<float>;
    if (a < 0) a += 360.0f;
    return -a;
}

}  // namespace

glm::vec2 BulletEntity::GetTargetPoint(const WorldBaseEntity& target) {
    if (const auto* npc = dynamic_cast<const BaseNpc*>(&target))
        return npc->GetPosition() + glm::vec2(0, npc->Actor ? npc->Actor->Height * 0.5f : 0.0f);
    if (const auto* element = dynamic_cast<const ElementMainEntity*>(&target)) {
        const ElementActor* actor = element->GetActor();
        if (actor && actor->GetCollectTransform()) {
            const glm::vec3 world = actor->GetCollectTransform()->GetWorldPosition();
            // Bullet positions are local to the creature layer, so the world point is converted;
            // without a layer transform it is used as it is.
            if (const NpcLayer* layer = element->GetWorld() ? element->GetWorld()->GetNpcLayer() : nullptr)
                if (Ref<Node> npcs = layer->GetTransform()) return glm::vec2(npcs->WorldToLocal(world));
            return glm::vec2(world);
        }
    }
    return target.GetPosition();
}

BulletEntity::BulletEntity(std::shared_ptr<core::ParticleSfx> entity, std::weak_ptr<WorldBaseEntity> target,
                           std::weak_ptr<WorldBaseEntity> attacker, std::int16_t damage, float speed, bool isEnemy,
                           glm::vec2 beginPos)
    : _entity(std::move(entity)),
      _target(std::move(target)),
      _attacker(std::move(attacker)),
      _damage(damage),
      _speed(speed),
      _isEnemy(isEnemy),
      _beginPos(beginPos),
      _position(beginPos) {
    // A distance of 12 at speed 6 takes 2 seconds. With no target or no positive speed the time
    // stays 0, and the first Tick ends the flight.
    if (auto t = _target.lock(); t && _speed > 0) _moveTime = glm::distance(_beginPos, GetTargetPoint(*t)) / _speed;
}

void BulletEntity::Tick(float deltaTime) {
    if (!IsAlive) return;
    std::shared_ptr<WorldBaseEntity> target = _target.lock();
    // A target lost on the way ends the bullet with no damage and no hit sound.
    if (!target || !target->IsAlive()) {
        IsAlive = false;
        return;
    }
    _currentTime += deltaTime;
    // The share of the flight done: 0.5 s of 2 s gives 0.25, a quarter of the way from the start
    // to the present aim. A zero flight time counts as arrived, which avoids the division.
    const float f = _moveTime > 0 ? _currentTime / _moveTime : 1.0f;
    const glm::vec2 aim = GetTargetPoint(*target);
    if (f >= 1) {
        IsAlive = false;
        using Audio = design_data::Configure::Audio::Npc;
        core::AudioManager::PlaySound(_isEnemy ? &Audio::EnemyAttackElementHit : &Audio::HitFire);
        // The attacker may be gone by now; the damage is still dealt, with a null attacker.
        std::shared_ptr<WorldBaseEntity> attacker = _attacker.lock();
        target->OnDamage(WorldDamageData(attacker.get(), _damage));
        return;
    }
    _position = _beginPos + (aim - _beginPos) * f;
    if (_entity && _entity->GetTransform()) {
        _entity->SetPosition(_position);
        _entity->GetTransform()->SetLocalAngle(FlightAngle(_beginPos, aim));
    }
}

// Dropping the effect after stopping it makes a second call harmless.
void BulletEntity::Dispose() {
    IsAlive = false;
    if (_entity) core::SfxManager::StopSfx(_entity);
    _entity.reset();
}

void BulletSystem::CreateBullet(const std::shared_ptr<WorldBaseEntity>& target, glm::vec2 start,
                                const std::shared_ptr<WorldBaseEntity>& attacker, int damage, float speed,
                                const core::AssetUri* uri, bool isEnemy) {
    if (!target) return;
    std::shared_ptr<core::ParticleSfx> effect;
    Ref<Node> parent = _layer ? _layer->GetTransform() : Ref<Node>();
    // Without a packed effect or a parent node the bullet flies unseen, but it still hits.
    if (uri && parent && WorldHelper::IsEffectPacked(*uri)) {
        effect = core::SfxManager::PlayParticleSfx(parent, uri, true, start);
        if (effect) core::EngineHelper::AddSortingOrder(effect->GetTransform(), kSortingOrder);
    }
    // The damage is narrowed to 16 bits, so it has to lie between -32768 and 32767.
    _bulletList.Add(std::make_shared<BulletEntity>(effect, target, attacker, static_cast<std::int16_t>(damage), speed,
                                                   isEnemy, start));
    using Audio = design_data::Configure::Audio::Npc;
    core::AudioManager::PlaySound(isEnemy ? &Audio::EnemyAttackElement : &Audio::AttackFire);
}

void BulletSystem::Tick(float deltaTime) {
    // The loop removes bullets as it goes, and a hit runs the target's own code, so it walks a
    // snapshot and not the live list.
    const auto snapshot = _bulletList.GetCurrent();
    for (const auto& bullet : snapshot) {
        bullet->Tick(deltaTime);
        if (!bullet->IsAlive) {
            bullet->Dispose();
            _bulletList.Remove(bullet);
        }
    }
}

void BulletSystem::Dispose() {
    const auto snapshot = _bulletList.GetCurrent();
    // Effects are stopped by the bullet's Dispose, not by a destructor, so clearing the list alone
    // would not stop them.
    for (const auto& bullet : snapshot) bullet->Dispose();
    _bulletList.Clear();
}

}  // namespace torv::world

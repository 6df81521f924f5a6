#pragma once
/// Bullets: effects that fly from an attacker to its target in a fixed time, homing on the
/// target as it moves, and deal their damage on arrival.
#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "core/framework/container/copy_on_write_list.h"
#include "world/core/world_base.h"

namespace torv::core {
class ParticleSfx;
class AssetUri;
}  // namespace torv::core

namespace torv::world {

class NpcLayer;

class BulletEntity {
public:
    /// The attacker is held weakly: it may be gone by the time the bullet lands.
    BulletEntity(std::shared_ptr<core::ParticleSfx> entity, std::weak_ptr<WorldBaseEntity> target,
                 std::weak_ptr<WorldBaseEntity> attacker, std::int16_t damage, float speed, bool isEnemy,
                 glm::vec2 beginPos);

    void Tick(float deltaTime);
    void Dispose();
    bool IsAlive = true;
    float GetMoveTime() const { return _moveTime; }
    /// Where the bullet aims now.
    static glm::vec2 GetTargetPoint(const WorldBaseEntity& target);

private:
    std::shared_ptr<core::ParticleSfx> _entity;
    std::weak_ptr<WorldBaseEntity> _target;
    std::weak_ptr<WorldBaseEntity> _attacker;
    std::int16_t _damage;
    float _speed;
    bool _isEnemy;
    glm::vec2 _beginPos;
    float _moveTime = 0;
    float _currentTime = 0;
    glm::vec2 _position;
};

class BulletSystem {
public:
    /// The attack task fires at this speed.
    static constexpr float kBulletSpeed = 6;
    /// Sorting raised over the creatures.
    static constexpr int kSortingOrder = 12;

    explicit BulletSystem(NpcLayer* layer) : _layer(layer) {}

    /// `start` is layer-local.
    void CreateBullet(const std::shared_ptr<WorldBaseEntity>& target, glm::vec2 start,
                      const std::shared_ptr<WorldBaseEntity>& attacker, int damage, float speed,
                      const core::AssetUri* uri, bool isEnemy);
    void Tick(float deltaTime);
    void Dispose();
    int Count() const { return _bulletList.Count(); }

private:
    NpcLayer* _layer;
    core::CopyOnWriteList<std::shared_ptr<BulletEntity>> _bulletList;
};

}  // namespace torv::world

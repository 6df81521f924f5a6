#pragma once
/// One particle of blessing: it carries a value along a curve to a dead tile and pours it in there,
/// sending a held-back fifth and any surplus on to other tiles; or it strikes an enemy creature.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "world/core/world_base.h"

namespace torv::core {
class IBezierCurve;
}

namespace torv::world {

class UnlockBlessingLayer;
class BaseNpc;

/// What a particle flies to: a dead tile, or an enemy creature when one is set.
struct BlessingTarget {
    core::Tile tile{};
    std::weak_ptr<BaseNpc> npc;
    bool IsNpc() const { return !npc.expired(); }
};

class UnlockBlessingEntity : public WorldBaseEntity {
public:
    /// The scale of the smallest particle.
    static constexpr float BaseScale = 0.4f;
    /// Units per second of the smallest particle, and how much that speed varies.
    static constexpr float kBaseSpeed = 4.0f;
    static constexpr float kSpeedJitter = 0.4f;
    /// How near the target a particle must be when its curve ends.
    static constexpr float kArrivalDistance = 2.0f;
    /// Particles of at least this value keep a fifth back for other tiles.
    static constexpr int kSplitOnArrivalValue = 33;
    static constexpr float kPouredShare = 0.8f;

    UnlockBlessingEntity(std::string name, Ref<Node> trans, UnlockBlessingLayer* layer, int value,
                         std::span<const core::Tile> positionRange);

    void Tick(float deltaTime) override;
    void Dispose() override;

    void MoveToTarget(core::Tile target);
    void MoveToTarget(const BlessingTarget& target);
    /// Whether the target needs no more blessing.
    bool TargetIsBlessed() const;
    int GetValue() const { return Value; }
    bool IsDead() const { return _dead; }
    void Kill() { _dead = true; }
    std::optional<core::Tile> GetTarget() const { return _target; }

private:
    void FindNewTarget();
    void OnFillLogic();
    void OnAppendLogic(core::Tile target);
    void OnAttackEnemyLogic(BaseNpc& npc);
    void AppendValue(int appendValue, int targetValue, core::Tile targetPos);
    void UpdateBlessingScale();
    glm::vec2 TargetPosition() const;
    std::shared_ptr<core::IBezierCurve> CalculateBezierCurve(glm::vec2 beginPos, glm::vec2 endPos) const;
    static glm::vec2 RandHalfCircle(bool leftOrRight, float radius, glm::vec2 direction);

    UnlockBlessingLayer* _layer;
    std::vector<core::Tile> _positionRange;
    int Value = 0;
    std::optional<core::Tile> _target;
    /// Set while the particle flies at an enemy; `_target` then holds the enemy's tile.
    std::weak_ptr<BaseNpc> _npcTarget;
    bool _targetsNpc = false;
    std::shared_ptr<core::IBezierCurve> _bezierCurve;
    float _moveTime = 0;
    float _currTime = 0;
    bool _dead = false;
};

}  // namespace torv::world

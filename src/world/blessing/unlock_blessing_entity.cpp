/*
 * Flies one particle along a curve and spends its value on arrival. MoveToTarget lays the curve
 * and its duration, Tick advances along it, and OnFillLogic either hits the creature or pours into
 * the tile. Whatever the tile does not take goes back to the layer, which launches new particles
 * for it. A target that is satisfied or gone in mid-flight sends the particle through
 * FindNewTarget. Death is only a flag here: the layer's Tick reads it, disposes of the particle
 * and drops it from the list.
 */
#include "world/blessing/unlock_blessing_entity.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "core/framework/motion/bezier_curve.h"
#include "engine/core/random.h"
#include "world/blessing/unlock_blessing_layer.h"
#include "world/core/game_world.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_actor_module.h"
#include "world/query/world_helper.h"
#include "world/stone/stone_layer.h"

namespace torv::world {

namespace {

/// The widest sideways swing of a particle's curve, in world units.
constexpr float kCurveRadius = 2.0f;
/// A particle's flight takes this much longer per unit of scale above the smallest one.
constexpr float kScaleSlowdown = 2.0f;

}  // namespace

// The range is copied because a span owns nothing and the particle outlives the call:
// DeliverBlessing passes a local vector. The layer is a plain pointer used without a check, so it
// must outlive the particle.
UnlockBlessingEntity::UnlockBlessingEntity(std::string name, Ref<Node> trans, UnlockBlessingLayer* layer, int value,
                                           std::span<const core::Tile> positionRange)
    : WorldBaseEntity(std::move(name), std::move(trans)),
      _layer(layer),
      _positionRange(positionRange.begin(), positionRange.end()),
      Value(value) {
    UpdateBlessingScale();
}

void UnlockBlessingEntity::UpdateBlessingScale() {
    // The size shows the level of the value: 32 is level 1 and gets 0.55, 300 is level 2 and gets
    // 0.7.
    const float scale = UnlockBlessingLayer::kLevelScales[UnlockBlessingLayer::CalculateLevel(Value)];
    if (GetTransform()) SetScale(glm::vec2(scale));
}

void UnlockBlessingEntity::Dispose() {
    // Makes a Tick that comes after disposal return at once.
    _dead = true;
    WorldBaseEntity::Dispose();
}

// For a creature this is recomputed from where it stands now, raised by half its height when it
// has an actor. With no target, or a creature that is gone, it falls back to the particle's own
// position.
glm::vec2 UnlockBlessingEntity::TargetPosition() const {
    if (_targetsNpc) {
        const auto npc = _npcTarget.lock();
        if (!npc) return GetPosition();
        return npc->GetPosition() + glm::vec2(0, npc->Actor ? npc->Actor->Height * 0.5f : 0.0f);
    }
    return _target ? _layer->GetWorldPosition(*_target) : GetPosition();
}

void UnlockBlessingEntity::MoveToTarget(const BlessingTarget& target) {
    // The creature has to be stored before the tile overload runs, since that one aims through
    // TargetPosition and clears the flag when no creature is held.
    _npcTarget = target.npc;
    _targetsNpc = target.IsNpc();
    MoveToTarget(target.tile);
}

void UnlockBlessingEntity::MoveToTarget(core::Tile target) {
    if (_npcTarget.expired()) _targetsNpc = false;
    _target = target;
    const glm::vec2 begin = GetPosition();
    const glm::vec2 end = TargetPosition();
    _bezierCurve = CalculateBezierCurve(begin, end);
    const float scale = UnlockBlessingLayer::kLevelScales[UnlockBlessingLayer::CalculateLevel(Value)];
    const float speed = kBaseSpeed + Random::Range(-kSpeedJitter, kSpeedJitter);
    // Distance over speed, stretched for bigger particles. At speed 4 over 8 units the smallest
    // scale of 0.4 takes 2 s; scale 0.7 takes 2 * (0.3 * 2 + 1) = 3.2 s. The jitter keeps the
    // speed between 3.6 and 4.4, so it cannot reach zero.
    _moveTime = glm::distance(begin, end) / speed * ((scale - BaseScale) * kScaleSlowdown + 1.0f);
    _currTime = 0;
    // Revives a particle that Tick has just marked dead, when OnFillLogic finds it another target.
    _dead = false;
}

// Having no target counts as blessed, and so does a creature that is gone or out of health; both
// make the particle look for another target.
bool UnlockBlessingEntity::TargetIsBlessed() const {
    if (_targetsNpc) {
        const auto npc = _npcTarget.lock();
        return !npc || !npc->IsAlive() || npc->Info->Hp <= 0;
    }
    return !_target || _layer->GetNeedBlessing(*_target) <= 0;
}

void UnlockBlessingEntity::Tick(float deltaTime) {
    if (_dead) return;
    // Checked on every tick because another particle may fill the tile or kill the creature first.
    // Past this point the curve exists, as MoveToTarget sets it together with the target.
    if (!_target || TargetIsBlessed()) {
        FindNewTarget();
        return;
    }
    _currTime += deltaTime;
    // A flight of zero length has a move time of 0 and counts as finished, which avoids dividing
    // by zero.
    float t = _moveTime > 0 ? std::clamp(_currTime / _moveTime, 0.0f, 1.0f) : 1.0f;
    if (t >= 1.0f) {
        t = 1.0f;
        // A creature may have walked off since the curve was laid. If neither the particle nor the
        // curve's end is within 2 units of it, a new curve starts from the position of the last
        // tick.
        if (glm::distance(GetPosition(), TargetPosition()) <= kArrivalDistance ||
            glm::distance(_bezierCurve->Lerp(1.0f), TargetPosition()) <= kArrivalDistance) {
            SetPosition(_bezierCurve->Lerp(t));
            // Must come before OnFillLogic, which may retarget and so clear the flag; set
            // afterwards, it would kill a particle that has just been sent on.
            _dead = true;
            OnFillLogic();
            return;
        }
        if (_targetsNpc)
            MoveToTarget(BlessingTarget{*_target, _npcTarget});
        else
            MoveToTarget(*_target);
        return;
    }
    SetPosition(_bezierCurve->Lerp(t));
}

void UnlockBlessingEntity::FindNewTarget() {
    if (!GetTransform()) {
        _dead = true;
        return;
    }
    // The search starts around the old target, or around the tile under the particle if it never
    // had one. A creature that is still alive replaces that with the tile it stands on now.
    core::Tile base = _target ? *_target : _layer->GetTileIndexWithWorldPos(GetPosition().x, GetPosition().y);
    if (const auto npc = _npcTarget.lock(); _targetsNpc && npc && npc->IsAlive()) base = npc->GetMapPosition();
    if (const auto next = _layer->GetTargetEntity(base, _positionRange, true)) {
        MoveToTarget(*next);
        return;
    }
    _dead = true;  // nowhere left to go: the value is lost
}

void UnlockBlessingEntity::OnFillLogic() {
    if (!_target || TargetIsBlessed()) {
        FindNewTarget();
        return;
    }
    if (const auto npc = _npcTarget.lock(); _targetsNpc && npc) {
        OnAttackEnemyLogic(*npc);
        return;
    }
    if (GameWorld* world = _layer->GetWorld())
        if (StoneLayer* stones = world->GetStoneLayer()) stones->ShowDeadTips(*_target, false);
    WorldHelper::PlayDeliverBlessingFillAnimation(GetPosition());
    OnAppendLogic(*_target);
}

void UnlockBlessingEntity::OnAttackEnemyLogic(BaseNpc& npc) {
    // The whole value goes into one hit, with nothing split off or sent on: a particle of 32 deals
    // 8.
    npc.OnDamage(WorldDamageData(this, UnlockBlessingLayer::CalculateDamage(Value)));
    _dead = true;
}

void UnlockBlessingEntity::OnAppendLogic(core::Tile target) {
    // Read before anything is poured, since pouring changes what the tile needs.
    const int need = _layer->GetNeedBlessing(target);
    if (Value < kSplitOnArrivalValue) {
        AppendValue(Value, need, target);
        return;
    }
    // For a value of 300, 240 is meant for the tile and 60 leaves as new particles. If the tile
    // needs just 100, AppendValue sends on the other 140 as well.
    const int poured = static_cast<int>(static_cast<float>(Value) * kPouredShare);
    AppendValue(poured, need, target);
    _layer->DeliverBlessing(target, GetPosition(), Value - poured, _positionRange, true);
}

// Expects a positive need, which OnFillLogic has checked. With 100 to pour and a need of 40, the
// tile gets 40 and 60 sets off again from the tile's position.
void UnlockBlessingEntity::AppendValue(int appendValue, int targetValue, core::Tile targetPos) {
    if (targetValue >= appendValue) {
        _layer->AppendBlessingInPosition(targetPos, appendValue);
        return;
    }
    _layer->AppendBlessingInPosition(targetPos, targetValue);
    _layer->DeliverBlessing(targetPos, _layer->GetWorldPosition(targetPos), appendValue - targetValue, _positionRange,
                            true);
}

std::shared_ptr<core::IBezierCurve> UnlockBlessingEntity::CalculateBezierCurve(glm::vec2 beginPos,
                                                                               glm::vec2 endPos) const {
    // The first control point lies 1 to 2 units from the start on a random side, which bends the
    // path. The end point is passed twice, so the swing fades towards the target.
    const glm::vec2 control = beginPos + RandHalfCircle(Random::Range(0, 100) < 50, kCurveRadius, endPos - beginPos);
    return core::BezierCurveFactory::CreateBezierCurve(beginPos, control, endPos, endPos,
                                                       core::BezierCurveModulateMode::Out);
}

glm::vec2 UnlockBlessingEntity::RandHalfCircle(bool leftOrRight, float radius, glm::vec2 direction) {
    const float length = Random::Range(1.0f, radius);
    const int degrees = leftOrRight ? Random::Range(0, 179) : Random::Range(-179, 0);
    const float angle = glm::radians(static_cast<float>(degrees));
    const glm::vec2 rotated{direction.x * std::cos(angle) - direction.y * std::sin(angle),
                            direction.x * std::sin(angle) + direction.y * std::cos(angle)};
    const float norm = glm::length(rotated);
    // A zero direction, when start and end coincide, cannot be normalised, so the offset points
    // straight up instead.
    return norm > 0 ? rotated / norm * length : glm::vec2(0, length);
}

}  // namespace torv::world

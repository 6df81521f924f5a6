/*
 * MoveTo replaces a running tween, reports false to the callback it displaces, then either lands
 * at once or starts a tween that writes the entity's position. Both ways of landing end in
 * OnArrived, which reports true. The entity is held weakly between calls, so a move does not keep
 * it alive.
 */
#include "world/motion/none_linear_move_controller.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/framework/entity/game_entity.h"

namespace torv::world {

NoneLinearMoveController::NoneLinearMoveController(std::weak_ptr<core::GameEntity> gameEntity, Ease tweenEas)
    : _gameEntity(std::move(gameEntity)), _tweenEas(tweenEas) {}

NoneLinearMoveController::~NoneLinearMoveController() {
    Stop();
}

void NoneLinearMoveController::MoveTo(glm::vec2 targetPos, float moveTime, Finished finished) {
    _tween.Kill();
    _tween = {};
    Finished previous = std::exchange(_finishCallback, std::move(finished));
    IsMoving = true;
    if (previous) previous(false);

    auto entity = _gameEntity.lock();
    if (!entity) {
        IsMoving = false;
        return;
    }
    const glm::vec2 from = entity->GetPosition();
    const glm::vec2 delta = targetPos - from;
    // The length is squared: a step of 0.03 (0.0009) lands at once, one of 0.04 (0.0016) is
    // tweened.
    if (glm::dot(delta, delta) <= kSnapDistanceSq) {
        entity->SetPosition(targetPos);
        OnArrived();
        return;
    }
    std::weak_ptr<core::GameEntity> weak = entity;
    _tween = Tween::Value<glm::vec2>(_owner, from, targetPos, std::max(moveTime, kMinMoveTime),
                                     [weak](const glm::vec2& p) {
                                         if (auto e = weak.lock()) e->SetPosition(p);
                                     })
                 .Ease(_tweenEas)
                 .OnComplete(_owner, [this] {
                     _tween = {};
                     OnArrived();
                 });
}

void NoneLinearMoveController::OnArrived() {
    IsMoving = false;
    // The slot is emptied before the call, so a callback that starts the next MoveTo is not told
    // false as well.
    if (Finished done = std::exchange(_finishCallback, {})) done(true);
}

void NoneLinearMoveController::Stop() {
    _tween.Kill();
    _tween = {};
    _finishCallback = {};
}

}  // namespace torv::world

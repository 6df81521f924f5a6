/*
 * Interpolates a node's local position from a start to an end point as ticks add up time. `MoveTo`
 * records both points and the duration, `Tick` places the object, and `Stop` resets everything, on
 * arrival too.
 */
#include "core/framework/entity/move_controller.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

#include "core/framework/entity/game_entity.h"

namespace torv::core {

MoveController::MoveController(Ref<Node> master) : _master(std::move(master)) {
    Stop();
}

MoveController::MoveController(const std::shared_ptr<GameEntity>& entity)
    : _master(entity ? entity->GetTransform() : Ref<Node>()), _entity(entity) {
    Stop();
}

void MoveController::Stop() {
    constexpr float kFar = -std::numeric_limits<float>::infinity();
    _isMoving = false;
    _beginPos = glm::vec3(0.0f);
    // An infinitely distant end point matches no finite target, so the next `MoveTo` after a stop
    // is not taken for one already reached.
    _endPos = glm::vec3(kFar);
    _moveTime = 0;
    _currentTime = 0;
    _finishCallback = {};
}

bool MoveController::IsNearestPosition(glm::vec2 targetPos) const {
    return glm::distance(_endPos, glm::vec3(targetPos, 0.0f)) < kNearestDistance;
}

void MoveController::MoveTo(glm::vec2 targetPos, float moveTime, FinishCallback finished) {
    if (auto pending = std::exchange(_finishCallback, {})) pending(false);
    if (IsNearestPosition(targetPos)) {
        if (finished) finished(true);
        return;
    }
    _isMoving = true;
    _beginPos = _master->GetLocalPosition();
    _endPos = glm::vec3(targetPos, _beginPos.z);
    // The lower bound keeps the division in `Tick` away from zero.
    _moveTime = std::clamp(moveTime, kMinMoveTime, std::numeric_limits<float>::max());
    _currentTime = 0;
    _finishCallback = std::move(finished);
}

void MoveController::Tick(float deltaTime) {
    if (!_isMoving) return;
    _currentTime += deltaTime;
    const float t = _currentTime / _moveTime;
    // After 0.5 of 2 seconds t is 0.25, a quarter of the way; a late frame is clamped to the end
    // point.
    Place(_beginPos + (_endPos - _beginPos) * std::clamp(t, 0.0f, 1.0f));
    if (t < 1.0f) return;
    // `Stop` clears the callback, so it is taken out first and called last, when it may start
    // another move.
    auto callback = std::exchange(_finishCallback, {});
    Stop();
    if (callback) callback(true);
}

void MoveController::Place(const glm::vec3& point) {
    if (auto entity = _entity.lock())
        entity->SetPosition(glm::vec2(point));
    else
        _master->SetLocalPosition(point);
}

std::string TransformExtend::GetTransformPath(const Ref<Node>& transform) {
    return transform ? transform->GetPath() : std::string();
}

}  // namespace torv::core

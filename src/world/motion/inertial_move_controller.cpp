/*
 * Each tick of a glide first damps the velocity set by Apply, then moves the entity by it and
 * clamps the position to the limit. Once the speed is 1 unit per second or less, the next tick
 * stops the glide and runs the end callback.
 */
#include "world/motion/inertial_move_controller.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/framework/entity/game_entity.h"

namespace torv::world {

InertialMoveController::InertialMoveController(std::weak_ptr<core::GameEntity> gameEntity, glm::vec4 limit,
                                               std::function<void()> onInertialMoveEnd)
    : _gameEntity(std::move(gameEntity)), _limit(limit), _onInertialMoveEnd(std::move(onInertialMoveEnd)) {}

void InertialMoveController::Apply(glm::vec2 velocity) {
    _inertialVelocity = velocity;
    _isMoving = true;
}

void InertialMoveController::OnTick(float dt) {
    if (!_isMoving) return;
    if (glm::dot(_inertialVelocity, _inertialVelocity) > 1.0f) {
        // A frame of 0.32 s gives keep 0.16 / 0.32 = 0.5, so about 0.42 of the speed remains.
        const float keep = dt > 0 ? std::clamp(kReferenceFrame / dt, 0.0f, 1.0f) : 1.0f;
        _inertialVelocity *= keep * INERTIAL_ATTENUATION;
        if (auto entity = _gameEntity.lock())
            entity->SetPosition(GetClampedPosition(entity->GetPosition() + _inertialVelocity * dt));
        return;
    }
    _inertialVelocity = glm::vec2(0.0f);
    _isMoving = false;
    // Runs after _isMoving is cleared, so the callback can start a new glide with Apply.
    if (_onInertialMoveEnd) _onInertialMoveEnd();
}

glm::vec2 InertialMoveController::GetClampedPosition(glm::vec2 pos) const {
    return {std::clamp(pos.x, _limit.x, _limit.z), std::clamp(pos.y, _limit.y, _limit.w)};
}

}  // namespace torv::world

#pragma once
/// Moves an entity to a world point along an eased tween and tells how the move ended: true on
/// arrival, false when a newer move replaced it.
#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/anim/ease.h"
#include "engine/anim/tween.h"
#include "engine/scene/ref.h"

namespace torv::core {
class GameEntity;
}

namespace torv::world {

class NoneLinearMoveController {
public:
    using Finished = std::function<void(bool arrived)>;
    /// A move never takes less than this, so that it always shows.
    static constexpr float kMinMoveTime = 0.016f;
    /// Squared distance under which a move lands at once.
    static constexpr float kSnapDistanceSq = 0.001f;

    NoneLinearMoveController(std::weak_ptr<core::GameEntity> gameEntity, Ease tweenEas);
    ~NoneLinearMoveController();
    NoneLinearMoveController(const NoneLinearMoveController&) = delete;
    NoneLinearMoveController& operator=(const NoneLinearMoveController&) = delete;

    void MoveTo(glm::vec2 targetPos, float moveTime, Finished finished = {});
    /// Abandons the move: the tween stops where it is and the callback is never called.
    void Stop();

    bool IsMoving = false;

private:
    void OnArrived();

    std::weak_ptr<core::GameEntity> _gameEntity;
    Ease _tweenEas;
    Tween _tween;
    Finished _finishCallback;
    /// Owns the tweens' callbacks, so that none outlives the controller.
    Object _owner;
};

}  // namespace torv::world

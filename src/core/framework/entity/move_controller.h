#pragma once
/// Moves one object in a straight line over a time. Its owner ticks it; a new move, `Stop` or the
/// arrival ends a move, and the finish callback learns whether the object arrived.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "core/framework/entity/base_entity.h"
#include "engine/scene/node.h"

namespace torv::core {

class GameEntity;

class MoveController : public ITick {
public:
    /// true: arrived; false: interrupted by another move.
    using FinishCallback = std::function<void(bool arrived)>;

    static constexpr float kMinMoveTime = 0.016f;
    static constexpr float kNearestDistance = 1e-5f;

    explicit MoveController(Ref<Node> master);
    /// Moves through the entity's `SetPosition`, so the depth comes from its `GetZOrder`.
    explicit MoveController(const std::shared_ptr<GameEntity>& entity);

    /// Starts a move from the current position; a pending callback is first called with false.
    void MoveTo(glm::vec2 targetPos, float moveTime, FinishCallback finished = {});
    void Tick(float deltaTime) override;
    /// Ends the move; the callback is dropped without a call.
    void Stop();
    /// Whether the end point of the last move is (x, y, 0) within `kNearestDistance`.
    bool IsNearestPosition(glm::vec2 targetPos) const;
    bool IsMoving() const { return _isMoving; }

private:
    void Place(const glm::vec3& point);

    bool _isMoving = false;
    Ref<Node> _master;
    std::weak_ptr<GameEntity> _entity;
    glm::vec3 _beginPos{0.0f};
    glm::vec3 _endPos{0.0f};
    float _moveTime = 0;
    float _currentTime = 0;
    FinishCallback _finishCallback;
};

/// Paths of objects in the scene tree.
class TransformExtend {
public:
    /// "/A/B/C" for C under B under the root A; empty for an absent node.
    static std::string GetTransformPath(const Ref<Node>& transform);
};

}  // namespace torv::core

#pragma once
/// Lets a flung entity glide on with a speed that decays every frame, inside a bounding rectangle.
#include <functional>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace torv::core {
class GameEntity;
}

namespace torv::world {

class InertialMoveController {
public:
    /// The share of the speed kept per frame, as the camera's glide keeps it.
    static constexpr float INERTIAL_ATTENUATION = 0.8372941f;
    /// Frames up to this long keep the full share; longer frames keep less.
    static constexpr float kReferenceFrame = 0.16f;

    /// `limit` is (x min, y min, x max, y max) in world units.
    InertialMoveController(std::weak_ptr<core::GameEntity> gameEntity, glm::vec4 limit,
                           std::function<void()> onInertialMoveEnd = {});

    /// Starts a glide at `velocity` (world units per second), replacing one under way.
    void Apply(glm::vec2 velocity);
    void OnTick(float dt);
    glm::vec2 GetClampedPosition(glm::vec2 pos) const;
    bool IsMoving() const { return _isMoving; }
    glm::vec2 GetVelocity() const { return _inertialVelocity; }

private:
    std::weak_ptr<core::GameEntity> _gameEntity;
    glm::vec4 _limit;
    std::function<void()> _onInertialMoveEnd;
    glm::vec2 _inertialVelocity{0.0f};
    bool _isMoving = false;
};

}  // namespace torv::world

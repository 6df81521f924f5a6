#pragma once
/// A self-contained map controller that moves an abstract map offset (a position and a zoom
/// scale) rather than a camera: the operator turns touches into moves and zoom steps, the movement
/// adds timed moves, inertia and sliding at the screen border, and the boundary sorts screen
/// points into border bands. Whoever wants its output connects to `Move`, `Scale` and `Click`.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/framework/entity/base_entity.h"
#include "engine/core/signal.h"
#include "engine/scene/ref.h"
#include "world/camera/camera_operator.h"

namespace torv {
class Node;
}
namespace torv::core {
class TouchEntity;
struct EventSystemData;
}  // namespace torv::core

namespace torv::world {

class MapOperator;

/// The four border bands of the screen, each `boundaryPercent` of its side deep.
class MapScreenBoundary {
public:
    /// Uses the current screen size.
    explicit MapScreenBoundary(float boundaryPercent);
    MapScreenBoundary(float boundaryPercent, glm::vec2 screenSize);

    bool InLeft(glm::vec2 location) const { return Contains(_leftBoundary, location); }
    bool InRight(glm::vec2 location) const { return Contains(_rightBoundary, location); }
    bool InTop(glm::vec2 location) const { return Contains(_topBoundary, location); }
    bool InBottom(glm::vec2 location) const { return Contains(_bottomBoundary, location); }
    /// How deep the point lies in a band: 1 at the screen edge, 0 at the band's inner border.
    float GetLeftPercent(glm::vec2 location) const;
    float GetRightPercent(glm::vec2 location) const;
    float GetTopPercent(glm::vec2 location) const;
    float GetBottomPercent(glm::vec2 location) const;
    /// The direction of the first band holding the point (left, right, top, bottom), scaled by
    /// its depth; false and zero outside every band. Corners count as left or right.
    bool GetDirection(glm::vec2 location, glm::vec2& direction) const;

private:
    /// (x, y, width, height) in pixels, y up.
    using Band = glm::vec4;
    static bool Contains(const Band& band, glm::vec2 p) {
        return p.x >= band.x && p.x < band.x + band.z && p.y >= band.y && p.y < band.y + band.w;
    }
    Band _leftBoundary{0}, _rightBoundary{0}, _topBoundary{0}, _bottomBoundary{0};
};

/// Timed moves, inertia after a fling and sliding while a finger rests in a border band.
class MapMovement : public core::ISubstance {
public:
    static constexpr float kBoundaryPercent = 0.1f;
    static constexpr float kMinForceTime = 0.016f;
    static constexpr float kSlideSpeed = 10;
    /// Below this squared speed a glide ends.
    static constexpr float kInertiaStopSpeed2 = 1;

    explicit MapMovement(MapOperator& mapOperator);
    ~MapMovement() override;
    void Tick(float deltaTime) override;
    void Dispose() override;

    void ForceMove(glm::vec3 beginPos, glm::vec3 endPos, float time, std::function<void()> finished);
    void StopForceMove();
    void InertiaReady(glm::vec3 velocity, float waitTime);
    void InertiaCancel();
    void InertiaMove(float attenuation);
    void StopInertiaMove();
    void SlideMove(glm::vec3 velocity);
    void StopSlideMove();
    void OnTouchGlobalDrag(const core::EventSystemData& e);
    void OnTouchGlobalPointerUp(const core::EventSystemData& e);

    bool IsForceMove() const { return _isForceMove; }
    bool IsInertiaMove() const { return _isInertiaMove; }
    bool IsInertiaReady() const { return _inertiaReady; }
    bool IsSlideMove() const { return _isSlideMove; }
    glm::vec3 InertiaVelocity() const { return _inertiaVelocity; }
    glm::vec3 SlideVelocity() const { return _slideVelocity; }

private:
    MapOperator& _operator;
    bool _isForceMove = false;
    glm::vec3 _forceBeginPosition{0}, _forceEndPosition{0};
    float _forceCurTime = 0, _forceMaxTime = 0;
    std::function<void()> _forceFinishedCallback;
    bool _isInertiaMove = false;
    bool _inertiaReady = false;
    float _inertiaReadyTime = 0;
    glm::vec3 _inertiaVelocity{0};
    float _inertiaAttenuation = 0;
    float _inertiaScale = 1;
    bool _isSlideMove = false;
    glm::vec3 _slideVelocity{0};
    MapScreenBoundary _boundary;
    Object _owner;
};

class MapOperator {
public:
    using TouchData = MapTouchData;
    static constexpr float kInertiaAttenuation = 0.8372941f;
    static constexpr float kInertiaWaitTime = 0.2f;
    static constexpr float kStopTime = 0.12f;
    static constexpr float kSameDirectionDot = 0.95f;
    static constexpr float kMinPinchChange = 0.5f;
    static constexpr float kLogPinchStep = 5;

    /// Touches on `master` steer the map; without one only the calls below do.
    explicit MapOperator(Ref<Node> master);
    virtual ~MapOperator();
    MapOperator(const MapOperator&) = delete;
    MapOperator& operator=(const MapOperator&) = delete;
    virtual void Dispose();
    void Tick(float deltaTime);

    const std::shared_ptr<core::TouchEntity>& GetTouchEntity() const { return _touch; }
    glm::vec3 GetPosition() const { return _position; }
    float GetScale() const { return _scale; }
    void SetPosition(glm::vec3 value);
    void JumpOffset(glm::vec3 offset) { SetPosition(_position + offset); }
    void SetScale(float value);
    void ForceMove(glm::vec3 beginPos, glm::vec3 endPos, float time, std::function<void()> finished);
    void ForceMove(glm::vec3 endPos, float time, std::function<void()> finished) {
        ForceMove(_position, endPos, time, std::move(finished));
    }
    void ForceMoveOffset(glm::vec3 offset, float time, std::function<void()> finished) {
        ForceMove(_position, _position + offset, time, std::move(finished));
    }
    void StopForceMove() { _movement->StopForceMove(); }
    MapMovement& Movement() const { return *_movement; }

    void OnBeginDrag(const core::EventSystemData& e);
    void OnDrag(const core::EventSystemData& e);
    void OnEndDrag(const core::EventSystemData& e);
    void OnPointerClick(const core::EventSystemData& e);
    void OnCancel();

    float MinScale = 0.1f;
    float MaxScale = 3;
    float ScaleSpeed = 1.0f / 300;
    /// The box the position stays in: (centre, size).
    glm::vec3 BoundaryCenter{0}, BoundarySize{100};
    float MoveSpeed = 1;
    bool EnableDrag = true;

    Signal<glm::vec2> Click;
    Signal<glm::vec3> Move;
    Signal<float> Scale;

private:
    glm::vec3 Clamp(glm::vec3 value) const;
    void OnMove(glm::vec2 delta);
    void OnScale(float delta);
    void RebuildTouchList();
    TouchData* FindTouch(int id);

    std::map<int, TouchData> _touchList;
    std::vector<TouchData*> _touchListArray;
    float _scale = 1;
    glm::vec3 _position{0};
    bool _hasMoved = false;
    float _previousDot = 1;
    std::unique_ptr<MapMovement> _movement;
    std::shared_ptr<core::TouchEntity> _touch;
    Object _owner;
};

}  // namespace torv::world

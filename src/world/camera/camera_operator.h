#pragma once
/// The world camera while a world is loaded: one finger pans, two pinch, the wheel zooms, a fling
/// glides on, a drag near the screen border scrolls, and timed focus moves point it at things.
/// The centre always stays inside the given bounds and the size between its limits.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "design_data/constants/configure.h"
#include "engine/core/signal.h"
#include "engine/scene/ref.h"

namespace torv {
class Node;
class Camera;
}  // namespace torv
namespace torv::core {
class TouchEntity;
struct EventSystemData;
}  // namespace torv::core

namespace torv::world {

/// One finger on the map: where it is, where it was, and how long it has rested.
struct MapTouchData {
    MapTouchData(int id, glm::vec2 location) : TouchID(id), Current(location), Previous(location) {}
    /// Moves of less than this many pixels leave the rest time running.
    static constexpr float kStopDistance = 1.5f;

    int TouchID;
    glm::vec2 Current, Previous;
    float StopTime = 0;

    void Update(glm::vec2 location) {
        Previous = Current;
        Current = location;
        ResetStopTime();
    }
    void ResetStopTime();
    void UpdateTime(float deltaTime) { StopTime += deltaTime; }
    bool IsStop(float stopTime) const { return StopTime >= stopTime; }
};

/// A rectangle as (x, y, width, height), x and y its minimum corner.
using WorldRect = glm::vec4;

class CameraOperator {
public:
    static constexpr float EdgeMovePercent = design_data::Configure::Camera::WorldCameraEdgeMovePercent;
    static constexpr float EdgeMoveSpeed = design_data::Configure::Camera::WorldCameraEdgeMoveSpeed;
    static constexpr float BounceTileWidth = design_data::Configure::Camera::WorldCameraBounceTileWidth;
    static constexpr float BounceAcceleration = design_data::Configure::Camera::WorldCameraMaxBounceAcceleration;
    static constexpr float InertialDecelerationRate = design_data::Configure::Camera::WorldCameraInertialDeceleration;
    static constexpr float InertialTime = design_data::Configure::Camera::WorldCameraInertialTime;
    static constexpr float INERTIAL_ATTENUATION = 0.8372941f;
    /// Frames longer than this slow a glide down faster than per frame.
    static constexpr float kInertialFrameLimit = 0.16f;
    /// Below this squared speed a glide ends.
    static constexpr float kInertialStopSpeed2 = 0.1f;

    /// `cameraTrans` is the rig (the parent of the main camera), `touchTrans` the node whose touches
    /// steer it; `rectLimit` bounds the centre.
    CameraOperator(Ref<Node> cameraTrans, const Ref<Node>& touchTrans, WorldRect rectLimit, float currentSize,
                   float minSize, float maxSize, glm::vec2 currentPos);
    ~CameraOperator();
    CameraOperator(const CameraOperator&) = delete;
    CameraOperator& operator=(const CameraOperator&) = delete;

    /// Drops the handlers and the touch receiver and puts the rig back at the origin.
    void Dispose();
    void Tick(float dt);

    void SetDragEnable(bool value) { _enableDrag = value; }
    bool EnableDrag() const { return _enableDrag; }
    /// A view of the current size around `newPos`; glides and edge scrolling go on.
    void SetPosition(glm::vec2 newPos);
    void SetSize(float size);
    /// Jumps at once and stops any glide and edge scrolling (a focus move goes on).
    void SetTo(glm::vec2 position, float size);
    void SetTo(glm::vec2 position);
    /// A linear move over `time` seconds; `callback` gets true one tick after arrival, false when
    /// another move replaces it.
    void MoveTo(glm::vec2 position, float size, float time, std::function<void(bool)> callback = {});
    void MoveTo(glm::vec2 position, float time, std::function<void(bool)> callback = {});
    void StopInertial();
    bool IsMoving() const { return _forceMove; }

    /// The world point under a screen point, at the depth of `zTrans` when given.
    glm::vec3 ScreenToWorldPos(glm::vec2 screenPos, const Ref<Node>& zTrans = {}) const;
    float GetCurrentViewPixelPerUnit() const;
    glm::vec2 GetCurrentBounceAcceleration() const;
    /// Zooms by `sizeScale` (the new height over the old) about a screen point.
    void OnDragScale(glm::vec2 screenScalePos, float sizeScale);
    /// The wheel's zoom: a factor above 1 zooms in.
    void OnWheelZoom(float factor, glm::vec2 screenPos);

    WorldRect CameraRect() const { return _cameraRect; }
    glm::vec2 Center() const;
    float Size() const { return _cameraRect.w * 0.5f; }
    WorldRect RectLimit() const { return _rectLimit; }
    WorldRect ElementPositionLimit() const { return _elementPositionLimit; }
    WorldRect BouncedLimit() const { return _bouncedLimit; }
    const std::shared_ptr<core::TouchEntity>& TouchEntity() const { return _touchEntity; }
    bool IsInertialMove() const { return _inertialMove; }
    glm::vec2 InertialVelocity() const { return _inertialVelocity; }

    Signal<glm::vec3> OnPositionChange, OnClampedPositionChange;
    Signal<float> OnSizeChange;
    Signal<glm::vec2> OnClick;

    // Touch handlers.
    void OnMapBeginDrag(const core::EventSystemData& e);
    void OnMapDrag(const core::EventSystemData& e);
    void OnMapEndDrag(const core::EventSystemData& e);
    void OnMapClick(const core::EventSystemData& e);
    void OnCancel();
    void OnTouchGlobalDrag(const core::EventSystemData& e);
    void OnTouchGlobalPointerUp(const core::EventSystemData& e);

private:
    WorldRect ParseCameraRect(glm::vec2 position, float size) const;
    float GetClampedSize(float rawSize) const;
    static glm::vec2 GetClampedPosition(WorldRect limit, glm::vec2 position);
    WorldRect GetClampedCameraRect(WorldRect limit, WorldRect rawRect) const;
    void InternalSetCameraRect(WorldRect rect);
    void InternalSetCameraPosition(glm::vec2 position);
    void InternalSetCameraSize(float size);
    void InternalMoveCameraByScreenOffset(glm::vec2 delta);
    void StartInertial(glm::vec2 velocity);
    float ForceMoveProgress() const;
    void RebuildTouchList();
    MapTouchData* FindTouch(int id);
    static float Aspect();

    Ref<Node> _transform;
    Ref<Camera> _camera;
    float _zPos = 0;
    WorldRect _rectLimit{0}, _elementPositionLimit{0}, _bouncedLimit{0};
    float _minSize = 1, _maxSize = 1;
    std::shared_ptr<core::TouchEntity> _touchEntity;
    WorldRect _cameraRect{0};
    bool _enableDrag = true;
    bool _mapDraging = false;
    bool _edgeMove = false;
    glm::vec2 _edgeMoveVelocity{0};
    bool _forceMove = false;
    std::function<void(bool)> _forceMoveCallback;
    glm::vec2 _forceMoveStartPos{0}, _forceMoveTargetPos{0};
    float _forceMoveStartSize = 0, _forceMoveTargetSize = 0, _forceMoveDuration = 0, _forceMoveTimer = 0;
    bool _inertialMove = false;
    glm::vec2 _inertialVelocity{0};
    float _inertialTimer = 0;
    std::map<int, MapTouchData> _touchList;
    std::vector<MapTouchData*> _touchListArray;
    bool _hasMoved = false;
    float _referDistance = 0, _referSize = 0;
    /// Ends the global touch and wheel connections with the operator.
    Object _owner;
};

}  // namespace torv::world

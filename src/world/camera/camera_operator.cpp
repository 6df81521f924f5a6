/*
 * Moves and zooms the map camera from touches, the wheel and scripted moves, within a size range
 * and a position limit. Touch handlers either change the view at once or leave a velocity behind,
 * which Tick then plays out; a scripted move goes before edge scrolling, and that before the glide
 * after a fling. After construction, view changes pass through InternalSetCameraRect, which
 * clamps, updates the node and camera, and informs listeners. Rectangles hold their low corner in
 * x and y and their width and height in z and w.
 */
#include "world/camera/camera_operator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "core/input/event_system_listener.h"
#include "core/input/touch_entity.h"
#include "core/input/touch_system.h"
#include "design_data/tables/economy_tables.h"
#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "world/map/matrix_util.h"

namespace torv::world {

namespace {

/// The design row whose `CampOperableScope` widens the bounds of flung orbs and creatures.
constexpr std::int32_t kRuleParameterRow = 1;

glm::vec2 RectCenter(WorldRect r) {
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}
WorldRect RectAround(glm::vec2 centre, glm::vec2 size) {
    return {centre - size * 0.5f, size};
}
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float LengthSquared(glm::vec2 v) {
    return v.x * v.x + v.y * v.y;
}

}  // namespace

// A step of at least kStopDistance restarts the stop time, which OnMapEndDrag uses as the duration
// of the last step when it works out the fling.
void MapTouchData::ResetStopTime() {
    const glm::vec2 d = Current - Previous;
    if (std::sqrt(LengthSquared(d)) >= kStopDistance) StopTime = 0;
}

float CameraOperator::Aspect() {
    return static_cast<float>(Screen::GetWidth()) / static_cast<float>(std::max(1, Screen::GetHeight()));
}

CameraOperator::CameraOperator(Ref<Node> cameraTrans, const Ref<Node>& touchTrans, WorldRect rectLimit,
                               float currentSize, float minSize, float maxSize, glm::vec2 currentPos)
    : _transform(std::move(cameraTrans)), _rectLimit(rectLimit), _bouncedLimit(rectLimit) {
    _zPos = _transform ? _transform->GetLocalPosition().z : 0;
    float margin = 0;
    // The absolute value keeps the margin outward whatever sign the conversion gives. Each side
    // moves out by it, so the size grows by twice as much: a margin of 3 turns a span from 0 to 10
    // into one from -3 to 13.
    if (const auto* rule = design_data::ConfRuleParameter::Get(kRuleParameterRow))
        margin = std::fabs(MatrixUtil::TileToWorldPos(static_cast<float>(rule->CampOperableScope), 0).x);
    _elementPositionLimit = {rectLimit.x - margin, rectLimit.y - margin, rectLimit.z + 2 * margin,
                             rectLimit.w + 2 * margin};
    if (_transform) _camera = _transform->GetInChildren<Camera>();
    _minSize = minSize;
    _maxSize = maxSize;
    // The first view is set directly and no signal is emitted for it.
    _cameraRect = GetClampedCameraRect(_rectLimit, ParseCameraRect(currentPos, currentSize));
    if (_camera) _camera->SetOrthographicSize(_cameraRect.w * 0.5f);
    if (_transform) _transform->SetLocalPosition(glm::vec3(RectCenter(_cameraRect), _zPos));

    auto& touch = core::TouchSystem::Instance();
    if (touchTrans) {
        _touchEntity = touch.RegisterToucher(touchTrans, true, true);
        _touchEntity->PointerDown.Connect(&_owner, [this](const core::EventSystemData& e) { OnMapBeginDrag(e); });
        _touchEntity->PointerUp.Connect(&_owner, [this](const core::EventSystemData& e) { OnMapEndDrag(e); });
        _touchEntity->Drag.Connect(&_owner, [this](const core::EventSystemData& e) { OnMapDrag(e); });
        _touchEntity->Click.Connect(&_owner, [this](const core::EventSystemData& e) { OnMapClick(e); });
        _touchEntity->Cancel.Connect(&_owner, [this] { OnCancel(); });
    }
    // These signals belong to shared input objects and the handlers capture this object, so
    // Dispose must disconnect them before it goes away.
    touch.GlobalDrag.Connect(&_owner, [this](const core::EventSystemData& e) { OnTouchGlobalDrag(e); });
    touch.GlobalPointerUp.Connect(&_owner, [this](const core::EventSystemData& e) { OnTouchGlobalPointerUp(e); });
    Input::OnZoom().Connect(&_owner, [this](float factor, glm::vec2 at) { OnWheelZoom(factor, at); });
}

CameraOperator::~CameraOperator() {
    Dispose();
}

// Also runs from the destructor, so it must bear a second call: the touch entity and node are
// emptied here and tested before use.
void CameraOperator::Dispose() {
    OnPositionChange.Clear();
    OnClampedPositionChange.Clear();
    OnSizeChange.Clear();
    OnClick.Clear();
    if (_touchEntity) {
        core::TouchSystem::Instance().UnregisterToucher(_touchEntity);
        _touchEntity.reset();
    }
    core::TouchSystem::Instance().GlobalDrag.DisconnectAll(&_owner);
    core::TouchSystem::Instance().GlobalPointerUp.DisconnectAll(&_owner);
    Input::OnZoom().DisconnectAll(&_owner);
    if (_transform) _transform->SetLocalPosition(glm::vec3(0, 0, _zPos));
    _transform = {};
}

glm::vec2 CameraOperator::Center() const {
    return RectCenter(_cameraRect);
}

// The size is half the view's height, as for an orthographic camera. With an aspect of 2, size 5
// gives a view 20 wide and 10 high.
WorldRect CameraOperator::ParseCameraRect(glm::vec2 position, float size) const {
    return RectAround(position, {Aspect() * size * 2, size * 2});
}

float CameraOperator::GetClampedSize(float rawSize) const {
    return std::clamp(rawSize, _minSize, _maxSize);
}

// Only the centre is held inside the limit, so the view's edges may reach past it by half a view.
// The limit's width and height must not be negative, as std::clamp needs ordered bounds.
glm::vec2 CameraOperator::GetClampedPosition(WorldRect limit, glm::vec2 position) {
    return {std::clamp(position.x, limit.x, limit.x + limit.z), std::clamp(position.y, limit.y, limit.y + limit.w)};
}

WorldRect CameraOperator::GetClampedCameraRect(WorldRect limit, WorldRect rawRect) const {
    const float size = GetClampedSize(rawRect.w * 0.5f);
    return ParseCameraRect(GetClampedPosition(limit, RectCenter(rawRect)), size);
}

// Sets the view for the direct setters, the gestures and Tick alike. A caller may pass any
// rectangle, but only its centre and height count; the width is worked out again from the aspect.
void CameraOperator::InternalSetCameraRect(WorldRect rect) {
    rect = GetClampedCameraRect(_bouncedLimit, rect);
    // Only a change of height counts as a zoom. The event goes out before the stored rectangle
    // changes, so a listener finds the new view in the event and the old one in this operator.
    if (std::fabs(rect.w - _cameraRect.w) > std::numeric_limits<float>::denorm_min())
        core::EventManager::Send(core::MapScaleChangedEvent(core::RectF{rect.x, rect.y, rect.z, rect.w}));
    _cameraRect = rect;
    const glm::vec2 centre = RectCenter(rect);
    if (_transform) _transform->SetLocalPosition(glm::vec3(centre, _zPos));
    if (_camera) _camera->SetOrthographicSize(rect.w * 0.5f);
    // The signals come after the state is updated. The clamped one reports the centre held to the
    // inner limit, which can differ from the real centre while the view is beyond it.
    OnPositionChange.Emit(glm::vec3(centre, _zPos));
    OnClampedPositionChange.Emit(glm::vec3(GetClampedPosition(_rectLimit, centre), _zPos));
    OnSizeChange.Emit(rect.w * 0.5f);
}

void CameraOperator::InternalSetCameraPosition(glm::vec2 position) {
    InternalSetCameraRect(ParseCameraRect(position, Size()));
}

void CameraOperator::InternalSetCameraSize(float size) {
    InternalSetCameraRect(ParseCameraRect(Center(), size));
}

void CameraOperator::SetPosition(glm::vec2 newPos) {
    InternalSetCameraPosition(newPos);
}

void CameraOperator::SetSize(float size) {
    InternalSetCameraSize(size);
}

void CameraOperator::SetTo(glm::vec2 position, float size) {
    InternalSetCameraRect(ParseCameraRect(position, size));
    StopInertial();
    _edgeMove = false;
    _edgeMoveVelocity = glm::vec2(0);
}

void CameraOperator::SetTo(glm::vec2 position) {
    SetTo(position, Size());
}

void CameraOperator::MoveTo(glm::vec2 position, float size, float time, std::function<void(bool)> callback) {
    // A move that is replaced reports false to its own callback. The callback is taken out of the
    // member first, so it cannot be called again when the new move ends.
    if (auto previous = std::move(_forceMoveCallback)) {
        _forceMoveCallback = nullptr;
        previous(false);
    }
    _forceMove = true;
    _forceMoveTargetPos = position;
    // Starts from where the node and camera really are, so the move begins without a jump. The
    // target is not clamped here; Tick does that at each step.
    _forceMoveStartPos = _transform ? glm::vec2(_transform->GetLocalPosition()) : Center();
    _forceMoveTargetSize = size;
    _forceMoveStartSize = _camera ? _camera->GetOrthographicSize() : Size();
    _forceMoveTimer = 0;
    _forceMoveDuration = time;
    _forceMoveCallback = std::move(callback);
    StopInertial();
    _edgeMove = false;
    _edgeMoveVelocity = glm::vec2(0);
}

void CameraOperator::MoveTo(glm::vec2 position, float time, std::function<void(bool)> callback) {
    MoveTo(position, Size(), time, std::move(callback));
}

void CameraOperator::StopInertial() {
    _inertialMove = false;
    _inertialTimer = 0;
}

glm::vec3 CameraOperator::ScreenToWorldPos(glm::vec2 screenPos, const Ref<Node>& zTrans) const {
    const float depth = zTrans ? zTrans->GetWorldPosition().z : 0;
    if (!_camera) return glm::vec3(screenPos, depth);
    return glm::vec3(glm::vec2(_camera->ScreenToWorld(screenPos)), depth);
}

float CameraOperator::GetCurrentViewPixelPerUnit() const {
    return static_cast<float>(Screen::GetHeight()) / _cameraRect.w;
}

glm::vec2 CameraOperator::GetCurrentBounceAcceleration() const {
    const glm::vec2 centre = Center();
    // Gives 0 within the range and otherwise a pull back towards it that grows with the square of
    // the overshoot: half of BounceTileWidth gives 0.25, and a full width or more gives 1.
    const auto axis = [](float v, float lo, float hi) {
        if (v < lo) return std::pow(Clamp01((lo - v) / BounceTileWidth), 2.0f);
        if (v > hi) return -std::pow(Clamp01((v - hi) / BounceTileWidth), 2.0f);
        return 0.0f;
    };
    const glm::vec2 a{axis(centre.x, _rectLimit.x, _rectLimit.x + _rectLimit.z),
                      axis(centre.y, _rectLimit.y, _rectLimit.y + _rectLimit.w)};
    return MatrixUtil::TileToWorldVector(a) * BounceAcceleration;
}

void CameraOperator::OnDragScale(glm::vec2 screenScalePos, float sizeScale) {
    const WorldRect old = _cameraRect;
    // The size is clamped before the shift is worked out; otherwise zooming on at the smallest or
    // largest size would still slide the view.
    const float size = GetClampedSize(old.w * sizeScale * 0.5f);
    WorldRect next = ParseCameraRect(Center(), size);
    const glm::vec2 screen(Screen::GetSize());
    const glm::vec2 v = screenScalePos / screen - glm::vec2(0.5f);
    // Keeps the world point under the given screen point in place. At three quarters of the width
    // v is 0.25; when the view narrows from 20 to 10 the centre moves by 5 - 2.5 = 2.5, and the
    // point is still 5 from the old centre.
    const glm::vec2 offset = v * glm::vec2(old.z, old.w) - v * glm::vec2(next.z, next.w);
    next.x += offset.x;
    next.y += offset.y;
    InternalSetCameraRect(next);
}

void CameraOperator::OnWheelZoom(float factor, glm::vec2 screenPos) {
    if (!_enableDrag || factor <= 0) return;
    StopInertial();
    // A factor above 1 zooms in, so the view's size takes the inverse: 2 halves it. Factors of 0
    // or less were turned away above.
    OnDragScale(screenPos, 1.0f / factor);
}

// The array points at the values inside the map, so it must be rebuilt after every insertion or
// removal, or it would keep pointers to erased touches.
void CameraOperator::RebuildTouchList() {
    _touchListArray.clear();
    for (auto& [id, data] : _touchList) _touchListArray.push_back(&data);
}

MapTouchData* CameraOperator::FindTouch(int id) {
    const auto it = _touchList.find(id);
    return it == _touchList.end() ? nullptr : &it->second;
}

void CameraOperator::OnMapBeginDrag(const core::EventSystemData& e) {
    if (!_enableDrag) return;
    StopInertial();
    _mapDraging = true;
    _edgeMove = false;
    if (FindTouch(e.ID)) return;
    _touchList.emplace(e.ID, MapTouchData(e.ID, e.Location));
    RebuildTouchList();
    // Only the first finger clears the flag, so a second one put down during a drag does not turn
    // the gesture back into a click.
    if (_touchList.size() == 1) _hasMoved = false;
}

void CameraOperator::InternalMoveCameraByScreenOffset(glm::vec2 delta) {
    const float pixelsPerUnit = GetCurrentViewPixelPerUnit();
    // The camera goes against the finger, so the map follows it: 100 pixels at 50 pixels per unit
    // move the centre by 2 units.
    InternalSetCameraPosition(Center() - delta / pixelsPerUnit);
}

void CameraOperator::OnMapDrag(const core::EventSystemData& e) {
    if (!_enableDrag || _touchList.empty()) return;
    MapTouchData* touch = FindTouch(e.ID);
    if (!touch) return;
    touch->Update(e.Location);
    _hasMoved = true;
    // One finger pans, two pan and zoom; with three or more the touches are still tracked but the
    // view stays.
    if (_touchListArray.size() == 1) {
        InternalMoveCameraByScreenOffset(e.Delta);
    } else if (_touchListArray.size() == 2) {
        const MapTouchData& a = *_touchListArray[0];
        const MapTouchData& b = *_touchListArray[1];
        const float previous = std::sqrt(LengthSquared(a.Previous - b.Previous));
        const float current = std::sqrt(LengthSquared(a.Current - b.Current));
        const glm::vec2 middle = (a.Current + b.Current) * 0.5f;
        // A distance of 0 means no pinch has begun. The first two-finger event only notes the
        // finger distance and view height against which later events are measured.
        if (_referDistance == 0) {
            _referDistance = previous;
            _referSize = _cameraRect.w;
            return;
        }
        // The point midway between two fingers moves by half of what one finger moves.
        InternalMoveCameraByScreenOffset(e.Delta * 0.5f);
        // The wanted height comes from the start of the pinch, so rounding does not build up, and
        // is divided by the present height because OnDragScale takes a relative scale. Fingers
        // going from 200 to 400 pixels apart with a starting height of 10 want 5; from a present
        // height of 8 the scale is 0.625.
        if (current > 0) OnDragScale(middle, _referDistance / current * _referSize / _cameraRect.w);
    }
}

void CameraOperator::OnMapEndDrag(const core::EventSystemData& e) {
    // Cleared even while dragging is disabled, so the next pinch takes fresh references.
    _referDistance = 0;
    if (!_enableDrag) return;
    _mapDraging = false;
    MapTouchData* touch = FindTouch(e.ID);
    if (Clock::TimeScale() == 0 || !touch) return;
    const glm::vec2 delta = touch->Previous - touch->Current;
    // A stop time of practically 0 would make the division below explode, so the frame's time
    // stands in for it.
    const float dt = std::fabs(touch->StopTime) < 1e-6f ? Clock::DeltaTime() : touch->StopTime;
    // Steps of one pixel or less start no glide. Otherwise pixels become world units per second:
    // 20 pixels at 50 per unit over 0.02 seconds give 20.
    if (LengthSquared(delta) > 1 && dt > 0) StartInertial(delta / GetCurrentViewPixelPerUnit() / dt);
    _touchList.erase(e.ID);
    RebuildTouchList();
    _hasMoved = false;
}

void CameraOperator::StartInertial(glm::vec2 velocity) {
    _inertialMove = true;
    const float dot = _inertialVelocity.x * velocity.x + _inertialVelocity.y * velocity.y;
    // StopInertial leaves the old velocity to fade in Tick, so a new fling in roughly the same
    // direction adds to what remains, while one across or against it replaces it.
    _inertialVelocity = dot > 0 ? _inertialVelocity + velocity : velocity;
    _inertialTimer = 0;
}

void CameraOperator::OnMapClick(const core::EventSystemData& e) {
    if (!_hasMoved) OnClick.Emit(e.Location);
}

void CameraOperator::OnCancel() {
    // The array is rebuilt with the map so that it holds no pointers to the dropped touches; later
    // drags of those ids find no entry and do nothing.
    _touchList.clear();
    RebuildTouchList();
}

void CameraOperator::OnTouchGlobalDrag(const core::EventSystemData& e) {
    if (!_enableDrag) return;
    const glm::vec2 screen(Screen::GetSize());
    // EdgeMovePercent is a fraction of the screen: 0.1 would make bands of 100 pixels at both ends
    // of 1000. Each axis gets the full speed, so a corner scrolls diagonally and faster.
    const auto axis = [](float v, float extent) {
        if (v < extent * EdgeMovePercent) return -1.0f;
        if (v > extent * (1 - EdgeMovePercent)) return 1.0f;
        return 0.0f;
    };
    _edgeMoveVelocity = glm::vec2(axis(e.Location.x, screen.x), axis(e.Location.y, screen.y)) * EdgeMoveSpeed;
    _edgeMove = _edgeMoveVelocity != glm::vec2(0);
}

// Does not look at whether dragging is enabled, so scrolling ends with the touch even if dragging
// was switched off meanwhile.
void CameraOperator::OnTouchGlobalPointerUp(const core::EventSystemData&) {
    _edgeMove = false;
    _edgeMoveVelocity = glm::vec2(0);
}

float CameraOperator::ForceMoveProgress() const {
    // A move of no duration arrives on its first tick with time in it.
    if (_forceMoveDuration <= 0) return _forceMoveTimer > 0 ? 1.0f : 0.0f;
    return Clamp01(_forceMoveTimer / _forceMoveDuration);
}

void CameraOperator::Tick(float dt) {
    for (auto& [id, touch] : _touchList) touch.UpdateTime(dt);
    if (_forceMove) {
        // Arrival is tested before the timer advances, so the callback runs one tick after the
        // view has reached its target.
        if (ForceMoveProgress() >= 1) {
            _forceMove = false;
            // The flag and callback are cleared before the call, so the callback may start another
            // MoveTo; the lines below then already advance that new move in this tick.
            auto callback = std::move(_forceMoveCallback);
            _forceMoveCallback = nullptr;
            if (callback) callback(true);
        }
        _forceMoveTimer += dt;
        const float t = ForceMoveProgress();
        const glm::vec2 at = _forceMoveStartPos + (_forceMoveTargetPos - _forceMoveStartPos) * t;
        const float size = _forceMoveStartSize + (_forceMoveTargetSize - _forceMoveStartSize) * t;
        InternalSetCameraRect(ParseCameraRect(at, GetClampedSize(size)));
    } else if (_edgeMove && _enableDrag && !_mapDraging) {
        InternalSetCameraPosition(Center() + _edgeMoveVelocity * dt);
    } else if (_inertialMove && !_mapDraging) {
        InternalSetCameraPosition(Center() + _inertialVelocity * dt);
        if (LengthSquared(_inertialVelocity) < kInertialStopSpeed2) StopInertial();
    }
    // The velocity fades on every tick, gliding or not, and by a factor per tick rather than per
    // second. This branch avoids dividing by a dt of 0 while the game is paused.
    if (dt == 0 && Clock::TimeScale() == 0)
        _inertialVelocity *= INERTIAL_ATTENUATION;
    else if (LengthSquared(_inertialVelocity) > 1)
        _inertialVelocity *= Clamp01(kInertialFrameLimit / dt) * INERTIAL_ATTENUATION;
    else
        _inertialVelocity = glm::vec2(0);
}

}  // namespace torv::world

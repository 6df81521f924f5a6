/*
 * Turns finger events into a clamped map position and scale and sends them out as signals.
 * MapOperator keeps a record per finger and decides between pan and pinch; MapMovement changes the
 * same position over time by calling back into SetPosition, so both routes obey the same box. A
 * drag prepares inertia, lifting a finger launches it, and Tick must run for a glide, slide or
 * timed move to advance. Touch outranks timed moves: a first press or a drag stops one, and a new
 * one is refused while a drag is under way.
 */
#include "world/map/map_operator.h"

#include <algorithm>
#include <cmath>

#include "core/input/event_system_listener.h"
#include "core/input/touch_entity.h"
#include "core/input/touch_system.h"
#include "design_data/constants/configure.h"
#include "engine/render/camera.h"

namespace torv::world {
namespace {

/// The canvas heights that the inertia is measured against, by the camera's match side.
constexpr float kWidthMatchHeight = 720, kHeightMatchHeight = 1280;

// A zero vector stays zero instead of dividing by zero, so a finger that did not move gives a dot
// product of 0 in OnDrag.
glm::vec2 Normalized(glm::vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0 ? v / length : glm::vec2(0);
}
float Distance(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}
glm::vec2 ScreenSize() {
    return {static_cast<float>(Screen::GetWidth()), static_cast<float>(Screen::GetHeight())};
}

}  // namespace

// --- MapScreenBoundary ---------------------------------------------------------------------------

MapScreenBoundary::MapScreenBoundary(float boundaryPercent) : MapScreenBoundary(boundaryPercent, ScreenSize()) {}

// For 0.1 and a 720 by 1280 screen, left covers x 0 to 72, right 648 to 720, bottom y 0 to 128 and
// top 1152 to 1280. The bands overlap in the corners and do not follow a later change of screen
// size.
MapScreenBoundary::MapScreenBoundary(float p, glm::vec2 size) {
    const float w = size.x, h = size.y;
    _leftBoundary = {0, 0, w * p, h};
    _rightBoundary = {w - w * p, 0, w * p, h};
    _topBoundary = {0, h - h * p, w, h * p};
    _bottomBoundary = {0, 0, w, h * p};
}

float MapScreenBoundary::GetLeftPercent(glm::vec2 p) const {
    // A band without width has no depth, and the division below would fail.
    if (_leftBoundary.z <= 0) return 0;
    // In a band 72 wide, x 0 gives 1, x 36 gives 0.5 and x 72 gives 0.
    return std::clamp(1 - (p.x - _leftBoundary.x) / _leftBoundary.z, 0.f, 1.f);
}
float MapScreenBoundary::GetRightPercent(glm::vec2 p) const {
    if (_rightBoundary.z <= 0) return 0;
    return std::clamp((p.x - _rightBoundary.x) / _rightBoundary.z, 0.f, 1.f);
}
float MapScreenBoundary::GetTopPercent(glm::vec2 p) const {
    if (_topBoundary.w <= 0) return 0;
    return std::clamp((p.y - _topBoundary.y) / _topBoundary.w, 0.f, 1.f);
}
float MapScreenBoundary::GetBottomPercent(glm::vec2 p) const {
    if (_bottomBoundary.w <= 0) return 0;
    return std::clamp(1 - (p.y - _bottomBoundary.y) / _bottomBoundary.w, 0.f, 1.f);
}

bool MapScreenBoundary::GetDirection(glm::vec2 p, glm::vec2& direction) const {
    if (InLeft(p))
        direction = GetLeftPercent(p) * glm::vec2(-1, 0);
    else if (InRight(p))
        direction = GetRightPercent(p) * glm::vec2(1, 0);
    else if (InTop(p))
        direction = GetTopPercent(p) * glm::vec2(0, 1);
    else if (InBottom(p))
        direction = GetBottomPercent(p) * glm::vec2(0, -1);
    else {
        direction = glm::vec2(0);
        return false;
    }
    return true;
}

// --- MapMovement ---------------------------------------------------------------------------------

MapMovement::MapMovement(MapOperator& mapOperator) : _operator(mapOperator), _boundary(kBoundaryPercent) {
    // At least 1, because the height is a divisor. On a screen 1440 high with width matching the
    // factor is 720 / 1440 = 0.5, so the same swipe in canvas terms gives the same inertia on
    // different screens.
    const float height = static_cast<float>(std::max(1, Screen::GetHeight()));
    _inertiaScale =
        (design_data::Configure::IsWidthMatchForCameraMove ? kWidthMatchHeight : kHeightMatchHeight) / height;
    auto& touch = core::TouchSystem::Instance();
    // These are the global signals, so a drag that did not begin on the map's own touch entity can
    // slide it too.
    touch.GlobalDrag.Connect(&_owner, [this](const core::EventSystemData& e) { OnTouchGlobalDrag(e); });
    touch.GlobalPointerUp.Connect(&_owner, [this](const core::EventSystemData& e) { OnTouchGlobalPointerUp(e); });
}

MapMovement::~MapMovement() {
    Dispose();
}

// Runs again from the destructor after MapOperator::Dispose, so it must stay repeatable.
void MapMovement::Dispose() {
    core::TouchSystem::Instance().GlobalDrag.DisconnectAll(&_owner);
    core::TouchSystem::Instance().GlobalPointerUp.DisconnectAll(&_owner);
}

// One kind of motion acts per tick: a timed move comes before a slide, and a slide before a glide.
void MapMovement::Tick(float deltaTime) {
    // The countdown also runs during a glide. When it ends the velocity becomes zero and the glide
    // stops below, so a glide lasts no longer than the wait time of the last InertiaReady.
    if (_inertiaReady) {
        _inertiaReadyTime -= deltaTime;
        if (_inertiaReadyTime <= 0) InertiaCancel();
    }
    if (_isForceMove) {
        _forceCurTime += deltaTime;
        // ForceMove keeps the duration at kMinForceTime or more, so this never divides by zero.
        const float t = std::clamp(_forceCurTime / _forceMaxTime, 0.f, 1.f);
        const glm::vec2 from(_forceBeginPosition), to(_forceEndPosition);
        _operator.SetPosition(glm::vec3(from + (to - from) * t, 0));
        if (t >= 1) {
            // The flag is cleared and the callback moved out before the call, so the callback may
            // itself start the next timed move.
            _isForceMove = false;
            if (auto finished = std::move(_forceFinishedCallback)) finished();
        }
    } else if (_isSlideMove) {
        _operator.SetPosition(_operator.GetPosition() + _slideVelocity * deltaTime);
    } else if (_isInertiaMove) {
        // The factor applies once per tick. With 0.8372941 a speed of 10 falls below the stop
        // speed of 1 on the 13th tick, unless the countdown ends the glide first.
        _inertiaVelocity *= _inertiaAttenuation;
        _operator.SetPosition(_operator.GetPosition() + _inertiaVelocity * deltaTime);
        const glm::vec3 v = _inertiaVelocity;
        if (v.x * v.x + v.y * v.y + v.z * v.z < kInertiaStopSpeed2) StopInertiaMove();
    }
}

// Replaces a running timed move without calling its callback; MapOperator::ForceMove keeps that
// from happening by refusing a second one.
void MapMovement::ForceMove(glm::vec3 beginPos, glm::vec3 endPos, float time, std::function<void()> finished) {
    _forceBeginPosition = beginPos;
    _forceEndPosition = endPos;
    _forceFinishedCallback = std::move(finished);
    _forceCurTime = 0;
    _forceMaxTime = std::max(time, kMinForceTime);
    _isForceMove = true;
    StopInertiaMove();
    StopSlideMove();
}

// Ends glides and slides even when no timed move is running. The callback also runs for a move cut
// short, so it does not prove arrival.
void MapMovement::StopForceMove() {
    StopInertiaMove();
    StopSlideMove();
    if (!_isForceMove) return;
    _isForceMove = false;
    if (auto finished = std::move(_forceFinishedCallback)) finished();
}

// Only stores the velocity; nothing moves until InertiaMove. Each drag step overwrites it, so the
// last step sets the glide.
void MapMovement::InertiaReady(glm::vec3 velocity, float waitTime) {
    _inertiaVelocity = velocity * _inertiaScale;
    _inertiaReady = true;
    _inertiaReadyTime = waitTime;
}

void MapMovement::InertiaCancel() {
    _inertiaVelocity = glm::vec3(0);
    _inertiaReady = false;
    _inertiaReadyTime = 0;
}

void MapMovement::InertiaMove(float attenuation) {
    // A finger that rested longer than the wait time has lost its readiness, and lifting it starts
    // no glide.
    if (_isForceMove || !_inertiaReady) return;
    _inertiaAttenuation = attenuation;
    _isInertiaMove = true;
}

void MapMovement::StopInertiaMove() {
    // Leaving early keeps a prepared inertia alive when no glide runs. OnDrag relies on this, as
    // it passes here on every step.
    if (!_isInertiaMove) return;
    _isInertiaMove = false;
    InertiaCancel();
}

void MapMovement::SlideMove(glm::vec3 velocity) {
    _isSlideMove = true;
    _slideVelocity = velocity;
    StopInertiaMove();
}

void MapMovement::StopSlideMove() {
    _isSlideMove = false;
    _slideVelocity = glm::vec3(0);
}

// The map moves against the finger's side: halfway into the right band the velocity is (-5, 0). It
// stays in force while the finger rests, because Tick keeps applying it.
void MapMovement::OnTouchGlobalDrag(const core::EventSystemData& e) {
    glm::vec2 direction;
    if (_boundary.GetDirection(e.Location, direction))
        SlideMove(glm::vec3(-direction * kSlideSpeed, 0));
    else
        StopSlideMove();
}

void MapMovement::OnTouchGlobalPointerUp(const core::EventSystemData&) {
    StopSlideMove();
}

// --- MapOperator ---------------------------------------------------------------------------------

MapOperator::MapOperator(Ref<Node> master) : _movement(std::make_unique<MapMovement>(*this)) {
    if (!master) return;
    _touch = core::TouchSystem::Instance().RegisterToucher(std::move(master), false, true);
    _touch->PointerDown.Connect(&_owner, [this](const core::EventSystemData& e) { OnBeginDrag(e); });
    _touch->PointerUp.Connect(&_owner, [this](const core::EventSystemData& e) { OnEndDrag(e); });
    _touch->Drag.Connect(&_owner, [this](const core::EventSystemData& e) { OnDrag(e); });
    _touch->Click.Connect(&_owner, [this](const core::EventSystemData& e) { OnPointerClick(e); });
    _touch->Cancel.Connect(&_owner, [this] { OnCancel(); });
}

MapOperator::~MapOperator() {
    Dispose();
}

// Safe to repeat, as the destructor calls it again. The movement object is kept, so Movement()
// stays valid afterwards.
void MapOperator::Dispose() {
    if (_movement) _movement->Dispose();
    Click.Clear();
    Move.Clear();
    Scale.Clear();
    if (_touch) {
        core::TouchSystem::Instance().UnregisterToucher(_touch);
        _touch.reset();
    }
}

void MapOperator::Tick(float deltaTime) {
    // Done before the movement; OnDrag later asks these records whether a finger has stopped.
    for (auto& [id, touch] : _touchList) touch.UpdateTime(deltaTime);
    _movement->Tick(deltaTime);
}

// The size must not be negative, since std::clamp needs low no greater than high. The default of
// 100 around 0 allows -50 to 50 on each axis.
glm::vec3 MapOperator::Clamp(glm::vec3 value) const {
    const glm::vec3 low = BoundaryCenter - BoundarySize * 0.5f, high = BoundaryCenter + BoundarySize * 0.5f;
    return {std::clamp(value.x, low.x, high.x), std::clamp(value.y, low.y, high.y), std::clamp(value.z, low.z, high.z)};
}

// Move is sent even when clamping leaves the position unchanged.
void MapOperator::SetPosition(glm::vec3 value) {
    _position = Clamp(value);
    Move.Emit(_position);
}

// MinScale must stay above zero, because OnMove divides by the scale, and must not exceed
// MaxScale.
void MapOperator::SetScale(float value) {
    _scale = std::clamp(value, MinScale, MaxScale);
    Scale.Emit(_scale);
}

void MapOperator::OnScale(float delta) {
    // With the default speed of 1/300 a step of 30 adds 0.1.
    SetScale(_scale + ScaleSpeed * delta);
}

void MapOperator::OnMove(glm::vec2 delta) {
    if (!EnableDrag) return;
    // Dividing by the scale makes a zoomed map follow the finger: at scale 2 a delta of 10 moves
    // the position by 5.
    _position = Clamp(_position + glm::vec3(delta, 0) * MoveSpeed / _scale);
    Move.Emit(_position);
    _movement->InertiaReady(glm::vec3(delta, 0), kInertiaWaitTime);
}

void MapOperator::ForceMove(glm::vec3 beginPos, glm::vec3 endPos, float time, std::function<void()> finished) {
    // A refused move still runs its callback, at once, so callers are not left waiting.
    if (_hasMoved || _movement->IsForceMove()) {
        if (finished) finished();
        return;
    }
    _movement->ForceMove(beginPos, endPos, time, std::move(finished));
}

// The pointers refer into the map, so this must follow each insertion or removal. The order is by
// finger id, not by time of touch.
void MapOperator::RebuildTouchList() {
    _touchListArray.clear();
    for (auto& [id, touch] : _touchList) _touchListArray.push_back(&touch);
}

MapOperator::TouchData* MapOperator::FindTouch(int id) {
    const auto it = _touchList.find(id);
    return it == _touchList.end() ? nullptr : &it->second;
}

void MapOperator::OnBeginDrag(const core::EventSystemData& e) {
    if (!EnableDrag || FindTouch(e.ID)) return;
    _touchList.emplace(e.ID, TouchData(e.ID, e.Location));
    RebuildTouchList();
    // Only the first finger resets the drag state; a second one joins the gesture already running.
    if (_touchList.size() == 1) {
        _hasMoved = false;
        StopForceMove();
    }
}

void MapOperator::OnDrag(const core::EventSystemData& e) {
    if (_touchList.empty()) return;
    TouchData* data = FindTouch(e.ID);
    if (!data) return;
    data->Update(e.Location);
    _hasMoved = true;
    StopForceMove();
    // One finger pans and two pan or pinch; with three or more nothing moves, though the gesture
    // still counts as moved.
    if (_touchListArray.size() == 1) {
        OnMove(e.Delta);
        return;
    }
    if (_touchListArray.size() != 2) return;
    const TouchData& first = *_touchListArray[0];
    const TouchData& second = *_touchListArray[1];
    const glm::vec2 d1 = Normalized(first.Current - first.Previous), d2 = Normalized(second.Current - second.Previous);
    const float dot = d1.x * d2.x + d1.y * d2.y;
    // An abrupt change in how the fingers move relative to each other skips one step. From the
    // initial 1, opposed fingers give -1, a jump of 2: that step is dropped, and the next at -1
    // passes.
    if (std::fabs(_previousDot - dot) >= 1) {
        _previousDot = dot;
        return;
    }
    const int moving = (first.IsStop(kStopTime) ? 0 : 1) + (second.IsStop(kStopTime) ? 0 : 1);
    // Both fingers send their own drag events, so each contributes half: two events of 10 pan by
    // 10 in total.
    if (dot >= 0 && moving == 2) OnMove(e.Delta * 0.5f);
    const float prev = Distance(first.Previous, second.Previous), cur = Distance(first.Current, second.Current);
    if (moving > 0 && std::fabs(cur - prev) >= kMinPinchChange) {
        // Shared between the moving fingers: a gap growing from 100 to 110 gives 5 with two moving
        // and 10 with one. For fingers going the same way a step of 20 is damped to about 3.
        float step = (cur - prev) / static_cast<float>(moving);
        // Fingers moving together are mostly a pan: their zoom is damped.
        if (dot > kSameDirectionDot && std::fabs(step) > kLogPinchStep)
            step = std::copysign(std::log(std::fabs(step)), step);
        OnScale(step);
    }
}

void MapOperator::OnEndDrag(const core::EventSystemData& e) {
    if (!FindTouch(e.ID)) return;
    _touchList.erase(e.ID);
    RebuildTouchList();
    _hasMoved = false;
    // Lifting any finger may launch the glide; InertiaMove checks whether one is still prepared.
    if (!_movement->IsForceMove()) _movement->InertiaMove(kInertiaAttenuation);
}

void MapOperator::OnPointerClick(const core::EventSystemData& e) {
    if (!_hasMoved) Click.Emit(e.Location);
}

// Drops the fingers without starting a glide. The pointer list is rebuilt so that it does not
// refer to erased records.
void MapOperator::OnCancel() {
    _touchList.clear();
    RebuildTouchList();
}

}  // namespace torv::world

/*
 * Turns the pointer events of one node into press, release, drag, click, double click, long click
 * and cancel signals. The node's events first go through Route to the touch system, together with
 * the entity they belong to. The pointer methods further down then keep the press state and emit
 * the signals, and they do nothing while the entity is disabled. Press and click times, taken from
 * the real-time clock, tell long and double clicks apart.
 */
#include "core/input/touch_entity.h"

#include "core/input/touch_system.h"
#include "engine/core/clock.h"
#include "ui/helpers/touch_event_helper.h"

namespace torv::core {

using ui::TouchEventHelper;

TouchEntity::TouchEntity(std::weak_ptr<TouchSystem> system, Ref<Node> master, bool isPointer, bool isMultiTouch)
    : _system(std::move(system)), _master(std::move(master)), _isMultiTouch(isMultiTouch), _isPointer(isPointer) {}

TouchEntity::~TouchEntity() = default;

void TouchEntity::Subscribe() {
    // A pointer entity is pressed and released by the pointer itself; for the other sort, the
    // begin and end of a drag play those parts and reach the same two callbacks.
    if (_isPointer) {
        TouchEventHelper::AddEvent(_master, this, &TouchEntity::OnPressEvent, EventSystemType::Down);
        TouchEventHelper::AddEvent(_master, this, &TouchEntity::OnReleaseEvent, EventSystemType::Up);
    } else {
        TouchEventHelper::AddEvent(_master, this, &TouchEntity::OnPressEvent, EventSystemType::BeginDrag);
        TouchEventHelper::AddEvent(_master, this, &TouchEntity::OnReleaseEvent, EventSystemType::EndDrag);
    }
    TouchEventHelper::AddEvent(_master, this, &TouchEntity::OnDragEvent, EventSystemType::Drag);
    TouchEventHelper::AddEvent(_master, this, &TouchEntity::OnTapEvent, EventSystemType::Click);
    // A finger that the event system gives up is released, so that it is not tracked for ever.
    TouchEventHelper::AddEvent(_master, this, &TouchEntity::OnCancelEvent, EventSystemType::Cancel);
}

void TouchEntity::Dispose() {
    if (!_master) return;
    // Covers the kinds of both sorts of entity, so it need not know which were subscribed. Only
    // this entity's callbacks go; those of other owners on the node stay.
    for (auto kind : {EventSystemType::Down, EventSystemType::Up, EventSystemType::BeginDrag, EventSystemType::EndDrag,
                      EventSystemType::Drag, EventSystemType::Click, EventSystemType::Cancel})
        EventSystemListener::RemoveCallbacksOf(_master, kind, this);
}

// The entity must be owned by a shared_ptr when events arrive, since it passes a shared reference
// to itself along. Once the touch system is gone, events are dropped.
void TouchEntity::Route(const EventSystemData& e, void (TouchSystem::*step)(const TouchData&)) {
    auto system = _system.lock();  // kept alive for the call: a handler may clean the system up
    if (!system) return;
    ((*system).*step)(TouchData{e.ID, shared_from_this(), e});
}

void TouchEntity::OnPressEvent(const EventSystemData& e) {
    Route(e, &TouchSystem::Press);
}
void TouchEntity::OnReleaseEvent(const EventSystemData& e) {
    Route(e, &TouchSystem::Release);
}
void TouchEntity::OnDragEvent(const EventSystemData& e) {
    Route(e, &TouchSystem::DragTo);
}
void TouchEntity::OnTapEvent(const EventSystemData& e) {
    Route(e, &TouchSystem::Tap);
}
void TouchEntity::OnCancelEvent(const EventSystemData& e) {
    Route(e, &TouchSystem::Cancelled);
}

void TouchEntity::OnPointerDown(const EventSystemData& e) {
    // While one press is held, a second is ignored unless the entity is multi-touch, so the time
    // of the first press stands.
    if (!_enabled || (_isDown && !_isMultiTouch)) return;
    _isClick = true;
    _isDown = true;
    _previousDownTime = Clock::RealTime();
    PointerDown.Emit(e);
}

void TouchEntity::OnPointerUp(const EventSystemData& e) {
    if (!_enabled || (!_isDown && !_isMultiTouch)) return;
    _isDown = false;
    PointerUp.Emit(e);
    // Long presses are told at the release; the tap that the engine reports after it is then dropped.
    if (Clock::RealTime() - _previousDownTime >= _longClickInterval) {
        _isClick = false;
        // Asked again because the PointerUp callbacks have just run and may have disabled the
        // entity.
        if (_enabled) OnLongClick(e);
    }
    _previousDownTime = 0;
}

void TouchEntity::OnDrag(const EventSystemData& e) {
    if (!_enabled) return;
    Drag.Emit(e);
    // OnClick reads this: a multi-touch entity drops the click of a press that was dragged.
    _isClick = false;
}

void TouchEntity::OnClick(const EventSystemData& e) {
    if (!_enabled || (!_isClick && _isMultiTouch)) return;
    Click.Emit(e);
    const double now = Clock::RealTime();
    // Click is emitted first, so a double click brings two Click signals and one DoubleClick. If
    // the interval were 0.3, clicks at 10.0 and 10.2 would make a double click, and clicks at 10.0
    // and 10.5 would not.
    if (now - _previousClickTime <= _doubleClickInterval && _enabled) OnDoubleClick(e);
    _previousClickTime = now;
    _previousDownTime = 0;
    _isDown = false;
}

void TouchEntity::OnDoubleClick(const EventSystemData& e) {
    DoubleClick.Emit(e);
}

void TouchEntity::OnLongClick(const EventSystemData& e) {
    LongClick.Emit(e);
}

void TouchEntity::OnCancel() {
    if (_enabled) Cancel.Emit();
}

}  // namespace torv::core

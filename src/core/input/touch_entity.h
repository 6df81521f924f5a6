#pragma once
/// A world object's touch receiver: turns the pointer events of its node into the game's
/// gestures (press, drag, release, tap, double tap, long press) and hands them to the touch
/// system, which decides which entity a finger drives.
#include <memory>

#include "core/framework/object/base_object.h"
#include "core/input/event_system_listener.h"

namespace torv::core {

class TouchSystem;
struct TouchData;

class TouchEntity : public BaseObject, public std::enable_shared_from_this<TouchEntity> {
public:
    static constexpr float kDoubleClickInterval = 0.3f;
    static constexpr float kLongClickInterval = 0.7f;

    /// Subscribes to the node's presses and releases (pointer mode) or drag begins and ends (drag
    /// mode), and to its drags, taps and cancels. Call `Subscribe` once it is held by a shared pointer.
    TouchEntity(std::weak_ptr<TouchSystem> system, Ref<Node> master, bool isPointer, bool isMultiTouch);
    ~TouchEntity() override;

    void Subscribe();
    /// Drops the node's subscriptions.
    virtual void Dispose();

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    /// Seconds of real time within which a second tap is a double tap.
    float GetDoubleClickInterval() const { return _doubleClickInterval; }
    void SetDoubleClickInterval(float seconds) { _doubleClickInterval = seconds; }
    /// Seconds of real time a press must last to be a long press.
    float GetLongClickInterval() const { return _longClickInterval; }
    void SetLongClickInterval(float seconds) { _longClickInterval = seconds; }
    const Ref<Node>& GetMaster() const { return _master; }
    bool IsDown() const { return _isDown; }

    // The gestures, driven by the touch system.
    virtual void OnPointerDown(const EventSystemData& e);
    virtual void OnPointerUp(const EventSystemData& e);
    virtual void OnDrag(const EventSystemData& e);
    virtual void OnClick(const EventSystemData& e);
    virtual void OnDoubleClick(const EventSystemData& e);
    virtual void OnLongClick(const EventSystemData& e);
    void OnCancel();

    Signal<const EventSystemData&> PointerDown, Drag, PointerUp, Click, DoubleClick, LongClick;
    /// All fingers are up (the map's entity).
    Signal<> Cancel;

private:
    void Route(const EventSystemData& e, void (TouchSystem::*step)(const TouchData&));
    void OnPressEvent(const EventSystemData& e);
    void OnReleaseEvent(const EventSystemData& e);
    void OnDragEvent(const EventSystemData& e);
    void OnTapEvent(const EventSystemData& e);
    void OnCancelEvent(const EventSystemData& e);

    std::weak_ptr<TouchSystem> _system;
    Ref<Node> _master;
    bool _isMultiTouch;
    bool _isPointer;
    bool _enabled = true;
    float _doubleClickInterval = kDoubleClickInterval;
    float _longClickInterval = kLongClickInterval;
    bool _isClick = false;
    bool _isDown = false;
    double _previousClickTime = 0;
    double _previousDownTime = 0;
};

/// One finger's latest event and the entity whose handler received it.
struct TouchData {
    int ID = 0;
    std::shared_ptr<TouchEntity> Entity;
    EventSystemData Event;
};

}  // namespace torv::core

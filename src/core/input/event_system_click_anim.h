#pragma once
/// Press feedback for buttons: the node shrinks a little while pressed and springs back on
/// release. The tap variants run their callbacks 0.1 s after the tap, so the feedback shows before
/// the button's action.
#include <glm/vec3.hpp>

#include "core/input/event_system_listener.h"

namespace torv::core {

/// Shrinks to 90 % in x and y on a press, back on release.
class EventSystemClickAnim : public EventSystemBaseHandler {
public:
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kPressSeconds = 0.1f;
    static constexpr float kReleaseSeconds = 0.07f;

    bool Handles(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnPointerDown(const PointerEvent& event);
    virtual void OnPointerUp(const PointerEvent& event);
    /// Waits the tap delay, then calls the callbacks with the same event.
    void OnTap(const PointerEvent& event);

    glm::vec3 _originScale{1};
    glm::vec3 _animScale{1};
};

/// The same press; a release plays a small bounce through uniform scales.
class EventSystemClickTap : public EventSystemClickAnim {
protected:
    void OnPointerUp(const PointerEvent& event) override;
};

/// Seconds of game time between a tap and the callbacks of the animated tap handlers.
inline constexpr float kAnimatedTapDelay = 0.1f;

class EventSystemPointerClickHandlerAnim final : public EventSystemClickAnim {
public:
    static void Describe(ComponentFields<EventSystemPointerClickHandlerAnim>&) {}
    EventSystemType GetKind() const override { return EventSystemType::ClickAnim; }
};

class EventSystemPointerClickHandlerTap final : public EventSystemClickTap {
public:
    static void Describe(ComponentFields<EventSystemPointerClickHandlerTap>&) {}
    EventSystemType GetKind() const override { return EventSystemType::ClickTap; }
};

}  // namespace torv::core

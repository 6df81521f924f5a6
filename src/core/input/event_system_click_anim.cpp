/*
 * Animates a node's scale on press and release and runs the tap callbacks after a short delay.
 * Pointer events enter through OnPointerEvent, which hands them to the press, release or tap step.
 * Enabling records the scale to return to, and each new animation first kills the node's running
 * tweens so that two do not write the scale at once.
 */
#include "core/input/event_system_click_anim.h"

#include "engine/anim/tween.h"
#include "engine/scene/node.h"
#include "engine/task/task.h"

namespace torv::core {

namespace {

/// The tap delay's routine. It holds copies of the callback lists, not the handler, because the
/// button's action still runs when its node went away during the wait.
Task<> DelayedTap(Signal<const EventSystemData&> data, Signal<> plain, PointerEvent event, Ref<Node> receiver) {
    co_await Seconds{kAnimatedTapDelay};
    // The event data is built only when someone listens for it; these callbacks run before the
    // plain ones.
    if (!data.IsEmpty()) data.Emit(EventSystemData(event, receiver));
    plain.Emit();
}

constexpr float kBounceScale = 1.04f, kBounceSeconds = 0.11f;
constexpr float kSettleScale = 0.99f, kSettleSeconds = 0.08f;
constexpr float kRestScale = 1.0f, kRestSeconds = 0.08f;

}  // namespace

bool EventSystemClickAnim::Handles(PointerEventKind kind) const {
    // A cleared handler may stay on the node until the frame ends and must not take events
    // meanwhile.
    if (IsCleared()) return false;
    return kind == PointerEventKind::Down || kind == PointerEventKind::Up || kind == PointerEventKind::Click;
}

void EventSystemClickAnim::OnPointerEvent(PointerEventKind kind, const PointerEvent& event) {
    switch (kind) {
        case PointerEventKind::Down:
            OnPointerDown(event);
            break;
        case PointerEventKind::Up:
            OnPointerUp(event);
            break;
        case PointerEventKind::Click:
            OnTap(event);
            break;
        default:
            break;
    }
}

void EventSystemClickAnim::OnEnable() {
    // Later presses and releases work from this scale, so a scale set while enabled is not picked
    // up until the next enable.
    _originScale = GetNode().GetLocalScale();
    _animScale = {kPressedScale * _originScale.x, kPressedScale * _originScale.y, _originScale.z};
}

void EventSystemClickAnim::OnDisable() {
    // The tweens go first, or a running one could move the scale again after the reset.
    Tweens::Kill(GetNode());
    GetNode().SetLocalScale(_originScale);
}

void EventSystemClickAnim::OnPointerDown(const PointerEvent& event) {
    // When the event names a press target, only a press on this very node animates, not one on a
    // child.
    if (event.pressTarget && event.pressTarget.Get() != &GetNode()) return;
    Tweens::Kill(GetNode());
    Tween::Scale(GetNodeRef(), _animScale, kPressSeconds);
}

void EventSystemClickAnim::OnPointerUp(const PointerEvent&) {
    Tweens::Kill(GetNode());
    Tween::Scale(GetNodeRef(), _originScale, kReleaseSeconds);
}

void EventSystemClickAnim::OnTap(const PointerEvent& event) {
    if (!HasCallbacks()) return;
    Routines::Start(DelayedTap(_eventCallback, _eventCallbackEx, event, GetNodeRef()));
}

void EventSystemClickTap::OnPointerUp(const PointerEvent&) {
    Tweens::Kill(GetNode());
    auto node = GetNodeRef();
    // The steps run one after another for 0.11 + 0.08 + 0.08 = 0.27 s and end at scale 1.
    Sequence::Create(GetNode())
        .Append(Tween::Scale(node, kBounceScale, kBounceSeconds))
        .Append(Tween::Scale(node, kSettleScale, kSettleSeconds))
        .Append(Tween::Scale(node, kRestScale, kRestSeconds));
}

}  // namespace torv::core

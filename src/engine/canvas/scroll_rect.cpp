/*
 * Moves a content rectangle inside a viewport by drag, wheel, glide and scrollbar. Pointer events
 * set the content's anchored position and mark the drag. LateUpdate then runs the spring and the
 * glide when no drag is on, or measures the drag's speed when one is, and afterwards refreshes the
 * scrollbars and reports a changed normalized position. Limits come from CalculateOffset, which
 * compares content and view in the viewport's local coordinates. _velocity links the phases: a
 * drag builds it up, its end leaves it in place, and the glide uses it up.
 */
#include "engine/canvas/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/canvas/scroll_physics.h"
#include "engine/canvas/slider.h"
#include "engine/core/clock.h"
#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

namespace torv {

using scroll::RubberDelta;
using scroll::SmoothDamp;

namespace {

// Gliding multiplies the speed by a factor, which alone only brings it closer and closer to zero;
// this cut-off ends it.
constexpr float kStopSpeed = 1;           // canvas units a second below which gliding stops
constexpr float kVelocitySmoothing = 10;  // how fast the fling speed follows the drag
}  // namespace

void ScrollRect::Describe(ComponentFields<ScrollRect>& f) {
    f.Field("content", &ScrollRect::_content)
        .Field("viewport", &ScrollRect::_viewport)
        .Field("horizontal", &ScrollRect::_horizontal)
        .Field("vertical", &ScrollRect::_vertical)
        .Field("movementType", &ScrollRect::_movementType)
        .Field("elasticity", &ScrollRect::_elasticity)
        .Field("inertia", &ScrollRect::_inertia)
        .Field("decelerationRate", &ScrollRect::_decelerationRate)
        .Field("wheelSensitivity", &ScrollRect::_wheelSensitivity)
        .Field("horizontalScrollbar", &ScrollRect::_horizontalBar)
        .Field("verticalScrollbar", &ScrollRect::_verticalBar);
}

// GetViewport falls back to this node's own RectTransform and dereferences it, so there has to be
// one.
void ScrollRect::Awake() {
    GetNode().GetOrAdd<RectTransform>();
}

void ScrollRect::SetContent(Ref<RectTransform> content) {
    _content = std::move(content);
    // Without this, the next LateUpdate during a drag would take the distance between the old and
    // the new content's positions for drag speed.
    _hasPrevious = false;
}

void ScrollRect::SetAxes(bool horizontal, bool vertical) {
    _horizontal = horizontal;
    _vertical = vertical;
}

// The old bars are disconnected before their references are replaced, or they would go on
// scrolling this content. Either reference may be empty; that axis then has no bar.
void ScrollRect::SetScrollbars(Ref<Scrollbar> horizontal, Ref<Scrollbar> vertical) {
    if (auto* bar = _horizontalBar.Get()) bar->onValueChanged.Disconnect(this, &ScrollRect::OnHorizontalBar);
    if (auto* bar = _verticalBar.Get()) bar->onValueChanged.Disconnect(this, &ScrollRect::OnVerticalBar);
    _horizontalBar = std::move(horizontal);
    _verticalBar = std::move(vertical);
    if (auto* bar = _horizontalBar.Get()) bar->onValueChanged.Connect(this, &ScrollRect::OnHorizontalBar);
    if (auto* bar = _verticalBar.Get()) bar->onValueChanged.Connect(this, &ScrollRect::OnVerticalBar);
    UpdateScrollbars();
}

RectTransform& ScrollRect::GetViewport() const {
    if (auto* viewport = _viewport.Get()) return *viewport;
    return *GetNode().Get<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const Rect r = GetViewport().GetRect();
    return {r.min, r.Max()};
}

// Measures the content's four world corners in the viewport's local coordinates, so its scale and
// rotation count. The box starts inside out, so the first corner sets both ends. Without content
// the result is the view itself, which leaves nothing to scroll.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* content = _content.Get();
    if (!content) return ViewBounds();
    const RectTransform& viewport = GetViewport();
    Bounds b{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    for (const glm::vec3& corner : content->GetWorldCorners()) {
        const glm::vec2 p = viewport.WorldToLocal(corner);
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    // Content smaller than the view counts as the view's size, grown around its pivot, so that it
    // rests where its pivot puts it.
    const Bounds view = ViewBounds();
    // Content 40 high in a view of 100 has an excess of 60. With pivot 1 all of it goes below, so
    // the content rests at the top; with pivot 0.5, 30 goes to each side.
    const glm::vec2 excess = view.Size() - b.Size();
    for (int axis = 0; axis < 2; ++axis)
        if (excess[axis] > 0) {
            const float pivot = content->GetPivot()[axis];
            b.min[axis] -= excess[axis] * pivot;
            b.max[axis] += excess[axis] * (1 - pivot);
        }
    return b;
}

// The correction that would bring the content back over the view if it were first moved by
// `delta`; zero on an axis that is within bounds or switched off. One edge per axis is enough:
// ContentBounds is at least as large as the view, so closing a gap at one end opens none at the
// other.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset{0};
    if (_movementType == MovementType::Unrestricted || !_content) return offset;
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    content.min += delta;
    content.max += delta;
    const bool axes[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        if (content.min[axis] > view.min[axis])
            offset[axis] = view.min[axis] - content.min[axis];
        else if (content.max[axis] < view.max[axis])
            offset[axis] = view.max[axis] - content.max[axis];
    }
    return offset;
}

// An axis that is switched off keeps its present value, so callers may pass a position changed on
// both.
void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* content = _content.Get();
    if (!content) return;
    glm::vec2 current = content->GetAnchoredPosition();
    if (_horizontal) current.x = position.x;
    if (_vertical) current.y = position.y;
    if (current != content->GetAnchoredPosition()) content->SetAnchoredPosition(current);
}

// Uses the parent's coordinates because the content moves under the pointer during a drag, while
// its parent gives a steady frame to measure the distance in.
bool ScrollRect::PointerInContentParent(glm::vec2 screen, glm::vec2& local) const {
    const RectTransform* content = _content.Get();
    if (!content) return false;
    auto parent = content->GetNode().GetParent();
    if (!parent) return false;
    if (auto* rect = parent->TryGet<RectTransform>()) return rect->ScreenToLocal(screen, local);
    return false;
}

bool ScrollRect::Handles(PointerEventKind kind) const {
    using enum PointerEventKind;
    // Keep this in step with the cases in OnPointerEvent, which ignores other kinds.
    return kind == Down || kind == BeginDrag || kind == Drag || kind == EndDrag || kind == Scroll || kind == Cancel;
}

void ScrollRect::OnPointerEvent(PointerEventKind kind, const PointerEvent& event) {
    RectTransform* content = _content.Get();
    if (!content) return;
    switch (kind) {
        case PointerEventKind::Down:
            _velocity = glm::vec2(0);
            break;
        case PointerEventKind::BeginDrag:
            // On failure _dragging stays as it was, so without an earlier drag the Drag events
            // that follow are ignored as well.
            if (!PointerInContentParent(event.position, _pointerStart)) return;
            _contentStart = content->GetAnchoredPosition();
            _dragging = true;
            _velocity = glm::vec2(0);
            break;
        case PointerEventKind::Drag: {
            glm::vec2 local;
            if (!_dragging || !PointerInContentParent(event.position, local)) return;
            // Worked out from where the drag began, not from the last event; otherwise the
            // resistance below would be applied again to a position that already includes it.
            glm::vec2 position = _contentStart + (local - _pointerStart);
            const glm::vec2 offset = CalculateOffset(position - content->GetAnchoredPosition());
            position += offset;
            // The offset has just put the content flush with the edge; this lets part of the
            // overshoot back in. Dragged 50 past the end of a view of 100, the offset is -50,
            // RubberDelta gives about -21.6, and the content shows 21.6 past the edge.
            if (_movementType == MovementType::Elastic) {
                const glm::vec2 view = ViewBounds().Size();
                for (int axis = 0; axis < 2; ++axis)
                    if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], view[axis]);
            }
            SetContentPosition(position);
            break;
        }
        case PointerEventKind::EndDrag:
        case PointerEventKind::Cancel:
            // _velocity is kept, so LateUpdate carries the content on from the speed of the drag.
            _dragging = false;
            break;
        case PointerEventKind::Scroll: {
            // Away from the player shows what lies above (or, without a vertical axis, to the left).
            const float step = event.scrollDelta * kWheelStepPixels * _wheelSensitivity;
            glm::vec2 position = content->GetAnchoredPosition();
            if (_vertical)
                position.y -= step;
            else
                position.x += step;
            // Elastic content may be wheeled past its end; the spring in LateUpdate brings it
            // back.
            if (_movementType == MovementType::Clamped)
                position += CalculateOffset(position - content->GetAnchoredPosition());
            SetContentPosition(position);
            _velocity = glm::vec2(0);
            break;
        }
        default:
            break;
    }
}

// Left set, _dragging would keep LateUpdate from running the spring and the glide once the
// component is enabled again.
void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = glm::vec2(0);
}

void ScrollRect::LateUpdate(float) {
    RectTransform* content = _content.Get();
    if (!content) return;
    // Scrolling follows real time, so that lists stay smooth while the game is paused.
    const float dt = Clock::UnscaledDeltaTime();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0));
    // During a drag the position belongs to OnPointerEvent, and a spring here would pull against
    // the pointer.
    if (!_dragging && (offset != glm::vec2(0) || _velocity != glm::vec2(0)) && dt > 0) {
        glm::vec2 position = content->GetAnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring comes before inertia and works without it, so content past an end returns
            // even when gliding is off.
            if (_movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = _velocity[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, _elasticity, dt);
                if (std::abs(speed) < kStopSpeed) speed = 0;
                _velocity[axis] = speed;
            } else if (_inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.25, a step of half a second keeps 0.5, and two of them keep 0.25.
                _velocity[axis] *= std::pow(_decelerationRate, dt);
                if (std::abs(_velocity[axis]) < kStopSpeed) _velocity[axis] = 0;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0;
            }
        }
        if (_movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->GetAnchoredPosition());
        SetContentPosition(position);
    }
    // Blends the drag's speed in gradually, so one uneven frame does not decide the fling. Moving
    // 10 units in 0.02 seconds is a speed of 500; the blend factor is 0.2, so from rest _velocity
    // becomes 100.
    if (_dragging && _inertia && _hasPrevious && dt > 0) {
        const glm::vec2 fresh = (content->GetAnchoredPosition() - _previousPosition) / dt;
        _velocity += (fresh - _velocity) * std::min(1.0f, dt * kVelocitySmoothing);
    }
    // Stored after the content has moved, so the next difference covers only what happens from
    // here on.
    _previousPosition = content->GetAnchoredPosition();
    _hasPrevious = true;
    UpdateScrollbars();
    const glm::vec2 normalized = GetNormalizedPosition();
    if (normalized != _lastNormalized) {
        // A stored (-1, -1) means nothing has been recorded yet; the first position is then noted
        // without telling listeners.
        const bool first = _lastNormalized == glm::vec2(-1);
        _lastNormalized = normalized;
        if (!first) onValueChanged.Emit(normalized);
    }
}

// 0 when the lower or left edges meet, 1 when the upper or right ones do. A view from 0 to 100
// over content from -50 to 250 hides 200, which gives 50 / 200 = 0.25. With nothing hidden there
// is no range to divide by, so the answer is one of the two ends.
float ScrollRect::GetNormalizedPosition(int axis) const {
    const Bounds view = ViewBounds(), content = ContentBounds();
    const float hidden = content.Size()[axis] - view.Size()[axis];
    if (hidden <= 0) return view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
    return (view.min[axis] - content.min[axis]) / hidden;
}

glm::vec2 ScrollRect::GetNormalizedPosition() const {
    return {GetNormalizedPosition(0), GetNormalizedPosition(1)};
}

// The inverse of GetNormalizedPosition: finds where the content's lower edge should be and shifts
// by the difference. It sets the position directly, so it also works on an axis closed to
// dragging, and it stops any glide on that axis.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = _content.Get();
    if (!content) return;
    const Bounds view = ViewBounds(), bounds = ContentBounds();
    const float hidden = bounds.Size()[axis] - view.Size()[axis];
    const float wantedMin = view.min[axis] - value * hidden;
    glm::vec2 position = content->GetAnchoredPosition();
    position[axis] += wantedMin - bounds.min[axis];
    if (position != content->GetAnchoredPosition()) content->SetAnchoredPosition(position);
    _velocity[axis] = 0;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

void ScrollRect::UpdateScrollbars() {
    const Bounds view = ViewBounds(), content = ContentBounds();
    const auto update = [&](Scrollbar* bar, int axis) {
        if (!bar) return;
        // The visible share of the content: a view of 200 over content of 800 gives 0.25. Content
        // without size counts as fully visible, which also avoids dividing by zero.
        const float size = content.Size()[axis] > 0 ? view.Size()[axis] / content.Size()[axis] : 1;
        bar->SetSize(std::clamp(size, 0.0f, 1.0f));
        bar->SetValue(GetNormalizedPosition(axis), false);
    };
    update(_horizontalBar.Get(), 0);
    update(_verticalBar.Get(), 1);
}

}  // namespace torv

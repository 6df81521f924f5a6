/*
 * Turns a pointer position into a fraction along a track, that fraction into a value, and the
 * value back into anchors for the handle and fill. Track holds the geometry shared by both
 * widgets, including axis and reversal; Slider maps onto a numeric range, Scrollbar onto 0..1 with
 * a sized handle. Changes go through SetValue, which limits the value, calls Refresh to move the
 * rectangles and then emits the signal.
 */
#include "engine/canvas/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

namespace torv {

// --- Tracks --------------------------------------------------------------------------------------

void Track::SetDirection(SlideDirection direction) {
    _direction = direction;
    Refresh();
}

void Track::SetHandle(Ref<RectTransform> handle) {
    _handle = std::move(handle);
    Refresh();
}

bool Track::Handles(PointerEventKind kind) const {
    using enum PointerEventKind;
    // Drags stay here, so that a track inside a scroll view moves its handle, not the view.
    return kind == BeginDrag || kind == Drag || kind == EndDrag || Selectable::Handles(kind);
}

void Track::OnEnable() {
    Selectable::OnEnable();
    Refresh();
}

int Track::Axis() const {
    return _direction == SlideDirection::LeftToRight || _direction == SlideDirection::RightToLeft ? 0 : 1;
}

bool Track::Reversed() const {
    return _direction == SlideDirection::RightToLeft || _direction == SlideDirection::TopToBottom;
}

// Leaves `fraction` unset when it returns false, so callers must check the result. A local x of 50
// on a track from -100 with width 200 gives 0.75, or 0.25 when reversed. A pointer beyond either
// end counts as that end.
bool Track::PointerFraction(glm::vec2 screen, const RectTransform& area, float& fraction) const {
    glm::vec2 local;
    if (!area.ScreenToLocal(screen, local)) return false;
    const Rect r = area.GetRect();
    const int axis = Axis();
    if (r.size[axis] <= 0) return false;
    fraction = std::clamp((local[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
    if (Reversed()) fraction = 1 - fraction;
    return true;
}

// Reversing swaps the ends as well as mirroring them, which keeps min below max: 0.2..0.5 becomes
// 0.5..0.8. The anchors on the other axis stay as they were.
void Track::Span(RectTransform& rect, float from, float to) const {
    const int axis = Axis();
    glm::vec2 min = rect.GetAnchorMin(), max = rect.GetAnchorMax();
    min[axis] = Reversed() ? 1 - to : from;
    max[axis] = Reversed() ? 1 - from : to;
    rect.SetAnchors(min, max);
}

// --- Sliders -------------------------------------------------------------------------------------

void Slider::Describe(ComponentFields<Slider>& f) {
    DescribeTrack(f);
    f.Field("min", &Slider::_min)
        .Field("max", &Slider::_max)
        .Field("value", &Slider::_value)
        .Field("wholeNumbers", &Slider::_wholeNumbers)
        .Field("fill", &Slider::_fill);
}

void Slider::SetRange(float min, float max, bool wholeNumbers) {
    _min = min;
    _max = max;
    _wholeNumbers = wholeNumbers;
    // Brings the current value into the new range, notifying listeners if that changes it.
    SetValue(_value);
}

void Slider::SetFill(Ref<RectTransform> fill) {
    _fill = std::move(fill);
    Refresh();
}

void Slider::SetValue(float value, bool notify) {
    // The bounds are sorted because std::clamp needs low before high, while a slider may have its
    // min above its max.
    float v = std::clamp(value, std::min(_min, _max), std::max(_min, _max));
    if (_wholeNumbers) v = std::round(v);
    // An unchanged value still needs a refresh: 5 sits at 0.5 in 0..10 but at 0.25 in 0..20.
    if (v == _value) return Refresh();
    _value = v;
    Refresh();
    if (notify) onValueChanged.Emit(_value);
}

float Slider::GetNormalizedValue() const {
    // An empty range gives 0 instead of dividing by zero.
    return _max == _min ? 0 : (_value - _min) / (_max - _min);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(_min + (_max - _min) * value);
}

void Slider::Refresh() {
    const float n = std::clamp(GetNormalizedValue(), 0.0f, 1.0f);
    if (auto* fill = _fill.Get()) Span(*fill, 0, n);
    if (auto* handle = _handle.Get()) Span(*handle, n, n);
}

void Slider::SetFromPointer(glm::vec2 screen) {
    // The track is the area the handle (or else the fill) moves in.
    RectTransform* area = nullptr;
    // Anchors are fractions of the parent, so the pointer has to be measured on the parent too for
    // the handle to land under it.
    if (auto* handle = _handle.Get()) area = handle->GetNode().GetParent()->TryGet<RectTransform>();
    if (!area)
        if (auto* fill = _fill.Get()) area = fill->GetNode().GetParent()->TryGet<RectTransform>();
    if (!area) area = GetNode().TryGet<RectTransform>();
    float fraction;
    if (area && PointerFraction(screen, *area, fraction)) SetNormalizedValue(fraction);
}

void Slider::OnPointerEvent(PointerEventKind kind, const PointerEvent& event) {
    Selectable::OnPointerEvent(kind, event);
    if (!IsInteractable()) return;
    if (kind == PointerEventKind::Down || kind == PointerEventKind::Drag) SetFromPointer(event.position);
}

// --- Scrollbars ----------------------------------------------------------------------------------

void Scrollbar::Describe(ComponentFields<Scrollbar>& f) {
    DescribeTrack(f);
    f.Field("value", &Scrollbar::_value).Field("size", &Scrollbar::_size).Field("steps", &Scrollbar::_steps);
}

void Scrollbar::SetValue(float value, bool notify) {
    float v = std::clamp(value, 0.0f, 1.0f);
    // The steps include both ends: with 5 of them, 0.6 becomes round(2.4) / 4 = 0.5. One step
    // would divide by zero, hence the test.
    if (_steps > 1) v = std::round(v * (_steps - 1)) / (_steps - 1);
    if (v == _value) return Refresh();
    _value = v;
    Refresh();
    if (notify) onValueChanged.Emit(_value);
}

void Scrollbar::SetSize(float size) {
    _size = std::clamp(size, 0.0f, 1.0f);
    Refresh();
}

void Scrollbar::SetSteps(int steps) {
    _steps = steps;
    SetValue(_value);
}

void Scrollbar::Refresh() {
    auto* handle = _handle.Get();
    if (!handle) return;
    // The value covers only the room the handle leaves free. With size 0.2, value 0.5 spans
    // 0.4..0.6 and value 1 spans 0.8..1.
    const float start = _value * (1 - _size);
    Span(*handle, start, start + _size);
}

void Scrollbar::OnPointerEvent(PointerEventKind kind, const PointerEvent& event) {
    Selectable::OnPointerEvent(kind, event);
    auto* handle = _handle.Get();
    if (!IsInteractable() || !handle) return;
    auto* area = handle->GetNode().GetParent()->TryGet<RectTransform>();
    float fraction;
    if (!area || !PointerFraction(event.position, *area, fraction)) return;
    const float start = _value * (1 - _size);
    if (kind == PointerEventKind::Down) {
        // Grabbing the handle keeps the grip; pressing the track beside it centres it there.
        const bool onHandle = fraction >= start && fraction <= start + _size;
        _grabOffset = onHandle ? fraction - start : _size / 2;
    }
    if (kind == PointerEventKind::Down || kind == PointerEventKind::Drag) {
        // A handle filling the track has nowhere to go, and the division below would be by zero.
        if (_size >= 1) return;
        // The inverse of Refresh. A handle at 0.4..0.6 grabbed at 0.45 has an offset of 0.05;
        // dragged to 0.65 it gives 0.6 / 0.8 = 0.75.
        SetValue((fraction - _grabOffset) / (1 - _size));
    }
}

}  // namespace torv

#pragma once
/// A value picked by dragging along a track (a slider), and the bar beside a scroll view that
/// shows and moves its position (a scrollbar).
#include "engine/canvas/selectable.h"

namespace torv {

TORV_ENUM(SlideDirection, std::uint8_t, LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3)

/// What sliders and scrollbars share: a direction, a handle rectangle, and the pointer's place on
/// the track.
class Track : public Selectable {
public:
    SlideDirection GetDirection() const { return _direction; }
    void SetDirection(SlideDirection direction);
    void SetHandle(Ref<RectTransform> handle);

    /// The value changed by the player or by code (unless told not to notify).
    Signal<float> onValueChanged;

    bool Handles(PointerEventKind kind) const override;
    void OnEnable() override;

protected:
    template <class T>
    static void DescribeTrack(ComponentFields<T>& f) {
        DescribeSelectable(f);
        f.template Field<SlideDirection>("direction", &Track::_direction)
            .template Field<Ref<RectTransform>>("handle", &Track::_handle);
    }
    int Axis() const;
    bool Reversed() const;
    /// The pointer's place along the track, 0 at the start and 1 at the end, or false off-canvas.
    bool PointerFraction(glm::vec2 screen, const RectTransform& area, float& fraction) const;
    /// Sets a child rectangle's anchors to span [from, to] of its parent along the track's axis.
    void Span(RectTransform& rect, float from, float to) const;
    virtual void Refresh() = 0;

    SlideDirection _direction = SlideDirection::LeftToRight;
    Ref<RectTransform> _handle;
};

class Slider : public Track {
public:
    static void Describe(ComponentFields<Slider>& fields);

    float GetValue() const { return _value; }
    /// Clamps to the range (and rounds with whole numbers); `notify` false skips `onValueChanged`.
    void SetValue(float value, bool notify = true);
    float GetNormalizedValue() const;
    void SetNormalizedValue(float value);
    void SetRange(float min, float max, bool wholeNumbers = false);
    void SetFill(Ref<RectTransform> fill);

    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override;

protected:
    void Refresh() override;

private:
    void SetFromPointer(glm::vec2 screen);

    float _min = 0, _max = 1, _value = 0;
    bool _wholeNumbers = false;
    Ref<RectTransform> _fill;
};

class Scrollbar : public Track {
public:
    static void Describe(ComponentFields<Scrollbar>& fields);

    /// 0 at the start of the track, 1 at the end.
    float GetValue() const { return _value; }
    void SetValue(float value, bool notify = true);
    /// The handle's share of the track, 0..1.
    float GetSize() const { return _size; }
    void SetSize(float size);
    /// Snaps the value to this many steps; 0 or 1 for none.
    void SetSteps(int steps);

    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override;

protected:
    void Refresh() override;

private:
    float _value = 0, _size = 0.2f;
    int _steps = 0;
    float _grabOffset = 0;  // where along the handle it was grabbed, as a fraction of the track
};

}  // namespace torv

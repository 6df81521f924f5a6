#pragma once
/// A scroll view: content larger than its viewport, dragged or wheeled, gliding on after a fling
/// and pulled back when dragged past its ends (or stopped there). Its normalised position is
/// 0..1 per axis: 0 at the left and the bottom.
#include "engine/canvas/rect_transform.h"
#include "engine/input/pointer_handler.h"

namespace torv {

class Scrollbar;

TORV_ENUM(MovementType, std::uint8_t, Unrestricted = 0, Elastic = 1, Clamped = 2)

class ScrollRect : public PointerTarget {
public:
    static constexpr float kWheelStepPixels = 60;

    static void Describe(ComponentFields<ScrollRect>& fields);

    void SetContent(Ref<RectTransform> content);
    RectTransform* GetContent() const { return _content.Get(); }
    /// The visible area; the scroll view's own rectangle when none is set.
    void SetViewport(Ref<RectTransform> viewport) { _viewport = std::move(viewport); }
    RectTransform& GetViewport() const;
    void SetAxes(bool horizontal, bool vertical);
    void SetMovementType(MovementType type) { _movementType = type; }
    /// Seconds the content takes to spring back (roughly).
    void SetElasticity(float seconds) { _elasticity = seconds; }
    void SetInertia(bool on) { _inertia = on; }
    /// The share of the speed left after a second of gliding.
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    void SetWheelSensitivity(float sensitivity) { _wheelSensitivity = sensitivity; }
    void SetScrollbars(Ref<Scrollbar> horizontal, Ref<Scrollbar> vertical);

    glm::vec2 GetVelocity() const { return _velocity; }
    void StopMovement() { _velocity = glm::vec2(0); }
    bool IsDragging() const { return _dragging; }

    glm::vec2 GetNormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float GetNormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);

    Signal<glm::vec2> onValueChanged;

    bool Handles(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override;
    void Awake() override;
    void LateUpdate(float dt) override;
    void OnDisable() override;

private:
    struct Bounds {
        glm::vec2 min{0}, max{0};
        glm::vec2 Size() const { return max - min; }
    };
    /// The content's extent in the viewport's space, grown to the viewport where it is smaller.
    Bounds ContentBounds() const;
    Bounds ViewBounds() const;
    /// How far the content must move to be back within its limits after moving by `delta`.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 position);
    bool PointerInContentParent(glm::vec2 screen, glm::vec2& local) const;
    void UpdateScrollbars();
    void OnHorizontalBar(float value) { SetNormalizedPosition(value, 0); }
    void OnVerticalBar(float value) { SetNormalizedPosition(value, 1); }

    Ref<RectTransform> _content, _viewport;
    bool _horizontal = true, _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _wheelSensitivity = 1;
    Ref<Scrollbar> _horizontalBar, _verticalBar;

    glm::vec2 _velocity{0};
    bool _dragging = false;
    glm::vec2 _pointerStart{0}, _contentStart{0};
    glm::vec2 _previousPosition{0};
    glm::vec2 _lastNormalized{-1};
    bool _hasPrevious = false;
};

}  // namespace torv

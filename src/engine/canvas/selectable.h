#pragma once
/// Base of the widgets a player presses: whether it is interactable (also through canvas groups),
/// how it shows its state (colour tint or sprite swap on a target graphic), and a press scale.
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/core/enum.h"
#include "engine/input/pointer_handler.h"

namespace torv {

TORV_ENUM(Transition, std::uint8_t, None = 0, ColorTint = 1, SpriteSwap = 2)
TORV_ENUM(SelectableState, std::uint8_t, Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3)

class Selectable : public PointerTarget {
public:
    bool IsInteractable() const;
    void SetInteractable(bool on);
    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition);
    Graphic* GetTargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Ref<Graphic> graphic);
    /// The scale the node takes while pressed, relative to its scale at the press; 1 for none.
    void SetPressScale(float scale) { _pressScale = scale; }
    void SetColors(Color normal, Color highlighted, Color pressed, Color disabled);
    void SetSprites(std::string highlighted, std::string pressed, std::string disabled);

    SelectableState GetState() const;
    bool IsPressed() const { return _pressed; }

    bool Handles(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override;

    void Awake() override;
    void OnEnable() override { ApplyState(); }
    void OnDisable() override;

protected:
    /// Tracks keep still under the finger (1); buttons give way.
    explicit Selectable(float pressScale = 1) : _pressScale(pressScale) {}

    template <class T>
    static void DescribeSelectable(ComponentFields<T>& f) {
        f.template Field<bool>("interactable", &Selectable::_interactable)
            .template Field<Transition>("transition", &Selectable::_transition)
            .template Field<Ref<Graphic>>("targetGraphic", &Selectable::_targetGraphic)
            .template Field<Color>("normalColor", &Selectable::_normalColor)
            .template Field<Color>("highlightedColor", &Selectable::_highlightedColor)
            .template Field<Color>("pressedColor", &Selectable::_pressedColor)
            .template Field<Color>("disabledColor", &Selectable::_disabledColor)
            .template Field<std::string>("highlightedSprite", &Selectable::_highlightedSprite)
            .template Field<std::string>("pressedSprite", &Selectable::_pressedSprite)
            .template Field<std::string>("disabledSprite", &Selectable::_disabledSprite)
            .template Field<float>("pressScale", &Selectable::_pressScale);
    }
    /// Shows the current state on the target graphic.
    void ApplyState();
    void Release();

private:
    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    Ref<Graphic> _targetGraphic;
    Color _normalColor{1, 1, 1, 1};
    Color _highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::string _highlightedSprite, _pressedSprite, _disabledSprite;
    float _pressScale;

    bool _pressed = false;
    bool _hovered = false;
    Color _baseColor{}, _writtenColor{};
    std::string _baseSprite, _writtenSprite;
    bool _baseTaken = false;
    glm::vec3 _scaleBeforePress{1};
};

/// A button: `onClick` runs when a press is released over it while it is interactable.
class Button : public Selectable {
public:
    static constexpr float kDefaultPressScale = 0.94f;

    Button() : Selectable(kDefaultPressScale) {}
    static void Describe(ComponentFields<Button>& fields);

    Signal<> onClick;

    bool Handles(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override;
};

}  // namespace torv

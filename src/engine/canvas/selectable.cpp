/*
 * Keeps pressed and hovered flags from pointer events and shows the resulting state on a target
 * graphic, by tinting its colour or swapping its sprite. Setters and events change the flags or
 * the look, then call ApplyState, which works the state out afresh through GetState. ApplyState
 * remembers what it last wrote, so that it can tell its own colour and sprite from ones set
 * elsewhere. Button adds a click signal on top and leaves the other events to Selectable.
 */
#include "engine/canvas/selectable.h"

#include "engine/canvas/image.h"
#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

namespace torv {

namespace {
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

void Selectable::Awake() {
    if (!_targetGraphic)
        if (auto* graphic = GetNode().TryGet<Graphic>()) _targetGraphic = Ref<Graphic>(graphic);
}

// Release gives back the scale taken at the press. The hover flag is cleared without repainting;
// OnEnable applies the state again.
void Selectable::OnDisable() {
    if (_pressed) Release();
    _hovered = false;
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::IsInteractable(GetNode());
}

void Selectable::SetInteractable(bool on) {
    // Set before Release, whose ApplyState then already finds the widget disabled.
    _interactable = on;
    if (!on && _pressed) Release();
    ApplyState();
}

void Selectable::SetTransition(Transition transition) {
    _transition = transition;
    ApplyState();
}

void Selectable::SetTargetGraphic(Ref<Graphic> graphic) {
    _targetGraphic = std::move(graphic);
    // Makes ApplyState take the new graphic's own colour and sprite as the base, instead of
    // comparing them with what was written to the old one.
    _baseTaken = false;
    ApplyState();
}

void Selectable::SetColors(Color normal, Color highlighted, Color pressed, Color disabled) {
    _normalColor = normal;
    _highlightedColor = highlighted;
    _pressedColor = pressed;
    _disabledColor = disabled;
    ApplyState();
}

void Selectable::SetSprites(std::string highlighted, std::string pressed, std::string disabled) {
    _highlightedSprite = std::move(highlighted);
    _pressedSprite = std::move(pressed);
    _disabledSprite = std::move(disabled);
    ApplyState();
}

SelectableState Selectable::GetState() const {
    // The order is the priority: disabled hides a press, and a press hides hovering, so a press
    // dragged off the widget still shows as pressed until Up or Cancel.
    if (!IsInteractable()) return SelectableState::Disabled;
    if (_pressed) return SelectableState::Pressed;
    if (_hovered) return SelectableState::Highlighted;
    return SelectableState::Normal;
}

void Selectable::ApplyState() {
    Graphic* graphic = _targetGraphic.Get();
    if (!graphic) return;
    // The graphic's own colour and sprite are the base that the states modify; when someone else
    // changed them since (a screen recolouring its button), theirs is the new base.
    auto* image = dynamic_cast<Image*>(graphic);
    // Without the comparison tints would pile up: a white base pressed at 0.78 would be read back
    // as 0.78 and become 0.61 on the next call.
    if (!_baseTaken || !(graphic->GetColor() == _writtenColor)) _baseColor = graphic->GetColor();
    if (image && (!_baseTaken || image->GetSprite() != _writtenSprite)) _baseSprite = image->GetSprite();
    _baseTaken = true;
    const SelectableState state = GetState();
    if (_transition == Transition::ColorTint) {
        const Color tint = state == SelectableState::Disabled      ? _disabledColor
                           : state == SelectableState::Pressed     ? _pressedColor
                           : state == SelectableState::Highlighted ? _highlightedColor
                                                                   : _normalColor;
        graphic->SetColor(Multiply(_baseColor, tint));
    } else if (_transition == Transition::SpriteSwap && image) {
        const std::string& swap = state == SelectableState::Disabled      ? _disabledSprite
                                  : state == SelectableState::Pressed     ? _pressedSprite
                                  : state == SelectableState::Highlighted ? _highlightedSprite
                                                                          : _baseSprite;
        // A state without a sprite of its own shows the base sprite.
        image->SetSprite(swap.empty() ? _baseSprite : swap);
    }
    _writtenColor = graphic->GetColor();
    if (image) _writtenSprite = image->GetSprite();
}

bool Selectable::Handles(PointerEventKind kind) const {
    using enum PointerEventKind;
    return kind == Down || kind == Up || kind == Enter || kind == Exit || kind == Cancel;
}

void Selectable::Release() {
    _pressed = false;
    // Puts back the stored scale rather than dividing. With a press scale of 1 the node's scale is
    // left alone.
    if (_pressScale != 1) GetNode().SetLocalScale(_scaleBeforePress);
    ApplyState();
}

void Selectable::OnPointerEvent(PointerEventKind kind, const PointerEvent& event) {
    switch (kind) {
        case PointerEventKind::Down:
            // A second Down during a press must not store the shrunken scale as the one to return
            // to.
            if (!IsInteractable() || _pressed) return;
            _pressed = true;
            _scaleBeforePress = GetNode().GetLocalScale();
            if (_pressScale != 1)
                GetNode().SetLocalScale(glm::vec3(_scaleBeforePress.x * _pressScale, _scaleBeforePress.y * _pressScale,
                                                  _scaleBeforePress.z));
            break;
        case PointerEventKind::Up:
        case PointerEventKind::Cancel:
            if (_pressed) Release();
            if (kind == PointerEventKind::Cancel) _hovered = false;
            break;
        case PointerEventKind::Enter:
            _hovered = true;
            break;
        case PointerEventKind::Exit:
            _hovered = false;
            break;
        default:
            break;
    }
    ApplyState();
}

void Button::Describe(ComponentFields<Button>& f) {
    DescribeSelectable(f);
}

bool Button::Handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Click || Selectable::Handles(kind);
}

void Button::OnPointerEvent(PointerEventKind kind, const PointerEvent& event) {
    if (kind != PointerEventKind::Click) return Selectable::OnPointerEvent(kind, event);
    // Checked at the click itself, since the widget may have been disabled after the press.
    if (IsInteractable() && IsActiveAndEnabled()) onClick.Emit();
}

}  // namespace torv

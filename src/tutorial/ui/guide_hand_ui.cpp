/*
 * Draws the pointing hand and plays its tap effect, over a screen control or over a board element.
 * On the screen, OnOpen looks up the template parts, after which ShowClickUI places a hole with
 * the hand on it, or ShowDrag sets up a stroke that OnTick then moves frame by frame. The current
 * motion decides both which effect plays and whether OnTick does anything. The world hand takes
 * its motion from the opening parameters and does not move the hand itself. Both keep one effect
 * handle, which is stopped before a new effect starts and again on closing.
 */
#include "tutorial/ui/guide_hand_ui.h"

#include <algorithm>

#include "catalog/res_define.h"
#include "core/audio/sfx_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "tutorial/ui/guide_hole.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"

namespace torv::tutorial {

using catalog::ResDefine;

// Both screens are built from the same template, so a change to its node names affects the two of
// them.
TORV_REGISTER_UI(GuideHandUI, ui::UIRow::Top(ResDefine::UiGuide::GuideHandUI, 27).OpenMore().Permanent())
TORV_REGISTER_UI(GuideHandSceneUI, ui::UIRow::Bottom(ResDefine::UiGuide::GuideHandUI, 0).OpenMore())

namespace {

/// The tap effect of a motion: none for a drag or no motion. The hand over a screen control taps
/// for `ClickUI` as well; the hand in the world knows only the taps on an element.
const core::AssetUri* TapEffectOf(HandMotionType motion, bool overScreen) {
    switch (motion) {
        case HandMotionType::ClickUI:
            return overScreen ? &ResDefine::SfxGuide::EffGuideClick.Uri() : nullptr;
        case HandMotionType::ClickElement:
            return &ResDefine::SfxGuide::EffGuideClick.Uri();
        case HandMotionType::DoubleClickElement:
            return &ResDefine::SfxGuide::EffGuideDoubleclick.Uri();
        default:
            return nullptr;
    }
}

// Returns null when the motion has no effect or the hand is missing; MarkDead accepts that null
// later.
std::shared_ptr<core::ParticleSfx> PlayTapEffect(const Ref<Node>& hand, HandMotionType motion, bool overScreen) {
    const core::AssetUri* effect = TapEffectOf(motion, overScreen);
    if (!effect || !hand) return nullptr;
    return core::SfxManager::PlayParticleSfx(hand, effect, true, GuideHandUI::kTapEffectOffset);
}

// Stops the effect and drops the handle, so repeated calls are harmless.
void MarkDead(std::shared_ptr<core::ParticleSfx>& sfx) {
    if (sfx) core::SfxManager::StopSfx(sfx, false);
    sfx.reset();
}

}  // namespace

// Parts are found by their path in the template. Raycaster is not among them and stays empty until
// OnOpen fills it in.
GuideHandUiElements::GuideHandUiElements(const Ref<Node>& root)
    : _transform(root),
      Left(FindPart<RectTransform>(root, "Mask/Left")),
      Right(FindPart<RectTransform>(root, "Mask/Right")),
      Top(FindPart<RectTransform>(root, "Mask/Top")),
      Bottom(FindPart<RectTransform>(root, "Mask/Bottom")),
      Center(FindPart<RectTransform>(root, "Center")),
      Hand(FindPart<RectTransform>(root, "Hand")) {}

GuideHandUI::GuideHandUI() = default;
GuideHandUI::~GuideHandUI() = default;

// Empty until OnOpen has run, or when the template has no hand.
Ref<Node> GuideHandUI::HandNode() const {
    return _elements && _elements->Hand ? _elements->Hand->GetNodeRef() : Ref<Node>();
}

void GuideHandUI::OnOpen(const ui::UIParams&) {
    _elements = std::make_unique<GuideHandUiElements>(GetUITransform());
    _elements->Raycaster = GetGraphicRaycaster();
    // The centre goes one sorting step above the screen's own canvas: with the canvas at 100 it is
    // layered at 101.
    if (_elements->Center)
        ui::UIHelper::AddCanvasLayer(_elements->Center->GetNodeRef(), GetUICanvas()->GetSortingOrder() + 1);
}

void GuideHandUI::ShowClickUI(glm::vec2 position, glm::vec2 size, bool blockEvent, bool right) {
    if (!_elements) return;
    // Leaving the drag motion also stops OnTick from moving the hand away from the control.
    _motion = HandMotionType::ClickUI;
    _blockEvent = blockEvent;
    _holePosition = position;
    _holeSize = size;
    // With blockEvent false the panels are still placed, but the disabled raycaster lets touches
    // through.
    if (_elements->Raycaster) _elements->Raycaster->SetEnabled(blockEvent);
    HolePanels{_elements->Center, _elements->Left, _elements->Right, _elements->Top, _elements->Bottom}.Place(position,
                                                                                                              size);
    const float x = position.x, y = position.y;
    if (_elements->Hand) {
        // A drag hides the hand between strokes, so it may be inactive when a tap follows.
        _elements->Hand->GetNode().SetActive(true);
        _elements->Hand->GetNode().SetLocalPosition(glm::vec3(x, y, 0));
    }
    PlayAnimation(right);
}

void GuideHandUI::PlayAnimation(bool right) {
    if (!_elements || !_elements->Hand) return;
    Node& hand = _elements->Hand->GetNode();
    // The template's hand is used as it is for the right side and mirrored in x for the left.
    hand.SetLocalScale(glm::vec3(right ? 1.0f : -1.0f, 1, 1));
    MarkDead(_clickSfx);
    _clickSfx = PlayTapEffect(hand.Self(), _motion, true);
}

void GuideHandUI::ShowDrag(const Ref<Node>& target, glm::vec2 offset) {
    _motion = HandMotionType::DragElement;
    _followTarget = target;
    _dragOffset = offset;
    // Both counters restart, so a new drag begins at its target even if the last one was halfway
    // or resting.
    _dragProgress = 0;
    _dragDelayTime = 0;
    // A drag leaves every touch to the board.
    if (_elements && _elements->Raycaster) _elements->Raycaster->SetEnabled(false);
}

void GuideHandUI::StopAnimation() {
    MarkDead(_clickSfx);
}

void GuideHandUI::OnTick(float deltaTime) {
    BaseUI::OnTick(deltaTime);
    if (_motion != HandMotionType::DragElement || !_elements || !_elements->Hand) return;
    Node& hand = _elements->Hand->GetNode();
    // Progress above 1 means the stroke is over and the hand rests hidden. With ticks of 0.25 s
    // progress goes 0.5, 1.0, 1.5, and the third tick hides the hand. The rest then adds up to 1.0
    // over four ticks, which is not yet more than kStrokeRestSeconds, and the fifth starts the
    // next stroke.
    if (_dragProgress > 1) {
        _dragDelayTime += deltaTime;
        if (_dragDelayTime <= kStrokeRestSeconds) return;
        // The target can vanish during the rest, and without it there is no place to start from,
        // so the screen closes itself.
        if (!_followTarget) {
            ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
            return;
        }
        _dragProgress = 0;
        _dragDelayTime = 0;
        hand.SetActive(true);
        hand.SetWorldPosition(_followTarget->GetWorldPosition());
        return;
    }
    if (!_followTarget) {
        ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
        return;
    }
    _dragProgress += kStrokeSpeed * deltaTime;
    const glm::vec3 from = _followTarget->GetWorldPosition();
    const glm::vec3 scale = _followTarget->GetLossyScale();
    // The offset is in the target's own units, so its world scale is applied. An offset of 100 in
    // x at progress 0.5 and scale 2 moves the hand 100 world units. The clamp keeps the last tick,
    // where progress passes 1, from overshooting the end.
    const glm::vec2 along = _dragOffset * std::clamp(_dragProgress, 0.0f, 1.0f) * glm::vec2(scale.x, scale.y);
    hand.SetWorldPosition(glm::vec3(from.x + along.x, from.y + along.y, 0));
    if (_dragProgress > 1) hand.SetActive(false);
}

void GuideHandUI::OnClose() {
    StopAnimation();
}

GuideHandSceneUI::GuideHandSceneUI() = default;
GuideHandSceneUI::~GuideHandSceneUI() = default;

void GuideHandSceneUI::OnOpen(const ui::UIParams& paramsList) {
    // Without a motion parameter the previous value stays, which is None at first and plays no
    // effect.
    if (const auto* motion = ui::GetParam<HandMotionType>(paramsList, 0)) _motion = *motion;
    _hand = FindChild("Hand");
    // The world hand shows only the hand: the screen's catching panels stay out of the way.
    SetActive("Mask", false);
    MarkDead(_clickSfx);
    // Needs the motion and the hand set above, since they choose the effect and the node it hangs
    // on.
    _clickSfx = PlayTapEffect(_hand, _motion, false);
}

void GuideHandSceneUI::StopAnimation() {
    MarkDead(_clickSfx);
}

void GuideHandSceneUI::OnClose() {
    StopAnimation();
}

}  // namespace torv::tutorial

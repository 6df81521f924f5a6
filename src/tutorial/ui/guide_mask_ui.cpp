/*
 * Drives the tutorial mask: OnOpen looks up the template's parts and hooks up taps, then Set
 * places hole, arrow and tip, and does nothing before those parts exist. From then on OnTick keeps
 * the hole on a followed target and advances the typed tip. CloseAfterEffect stops the effects,
 * fades everything out and closes the screen when the fade ends. A new Set during that fade kills
 * it and takes the mask over, which is why the tweens and the closing flag are reset there first.
 * The dead-land variant shares only the frame's close-in animation.
 */
#include "tutorial/ui/guide_mask_ui.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "catalog/res_define.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/entity/template_child.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "design_data/constants/configure.h"
#include "engine/anim/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "tutorial/ui/guide_hole.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/effects/type_writer_effect.h"
#include "ui/layout/ui_raycast.h"

namespace torv::tutorial {

using catalog::ResDefine;

TORV_REGISTER_UI(GuideMaskUI, ui::UIRow::Top(ResDefine::UiGuide::GuideMaskUI, 50))
TORV_REGISTER_UI(GuideMaskUIDead, ui::UIRow::Top(ResDefine::UiGuide::GuideMaskUIDead, 50))

namespace {

constexpr std::string_view kCenter = "Center";
constexpr std::string_view kTips = "TipsContent";
constexpr std::string_view kDeadRound = "DarkMaskGroup/Round";
constexpr std::string_view kRoundCorners = "Corners";
constexpr std::string_view kRectEdge = "Edge";

// Emptying the handle also frees its slot: Set and PlaceArrow start an effect only while the
// matching handle is empty.
void StopEffect(std::shared_ptr<core::ParticleSfx>& sfx) {
    if (sfx) core::SfxManager::StopSfx(sfx, true);
    sfx.reset();
}

/// Closes a frame in on its hole, from `kFrameStartScale` times its size to its place over
/// `kFrameSeconds`, or sets it there at once. What it draws shows the finished spotlight from the
/// first frame: its dark corners stay on the hole (scaled with the frame, they would lie over the
/// panels as dark squares), and its line, the gold ring or edge, drawn as many times as thick as
/// the frame is large, fades in as it thins, so that it sweeps in all but unseen and lands whole.
void CloseIn(const Ref<Node>& frame, bool animate) {
    if (!frame) return;
    // KillTweens does not touch the frames, so a close-in still running from an earlier placement
    // is stopped here; it would otherwise go on overwriting the scale.
    Tweens::Kill(*frame);
    const Ref<Node> corners(frame->TryFind(kRoundCorners));
    std::vector<Ref<Graphic>> lines;
    for (int i = 0; i < frame->GetChildCount(); ++i)
        if (const Ref<Node> part = frame->GetChild(i); part && part != corners)
            if (auto* line = part->TryGet<Graphic>()) lines.emplace_back(line);
    // Captures by value because the tween calls it after CloseIn has returned, and tests the
    // handles each time since the nodes may be gone by then. The scale must stay above 0 for the
    // divisions. At 9 the corners get 1/9, which cancels the frame's scale, and the lines an alpha
    // of 1/81; at 3 the alpha is 1/9, at 1 it is full.
    const auto setScale = [frame, corners, lines](float scale) {
        if (frame) frame->SetLocalScale(glm::vec3(scale, scale, 1));
        if (corners) corners->SetLocalScale(glm::vec3(1 / scale, 1 / scale, 1));
        for (const Ref<Graphic>& line : lines) {
            if (!line) continue;
            Color color = line->GetColor();
            color.a = std::min(1.0f, 1 / (scale * scale));
            line->SetColor(color);
        }
    };
    // Setting scale 1 also restores corners and line alpha that an interrupted close-in left part
    // way.
    if (!animate) {
        setScale(1);
        return;
    }
    // Applied at once, so that the frame does not show at its old scale before the tween's first
    // step.
    setScale(GuideMaskUI::kFrameStartScale);
    Tween::Value<float>(*frame, GuideMaskUI::kFrameStartScale, 1.0f, GuideMaskUI::kFrameSeconds, setScale);
}

}  // namespace

// A part the template lacks leaves its handle empty, so the methods test each handle before use.
GuideMaskUIElement::GuideMaskUIElement(const Ref<Node>& root)
    : _transform(root),
      Left(FindPart<RectTransform>(root, "DarkMaskGroup/Left")),
      Right(FindPart<RectTransform>(root, "DarkMaskGroup/Right")),
      Top(FindPart<RectTransform>(root, "DarkMaskGroup/Top")),
      Bottom(FindPart<RectTransform>(root, "DarkMaskGroup/Bottom")),
      Round(FindPart<RectTransform>(root, "DarkMaskGroup/Round")),
      Rectangle(FindPart<RectTransform>(root, "DarkMaskGroup/Rectangle")),
      MaskGroup(FindPart<CanvasGroup>(root, "DarkMaskGroup")),
      Center(FindPart<RectTransform>(root, kCenter)),
      TipsContentTransform(FindPart<RectTransform>(root, kTips)),
      TypeWriter(FindPart<ui::TypeWriterEffect>(root, "TipsContent/DesText")),
      TipGroup(FindPart<CanvasGroup>(root, kTips)) {}

GuideMaskUI::GuideMaskUI() = default;
GuideMaskUI::~GuideMaskUI() = default;

Ref<RectTransform> GuideMaskUI::HoleRect() const {
    return _guideMaskUiElement ? _guideMaskUiElement->Center : Ref<RectTransform>();
}

void GuideMaskUI::OnOpen(const ui::UIParams& paramsList) {
    // Without an argument the id keeps its earlier value, 0 on a new mask.
    if (const int* id = ui::GetParam<int>(paramsList, 0)) _guideId = *id;
    _guideMaskUiElement = std::make_unique<GuideMaskUIElement>(GetUITransform());
    const auto& parts = *_guideMaskUiElement;
    // One sorting step above the mask's own canvas, so that the hole's part and the effects
    // attached to it are layered over the dark panels.
    if (parts.Center) ui::UIHelper::AddCanvasLayer(parts.Center->GetNodeRef(), GetUICanvas()->GetSortingOrder() + 1);
    for (const auto& panel : {parts.Left, parts.Right, parts.Top, parts.Bottom, parts.Center})
        if (panel)
            ui::UIHelper::AddEvent(panel->GetNodeRef(), this, ui::PlainCallback([this] { OnMaskClick(); }),
                                   ui::EventSystemType::Click);
    _isShowTips = false;
    _closing = false;
}

// Taps on the dark panels and on the hole both end here; the event carries the guide id but not
// which part was hit.
void GuideMaskUI::OnMaskClick() {
    core::EventManager::Send(core::ClickMaskEvent(_guideId));
}

// Covers the tip's scale, the tip's fade and the whole mask's fade. The frame's tween is left to
// CloseIn.
void GuideMaskUI::KillTweens() {
    if (!_guideMaskUiElement) return;
    const auto& parts = *_guideMaskUiElement;
    if (parts.TipsContentTransform) Tweens::Kill(parts.TipsContentTransform->GetNode());
    if (parts.TipGroup) Tweens::Kill(*parts.TipGroup);
    if (parts.MaskGroup) Tweens::Kill(*parts.MaskGroup);
}

void GuideMaskUI::Set(glm::vec2 position, glm::vec2 size, GuideArrowDirection arrowDir, const std::string& tipText,
                      glm::vec2 tipsPercent, bool isCenterClickOn, GuideMaskShape maskShape, bool doAnim) {
    if (!_guideMaskUiElement) return;
    KillTweens();
    _closing = false;
    // Drops the old target, so that OnTick cannot pull the new hole back to it. Follow therefore
    // has to be called after Set, not before.
    _follow = nullptr;
    _shape = maskShape;
    const auto& parts = *_guideMaskUiElement;
    const bool round = maskShape == GuideMaskShape::Ellipse || maskShape == GuideMaskShape::Circle;
    if (parts.Round) parts.Round->GetNode().SetActive(round);
    if (parts.Rectangle) parts.Rectangle->GetNode().SetActive(maskShape == GuideMaskShape::Rectangle);
    PlaceHole(position, size, maskShape, doAnim);
    _centerClickOn = isCenterClickOn;
    if (parts.Center)
        if (auto* hit = parts.Center->GetNode().TryGet<ui::UIRaycast>()) hit->SetRaycastTarget(isCenterClickOn);
    // The handle keeps a repeated Set from stacking a second circle on the hole.
    if (arrowDir != GuideArrowDirection::None && !_circleSfx && parts.Center)
        _circleSfx = core::SfxManager::PlayParticleSfx(parts.Center->GetNodeRef(),
                                                       &ResDefine::SfxEffGuideCircle::EffGuideCircle.Uri(), true);
    PlaceArrow(arrowDir);
    PlaceTip(tipText, tipsPercent);
}

void GuideMaskUI::PlaceHole(glm::vec2 position, glm::vec2 size, GuideMaskShape shape, bool doAnim) {
    const auto& parts = *_guideMaskUiElement;
    // OnTick measures the followed target's movement against these two values, so they must change
    // with every placement.
    _holePosition = position;
    _holeSize = size;
    HolePanels{parts.Center, parts.Left, parts.Right, parts.Top, parts.Bottom}.Place(position, size);
    const float x = position.x, y = position.y, w = size.x, h = size.y;
    Ref<RectTransform> frame;
    if (shape == GuideMaskShape::Circle || shape == GuideMaskShape::Ellipse) {
        // For a 200 by 100 hole, Circle takes the longer side and gives a 420 by 420 frame, while
        // Ellipse gives 420 by 210. The corners child stays at 200 by 100 in both cases.
        const float side = std::max(w, h);
        const glm::vec2 span = shape == GuideMaskShape::Circle ? glm::vec2{side, side} : glm::vec2{w, h};
        PlaceRect(parts.Round, {x, y}, span * kRoundFrameScale);
        PlaceRect(FindPart<RectTransform>(parts.Round ? parts.Round->GetNodeRef() : Ref<Node>(), kRoundCorners), {0, 0},
                  {w, h});
        frame = parts.Round;
    } else {
        // The same 200 by 100 hole gets a frame of 300 by 210, and below it an edge of 220 by 120.
        PlaceRect(parts.Rectangle, {x, y}, {w * kRectFrameScale, h * kRectFrameScale + kRectFrameExtraHeight});
        // The gold edge runs just outside the hole's sharp corners, whatever the frame's size.
        PlaceRect(FindPart<RectTransform>(parts.Rectangle ? parts.Rectangle->GetNodeRef() : Ref<Node>(), kRectEdge),
                  {0, 0}, {w + 2 * kRectEdgeMargin, h + 2 * kRectEdgeMargin});
        frame = parts.Rectangle;
    }
    // An interrupted close may have left the mask partly faded.
    if (parts.MaskGroup) parts.MaskGroup->SetAlpha(1);
    if (frame) CloseIn(frame->GetNodeRef(), doAnim);
}

void GuideMaskUI::PlaceArrow(GuideArrowDirection direction) {
    const auto& parts = *_guideMaskUiElement;
    if (direction == GuideArrowDirection::None) {
        StopEffect(_arrowSfx);
        return;
    }
    struct Placement {
        GuideArrowDirection direction;
        glm::vec2 position;
        float angle;
    };
    constexpr float d = kArrowOffset;
    // Offsets are from the hole's centre, one quadrant for each direction: Up stands at (46, -46)
    // unturned, Left at (-46, -46) turned by 270.
    static constexpr Placement kPlacements[] = {{GuideArrowDirection::Up, {d, -d}, 0},
                                                {GuideArrowDirection::Down, {-d, d}, 180},
                                                {GuideArrowDirection::Left, {-d, -d}, 270},
                                                {GuideArrowDirection::Right, {d, d}, 90}};
    const auto* placement = std::find_if(std::begin(kPlacements), std::end(kPlacements),
                                         [direction](const Placement& p) { return p.direction == direction; });
    if (placement == std::end(kPlacements) || _arrowSfx || !parts.Center) return;
    _arrowSfx = core::SfxManager::PlayParticleSfx(
        parts.Center->GetNodeRef(), &ResDefine::SfxGuide::EffGuideArrowClick.Uri(), true, placement->position);
    if (_arrowSfx && _arrowSfx->GetTransform()) _arrowSfx->GetTransform()->SetLocalAngle(placement->angle);
}

void GuideMaskUI::PlaceTip(const std::string& tipText, glm::vec2 tipsPercent) {
    const auto& parts = *_guideMaskUiElement;
    if (!parts.TipsContentTransform) return;
    Node& box = parts.TipsContentTransform->GetNode();
    if (tipText.empty()) {
        box.SetActive(false);
        return;
    }
    box.SetActive(true);
    if (parts.TypeWriter) parts.TypeWriter->SetText(tipText);
    float textHeight = 0;
    if (const Ref<Node> label = core::FindTemplateChild(box.Self(), "DesText")) {
        // The layout is rebuilt before the label's preferred height is read, since the box is
        // sized from it.
        LayoutRebuilder::Rebuild(*label);
        if (auto* text = label->TryGet<Text>()) textHeight = text->GetPreferredSize(1);
    }
    const float width = parts.TipsContentTransform->GetSizeDelta().x;
    // A text 60 high would give 90 and is raised to the minimum of 120; one 150 high gives 180.
    const float height = std::max(textHeight + kTipPadding, kTipMinHeight);
    parts.TipsContentTransform->SetSizeDelta({width, height});
    const glm::vec2 window = design_data::Configure::WindowSize;
    // tipsPercent is a fraction of the window, not a number out of 100, and half the box is added
    // to it. In a 1000 by 2000 window, (0.1, 0.2) with a 400 by 120 box gives (300, 460).
    parts.TipsContentTransform->SetAnchoredPosition(tipsPercent * window + glm::vec2(width, height) / 2.0f);
    box.SetLocalScale(0);
    Tween::Scale(box.Self(), 1.0f, kTipSeconds);
    // With no group there is no fade to wait for, so typing may begin at once. Otherwise the first
    // tip after opening starts typing when its fade-in completes, because OnTick advances the
    // typewriter only once this flag is set.
    if (!parts.TipGroup) {
        _isShowTips = true;
        return;
    }
    parts.TipGroup->SetAlpha(0);
    Tween::Fade(*parts.TipGroup, 1, kTipSeconds).Ease(Ease::InCubic).OnComplete(*this, [this] { _isShowTips = true; });
}

void GuideMaskUI::OnTick(float deltaTime) {
    BaseUI::OnTick(deltaTime);
    // Following pauses during the close because PlaceHole sets the mask's alpha back to 1 and
    // would fight the fade. When the target is gone the hole stays where it was last placed.
    if (_follow && !_closing && _guideMaskUiElement)
        if (const auto place = _follow()) {
            const auto [at, size] = *place;
            constexpr float kMoved = 1;
            // Distance is taken from the last placement, not the last tick, so slow drift adds up:
            // at 0.6 units a tick the first is ignored and the second, at 1.2, moves the hole. It
            // moves without animation, or the frame would sweep in again at each step.
            if (glm::length(at - _holePosition) > kMoved || glm::length(size - _holeSize) > kMoved)
                PlaceHole(at, size, _shape, false);
        }
    if (_isShowTips && _guideMaskUiElement && _guideMaskUiElement->TypeWriter)
        _guideMaskUiElement->TypeWriter->OnTick(deltaTime);
}

void GuideMaskUI::CloseAfterEffect() {
    StopEffect(_circleSfx);
    StopEffect(_arrowSfx);
    if (!_guideMaskUiElement) {
        ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
        return;
    }
    // Ends a tip still opening, whose tweens would pull its scale and alpha the other way.
    KillTweens();
    // From here OnTick stops following and HoldsBackKey lets the back key through.
    _closing = true;
    const auto& parts = *_guideMaskUiElement;
    if (parts.TipsContentTransform) Tween::Scale(parts.TipsContentTransform->GetNodeRef(), 0.0f, kCloseSeconds);
    if (parts.TipGroup) Tween::Fade(*parts.TipGroup, 0, kCloseSeconds).Ease(Ease::OutCirc);
    // The end of the mask group's fade is what closes the screen, so without that group it closes
    // right away.
    if (!parts.MaskGroup) {
        ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
        return;
    }
    Tween::Fade(*parts.MaskGroup, 0, kCloseSeconds).Ease(Ease::OutCirc).OnComplete(*this, [this] {
        _closing = false;
        ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
    });
}

// Needs no arguments and no Set: the hole is fixed in the template and only its round frame is
// animated. If that child is not found, CloseIn does nothing.
void GuideMaskUIDead::OnOpen(const ui::UIParams&) {
    CloseIn(FindChild(kDeadRound), true);
}

}  // namespace torv::tutorial

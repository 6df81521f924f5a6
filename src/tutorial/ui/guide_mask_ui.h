#pragma once
/// The tutorial mask: darkens the screen around one hole, points at it with an arrow and may show
/// a tip typed out beside it. `GuideMaskUIDead` is the dead-land variant, opened without arguments.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/scene/ref.h"
#include "tutorial/core/guide_step.h"
#include "ui/core/base_ui.h"

namespace torv {
class CanvasGroup;
class RectTransform;
}  // namespace torv
namespace torv::core {
class ParticleSfx;
}
namespace torv::ui {
class TypeWriterEffect;
class UIRaycast;
}  // namespace torv::ui

namespace torv::tutorial {

/// The parts of the mask's template, looked up once at opening.
struct GuideMaskUIElement {
    explicit GuideMaskUIElement(const Ref<Node>& root);

    Ref<Node> _transform;
    Ref<RectTransform> Left, Right, Top, Bottom, Round, Rectangle;
    Ref<CanvasGroup> MaskGroup;
    Ref<RectTransform> Center;
    Ref<RectTransform> TipsContentTransform;
    Ref<ui::TypeWriterEffect> TypeWriter;
    Ref<CanvasGroup> TipGroup;
};

class GuideMaskUI : public ui::BaseUI {
public:
    /// How far the arrow stands from the hole's centre, along both axes.
    static constexpr float kArrowOffset = 46;
    /// The frame over the hole: a round frame spans this many times the hole, a rectangle frame
    /// half as much again plus a little height for its soft edge. The round frame's dark corners
    /// (its child "Corners") cover exactly the hole's own rectangle, so that they meet the panels
    /// edge to edge: neither a gap nor an overlap shows as a line.
    static constexpr float kRoundFrameScale = 2.1f, kRectFrameScale = 1.5f, kRectFrameExtraHeight = 60;
    /// How far the rectangle frame's gold edge stands outside the hole on each side.
    static constexpr float kRectEdgeMargin = 10;
    /// The frame starts this many times too large and closes in on the target.
    static constexpr float kFrameStartScale = 9, kFrameSeconds = 0.4f;
    static constexpr float kTipSeconds = 0.4f, kCloseSeconds = 0.3f;
    static constexpr float kTipPadding = 30, kTipMinHeight = 120;

    GuideMaskUI();
    ~GuideMaskUI() override;

    /// Places the hole, its arrow and the tip; may be called again on an open mask.
    void Set(glm::vec2 position, glm::vec2 size, GuideArrowDirection arrowDir, const std::string& tipText,
             glm::vec2 tipsPercent, bool isCenterClickOn, GuideMaskShape maskShape, bool doAnim);
    /// Where the target stands now, in canvas units (centre and size); nothing once it is gone.
    using TargetPlace = std::function<std::optional<std::pair<glm::vec2, glm::vec2>>()>;
    /// Keeps the hole on a target that moves (a bar sliding back in, a list scrolling) until the
    /// next `Set`: a hole left behind would leave the dark part taking every tap.
    void Follow(TargetPlace place) { _follow = std::move(place); }
    /// Fades the mask out, then closes the screen.
    void CloseAfterEffect();
    /// The guide id the mask was opened with; its taps report it.
    int GuideId() const { return _guideId; }

    /// The hole as last set, in canvas units of the UI root, and whether it takes taps itself.
    glm::vec2 HolePosition() const { return _holePosition; }
    glm::vec2 HoleSize() const { return _holeSize; }
    bool IsCenterClickOn() const { return _centerClickOn; }
    /// The hole's part of the template, for those who need its place on the screen.
    Ref<RectTransform> HoleRect() const;
    /// Fading out towards its close.
    bool IsClosing() const { return _closing; }
    /// The back key does nothing while the mask is up: it would take the mask away, or the screen
    /// the hole shows, and the step that showed it would go on waiting for a target no longer
    /// pointed at or there.
    bool HoldsBackKey() const { return !_closing; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnTick(float deltaTime) override;

private:
    void PlaceHole(glm::vec2 position, glm::vec2 size, GuideMaskShape shape, bool doAnim);
    void PlaceArrow(GuideArrowDirection direction);
    void PlaceTip(const std::string& tipText, glm::vec2 tipsPercent);
    void KillTweens();
    void OnMaskClick();

    int _guideId = 0;
    std::unique_ptr<GuideMaskUIElement> _guideMaskUiElement;
    std::shared_ptr<core::ParticleSfx> _circleSfx;
    std::shared_ptr<core::ParticleSfx> _arrowSfx;
    bool _isShowTips = false;
    glm::vec2 _holePosition{0}, _holeSize{0};
    GuideMaskShape _shape = GuideMaskShape::Rectangle;
    TargetPlace _follow;
    bool _centerClickOn = false;
    bool _closing = false;
};

/// The fixed round hole over dead land for the dead-land focus step.
class GuideMaskUIDead : public ui::BaseUI {
public:
    /// Holds the back key like the mask; the talk that follows closes it.
    bool HoldsBackKey() const { return !IsClosed(); }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
};

}  // namespace torv::tutorial

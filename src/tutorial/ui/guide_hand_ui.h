#pragma once
/// The tutorial's pointing hand: `GuideHandUI` over a screen control (a tap, or a drag from a
/// target), `GuideHandSceneUI` in the world over a board element.
#include <memory>

#include <glm/vec2.hpp>

#include "engine/scene/ref.h"
#include "ui/core/base_ui.h"
#include "ui/core/scene_ui.h"

namespace torv {
class GraphicRaycaster;
class Node;
class RectTransform;
}  // namespace torv
namespace torv::core {
class ParticleSfx;
}

namespace torv::tutorial {

enum class HandMotionType : int { None = 0, DragElement = 1, ClickElement = 2, DoubleClickElement = 3, ClickUI = 4 };

/// The parts of the hand's template, looked up once at opening.
struct GuideHandUiElements {
    explicit GuideHandUiElements(const Ref<Node>& root);

    Ref<Node> _transform;
    Ref<GraphicRaycaster> Raycaster;
    Ref<RectTransform> Left, Right, Top, Bottom, Center, Hand;
};

class GuideHandUI : public ui::BaseUI {
public:
    /// Where the tap effect sits in the hand's own space: at the finger tip.
    static constexpr glm::vec2 kTapEffectOffset{53, -35};
    /// A stroke lasts 1 / kStrokeSpeed seconds; the hand then rests hidden this long.
    static constexpr float kStrokeSpeed = 2, kStrokeRestSeconds = 1;

    GuideHandUI();
    ~GuideHandUI() override;

    /// Points at a control: its centre and size in canvas units of the UI root.
    void ShowClickUI(glm::vec2 position, glm::vec2 size, bool blockEvent, bool right);
    /// Starts the drag motion from a target.
    void ShowDrag(const Ref<Node>& target, glm::vec2 offset);
    void StopAnimation();

    HandMotionType Motion() const { return _motion; }
    /// The hole of a tap, in canvas units of the UI root, and whether touches outside it are taken.
    glm::vec2 HolePosition() const { return _holePosition; }
    glm::vec2 HoleSize() const { return _holeSize; }
    bool BlocksEvents() const { return _blockEvent; }
    Ref<Node> HandNode() const;
    const Ref<Node>& DragTarget() const { return _followTarget; }
    glm::vec2 DragOffset() const { return _dragOffset; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnTick(float deltaTime) override;
    void OnClose() override;

private:
    void PlayAnimation(bool right);

    std::unique_ptr<GuideHandUiElements> _elements;
    HandMotionType _motion = HandMotionType::None;
    Ref<Node> _followTarget;
    glm::vec2 _dragOffset{0};
    float _dragProgress = 0;
    float _dragDelayTime = 0;
    std::shared_ptr<core::ParticleSfx> _clickSfx;
    glm::vec2 _holePosition{0}, _holeSize{0};
    bool _blockEvent = false;
};

class GuideHandSceneUI : public ui::SceneUI {
public:
    GuideHandSceneUI();
    ~GuideHandSceneUI() override;

    void StopAnimation();
    HandMotionType Motion() const { return _motion; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    Ref<Node> _hand;
    HandMotionType _motion = HandMotionType::None;
    std::shared_ptr<core::ParticleSfx> _clickSfx;
};

}  // namespace torv::tutorial

#pragma once
/// The tutorial's pointing hand: `GuideHandUI` over a screen control (a tap, or a drag from a
/// target), `GuideHandSceneUI` in the world over a board element.
#include <glm/vec2.hpp>

#include "engine/scene/ref.h"
#include "ui/core/base_ui.h"
#include "ui/core/scene_ui.h"

namespace torv {
class Node;
}

namespace torv::tutorial {

enum class HandMotionType : int { None = 0, DragElement = 1, ClickElement = 2, DoubleClickElement = 3, ClickUI = 4 };

class GuideHandUI : public ui::BaseUI {
public:
    GuideHandUI();
    ~GuideHandUI() override;

    /// Points at a control: its centre and size in canvas units of the UI root.
    void ShowClickUI(glm::vec2 position, glm::vec2 size, bool blockEvent, bool right);
    /// Starts the drag motion from a target.
    void ShowDrag(const Ref<Node>& target, glm::vec2 offset);
    void StopAnimation();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnTick(float deltaTime) override;
    void OnClose() override;
};

class GuideHandSceneUI : public ui::SceneUI {
public:
    GuideHandSceneUI();
    ~GuideHandSceneUI() override;

    void StopAnimation();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
};

}  // namespace torv::tutorial

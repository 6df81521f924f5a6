/*
 * Opens a screen through UIManager, hangs its root under the given parent and turns its canvas
 * into a world canvas. A failed open returns the empty reference, and a screen without a root is
 * returned unplaced.
 */
#include "ui/scene/scene_helper.h"

#include "core/framework/entity/game_entity.h"
#include "engine/canvas/canvas.h"

namespace torv::ui {

Ref<BaseUI> SceneHelper::OpenUI(const ScreenType& type, const Ref<Node>& parent, glm::vec3 localPosition,
                                const UIParams& params) {
    const Ref<BaseUI> ui = UIManager::OpenUI(type, params);
    if (!ui) return ui;
    const Ref<Node> root = ui->GetUITransform();
    if (!root) return ui;
    root->SetParent(parent, false);
    root->SetLocalPosition(localPosition);
    SetCanvasPropertyAsWorld(root, kSceneSortingOrder);
    // Told last, because a screen may override what was just set: ToastArrowUI can shift the local
    // position and replaces the 0.01 scale.
    if (const auto scene = ui.As<SceneUI>()) scene->CanvasPropertyReady();
    return ui;
}

void SceneHelper::SetCanvasPropertyAsWorld(const Ref<Node>& node, int order) {
    if (!node) return;
    const Ref<Canvas> canvas = node->GetOrAdd<Canvas>();
    canvas->SetMode(CanvasMode::World);
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    node->GetOrAdd<CanvasScaler>();
    node->SetLocalScale(glm::vec3(kWorldScale));
}

Ref<Node> SceneHelper::TransformOf(const core::GameEntity& entity) {
    return entity.GetTransform();
}

}  // namespace torv::ui

#pragma once
/// Opens a world-space screen hanging under a world object (an element, a fog chunk, a creature,
/// a floating label) and closes it again.
#include <glm/vec3.hpp>

#include "ui/core/scene_ui.h"
#include "ui/core/ui_manager.h"

namespace torv::core {
class GameEntity;
}

namespace torv::ui {

class SceneHelper {
public:
    /// The sorting order of a world-space popup's canvas.
    static constexpr int kSceneSortingOrder = 5;
    /// Canvas units to world units.
    static constexpr float kWorldScale = 0.01f;

    /// Opens the screen, moves it under `parent` at `localPosition`, makes its canvas a world
    /// canvas and tells it so. A single-instance screen that is open already is moved instead.
    static Ref<BaseUI> OpenUI(const ScreenType& type, const Ref<Node>& parent, glm::vec3 localPosition,
                              const UIParams& params = {});
    template <class T>
    static Ref<T> OpenUI(const Ref<Node>& parent, glm::vec3 localPosition, const UIParams& params = {}) {
        return OpenUI(ScreenTypeOf<T>(), parent, localPosition, params).template As<T>();
    }
    template <class T>
    static Ref<T> OpenUI(const core::GameEntity& parent, glm::vec3 localPosition, const UIParams& params = {}) {
        return OpenUI<T>(TransformOf(parent), localPosition, params);
    }

    static void CloseUI(const Ref<SceneUI>& ui) { UIManager::CloseUI(Ref<BaseUI>(ui)); }
    template <class T>
    static void CloseUI() {
        UIManager::CloseUI<T>();
    }

    /// Gives the node a world-space canvas at this order, with a scaler, at the world scale.
    static void SetCanvasPropertyAsWorld(const Ref<Node>& node, int order);

private:
    static Ref<Node> TransformOf(const core::GameEntity& entity);
};

}  // namespace torv::ui

/*
 * Opens small screens under a scene node and closes them through the caller's own handle.
 */
#include "world/npc/touch/npc_screens.h"

#include "engine/scene/node.h"
#include "ui/core/base_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/scene/scene_helper.h"

namespace torv::world {

Ref<ui::BaseUI> OpenNpcScreen(const ui::ScreenType& type, const Ref<Node>& parent, glm::vec3 localPosition,
                              const ui::UIParams& params) {
    if (!parent) return {};
    return ui::SceneHelper::OpenUI(type, parent, localPosition, params);
}

void CloseNpcScreen(Ref<ui::BaseUI>& screen) {
    if (screen) ui::UIManager::CloseUI(screen);
    // Cleared whether or not a screen was open, so closing twice is harmless and the handle never
    // points to a closed screen.
    screen = {};
}

}  // namespace torv::world

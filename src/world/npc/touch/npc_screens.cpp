#include "world/npc/touch/npc_screens.h"

#include "engine/scene/node.h"
#include "ui/core/base_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/scene/scene_helper.h"

namespace torv::world {

Ref<ui::BaseUI> OpenNpcScreen(std::string_view className, const Ref<Node>& parent, glm::vec3 localPosition,
                              const ui::UIParams& params) {
    const ui::ScreenType* type = ui::ScreenTypes::Find(className);
    if (!type || !parent) return {};
    return ui::SceneHelper::OpenUI(*type, parent, localPosition, params);
}

void CloseNpcScreen(Ref<ui::BaseUI>& screen) {
    if (screen) ui::UIManager::CloseUI(screen);
    screen = {};
}

}  // namespace torv::world

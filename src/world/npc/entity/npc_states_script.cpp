#include "world/npc/entity/npc_states_script.h"

#include "engine/gui/gui.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "world/npc/entity/base_npc.h"

namespace torv::world {

void NpcStatesScript::OnGUI() {
    const auto npc = Master.lock();
    const Camera* camera = Camera::Main();
    if (!npc || !npc->GetTransform() || !camera) return;
    static const gui::Style style = [] {
        gui::Style s;
        s.fontSize = kFontSize;
        s.textColor = Color{0, 0, 1, 1};
        s.alignment = gui::TextAnchor::MiddleCenter;
        return s;
    }();
    const glm::vec2 screen = camera->WorldToScreen(npc->GetTransform()->GetWorldPosition());
    const glm::vec2 size = style.CalcSize(kText);
    // Centred on the creature: screen points count up from the bottom, GUI units down from the top.
    const glm::vec2 centre{screen.x, gui::ScreenSize().y - screen.y};
    gui::LabelAt({centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}, kText, &style);
}

}  // namespace torv::world

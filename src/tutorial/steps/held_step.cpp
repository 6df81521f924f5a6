#include "tutorial/steps/held_step.h"

#include <array>
#include <string_view>

#include "core/input/input_manager.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "player/player_manager.h"
#include "player/systems/pause_system.h"

namespace torv::tutorial::detail {

void BlockStepInput(const void* owner) {
    core::InputManager::DisableAll(owner);
}
void UnblockStepInput(const void* owner) {
    core::InputManager::EnableAll(owner);
}

void ForceWorldPause(bool pause) {
    if (player::PauseSystem* system = player::PlayerManager::PauseSys()) system->PauseWorld(pause);
}

Ref<RectTransform> RectOf(const Ref<Node>& node) {
    RectTransform* rect = node ? node->TryGet<RectTransform>() : nullptr;
    return rect ? Ref<RectTransform>(rect) : Ref<RectTransform>();
}

Ref<RectTransform> FindRect(std::string_view nameOrPath) {
    return RectOf(Node::FindAnywhere(nameOrPath));
}

bool IsGuideOverlay(const ui::ScreenType* type) {
    static constexpr std::array<std::string_view, 8> kOverlays{
        "GuideMaskUI", "GuideMaskUIDead", "GuideHandUI", "GuideHeadUpUI",
        "TalkUI",      "ToastUI",         "ToastBigUI",  "GuideElementTipTextUI"};
    if (!type) return false;
    for (const std::string_view name : kOverlays)
        if (type->name == name) return true;
    return false;
}

}  // namespace torv::tutorial::detail

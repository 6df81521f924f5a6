#include "tutorial/core/guide_manager.h"

#include "tutorial/ui/guide_mask_ui.h"
#include "ui/core/base_ui.h"

// TODO(tutorial): the guide engine; until it lands no guide runs.
namespace torv::tutorial {

void GuideManager::Startup() {}
void GuideManager::Shutdown() {}
void GuideManager::StartGuideGroup(int) {}
void GuideManager::StartGuideGroupForce(int) {}
void GuideManager::InternalStartGuideWithGuideID(int) {}
void GuideManager::StartGuideWithGuideIDForHacker(int) {}
void GuideManager::CheckInterruptedGuide() {}
void GuideManager::StopCurrentGuide() {}
bool GuideManager::IsOpenGuide() { return false; }
bool GuideManager::IsGuiding() { return false; }
bool GuideManager::IsForceGuiding() { return false; }
bool GuideManager::IsGuideGroupTriggered(int) { return false; }
bool GuideManager::IsGuideGroupFinished(int) { return false; }
void GuideManager::RecordeGuideMission(int, const world::MissionInfo&) {}
void GuideManager::RemoveGuideMission(int) {}
world::MissionInfo* GuideManager::GetGuideMission(int) { return nullptr; }
Ref<GuideMaskUI> GuideManager::ShowMask(std::string_view, GuideArrowDirection, int, bool, GuideMaskShape, bool) {
    return {};
}
Ref<GuideMaskUI> GuideManager::ShowMask(const Ref<RectTransform>&, GuideArrowDirection, int, bool, GuideMaskShape,
                                        bool) {
    return {};
}
Ref<GuideMaskUI> GuideManager::ShowMask(glm::vec2, glm::vec2, GuideArrowDirection, int, bool, GuideMaskShape, bool) {
    return {};
}
void GuideManager::HideMask() {}
void GuideManager::HideMask(const Ref<GuideMaskUI>&) {}
void GuideManager::ShowHand(std::string_view, glm::vec2, bool, bool) {}
void GuideManager::ShowHand(const Ref<RectTransform>&, glm::vec2, bool, bool) {}
void GuideManager::ShowHand(glm::vec2, glm::vec2, bool, bool) {}
void GuideManager::HideHand() {}
Ref<ui::BaseUI> GuideManager::ShowElementTipText(const core::GameEntity&, glm::vec3, std::string_view, bool, bool) {
    return {};
}
Ref<ui::BaseUI> GuideManager::ShowFloatingTipText(const Ref<Node>&, std::string_view) { return {}; }
void GuideManager::SkipAndSetGuideInfos() {}
void GuideManager::WaitForNewNpcShowUIClose(std::function<void()> callback) {
    if (callback) callback();
}
void GuideManager::OnStepStart(GuideStep&) {}
void GuideManager::OnStepFinish(GuideStep&) {}
void GuideManager::OnStepAbort(GuideStep&) {}
void GuideManager::OnGroupFinish(GuideGroup&) {}

}  // namespace torv::tutorial

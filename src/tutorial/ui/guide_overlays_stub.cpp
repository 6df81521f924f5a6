/*
 * Supplies bodies for the mask, hand, banner, tip and presentation screens that do almost nothing:
 * what they are told to show is ignored and no drawing or placing happens. A few still keep a
 * promise to their callers: the mask's and the hand's ticks reach the base class, the banner's
 * finish calls back, and the getters return defined empty values.
 */
#include "tutorial/ui/guide_hand_ui.h"
#include "tutorial/ui/guide_head_up_ui.h"
#include "tutorial/ui/guide_mask_ui.h"

// TODO(tutorial): the mask, the hands and the banner.
namespace torv::tutorial {

GuideMaskUI::GuideMaskUI() = default;
GuideMaskUI::~GuideMaskUI() = default;
void GuideMaskUI::Set(glm::vec2, glm::vec2, GuideArrowDirection, const std::string&, glm::vec2, bool, GuideMaskShape,
                      bool) {}
void GuideMaskUI::CloseAfterEffect() {}
void GuideMaskUI::OnOpen(const ui::UIParams&) {}
// The base tick is still run, so whatever the base screen does per frame goes on although the mask
// adds nothing.
void GuideMaskUI::OnTick(float deltaTime) {
    BaseUI::OnTick(deltaTime);
}

GuideHandUI::GuideHandUI() = default;
GuideHandUI::~GuideHandUI() = default;
void GuideHandUI::ShowClickUI(glm::vec2, glm::vec2, bool, bool) {}
void GuideHandUI::ShowDrag(const Ref<Node>&, glm::vec2) {}
void GuideHandUI::StopAnimation() {}
void GuideHandUI::OnOpen(const ui::UIParams&) {}
void GuideHandUI::OnTick(float deltaTime) {
    BaseUI::OnTick(deltaTime);
}
void GuideHandUI::OnClose() {}

GuideHandSceneUI::GuideHandSceneUI() = default;
GuideHandSceneUI::~GuideHandSceneUI() = default;
void GuideHandSceneUI::StopAnimation() {}
void GuideHandSceneUI::OnOpen(const ui::UIParams&) {}
void GuideHandSceneUI::OnClose() {}

GuideHeadUpUI::GuideHeadUpUI() = default;
GuideHeadUpUI::~GuideHeadUpUI() = default;
// The flag is set before the callback, so code called back already finds the banner finished. An
// empty callback is allowed, as "guide banner finish" passes one; calling it untested would throw.
void GuideHeadUpUI::Finish(std::function<void()> callback) {
    _isFinish = true;
    if (callback) callback();
}
void GuideHeadUpUI::PlayTargetEffectOnElementInDead(int) {}
void GuideHeadUpUI::OnOpen(const ui::UIParams&) {}
void GuideHeadUpUI::OnClose() {}
void GuideHeadUpUI::OnShow(bool) {}
void GuideHeadUpUI::OnHide(bool) {}

}  // namespace torv::tutorial

#include "tutorial/ui/guide_tip_ui.h"
#include "tutorial/ui/new_npc_show_ui.h"

// TODO(tutorial): the dead-land mask, the world tips and the presentations.
namespace torv::tutorial {

GuideMaskUIElement::GuideMaskUIElement(const Ref<Node>& root) : _transform(root) {}
void GuideMaskUIDead::OnOpen(const ui::UIParams&) {}
// An empty reference is the answer for "no hole", which Describe turns into a null "hole".
Ref<RectTransform> GuideMaskUI::HoleRect() const {
    return {};
}

void GuideElementTipTextUI::OnOpen(const ui::UIParams&) {}
void GuideElementTipTextUI::OnTick(float) {}
void GuideElementTipTextUI::OnClose() {}
void GuideElementTipUI::OnOpen(const ui::UIParams&) {}
void GuideFloatingTipTextUI::OnOpen(const ui::UIParams&) {}

void NewNpcShowUI::OnClick() {}
void NewNpcShowUI::OnOpen(const ui::UIParams&) {}
void NewNpcShowUI::OnClose() {}
// Writes all three outputs before returning, so a caller may pass variables it has not set.
float NewResourceChestUI::GetProgress(int& found, int& total, float& start) {
    found = total = 0;
    start = 0;
    return 0;
}
void NewResourceChestUI::OnClick() {}
void NewResourceChestUI::OnOpen(const ui::UIParams&) {}
void NewResourceChestUI::OnClose() {}

}  // namespace torv::tutorial

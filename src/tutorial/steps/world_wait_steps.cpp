#include "tutorial/steps/world_wait_steps.h"

#include "world/element/entities/element_main_entity.h"

// TODO(tutorial): the world wait steps; until they land each finishes at once.
namespace torv::tutorial {

WaitForElementMerge::WaitForElementMerge(int guideId, int elementId) : GuideStep(guideId), _elementId(elementId) {}
WaitForElementMerge::~WaitForElementMerge() = default;
void WaitForElementMerge::OnStart() {
    Finish();
}
void WaitForElementMerge::OnFinish() {}
void WaitForElementMerge::OnClear() {}
void WaitForElementMerge::OnMergeElement(const core::MergeElementEvent&) {}
void WaitForElementMerge::OnUnloadWorld(const core::UnloadWorldEvent&) {}
void WaitForElementMerge::Release() {}

WaitForPushElement::WaitForPushElement(int guideId, int elementId, int targetCount)
    : GuideStep(guideId), _elementId(elementId), _targetCount(targetCount) {}
WaitForPushElement::~WaitForPushElement() = default;
void WaitForPushElement::OnStart() {
    Finish();
}
void WaitForPushElement::OnFinish() {}
void WaitForPushElement::OnClear() {}
void WaitForPushElement::OnPushElement(const core::PushElementEvent&) {}
void WaitForPushElement::OnUnloadWorld(const core::UnloadWorldEvent&) {}
void WaitForPushElement::Release() {}

WaitForBuildElement::WaitForBuildElement(int guideId, int elementId) : GuideStep(guideId), _elementId(elementId) {}
WaitForBuildElement::~WaitForBuildElement() = default;
void WaitForBuildElement::OnStart() {
    Finish();
}
void WaitForBuildElement::OnFinish() {}
void WaitForBuildElement::OnClear() {}
void WaitForBuildElement::OnPopElement(const core::PopElementEvent&) {}
void WaitForBuildElement::Release() {}

WaitForClickElementOpenUpEntryUI::WaitForClickElementOpenUpEntryUI(int guideId) : GuideStep(guideId) {}
WaitForClickElementOpenUpEntryUI::~WaitForClickElementOpenUpEntryUI() = default;
void WaitForClickElementOpenUpEntryUI::OnStart() {
    Finish();
}
void WaitForClickElementOpenUpEntryUI::OnFinish() {}
void WaitForClickElementOpenUpEntryUI::OnClear() {}
void WaitForClickElementOpenUpEntryUI::OnClickElement(const core::ClickElementEvent&) {}
void WaitForClickElementOpenUpEntryUI::Release() {}

ClickElementUpEntryUI::ClickElementUpEntryUI(int guideId) : GuideStep(guideId) {}
ClickElementUpEntryUI::~ClickElementUpEntryUI() = default;
void ClickElementUpEntryUI::OnStart() {
    Finish();
}
void ClickElementUpEntryUI::OnFinish() {}
void ClickElementUpEntryUI::OnClear() {}
void ClickElementUpEntryUI::OnOpenUI(const core::OpenUIEvent&) {}
void ClickElementUpEntryUI::OnOpenUIAnimEnd(const core::OpenUIAnimEndEvent&) {}
void ClickElementUpEntryUI::Release() {}

WaitLoadWorld::WaitLoadWorld(int guideId, std::function<void()> callback)
    : GuideStep(guideId), _callback(std::move(callback)) {}
WaitLoadWorld::~WaitLoadWorld() = default;
void WaitLoadWorld::OnStart() {
    Finish();
}
void WaitLoadWorld::OnFinish() {
    if (_callback) _callback();
}
void WaitLoadWorld::OnClear() {}
void WaitLoadWorld::OnLoadWorld(const core::LoadWorldEvent&) {}

}  // namespace torv::tutorial

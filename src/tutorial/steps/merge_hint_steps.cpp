#include "tutorial/steps/merge_hint_steps.h"

#include "tutorial/merge_hint/merge_guide.h"
#include "ui/core/base_ui.h"
#include "world/element/entities/element_main_entity.h"

// TODO(tutorial): the merge hint steps; until they land each finishes at once and the action
// shows nothing.
namespace torv::tutorial {

MergeAnyAction::MergeAnyAction(int elementId) : _elementId(elementId) {}
MergeAnyAction::~MergeAnyAction() = default;
void MergeAnyAction::OnStart() {}
void MergeAnyAction::OnStop() {}
void MergeAnyAction::TryGuide() {}
void MergeAnyAction::OnMergeElement(const core::MergeElementEvent&) {}
void MergeAnyAction::OnDropElement(const core::DropElementEvent&) {}

MergeElement::MergeElement(int guideId, int elementId) : GuideStep(guideId), _elementId(elementId) {}
MergeElement::~MergeElement() = default;
void MergeElement::OnStart() {
    Finish();
}
void MergeElement::OnFinish() {}
void MergeElement::OnClear() {}
void MergeElement::TryGuide() {}
void MergeElement::Release() {}
void MergeElement::OnUnloadWorld(const core::UnloadWorldEvent&) {}
void MergeElement::OnLevelComplete(const core::LevelCompleteEvent&) {}
void MergeElement::OnMergeElementDelayed(const core::MergeElementDelayedEvent&) {}
void MergeElement::OnDropElement(const core::DropElementEvent&) {}

MergeNearestSupperDeadElement::MergeNearestSupperDeadElement(int guideId) : GuideStep(guideId) {}
MergeNearestSupperDeadElement::~MergeNearestSupperDeadElement() = default;
void MergeNearestSupperDeadElement::OnStart() {
    Finish();
}
void MergeNearestSupperDeadElement::OnFinish() {}
void MergeNearestSupperDeadElement::OnClear() {}
void MergeNearestSupperDeadElement::TryGuide() {}
void MergeNearestSupperDeadElement::Release() {}
void MergeNearestSupperDeadElement::OnUnloadWorld(const core::UnloadWorldEvent&) {}
void MergeNearestSupperDeadElement::OnLevelComplete(const core::LevelCompleteEvent&) {}
void MergeNearestSupperDeadElement::OnMergeElement(const core::MergeElementEvent&) {}
void MergeNearestSupperDeadElement::OnMergeElementOnSuperDead(const core::MergeElementOnSuperDeadEvent&) {}
void MergeNearestSupperDeadElement::OnDropElement(const core::DropElementEvent&) {}

MergeAndClickAllElements::MergeAndClickAllElements(int guideId) : GuideStep(guideId) {}
MergeAndClickAllElements::~MergeAndClickAllElements() = default;
void MergeAndClickAllElements::OnStart() {
    Finish();
}
void MergeAndClickAllElements::OnFinish() {}
void MergeAndClickAllElements::OnClear() {}
void MergeAndClickAllElements::CheckGuideOrFinish() {}
bool MergeAndClickAllElements::HasElementsToMergeOrClickProduce() {
    return false;
}
void MergeAndClickAllElements::Release() {}
void MergeAndClickAllElements::OnMergeElement(const core::MergeElementEvent&) {}
void MergeAndClickAllElements::OnDragElement(const core::DragElementEvent&) {}
void MergeAndClickAllElements::OnClickProduce(const core::ClickProduceEvent&) {}
void MergeAndClickAllElements::OnActiveElement(const core::ActiveElementEvent&) {}

}  // namespace torv::tutorial

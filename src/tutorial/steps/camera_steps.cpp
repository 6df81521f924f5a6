#include "tutorial/steps/camera_steps.h"

// TODO(tutorial): the camera and focus steps; until they land each finishes at once.
namespace torv::tutorial {

CameraStep::CameraStep(int guideId) : GuideStep(guideId) {}
CameraStep::~CameraStep() = default;
void CameraStep::OnFinish() {}
void CameraStep::OnClear() {}
void CameraStep::Block() {}
void CameraStep::Unblock() {}
void CameraStep::PauseWorld() {}
void CameraStep::UnpauseWorld() {}
void CameraStep::MoveCamera(glm::vec2, float, float, std::function<void()>) {}
float CameraStep::CurrentCameraSize() {
    return 0;
}

MoveToTile::MoveToTile(int guideId, core::Tile tile, float camSize, float duration)
    : CameraStep(guideId), _tileIndies(tile), _camSize(camSize), _duration(duration) {}
void MoveToTile::OnStart() {
    Finish();
}

MoveToElement::MoveToElement(int guideId, int elementId) : CameraStep(guideId), _elementId(elementId) {}
void MoveToElement::OnStart() {
    Finish();
}

MoveToNpcRestHouse::MoveToNpcRestHouse(int guideId) : CameraStep(guideId) {}
void MoveToNpcRestHouse::OnStart() {
    Finish();
}

MoveToFog::MoveToFog(int guideId, float delay) : CameraStep(guideId), _delay(delay) {}
void MoveToFog::OnStart() {
    Finish();
}
void MoveToFog::AfterDelay() {}
void MoveToFog::Arrived() {}

MoveToUnlockableMaskFog::MoveToUnlockableMaskFog(int guideId) : CameraStep(guideId) {}
void MoveToUnlockableMaskFog::OnStart() {
    Finish();
}

FocusOnElement::FocusOnElement(int guideId) : CameraStep(guideId) {}
void FocusOnElement::OnStart() {
    Finish();
}
void FocusOnElement::Arrived() {}

FocusOnFog::FocusOnFog(int guideId) : CameraStep(guideId) {}
void FocusOnFog::OnStart() {
    Finish();
}
void FocusOnFog::Arrived() {}

FocusOnDead::FocusOnDead(int guideId) : CameraStep(guideId), _worldPos(36.f, -30.5f) {}
void FocusOnDead::OnStart() {
    Finish();
}
void FocusOnDead::Arrived() {}

FocusOnNearestSuperDead::FocusOnNearestSuperDead(int guideId) : CameraStep(guideId) {}
void FocusOnNearestSuperDead::OnStart() {
    Finish();
}

FocusOnDailyTrade::FocusOnDailyTrade(int guideId) : CameraStep(guideId) {}
void FocusOnDailyTrade::OnStart() {
    Finish();
}
void FocusOnDailyTrade::Arrived() {}

ShowNpcTipText::ShowNpcTipText(int guideId, int npcId, std::string langKey)
    : GuideStep(guideId), _npcId(npcId), _langKey(std::move(langKey)) {}
ShowNpcTipText::~ShowNpcTipText() = default;
void ShowNpcTipText::OnStart() {
    Finish();
}

ShowElementTipText::ShowElementTipText(int guideId, int elementId, std::string langKey)
    : GuideStep(guideId), _elementId(elementId), _langKey(std::move(langKey)) {}
ShowElementTipText::~ShowElementTipText() = default;
void ShowElementTipText::OnStart() {
    Finish();
}

}  // namespace torv::tutorial

#include "tutorial/steps/navigation_steps.h"

#include <utility>

// TODO(tutorial): the step bodies; until they land every step ends at once.
namespace torv::tutorial {

ClickNavCamp::ClickNavCamp(int guideId, bool maskAnim, std::function<void()> callback)
    : HeldStep(guideId), _maskAnim(maskAnim), _callback(std::move(callback)) {}
void ClickNavCamp::OnStart() {
    Finish();
}
void ClickNavCamp::OnFinish() {
    Release();
}

ClickNavCampWeak::ClickNavCampWeak(int guideId) : HeldStep(guideId) {}
void ClickNavCampWeak::OnStart() {
    Finish();
}
void ClickNavCampWeak::OnFinish() {
    Release();
}
void ClickNavCampWeak::OnClear() {
    HeldStep::OnClear();
}

ClickSubMissionWeak::ClickSubMissionWeak(int guideId, int index) : HeldStep(guideId), _index(index) {}
void ClickSubMissionWeak::OnStart() {
    Finish();
}
void ClickSubMissionWeak::OnFinish() {
    Release();
}

ClickMessageConfirmWeak::ClickMessageConfirmWeak(int guideId) : HeldStep(guideId) {}
void ClickMessageConfirmWeak::OnStart() {
    Finish();
}
void ClickMessageConfirmWeak::OnFinish() {
    Release();
}

PlayUnlockAnimMission::PlayUnlockAnimMission(int guideId) : HeldStep(guideId) {}
void PlayUnlockAnimMission::OnStart() {
    Finish();
}
void PlayUnlockAnimMission::OnFinish() {
    Release();
}

PlayUnlockAnimShop::PlayUnlockAnimShop(int guideId) : HeldStep(guideId) {}
void PlayUnlockAnimShop::OnStart() {
    Finish();
}
void PlayUnlockAnimShop::OnFinish() {
    Release();
}

MoveToChain::MoveToChain(int guideId, int chainId, float camSize, float duration)
    : HeldStep(guideId), _chainId(chainId), _camSize(camSize), _duration(duration) {}
void MoveToChain::OnStart() {
    static_cast<void>(_chainId + _camSize + _duration);
    Finish();
}
void MoveToChain::OnFinish() {
    Release();
}

}  // namespace torv::tutorial

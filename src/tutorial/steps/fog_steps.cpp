#include "tutorial/steps/fog_steps.h"

// TODO(tutorial): the fog, dead-land and creature steps; until they land each finishes at once
// and the fog guidance shows nothing.
namespace torv::tutorial {

UnlockFogAction::UnlockFogAction(int guideId, bool maskAnim) : _guideId(guideId), _maskAnim(maskAnim) {}
UnlockFogAction::~UnlockFogAction() = default;
void UnlockFogAction::OnStart() {}
void UnlockFogAction::OnStop() {}
void UnlockFogAction::CheckShowMask() {}
void UnlockFogAction::OnFocused(world::FogChunk*) {}
void UnlockFogAction::ShowTapMask() {}
void UnlockFogAction::OnUnlockFogBegin(const core::UnlockFogChunkBeginEvent&) {}
void UnlockFogAction::OnUnlockFogEnd(const core::UnlockFogChunkEndEvent&) {}
void UnlockFogAction::OnDragonPowerChange(const core::DragonPowerChangedEvent&) {}
void UnlockFogAction::Block() {}
void UnlockFogAction::Unblock() {}

UnlockFogStep::UnlockFogStep(int guideId, float delay)
    : GuideStep(guideId), _unlockFogAction(guideId, true), _delay(delay) {}
UnlockFogStep::~UnlockFogStep() = default;
void UnlockFogStep::OnStart() {
    Finish();
}
void UnlockFogStep::OnFinish() {}
void UnlockFogStep::OnClear() {}
void UnlockFogStep::OnUnlockFogChunkEnd(const core::UnlockFogChunkEndEvent&) {}
void UnlockFogStep::Release() {}

WaitForShowSuperDeadUI::WaitForShowSuperDeadUI(int guideId, int targetCount)
    : GuideStep(guideId), _targetCount(targetCount) {}
WaitForShowSuperDeadUI::~WaitForShowSuperDeadUI() = default;
void WaitForShowSuperDeadUI::OnStart() {
    Finish();
}
void WaitForShowSuperDeadUI::OnFinish() {}
void WaitForShowSuperDeadUI::OnClear() {}
void WaitForShowSuperDeadUI::OnWorldSuperDeadTipsUIOpen(const core::OpenUIEvent&) {}
void WaitForShowSuperDeadUI::OnUnloadWorld(const core::UnloadWorldEvent&) {}
void WaitForShowSuperDeadUI::OnLevelComplete(const core::LevelCompleteEvent&) {}
void WaitForShowSuperDeadUI::Release() {}

WaitForUnlockAllDeadLand::WaitForUnlockAllDeadLand(int guideId) : GuideStep(guideId) {}
WaitForUnlockAllDeadLand::~WaitForUnlockAllDeadLand() = default;
void WaitForUnlockAllDeadLand::OnStart() {
    Finish();
}
void WaitForUnlockAllDeadLand::OnFinish() {}
void WaitForUnlockAllDeadLand::OnClear() {}
void WaitForUnlockAllDeadLand::OnUnlockStone(const core::UnlockStoneEvent&) {}
void WaitForUnlockAllDeadLand::OnUnloadWorld(const core::UnloadWorldEvent&) {}
void WaitForUnlockAllDeadLand::Release() {}

CleanAllNpcEnduranceAndWaitingAllSleep::CleanAllNpcEnduranceAndWaitingAllSleep(int guideId) : GuideStep(guideId) {}
CleanAllNpcEnduranceAndWaitingAllSleep::~CleanAllNpcEnduranceAndWaitingAllSleep() = default;
void CleanAllNpcEnduranceAndWaitingAllSleep::OnStart() {
    Finish();
}
void CleanAllNpcEnduranceAndWaitingAllSleep::OnFinish() {}
void CleanAllNpcEnduranceAndWaitingAllSleep::OnClear() {}
void CleanAllNpcEnduranceAndWaitingAllSleep::OnNpcSleep(const core::NpcSleepEvent&) {}
void CleanAllNpcEnduranceAndWaitingAllSleep::Release() {}

DeliveryFloatingAtScreenLeft::DeliveryFloatingAtScreenLeft(int guideId) : GuideStep(guideId) {}
DeliveryFloatingAtScreenLeft::~DeliveryFloatingAtScreenLeft() = default;
void DeliveryFloatingAtScreenLeft::OnStart() {
    Finish();
}

}  // namespace torv::tutorial

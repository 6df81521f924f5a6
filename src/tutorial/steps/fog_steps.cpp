/*
 * Guides the player through a fog unlock and holds the tutorial back until land or creatures reach
 * a wanted state. The waiting steps share one pattern: OnStart subscribes or starts a routine,
 * handlers check IsGuiding before they call Finish or Abort, and OnFinish and OnClear both go
 * through Release, so either way out gives back the same holds. UnlockFogStep owns an
 * UnlockFogAction that moves the camera and shows the masks, while the step itself waits for an
 * unlock to end. Two of the waits test their condition first and finish at once when it already
 * holds.
 */
#include "tutorial/steps/fog_steps.h"

#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "live_events/features/feature_open_manager.h"
#include "player/camp/home_manager.h"
#include "ui/core/screen_type.h"
#include "world/core/game_world.h"
#include "world/floating/floating_system.h"
#include "world/fog/fog_layer.h"
#include "world/npc/commands/behaviour_tree_helper.h"
#include "world/npc/commands/npc_command.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_modules.h"
#include "world/npc/npc_layer.h"
#include "world/query/world_helper.h"
#include "world/unlock/unlock_system.h"

namespace torv::tutorial {

using core::EventManager;

namespace {

constexpr float kFogAnimDelay = 0.4f;
// How long the panel mask stands before the mask on the tap button replaces it.
constexpr float kTapMaskDelay = 2.f;
// Relative to the chunk's panel, so it is looked up under PanelName.
constexpr const char* kTapCaption = "Tap/TipsText";

// The masks find a chunk's panel by node name: index 7 gives "WorldFogChunkNormalUI_7".
std::string PanelName(int fogIndex) {
    return fmt::format("WorldFogChunkNormalUI_{}", fogIndex);
}

world::UnlockSystem* Unlock() {
    world::GameWorld* world = steps::LoadedWorld();
    return world ? world->GetUnlockSys() : nullptr;
}

// A missing world or creature layer counts as asleep, so that a step does not wait for creatures
// that cannot report.
bool AllNpcAsleep() {
    world::GameWorld* world = steps::LoadedWorld();
    return !world || !world->GetNpcLayer() || world->GetNpcLayer()->IsAllNpcSleep();
}

/// Sends to sleep, in the camp, every creature that is awake and not on its way to bed: one that
/// a house woke while the player was away, one hatched or merged meanwhile, one a moved house let
/// out. Those already walking to bed are left on their way.
void SendTheAwakeToSleep() {
    if (!world::WorldHelper::IsCampWorld()) return;
    world::GameWorld* world = steps::LoadedWorld();
    if (!world || !world->GetNpcLayer()) return;
    for (const auto& npc : world->GetNpcLayer()->GetNpcList()) {
        if (!npc || !npc->Work || npc->Work->IsSleeping) continue;
        const auto command = world::BehaviourTreeHelper::GetCurrentCommand(*npc);
        // A cancelled sleep command no longer brings the creature to bed, so it does not count as
        // being on the way.
        if (command && !command->IsCancel && command->CommandType == world::NpcCommandType::Sleep) continue;
        npc->Work->ImmediateGotoSleep();
    }
}

}  // namespace

// --- UnlockFogAction --------------------------------------------------------------------------

UnlockFogAction::UnlockFogAction(int guideId, bool maskAnim) : _guideId(guideId), _maskAnim(maskAnim) {}

// The delayed routine works on this object's members, so it must not outlive them.
UnlockFogAction::~UnlockFogAction() {
    _delayToShowHandTS.Stop();
}

void UnlockFogAction::OnStart() {
    // Camera answers carry the number of the run that asked for them. One requested in run 1 finds
    // 3 here after a stop and a restart, and does nothing.
    ++_run;
    _isTriggered = false;
    // The power may already suffice, in which case no change event would come to trigger the
    // guidance.
    CheckShowMask();
    EventManager::Register(this, &UnlockFogAction::OnUnlockFogBegin);
    EventManager::Register(this, &UnlockFogAction::OnUnlockFogEnd);
    EventManager::Register(this, &UnlockFogAction::OnDragonPowerChange);
}

// Triggers at most once per run. While no chunk can be opened it returns with nothing taken, and
// the next power change tries again.
void UnlockFogAction::CheckShowMask() {
    if (_isTriggered || !player::HomeManager::GetFirstUnlockNormalFogChunk()) return;
    _isTriggered = true;
    // The input block lasts until the camera answers through either callback, while the drag hold
    // stays until OnStop.
    _focusInput.Take();
    _drag.Take();
    const Ref<UnlockFogAction> self(this);
    const int run = _run;
    player::HomeManager::FocusToBecomeUnlockFogChunk(
        [self, run](world::FogChunk* chunk) {
            if (self && self->_run == run) self->OnFocused(chunk);
        },
        [self, run] {
            // No map to move over: let the player go on.
            if (self && self->_run == run) self->_focusInput.Release();
        });
}

void UnlockFogAction::OnFocused(world::FogChunk* chunk) {
    // Released ahead of the check below, whose early return would otherwise leave input blocked.
    _focusInput.Release();
    // Stopped meanwhile, or the chunk opened during the move: nothing to point at.
    if (!_isStarted || !chunk) return;
    EventManager::SendDelay(core::GuideShowFogAnimEvent(), kFogAnimDelay);
    const int fogIndex = chunk->GetFogIndex();
    // Both holes take in the "Tap to clear" words under the button, which stand below the panel.
    const std::string panel = PanelName(fogIndex);
    // The first mask frames the whole panel without an arrow, and it alone uses the animation
    // choice given to the constructor.
    ShowMask(steps::RectNamed(panel), steps::RectUnder(panel, kTapCaption), GuideArrowDirection::None, _guideId, false,
             GuideMaskShape::Circle, _maskAnim);
    // A tap mask still pending from before must not replace the one just shown.
    _delayToShowHandTS.Stop();
    _delayToShowHandTS = core::RoutineHandle::Start(ShowTapMaskLater(fogIndex), *this);
}

// Takes the index instead of the chunk, so that no chunk pointer is held across the wait; the
// panel name is built again from it.
Task<> UnlockFogAction::ShowTapMaskLater(int fogIndex) {
    co_await Seconds{kTapMaskDelay};
    if (!_isStarted) co_return;
    HideMask();
    const std::string panel = PanelName(fogIndex);
    ShowMask(steps::RectNamed(panel + "/Tap"), steps::RectUnder(panel, kTapCaption), GuideArrowDirection::Up, _guideId,
             false, GuideMaskShape::Circle, false);
}

// Input stays blocked from here until the unlock ends or the action stops. The pending tap mask is
// stopped too, or it could appear over a chunk that is already opening.
void UnlockFogAction::OnUnlockFogBegin(const core::UnlockFogChunkBeginEvent&) {
    if (!_isStarted) return;
    _unlockInput.Take();
    _delayToShowHandTS.Stop();
    HideMask();
}

void UnlockFogAction::OnUnlockFogEnd(const core::UnlockFogChunkEndEvent&) {
    _unlockInput.Release();
}

// Covers the start that found no chunk to open; once triggered, CheckShowMask returns at once.
void UnlockFogAction::OnDragonPowerChange(const core::DragonPowerChangedEvent&) {
    if (_isStarted) CheckShowMask();
}

void UnlockFogAction::OnStop() {
    // Also raised on stopping, so that a camera answer that arrives before the next start is
    // already out of date.
    ++_run;
    _delayToShowHandTS.Stop();
    _drag.Release();
    HideMask();
    EventManager::UnRegister(this, &UnlockFogAction::OnUnlockFogBegin);
    EventManager::UnRegister(this, &UnlockFogAction::OnUnlockFogEnd);
    EventManager::UnRegister(this, &UnlockFogAction::OnDragonPowerChange);
    // Stopped in the middle of a move or an unlock, the action lets go of input at once.
    _focusInput.Release();
    _unlockInput.Release();
}

// --- UnlockFogStep ----------------------------------------------------------------------------

UnlockFogStep::UnlockFogStep(int guideId, float delay)
    : GuideStep(guideId), _unlockFogAction(guideId, true), _delay(delay) {}

UnlockFogStep::~UnlockFogStep() {
    _routine.Stop();
    _subscriptions.End();
}

void UnlockFogStep::OnStart() {
    // Registered before the action, so that an unlock's end reaches the step first.
    if (!_subscriptions.Active()) _subscriptions.Add(this, &UnlockFogStep::OnUnlockFogChunkEnd);
    // A restart drops the earlier wait, so that the action is not started twice.
    _routine.Stop();
    _routine = core::RoutineHandle::Start(Run(_delay), *this);
}

// A delay of zero or less starts the action straight away, without blocking input.
Task<> UnlockFogStep::Run(float delay) {
    if (delay > 0) {
        _input.Take();
        co_await Seconds{delay};
        _input.Release();
    }
    if (IsGuiding) _unlockFogAction.Start();
}

// The event's chunk is not compared: the end of any chunk's unlock finishes the step. The Release
// that follows stops the action, whose OnStop lifts the block taken when the unlock began.
void UnlockFogStep::OnUnlockFogChunkEnd(const core::UnlockFogChunkEndEvent&) {
    if (IsGuiding) Finish();
}

void UnlockFogStep::Release() {
    _routine.Stop();
    // A routine stopped during its delay never reaches its own release, so the block is lifted
    // here.
    _input.Release();
    // The step may end before the delay is over, when the action has not been started yet.
    if (_unlockFogAction.IsStarted()) _unlockFogAction.Stop();
    _subscriptions.End();
}

void UnlockFogStep::OnFinish() {
    Release();
}

void UnlockFogStep::OnClear() {
    Release();
}

// --- WaitForShowSuperDeadUI -------------------------------------------------------------------

WaitForShowSuperDeadUI::WaitForShowSuperDeadUI(int guideId, int targetCount)
    : GuideStep(guideId), _targetCount(targetCount) {}

WaitForShowSuperDeadUI::~WaitForShowSuperDeadUI() {
    Release();
}

void WaitForShowSuperDeadUI::OnStart() {
    // Each start counts from zero, while the handlers are added once and kept across a restart.
    _currentCount = 0;
    if (_subscriptions.Active()) return;
    _subscriptions.Add(this, &WaitForShowSuperDeadUI::OnWorldSuperDeadTipsUIOpen);
    _subscriptions.Add(this, &WaitForShowSuperDeadUI::OnUnloadWorld);
    _subscriptions.Add(this, &WaitForShowSuperDeadUI::OnLevelComplete);
}

void WaitForShowSuperDeadUI::OnWorldSuperDeadTipsUIOpen(const core::OpenUIEvent& e) {
    if (!IsGuiding || !e.UIType || e.UIType->name != "WorldSuperDeadTipsUI") return;
    // With a target of 3, the first two openings raise the count to 1 and 2 and the third
    // finishes. A target of 0 behaves like 1, since the test follows an opening.
    if (++_currentCount >= _targetCount) Finish();
}

// Openings are counted within one world, so leaving it short of the target aborts the step instead
// of finishing it.
void WaitForShowSuperDeadUI::OnUnloadWorld(const core::UnloadWorldEvent&) {
    if (IsGuiding) Abort();
}

void WaitForShowSuperDeadUI::OnLevelComplete(const core::LevelCompleteEvent&) {
    if (IsGuiding) Abort();
}

void WaitForShowSuperDeadUI::Release() {
    _subscriptions.End();
}

void WaitForShowSuperDeadUI::OnFinish() {
    Release();
}

void WaitForShowSuperDeadUI::OnClear() {
    Release();
}

// --- WaitForUnlockAllDeadLand -----------------------------------------------------------------

WaitForUnlockAllDeadLand::WaitForUnlockAllDeadLand(int guideId) : GuideStep(guideId) {}

WaitForUnlockAllDeadLand::~WaitForUnlockAllDeadLand() {
    Release();
}

namespace {
// Without an unlock system there is no list to wait on, which counts as none left.
bool NoDeadLandLeft() {
    const world::UnlockSystem* unlock = Unlock();
    return !unlock || unlock->GetAllDeadListCount() == 0;
}
}  // namespace

void WaitForUnlockAllDeadLand::OnStart() {
    // With no dead land at the start, no unlock event may ever come, so the step finishes before
    // it subscribes.
    if (NoDeadLandLeft()) {
        Finish();
        return;
    }
    if (_subscriptions.Active()) return;
    _subscriptions.Add(this, &WaitForUnlockAllDeadLand::OnUnlockStone);
    _subscriptions.Add(this, &WaitForUnlockAllDeadLand::OnUnloadWorld);
}

// The event is just a prompt to look again; the length of the dead land list decides.
void WaitForUnlockAllDeadLand::OnUnlockStone(const core::UnlockStoneEvent&) {
    if (IsGuiding && NoDeadLandLeft()) Finish();
}

void WaitForUnlockAllDeadLand::OnUnloadWorld(const core::UnloadWorldEvent&) {
    if (IsGuiding) Abort();
}

void WaitForUnlockAllDeadLand::Release() {
    _subscriptions.End();
}

void WaitForUnlockAllDeadLand::OnFinish() {
    Release();
}

void WaitForUnlockAllDeadLand::OnClear() {
    Release();
}

// --- CleanAllNpcEnduranceAndWaitingAllSleep ---------------------------------------------------

CleanAllNpcEnduranceAndWaitingAllSleep::CleanAllNpcEnduranceAndWaitingAllSleep(int guideId) : GuideStep(guideId) {}

CleanAllNpcEnduranceAndWaitingAllSleep::~CleanAllNpcEnduranceAndWaitingAllSleep() {
    _watch.Stop();
    _routine.Stop();
    _subscriptions.End();
}

void CleanAllNpcEnduranceAndWaitingAllSleep::OnStart() {
    if (AllNpcAsleep()) {
        Finish();
        return;
    }
    live_events::FeatureOpenManager::CleanAllNpcEndurance();
    // If the step is no longer guiding after the call above, it must not gain a handler or a
    // routine.
    if (!IsGuiding) return;
    // Sleep events sent during the call above come before this first subscription; Watch makes up
    // for them at its next check.
    if (!_subscriptions.Active()) _subscriptions.Add(this, &CleanAllNpcEnduranceAndWaitingAllSleep::OnNpcSleep);
    _watch = core::RoutineHandle::Start(Watch(), *this);
}

void CleanAllNpcEnduranceAndWaitingAllSleep::OnNpcSleep(const core::NpcSleepEvent&) {
    // Several creatures may report sleep close together, so a hold already running is not started
    // a second time.
    if (!IsGuiding || _routine.IsRunning() || !AllNpcAsleep()) return;
    _routine = core::RoutineHandle::Start(HoldThenFinish(), *this);
}

Task<> CleanAllNpcEnduranceAndWaitingAllSleep::Watch() {
    // Sleep is sent once at the start, but the camp goes on meanwhile: a creature woken by its
    // house after a long absence, or a new one, would never tire without work, and the last one
    // gone from the camp while the rest sleep sends no sleep at all. Either way the step would wait
    // for good.
    while (IsGuiding) {
        co_await Seconds{kRecheckSeconds};
        // During the hold nothing is checked or sent to bed; the loop just idles until the step
        // ends.
        if (!IsGuiding || _routine.IsRunning()) continue;
        if (AllNpcAsleep())
            _routine = core::RoutineHandle::Start(HoldThenFinish(), *this);
        else
            SendTheAwakeToSleep();
    }
}

// Once begun, the hold runs out without a second look at the creatures: a last sleep event at 10 s
// finishes the step at 14.2 s.
Task<> CleanAllNpcEnduranceAndWaitingAllSleep::HoldThenFinish() {
    _input.Take();
    co_await Seconds{kAllAsleepHold};
    _input.Release();
    Finish();
}

void CleanAllNpcEnduranceAndWaitingAllSleep::Release() {
    _watch.Stop();
    _routine.Stop();
    // Needed when the step is cleared in mid-hold, since the stopped routine does not get to its
    // own release.
    _input.Release();
    _subscriptions.End();
}

void CleanAllNpcEnduranceAndWaitingAllSleep::OnFinish() {
    Release();
}

void CleanAllNpcEnduranceAndWaitingAllSleep::OnClear() {
    Release();
}

// --- DeliveryFloatingAtScreenLeft -------------------------------------------------------------

DeliveryFloatingAtScreenLeft::DeliveryFloatingAtScreenLeft(int guideId) : GuideStep(guideId) {}
DeliveryFloatingAtScreenLeft::~DeliveryFloatingAtScreenLeft() = default;

// Sends the bubbles and finishes without waiting for them. With no world or floating system it
// finishes all the same, so the guide is not held up.
void DeliveryFloatingAtScreenLeft::OnStart() {
    if (world::GameWorld* world = steps::LoadedWorld(); world && world->GetFloatingSys())
        world->GetFloatingSys()->DeliverAtScreenLeftForGuide();
    Finish();
}

}  // namespace torv::tutorial

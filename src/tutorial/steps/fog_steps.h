#pragma once
/// Steps that lead the player through fog unlocks in the camp and wait on the land and the
/// creatures: the fog unlock guidance and the step that runs it, the heavily dead land tip
/// counter, the wait for all dead land to heal, sending every creature to sleep, and bubbles
/// sent in from the left edge of the screen.
#include "core/framework/events/subscriptions.h"
#include "core/input/routine_handle.h"
#include "engine/scene/ref.h"
#include "tutorial/core/guide_step.h"
#include "tutorial/steps/step_support.h"

namespace torv::core {
class UnlockFogChunkBeginEvent;
class UnlockFogChunkEndEvent;
class DragonPowerChangedEvent;
class OpenUIEvent;
class UnloadWorldEvent;
class LevelCompleteEvent;
class UnlockStoneEvent;
class NpcSleepEvent;
}  // namespace torv::core
namespace torv::world {
class FogChunk;
}

namespace torv::tutorial {

/// Points at the first normal fog chunk that the dragon power can open: the camera goes there,
/// a mask frames the chunk's panel and, two seconds later, its unlock button.
class UnlockFogAction final : public GuideAction, public Object {
public:
    /// `guideId` is the row whose tip the masks show.
    UnlockFogAction(int guideId, bool maskAnim);
    ~UnlockFogAction() override;

    bool IsTriggered() const { return _isTriggered; }

protected:
    void OnStart() override;
    void OnStop() override;

private:
    void CheckShowMask();
    void OnFocused(world::FogChunk* chunk);
    Task<> ShowTapMaskLater(int fogIndex);
    void OnUnlockFogBegin(const core::UnlockFogChunkBeginEvent& e);
    void OnUnlockFogEnd(const core::UnlockFogChunkEndEvent& e);
    void OnDragonPowerChange(const core::DragonPowerChangedEvent& e);

    int _guideId = 0;
    bool _maskAnim = false;
    core::RoutineHandle _delayToShowHandTS;
    bool _isTriggered = false;
    /// The block while the camera moves to the chunk, and the one while the chunk opens.
    steps::InputHold _focusInput{this};
    steps::InputHold _unlockInput{this};
    steps::CameraDragHold _drag;
    /// Counts the runs, so that the camera's answer to an earlier run is told apart.
    int _run = 0;
};

/// Runs the fog unlock guidance after a delay and finishes when a chunk has opened.
class UnlockFogStep final : public GuideStep, public Object {
public:
    UnlockFogStep(int guideId, float delay);
    ~UnlockFogStep() override;

    UnlockFogAction& Action() { return _unlockFogAction; }

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    void OnUnlockFogChunkEnd(const core::UnlockFogChunkEndEvent& e);
    Task<> Run(float delay);
    void Release();

    UnlockFogAction _unlockFogAction;
    float _delay = 0;
    core::RoutineHandle _routine;
    steps::InputHold _input{this};
    core::Subscriptions _subscriptions;
};

/// Finishes when the heavily dead land tip has opened a number of times.
class WaitForShowSuperDeadUI final : public GuideStep, public Object {
public:
    WaitForShowSuperDeadUI(int guideId, int targetCount);
    ~WaitForShowSuperDeadUI() override;

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    void OnWorldSuperDeadTipsUIOpen(const core::OpenUIEvent& e);
    void OnUnloadWorld(const core::UnloadWorldEvent& e);
    void OnLevelComplete(const core::LevelCompleteEvent& e);
    void Release();

    int _targetCount = 0;
    int _currentCount = 0;
    core::Subscriptions _subscriptions;
};

/// Finishes once no dead land is left.
class WaitForUnlockAllDeadLand final : public GuideStep, public Object {
public:
    explicit WaitForUnlockAllDeadLand(int guideId);
    ~WaitForUnlockAllDeadLand() override;

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    void OnUnlockStone(const core::UnlockStoneEvent& e);
    void OnUnloadWorld(const core::UnloadWorldEvent& e);
    void Release();

    core::Subscriptions _subscriptions;
};

/// Sends every creature to sleep and finishes a while after the last has fallen asleep.
class CleanAllNpcEnduranceAndWaitingAllSleep final : public GuideStep, public Object {
public:
    static constexpr float kAllAsleepHold = 4.2f;
    /// How often, while it waits, the step looks for creatures awake again and sends them to bed.
    static constexpr float kRecheckSeconds = 1.f;

    explicit CleanAllNpcEnduranceAndWaitingAllSleep(int guideId);
    ~CleanAllNpcEnduranceAndWaitingAllSleep() override;

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    void OnNpcSleep(const core::NpcSleepEvent& e);
    Task<> HoldThenFinish();
    Task<> Watch();
    void Release();

    core::RoutineHandle _routine, _watch;
    steps::InputHold _input{this};
    core::Subscriptions _subscriptions;
};

/// Each floating controller sends one bubble in from the left edge of the screen.
class DeliveryFloatingAtScreenLeft final : public GuideStep, public Object {
public:
    explicit DeliveryFloatingAtScreenLeft(int guideId);
    ~DeliveryFloatingAtScreenLeft() override;

protected:
    void OnStart() override;
    void OnFinish() override {}
};

}  // namespace torv::tutorial

#pragma once
/// The guide character's dialogue and the tutorial's pauses. A talk step shows its lines in the
/// talk screen and finishes when the player has tapped through them; the weak base shows a talk
/// without waiting for it while its subclass watches for the player's action; a wait step holds
/// input for a fixed time.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/events/subscriptions.h"
#include "core/input/routine_handle.h"
#include "engine/scene/ref.h"
#include "tutorial/core/guide_step.h"
#include "tutorial/steps/step_support.h"

namespace torv::core {
class CloseUIEvent;
class ActivityEndEvent;
class UnloadWorldEvent;
}  // namespace torv::core
namespace torv::ui {
class TalkUI;
}

namespace torv::tutorial {

/// The lines, portrait and speaker of a guide id's talk; no lines when the row is missing.
struct GuideTalk {
    std::vector<std::string> texts;
    std::string avatar;
    std::string name;

    static GuideTalk Of(int guideId);
};

class TalkStep : public GuideStep, public Object {
public:
    /// Reads the lines, portrait and speaker of the step's guide-table row. `finish` runs when
    /// the step ends, by finish or by abort.
    TalkStep(int guideId, bool pauseWorld = false, bool pauseNpc = false, Callback finish = nullptr);
    ~TalkStep() override;

    const std::vector<std::string>& TalkTexts() const { return _talkTexts; }
    /// Waiting for another talk screen to close before its own opens.
    bool IsWaitingForTalk() const { return _waitingForTalk; }

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

    bool _pauseWorld = false;
    bool _pauseNpc = false;
    std::vector<std::string> _talkTexts;
    std::string _talkAvatar;
    std::string _talkName;
    Callback _finishCallback;
    Ref<ui::TalkUI> _talkUI;

private:
    /// Opens the talk now, or once the talk screen on show has closed.
    void OpenOrWait();
    void Open();
    void Listen();
    void OnTalkUIClose(const core::CloseUIEvent& e);
    void Release();

    /// Counts the runs, so that a late call-back of an earlier run does nothing.
    int _run = 0;
    std::optional<int> _mergeIdleKey;
    bool _waitingForTalk = false;
    core::Subscriptions _subscriptions;
    steps::WorldPauseHold _worldPause;
    steps::NpcPauseHold _npcPause;
};

/// A talk inside the points-activity world, given up when that world or the activity ends.
class ActivityTalkStep final : public TalkStep {
public:
    using TalkStep::TalkStep;
    ~ActivityTalkStep() override;

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    void OnActivityEnd(const core::ActivityEndEvent& e);
    void OnUnloadWorld(const core::UnloadWorldEvent& e);
    void GiveUp();
    void UnRegister();
};

/// Base of the screen steps that show a talk beside their hand and do not wait for it.
class WeakStepWithTalk : public GuideStep, public Object {
public:
    explicit WeakStepWithTalk(int guideId);
    ~WeakStepWithTalk() override;

protected:
    void OnStart() override;
    /// Drops a talk still waiting for the screen before it; a subclass that overrides it calls it.
    void OnClear() override;
    /// Shows the subclass's pointer and starts watching for the player's action.
    virtual void OnWeakStart() = 0;

private:
    void OnTalkUIClose(const core::CloseUIEvent& e);
    void OpenTalk();

    GuideTalk _pending;
    bool _waitingForTalk = false;
};

/// Holds input for a while, the world paused if asked.
class Wait final : public GuideStep, public Object {
public:
    Wait(int guideId, float duration, bool pauseWorld = false);
    ~Wait() override;

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    Task<> Run(float seconds);
    void Release();

    float _duration = 0;
    bool _pauseWorld = false;
    core::RoutineHandle _routine;
    steps::InputHold _input{this};
    steps::WorldPauseHold _worldPause;
};

/// Lets a while pass and blocks nothing.
class WaitWeak final : public GuideStep, public Object {
public:
    WaitWeak(int guideId, float duration);
    ~WaitWeak() override;

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    Task<> Run(float seconds);

    float _duration = 0;
    core::RoutineHandle _routine;
};

}  // namespace torv::tutorial

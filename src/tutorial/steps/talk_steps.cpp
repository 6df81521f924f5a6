#include "tutorial/steps/talk_steps.h"

#include "ui/dialogs/talk_ui.h"

// TODO(tutorial): the talk and wait steps; until they land each finishes at once.
namespace torv::tutorial {

TalkStep::TalkStep(int guideId, bool pauseWorld, bool pauseNpc, Callback finish)
    : GuideStep(guideId), _pauseWorld(pauseWorld), _pauseNpc(pauseNpc), _finishCallback(std::move(finish)) {}
TalkStep::~TalkStep() = default;
void TalkStep::OnStart() {
    Finish();
}
void TalkStep::OnFinish() {
    if (_finishCallback) _finishCallback();
}
void TalkStep::OnClear() {}
void TalkStep::OnTalkUIClose(const core::CloseUIEvent&) {}

ActivityTalkStep::~ActivityTalkStep() = default;
void ActivityTalkStep::OnStart() {
    Finish();
}
void ActivityTalkStep::OnFinish() {
    TalkStep::OnFinish();
}
void ActivityTalkStep::OnActivityEnd(const core::ActivityEndEvent&) {}
void ActivityTalkStep::OnUnloadWorld(const core::UnloadWorldEvent&) {}

WeakStepWithTalk::WeakStepWithTalk(int guideId) : GuideStep(guideId) {}
WeakStepWithTalk::~WeakStepWithTalk() = default;
void WeakStepWithTalk::OnStart() {
    OnWeakStart();
}

Wait::Wait(int guideId, float duration, bool pauseWorld)
    : GuideStep(guideId), _duration(duration), _pauseWorld(pauseWorld) {}
Wait::~Wait() = default;
void Wait::OnStart() {
    Finish();
}
void Wait::OnFinish() {}
void Wait::OnClear() {}

WaitWeak::WaitWeak(int guideId, float duration) : GuideStep(guideId), _duration(duration) {}
WaitWeak::~WaitWeak() = default;
void WaitWeak::OnStart() {
    Finish();
}
void WaitWeak::OnFinish() {}
void WaitWeak::OnClear() {}

}  // namespace torv::tutorial

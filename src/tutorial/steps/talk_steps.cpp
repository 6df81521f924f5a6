#include "tutorial/steps/talk_steps.h"

#include <utility>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
#include "design_data/tables/activity_tables.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/talk_ui.h"
#include "world/element/world_merging_state.h"
#include "world/query/world_helper.h"

namespace torv::tutorial {

using core::EventManager;
using ui::TalkUI;
using ui::UIManager;

namespace {

bool IsTalkScreen(const core::CloseUIEvent& e) {
    return e.UIType && e.UIType->name == ui::ScreenTypeOf<TalkUI>().name;
}

}  // namespace

GuideTalk GuideTalk::Of(int guideId) {
    GuideTalk talk;
    if (const auto* row = design_data::ConfGuide::Get(guideId)) {
        talk.texts = GuideStep::GetTalkTextsByTextGroup(row->TalkGroupId);
        talk.avatar = row->TalkIcon;
        talk.name = row->TalkName;
    }
    return talk;
}

// --- TalkStep -------------------------------------------------------------------------------------

TalkStep::TalkStep(int guideId, bool pauseWorld, bool pauseNpc, Callback finish)
    : GuideStep(guideId), _pauseWorld(pauseWorld), _pauseNpc(pauseNpc), _finishCallback(std::move(finish)) {
    GuideTalk talk = GuideTalk::Of(guideId);
    _talkTexts = std::move(talk.texts);
    _talkAvatar = std::move(talk.avatar);
    _talkName = std::move(talk.name);
}

TalkStep::~TalkStep() {
    Release();
}

void TalkStep::OnStart() {
    ++_run;
    // Nothing to tap through: an empty screen would only hold the player up.
    if (_talkTexts.empty()) {
        Finish();
        return;
    }
    if (UIManager::IsOpened<TalkUI>()) {
        OpenOrWait();
        return;
    }
    if (_pauseWorld) {
        // A talk that pauses the world waits for the running merge to end; meanwhile another
        // talk may have opened, which it then waits for in turn.
        const Ref<TalkStep> self(this);
        const int run = _run;
        _mergeIdleKey = world::WorldMergingState::AddMergeIdleEvent([self, run] {
            if (!self || !self->IsGuiding || self->_run != run) return;
            self->_mergeIdleKey.reset();
            self->OpenOrWait();
        });
        if (!IsGuiding || _talkUI || _waitingForTalk) _mergeIdleKey.reset();  // it ran at once
    } else {
        Open();
    }
    if (_pauseNpc && IsGuiding) _npcPause.Take();
}

void TalkStep::OpenOrWait() {
    if (UIManager::IsOpened<TalkUI>()) {
        _waitingForTalk = true;
        Listen();
        return;
    }
    Open();
}

void TalkStep::Listen() {
    if (!_subscriptions.Active()) _subscriptions.Add(this, &TalkStep::OnTalkUIClose);
}

void TalkStep::Open() {
    const Ref<TalkStep> self(this);
    const int run = _run;
    std::function<void()> finished = [self, run] {
        if (self && self->IsGuiding && self->_run == run) self->Finish();
    };
    _talkUI = UIManager::OpenUI<TalkUI>(_talkTexts, _talkAvatar, _talkName, std::move(finished));
    if (!_talkUI) {
        // No talk screen to tap through: going on beats waiting for good.
        Finish();
        return;
    }
    if (_pauseWorld) _worldPause.Take();
    // A talk screen closed from outside (a change of world) never calls back: the step goes on.
    Listen();
}

void TalkStep::OnTalkUIClose(const core::CloseUIEvent& e) {
    if (!IsTalkScreen(e) || !IsGuiding) return;
    if (!_waitingForTalk) {
        if (!_talkUI || _talkUI->IsClosed()) Finish();
        return;
    }
    // Two talks may close one after the other; this one waits for the last.
    if (UIManager::IsOpened<TalkUI>()) return;
    _waitingForTalk = false;
    Open();
    if (IsGuiding && _pauseNpc) _npcPause.Take();
}

void TalkStep::Release() {
    _waitingForTalk = false;
    _subscriptions.End();
    if (_mergeIdleKey) {
        const auto key = *_mergeIdleKey;
        _mergeIdleKey.reset();
        world::WorldMergingState::RemoveMergeIdleEvent(key);
    }
    _worldPause.Release();
    _npcPause.Release();
}

void TalkStep::OnFinish() {
    Release();
    _talkUI = {};
    if (_finishCallback) _finishCallback();
}

void TalkStep::OnClear() {
    // A stop closes the talk this step still shows; after a finish the screen closes by itself.
    Release();
    if (_talkUI) UIManager::CloseUI(Ref<ui::BaseUI>(std::exchange(_talkUI, {})));
}

// --- ActivityTalkStep -------------------------------------------------------------------------

ActivityTalkStep::~ActivityTalkStep() {
    UnRegister();
}

void ActivityTalkStep::OnStart() {
    if (!world::WorldHelper::IsActivityWorld()) {
        Abort();
        return;
    }
    TalkStep::OnStart();
    if (!IsGuiding) return;
    EventManager::Register(this, &ActivityTalkStep::OnActivityEnd);
    EventManager::Register(this, &ActivityTalkStep::OnUnloadWorld);
}

void ActivityTalkStep::GiveUp() {
    // The abort stops the watch on the talk screen first, so that its closing is not taken for
    // the end of the talk.
    const Ref<ui::BaseUI> talk = std::exchange(_talkUI, {});
    Abort();
    if (talk) UIManager::CloseUI(talk);
}

void ActivityTalkStep::OnActivityEnd(const core::ActivityEndEvent&) {
    GiveUp();
}

void ActivityTalkStep::OnUnloadWorld(const core::UnloadWorldEvent&) {
    GiveUp();
}

void ActivityTalkStep::UnRegister() {
    EventManager::UnRegister(this, &ActivityTalkStep::OnActivityEnd);
    EventManager::UnRegister(this, &ActivityTalkStep::OnUnloadWorld);
}

void ActivityTalkStep::OnFinish() {
    TalkStep::OnFinish();
    UnRegister();
}

void ActivityTalkStep::OnClear() {
    TalkStep::OnClear();
    UnRegister();
}

// --- WeakStepWithTalk -------------------------------------------------------------------------

WeakStepWithTalk::WeakStepWithTalk(int guideId) : GuideStep(guideId) {}

WeakStepWithTalk::~WeakStepWithTalk() {
    if (_waitingForTalk) EventManager::UnRegister(this, &WeakStepWithTalk::OnTalkUIClose);
}

void WeakStepWithTalk::OnStart() {
    _pending = GuideTalk::Of(GuideId);
    if (!_pending.texts.empty()) {
        // The hand comes at once; the talk waits its turn behind a talk still on show.
        if (UIManager::IsOpened<TalkUI>()) {
            if (!std::exchange(_waitingForTalk, true)) EventManager::Register(this, &WeakStepWithTalk::OnTalkUIClose);
        } else {
            OpenTalk();
        }
    }
    OnWeakStart();
}

void WeakStepWithTalk::OpenTalk() {
    UIManager::OpenUI<TalkUI>(_pending.texts, _pending.avatar, _pending.name, std::function<void()>{});
}

void WeakStepWithTalk::OnTalkUIClose(const core::CloseUIEvent& e) {
    if (!IsTalkScreen(e) || UIManager::IsOpened<TalkUI>()) return;
    _waitingForTalk = false;
    EventManager::UnRegister(this, &WeakStepWithTalk::OnTalkUIClose);
    if (IsGuiding) OpenTalk();
}

void WeakStepWithTalk::OnClear() {
    if (std::exchange(_waitingForTalk, false)) EventManager::UnRegister(this, &WeakStepWithTalk::OnTalkUIClose);
}

// --- Wait, WaitWeak ---------------------------------------------------------------------------

Wait::Wait(int guideId, float duration, bool pauseWorld)
    : GuideStep(guideId), _duration(duration), _pauseWorld(pauseWorld) {}

Wait::~Wait() {
    _routine.Stop();
}

void Wait::OnStart() {
    _input.Take();
    if (_pauseWorld) _worldPause.Take();
    _routine.Stop();
    _routine = core::RoutineHandle::Start(Run(_duration), *this);
}

Task<> Wait::Run(float seconds) {
    co_await Seconds{seconds};
    Finish();
}

void Wait::Release() {
    _routine.Stop();
    _input.Release();
    _worldPause.Release();
}

void Wait::OnFinish() {
    Release();
}

void Wait::OnClear() {
    // A stopped wait lets go of input and the pause at once instead of when its time is up.
    Release();
}

WaitWeak::WaitWeak(int guideId, float duration) : GuideStep(guideId), _duration(duration) {}

WaitWeak::~WaitWeak() {
    _routine.Stop();
}

void WaitWeak::OnStart() {
    _routine.Stop();
    _routine = core::RoutineHandle::Start(Run(_duration), *this);
}

Task<> WaitWeak::Run(float seconds) {
    co_await Seconds{seconds};
    Finish();
}

void WaitWeak::OnFinish() {
    _routine.Stop();
}

void WaitWeak::OnClear() {
    _routine.Stop();
}

}  // namespace torv::tutorial

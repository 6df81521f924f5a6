/*
 * Counts whole seconds down on screen, then fades out, runs the opener's callback and closes.
 * OnOpen shows the full number, and OnTick gathers frame time and advances one step per second,
 * with an animation and a sound for each number. _count holds the steps taken; once it exceeds
 * _duration the countdown is over and ticks do nothing more.
 */
#include "ui/dialogs/count_down_ui.h"

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/framework/motion/motion_manager.h"
#include "core/framework/motion/motions.h"
#include "design_data/constants/configure.h"
#include "engine/anim/clip.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_clips.h"
#include "ui/dialogs/screen_params.h"

namespace torv::ui {

using design_data::Configure;

using namespace core;

namespace {
constexpr std::string_view kContent = "Content";
constexpr std::string_view kTimeText = "Content/TimeText";
constexpr std::string_view kIcon = "Content/IconImage";
}  // namespace

TORV_REGISTER_UI(CountDownUI, UIRow::Top(catalog::ResDefine::UiCommon::CountDownUI, 0).Permanent())

void CountDownUI::OnOpen(const UIParams& paramsList) {
    _clips = HoldScreenClips();
    _duration = params::Number<int>(paramsList, 0, 0);
    _specificLastText = params::Text(paramsList, 1);
    _callback = params::Action(paramsList, 2);
    // Both must start from zero, or a reused screen would begin partway through or not tick at
    // all.
    _count = 0;
    _timer = 0;
    _canvasGroup = GetComponent<CanvasGroup>(kContent);
    _timeText = FindChild(kTimeText);
    _textAnim = GetComponent<ClipPlayer>(kTimeText);
    UIHelper::SetText(_timeText, std::to_string(_duration));
    PlayTextAnim(_duration);
    const Ref<Node> content = FindChild(kContent);
    MotionManager::Execute(content, std::make_shared<FadeMotion>(kFadeSeconds, 0.0f, 1.0f));
}

// Reads back what the label really shows, which may be the special last text; empty when there is
// no label.
std::string CountDownUI::GetShownText() const {
    const auto* text = _timeText ? _timeText->TryGet<Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

// The sound routine is bound to the screen's node, unlike a free-running one, and starts even if
// the clip is missing.
void CountDownUI::PlayTextAnim(int seconds) {
    if (_textAnim && _textAnim->HasClip(TextAnimName)) _textAnim->Play(TextAnimName);
    Routines::Start(SoundAfterJump(seconds), GetUITransform());
}

Task<> CountDownUI::SoundAfterJump(int seconds) {
    co_await Seconds{kSoundDelay};
    // A duration of 3 plays the ordinary sound for 3, 2 and 1, and the final one for 0.
    AudioManager::PlaySound(seconds >= 1 ? &Configure::Audio::CountDown : &Configure::Audio::CountDownFinal);
}

void CountDownUI::OnTick(float deltaTime) {
    // Finish leaves _count above _duration, so this line also keeps it from running again during
    // the fade.
    if (_count > _duration) return;
    _timer += deltaTime;
    if (_timer <= 1) return;
    // Subtracting keeps the remainder: 1.05 leaves 0.05 for the next second, so the count does not
    // drift. A tick takes one step at most, and a long frame is caught up over the following
    // ticks.
    _timer -= 1;
    ++_count;
    // The last number gets its full second too. With a duration of 3, steps 1 to 3 show 2, 1 and
    // 0, and step 4 ends the countdown.
    if (_count > _duration) {
        Finish();
        return;
    }
    const int remaining = _duration - _count;
    if (remaining == 0 && !_specificLastText.empty()) {
        UIHelper::SetText(_timeText, _specificLastText);
        SetActive(kIcon, false);
        PlayTextAnim(0);
    } else {
        UIHelper::SetText(_timeText, std::to_string(remaining));
        PlayTextAnim(remaining);
    }
}

// The callback runs after the fade-out but before the close, so the screen is still open when it
// is called.
void CountDownUI::Finish() {
    const Ref<BaseUI> self(this);
    MotionManager::Execute(FindChild(kContent), std::make_shared<SequenceMotion>(std::vector<MotionPtr>{
                                                    std::make_shared<FadeMotion>(kFadeSeconds, 1.0f, 0.0f),
                                                    std::make_shared<CallbackMotion>([this, self] {
                                                        if (_callback) _callback();
                                                        UIManager::CloseUI(self);
                                                    })}));
}

}  // namespace torv::ui

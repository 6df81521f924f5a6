#pragma once
/// A full-screen count from a few seconds down, each number jumping in with a tick, and a last
/// word in place of 0 when one is given.
#include <functional>
#include <memory>
#include <string>

#include "engine/task/task.h"
#include "ui/core/base_ui.h"

namespace torv {
class CanvasGroup;
class ClipPlayer;
}  // namespace torv

namespace torv::ui {

class CountDownUI final : public BaseUI {
public:
    static constexpr std::string_view TextAnimName = "CountDownUI_Text_Jump";
    static constexpr float kFadeSeconds = 0.2f;
    /// The tick sounds this long after the number lands.
    static constexpr float kSoundDelay = 0.25f;

    CountDownUI() {
        SetDepthMode(UIDepthMode::Top);
        SetDepthIndex(0);
    }

    /// What the count shows now.
    std::string GetShownText() const;
    bool IsFinished() const { return _count > _duration; }

protected:
    /// (duration in whole seconds, the text shown in place of 0 or empty, callback or none).
    void OnOpen(const UIParams& paramsList) override;
    void OnTick(float deltaTime) override;

private:
    void PlayTextAnim(int seconds);
    static Task<> SoundAfterJump(int seconds);
    void Finish();

    Ref<CanvasGroup> _canvasGroup;
    Ref<Node> _timeText;
    int _duration = 0;
    Ref<ClipPlayer> _textAnim;
    std::function<void()> _callback;
    int _count = 0;
    float _timer = 0;
    std::string _specificLastText;
    /// Keeps the clip bundle open while the screen lives.
    std::shared_ptr<const void> _clips;
};

}  // namespace torv::ui

#pragma once
/// The puzzle's main screen: the event's four pictures, each in its state (locked, counting down
/// to its opening, earning its fragments, finished and waiting for its claim, claimed), the claim
/// of a finished picture with its reveal, the way into a picture's own screen, and the completion
/// that pays the event reward once all four are claimed.
#include <memory>
#include <vector>

#include "live_events/records/puzzle_info.h"
#include "ui/core/dialog_ui.h"

namespace torv {
class ClipPlayer;
}

namespace torv::screens {

class PuzzleMainUI;

/// One picture of the main screen.
class PuzzlePicPart {
public:
    PuzzlePicPart(PuzzleMainUI& screen, std::int32_t picId, int picIndex, Ref<Node> self);

    void Refresh();
    void OnTick();
    void OnClick();
    /// The reveal of a claimed picture: every face shows, the card turns and shines.
    void PlayPictureAnimation();
    void PlayLockShakeAnimation();
    /// The closing picture of the event: the coloured face on every card.
    void PreparePlayFinalEffect();
    void OpenEffect();
    void CloseEffect();

    live_events::PuzzlePicState State() const { return _state; }
    const Ref<Node>& Self() const { return _self; }

private:
    PuzzleMainUI& _puzzleMainUi;
    std::int32_t _picId;
    int _picIndex;
    Ref<Node> _self;
    live_events::PuzzlePicState _state = live_events::PuzzlePicState::Locked;
    Ref<Node> _finishGo, _progressGo, _lockGo, _doneGo;
};

class PuzzleMainUI final : public ui::DialogUI {
public:
    /// The clips whose lengths set the reveal's and the completion's waits.
    static constexpr std::string_view kCardAppearClip = "part1_cardappear";
    static constexpr std::string_view kCompleteClip = "4part_complete";
    /// Past a clip's end before the screen refreshes.
    static constexpr float kAfterClipSeconds = 0.1f;

    void RefreshMainUi();
    void RefreshPuzzlePics();
    /// Runs `action` after `seconds`, for as long as the screen lives.
    void After(float seconds, std::function<void()> action);
    bool IsInputHeld() const { return _inputHeld; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnTick(float deltaTime) override;
    void OnPlayOpenAnimation(std::function<void()> done) override;
    void OnPlayCloseAnimation(std::function<void()> done) override;

private:
    void InitPuzzlePics();
    void OnCompleteBtnClick();
    void OnCloseBtnClick();
    void OnTipsBtnClick();
    void OnFinishPuzzle();
    void ShowEffects(bool shown);
    void ReleaseInput();

    std::int32_t _puzzleEventId = 0;
    std::vector<std::unique_ptr<PuzzlePicPart>> _puzzlePics;
    Ref<ClipPlayer> _animation;
    bool _inputHeld = false;
};

}  // namespace torv::screens

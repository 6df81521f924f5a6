#pragma once
/// The two ends of a challenge level: the victory, with the run's time, the tier's reward
/// creature and the offer to double it for gems; and the notice that the time ran out. Both
/// leave the level for the level map.
#include <array>
#include <memory>

#include "core/input/routine_handle.h"
#include "design_data/tables/config_values.h"
#include "engine/anim/tween.h"
#include "ui/core/dialog_ui.h"

namespace torv {
class ClipPlayer;
}
namespace torv::core {
class ParticleSfx;
}

namespace torv::screens {

class ChallengeVictoryUi final : public ui::DialogUI {
public:
    static constexpr float kOpenAnimationSeconds = 1.83f;
    /// After doubling, the dialog moves on by itself after this long.
    static constexpr float kAutoContinueSeconds = 3;
    /// The canvas gap between a reward creature and its double glow.
    static constexpr int kDoubleEffectGap = 10;

    ChallengeVictoryUi() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(6);
    }

    /// Claims the running challenge's reward, doubled when bought; a double the gems no longer
    /// cover pays the single reward. False when nothing was given.
    static bool ClaimReward(bool isDoubled);
    void OnButtonDoubleClick();
    /// Claims once (single when a doubled claim cannot be paid) and leaves the level.
    void OnButtonContinueClick();
    /// The back key continues, so that nobody is left in a finished level.
    bool OnBackKey() override;

    bool IsDoubled() const { return _isDoubled; }
    bool IsRewarded() const { return _isRewarded; }
    int DoublePrice() const { return _doublePrice; }

protected:
    /// (whole seconds of the run: int, the tier's reward: ConfigIdCount, the doubling price: int,
    /// the stars: int).
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    /// Says what the next star asks, another win within the next pass's limit; nothing once the
    /// three stars are won.
    void ShowNextStar(int stars);
    void PlayDoubleSfx();
    void StopDoubleSfx();

    int _doublePrice = 0;
    design_data::ConfigIdCount _rewardNpc;
    bool _isRewarded = false;
    bool _isDoubled = false;
    /// The continue has run: it claims and leaves only once.
    bool _isContinued = false;
    Sequence _delayTween;
    std::array<std::shared_ptr<core::ParticleSfx>, 3> _doubleSfx;
    Ref<ClipPlayer> _shakeAnimation;
    core::RoutineHandle _routine;
    Ref<Node> _buttonContinue, _buttonDouble;
};

class ChallengeFailUi final : public ui::DialogUI {
public:
    static constexpr float kAnimatorSeconds = 1.2f;

    ChallengeFailUi() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(5);
    }

    void OnButtonConfirmClick();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    /// Every close leaves the level as lost.
    void OnClose() override;
};

}  // namespace torv::screens

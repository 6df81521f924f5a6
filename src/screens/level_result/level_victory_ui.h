#pragma once
/// The dialog that crowns a won normal level: this run's score against the best, a record badge,
/// and the stars of the missions done. It moves on by itself after a few seconds, to the reward
/// choice or, for a level that offers nothing to choose, straight back to the level map.
#include <array>
#include <optional>

#include <glm/vec2.hpp>

#include "core/input/routine_handle.h"
#include "engine/anim/tween.h"
#include "ui/core/dialog_ui.h"

namespace torv {
class ClipPlayer;
}

namespace torv::screens {

class LevelVictoryUi final : public ui::DialogUI {
public:
    /// Seconds after the opening at which the three star sounds play.
    static constexpr std::array<float, 3> StarAudioDelays = {0.5f, 0.8f, 1.1f};
    static constexpr float kHighScoreAudioDelay = 1.6f;
    /// The opening's own motion stops after this long.
    static constexpr float kOpenAnimationSeconds = 1.83f;
    static constexpr float kAutoCloseSeconds = 3;
    /// Levels up to this record id always show all three stars.
    static constexpr int kAlwaysThreeStarsRecordId = 3;
    static constexpr int kMaxStars = 3;
    /// The canvas gap between the dialog and the star effects.
    static constexpr int kStarEffectGap = 20;

    LevelVictoryUi() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(6);
    }

    /// The star show on `dialog`: the glow, the stars landing one by one on `shake`, the sparkle of
    /// that many stars and, when asked, a rising note per star. Shared with the challenge victory.
    static void ShowStarSfx(const Ref<Node>& dialog, const Ref<ClipPlayer>& shake, int stars,
                            std::optional<glm::vec2> position, bool withSounds);
    /// The stars to show for a run's mission bits: all three for the first levels.
    static int StarCount(int recordId, unsigned starStatus);
    void OnConfirmClick();

protected:
    /// (best score before this run: int, the run's mission bits: byte).
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    Sequence _delayTween;
    Ref<ClipPlayer> _shakeAnimation;
    core::RoutineHandle _routine;
};

}  // namespace torv::screens

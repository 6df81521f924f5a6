#pragma once
/// The stars the player has earned against all that the game can award.
#include "ui/core/dialog_ui.h"

namespace torv::screens {

class TaskStarDialog final : public ui::DialogUI {
public:
    /// Stars of a challenge level.
    static constexpr int kChallengeStars = 3;

    TaskStarDialog() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(0);
    }

    /// Three for each challenge level, one for each quest that pays a star.
    static int GetTotalStarCount();
    void OnCloseClick();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
};

}  // namespace torv::screens

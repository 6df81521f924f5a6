#pragma once
/// The goal of a challenge level as a dialog: the main target and the time given. On closing it
/// runs its action and sends the clock from the dialog to its place.
#include <functional>

#include "ui/core/dialog_ui.h"

namespace torv::screens {

class ChallengeLevelGoalUi final : public ui::DialogUI {
public:
    /// The clock is put on the dialog at this scale before it flies.
    static constexpr float kClockStartScale = 0.8f;

    ChallengeLevelGoalUi();

    void OnBtnConfirmClick();

protected:
    /// (seconds given, below 1 hiding the time; the action run on closing, or none).
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    void RefreshGoal();

    int _time = 0;
    std::function<void()> _onConfirm;
};

}  // namespace torv::screens

#pragma once
/// Announces an activity that has not started: the count-down to its start, and whether the
/// player's camp is strong enough to take part. When the start comes while it is open it takes
/// the player into the activity world, or shows the reward screen to one who cannot take part.
#include <string>

#include "ui/core/dialog_ui.h"

namespace torv::screens {

class ActivityWarmUpUI final : public ui::DialogUI {
public:
    /// The share of the slider for a power against the required power; full when nothing is required.
    static float PowerShare(int power, int required);
    /// What the join gate asks of a camp, in words: the power when the gate asks power, else the
    /// cleared mist it asks, else to grow the camp. A figure the gate leaves out (-1) never shows.
    static std::string JoinNeedText(int power, int fog);

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnTick(float deltaTime) override;

private:
    /// The room of the power bar, which a gate that asks no power leaves out.
    static constexpr float kBarRoom = 110;

    void OnCloseClick();
    /// Shortens the dialog from its foot when the power bar does not show.
    void EndAboveTheMissingBar();

    bool _canAttendActivity = false;
    bool _started = false;
};

}  // namespace torv::screens

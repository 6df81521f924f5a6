#pragma once
/// Announces an activity that has not started: the count-down to its start, and whether the
/// player's camp is strong enough to take part. When the start comes while it is open it takes
/// the player into the activity world, or shows the reward screen to one who cannot take part.
#include "ui/core/dialog_ui.h"

namespace torv::screens {

class ActivityWarmUpUI final : public ui::DialogUI {
public:
    /// The share of the slider for a power against the required power; full when nothing is required.
    static float PowerShare(int power, int required);

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnTick(float deltaTime) override;

private:
    void OnCloseClick();

    bool _canAttendActivity = false;
    bool _started = false;
};

}  // namespace torv::screens

#pragma once
/// The level's heads-up screen: the goal panel, the goal effect and the blocker over the HUD.
#include <functional>

#include "ui/core/base_ui.h"

namespace torv::screens {

class LevelMainUI final : public ui::BaseUI {
public:
    /// Shows the goal panel; `closeCallback` runs when it closes, by itself after a while when
    /// `autoClose` is set.
    void ShowGoal(bool autoClose, std::function<void()> closeCallback);
    /// The callback of a goal panel that the tutorial closes.
    void SetGoalCloseCallback(std::function<void()> callback);
    /// The goal's celebration at a victory.
    void ShowGoalEffect();
    /// Blocks every touch on the HUD while shown.
    void SetRayCastMask(bool shown);
};

}  // namespace torv::screens

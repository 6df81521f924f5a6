#include "screens/level/level_main_ui.h"

namespace torv::screens {

// TODO(screens): the level HUD, its goal panel and its goal effect.
void LevelMainUI::ShowGoal(bool, std::function<void()> closeCallback) {
    if (closeCallback) closeCallback();
}
void LevelMainUI::SetGoalCloseCallback(std::function<void()>) {}
void LevelMainUI::ShowGoalEffect() {}
void LevelMainUI::SetRayCastMask(bool) {}

}  // namespace torv::screens

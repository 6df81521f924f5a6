#include "screens/level/level_clock_ui.h"

namespace torv::screens {

// TODO(screens): the clock.
void LevelClockUI::UpdateTime(int, bool) {}

}  // namespace torv::screens

#include "screens/level_map/level_map_ui.h"

namespace torv::screens {

// TODO(screens): the level map screen.
void LevelMapUi::Shutdown() {}

}  // namespace torv::screens

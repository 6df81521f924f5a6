#include "screens/level_map/level_map_ui.h"

namespace torv::screens {

// TODO(screens): the level map screen.
void LevelMapUi::Shutdown() {}

Ref<Node> LevelMapUi::PowerTipTrans() const {
    return {};
}

}  // namespace torv::screens

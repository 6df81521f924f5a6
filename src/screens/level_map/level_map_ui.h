#pragma once
/// The level map: the winding path of levels, its chests and the repeat-pass reward dialog.
#include "ui/core/base_ui.h"

namespace torv::screens {

class LevelMapUi final : public ui::BaseUI {
public:
    /// The map's hook at the level manager's shutdown.
    static void Shutdown();
};

}  // namespace torv::screens

#pragma once
/// The level map: the winding path of levels, its chests and the repeat-pass reward dialog; over it
/// the energy tip and the star total.
#include "ui/core/base_ui.h"

namespace torv::screens {

class LevelMapUi final : public ui::BaseUI {
public:
    /// The map's hook at the level manager's shutdown.
    static void Shutdown();

    /// The energy tip, "Content/PowerTip".
    Ref<Node> PowerTipTrans() const;

    /// While false the energy tip keeps the number an entry dialog animates.
    bool updatePowerText = true;
};

}  // namespace torv::screens

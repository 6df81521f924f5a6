#pragma once
/// The level map's overlay: the energy tip and the star total over the scrolling map.
#include "ui/core/base_ui.h"

namespace torv::screens {

class LevelMapUi final : public ui::BaseUI {
public:
    /// The energy tip, "Content/PowerTip".
    Ref<Node> PowerTipTrans() const;

    /// While false the energy tip keeps the number an entry dialog animates.
    bool updatePowerText = true;
};

}  // namespace torv::screens

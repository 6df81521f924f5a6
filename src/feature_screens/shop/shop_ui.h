#pragma once
/// The shop: its tabs of creatures, buildings, resources and trades.
#include "ui/core/dialog_ui.h"

namespace torv::feature_screens {

class ShopUI final : public ui::DialogUI {
public:
    /// The creatures' tab.
    static constexpr int NpcIndex = 1;

    // TODO(feature_screens): the tabs; an unlocked tab becomes the current one.
    void SwitchToTab(int tab) {}
};

}  // namespace torv::feature_screens

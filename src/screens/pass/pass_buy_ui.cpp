/*
 * Registers the purchase dialog and sets its depth among top-level screens.
 */
#include "screens/pass/pass_buy_ui.h"

namespace torv::screens {

TORV_REGISTER_UI(PassBuyUI)

PassBuyUI::PassBuyUI() {
    SetDepthMode(ui::UIDepthMode::Top);
    SetDepthIndex(10);
}

}  // namespace torv::screens

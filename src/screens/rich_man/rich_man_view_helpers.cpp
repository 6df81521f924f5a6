/*
 * Holds two small display helpers, one that colours a price label and one that shows or hides a
 * reward tray that is already open.
 */
#include "screens/rich_man/rich_man_view_helpers.h"

#include "design_data/constants/configure.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "ui/core/ui_manager.h"
#include "ui/rewards/reward_orb_overlay_ui.h"

namespace torv::screens {

// An empty label, or a node without a Text component, is left alone.
void PaintPrice(const Ref<Node>& label, bool affordable) {
    const auto& c = affordable ? design_data::Configure::Common::CurrencyEnoughColor
                               : design_data::Configure::Common::CurrencyNotEnoughColor;
    if (const Ref<Text> text(label ? label->TryGet<Text>() : nullptr); text) text->SetColor(Color{c.r, c.g, c.b, c.a});
}

// A tray that is missing or closed stays so; this does not open one.
void ShowRewardTray(bool shown) {
    if (const auto tray = ui::UIManager::FindUI<ui::RewardOrbOverlayUI>(); tray && !tray->IsClosed())
        shown ? tray->Show() : tray->Hide();
}

}  // namespace torv::screens

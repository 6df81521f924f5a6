/*
 * Fills the help pop-up with localised text as it opens and hides the reward tray, remembering
 * that it did so, so that closing shows the tray again only if this pop-up was the one to hide it.
 */
#include "screens/battle_pass/battle_pass_help_ui.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "design_data/localisation/lang.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_helper.h"
#include "ui/rewards/reward_orb_overlay_ui.h"

namespace torv::screens {

TORV_REGISTER_UI(BattlePassHelpUI, ui::UIRow::Top(catalog::ResDefine::UiBattlepass::BattlePassHelpUI, 5))

BattlePassHelpUI::BattlePassHelpUI() {
    SetDepthMode(ui::UIDepthMode::Top);
    SetDepthIndex(5);
}

void BattlePassHelpUI::OnOpen(const ui::UIParams&) {
    using design_data::Lang;
    const Ref<Node> root = GetUITransform();
    ui::UIHelper::SetText(root, "Dialog/NameText", Lang::Get("CampBattlePassHelp_Alert_Title"));
    ui::UIHelper::SetText(root, "Dialog/DescText", Lang::Get("CampBattlePassHelp_Alert_Des"));
    for (int step = 1; step <= 3; ++step)
        ui::UIHelper::SetText(root, fmt::format("Dialog/Step{}Ground/Text", step),
                              Lang::Get(fmt::format("CampBattlePassHelp_Alert_Cont{}", step)));
    AddClickEventToChild("Dialog/OkButton", [] { ui::UIManager::CloseUI<BattlePassHelpUI>(); });
    // With no tray open the flag stays false and OnClose leaves everything alone.
    if (const auto tray = ui::UIManager::FindUI<ui::RewardOrbOverlayUI>()) {
        tray->Hide();
        _trayHidden = true;
    }
}

void BattlePassHelpUI::OnClose() {
    if (!_trayHidden) return;
    // Looked up afresh instead of being kept from OnOpen, since the tray may have been closed in
    // between; then there is nothing to show.
    if (const auto tray = ui::UIManager::FindUI<ui::RewardOrbOverlayUI>()) tray->Show();
}

}  // namespace torv::screens

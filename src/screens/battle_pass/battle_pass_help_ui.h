#pragma once
/// The battle pass's help: how missions, points, tiers and the gold pass fit together, in three
/// steps. The reward tray steps aside while it is open.
#include "ui/core/base_ui.h"

namespace torv::screens {

class BattlePassHelpUI final : public ui::BaseUI {
public:
    BattlePassHelpUI();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    bool _trayHidden = false;
};

}  // namespace torv::screens

#include "screens/home/home_main_ui.h"

#include "catalog/res_define.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "screens/home/func_director_ui.h"
#include "screens/mission/mission_ui.h"
#include "ui/core/ui_anim_controller.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/currency_helper.h"

namespace torv::screens {

TORV_REGISTER_UI(HomeMainUI, ui::UIRow::Normal(catalog::ResDefine::UiHome::HomeMainUI, 0).Permanent())

void HomeMainUI::OnOpen(const ui::UIParams&) {
    ui::CurrencyHelper::ShowCurrencyMode(ui::CurrencyBarMode::All);
    ui::UIManager::OpenUI<MissionUI>();
    ui::UIManager::OpenUI<FuncDirectorUI>();
    ui::UIAnimController::ShowAnimUIInCamp(true);
    core::EventManager::Register(this, &HomeMainUI::OnOpenUIEvent);
    core::EventManager::Register(this, &HomeMainUI::OnCloseUIEvent);
}

void HomeMainUI::OnClose() {
    ui::UIManager::CloseUI<MissionUI>();
    ui::UIManager::CloseUI<FuncDirectorUI>();
    core::EventManager::UnRegister(this, &HomeMainUI::OnOpenUIEvent);
    core::EventManager::UnRegister(this, &HomeMainUI::OnCloseUIEvent);
}

void HomeMainUI::OnOpenUIEvent(const core::OpenUIEvent& e) {
    ui::UIAnimController::HandleUIOpenInCamp(e);
}

void HomeMainUI::OnCloseUIEvent(const core::CloseUIEvent& e) {
    ui::UIAnimController::HandleUICloseInCamp(e);
}

}  // namespace torv::screens

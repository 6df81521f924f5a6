// The bar's ways between the camp and the level map, which start with the world-change transition.
#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_manager.h"
#include "ui/helpers/misc_helper.h"
#include "ui/navigation/navigation_ui.h"

namespace torv::ui {

void NavigationUI::OnBtnLevelClick() {
    SetActive("Content/NavLevel/Arrow", false);
    MiscHelper::ReadyForChangeWorld([] {
        player::HomeManager::LeaveHome();
        player::LevelManager::EnterLevelMap("camp", false);
    });
}

void NavigationUI::OnBtnCampClick() {
    SetActive("Content/NavCamp/Arrow", false);
    MiscHelper::ReadyForChangeWorld([] {
        player::LevelManager::LeaveLevelMap();
        player::HomeManager::EnterHome("level");
    });
    core::EventManager::Send(core::ClickBackToCampEvent());
}

}  // namespace torv::ui

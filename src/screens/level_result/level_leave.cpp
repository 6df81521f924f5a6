/*
 * Hands the last steps of a result screen to the world-change transition as callbacks.
 */
#include "screens/level_result/level_leave.h"

#include "player/levels/level_manager.h"
#include "save/records/record_enums.h"
#include "ui/helpers/misc_helper.h"

namespace torv::screens {

// The callback owns copies of its arguments, since it may outlive this call. `then` runs first,
// while the level has not yet been left.
void LeaveLevelAfterTransition(player::LevelExitType exitType, bool openLevelMap, std::function<void()> then) {
    ui::MiscHelper::ReadyForChangeWorld([exitType, openLevelMap, then = std::move(then)] {
        if (then) then();
        player::LevelManager::LeaveLevel(exitType, openLevelMap);
    });
}

void ChangeWorldThen(std::function<void()> then) {
    ui::MiscHelper::ReadyForChangeWorld(std::move(then));
}

void ShowGemLackToast() {
    ui::MiscHelper::ShowCurrencyNotEnoughToast(core::CurrencyType::Gem);
}

}  // namespace torv::screens

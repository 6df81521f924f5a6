/*
 * Hands each change between map, level and camp to ReadyForChangeWorld as a callback, which leaves
 * the old place before entering the next.
 */
#include "screens/level_entry/level_dialog_links.h"

#include "player/camp/home_manager.h"
#include "player/levels/level_manager.h"
#include "save/records/level_records.h"
#include "save/records/record_enums.h"
#include "ui/helpers/misc_helper.h"

namespace torv::screens {

namespace {
constexpr std::string_view kFromLevel = "level";
}  // namespace

void StartLevelAfterTransition(int levelId, int cost, bool isChallenge, std::function<void()> report) {
    // Everything is captured by value, since the callback may run after the caller has returned.
    ui::MiscHelper::ReadyForChangeWorld([levelId, cost, isChallenge, report] {
        player::LevelManager::LeaveLevelMap();
        player::LevelManager::EnterLevel(levelId, cost, false);
        // Comes after EnterLevel. A challenge makes this call even at cost 0.
        if (isChallenge || cost > 0) player::HomeManager::CostUserPower(cost);
        // An empty std::function would throw when called.
        if (report) report();
    });
}

void LeaveLevelAfterTransition(player::LevelExitType exitType) {
    ui::MiscHelper::ReadyForChangeWorld([exitType] {
        const bool toCamp = exitType == player::LevelExitType::ToCamp;
        // The second argument is the opposite of going to the camp.
        player::LevelManager::LeaveLevel(exitType, !toCamp);
        if (toCamp) player::HomeManager::EnterHome(kFromLevel);
    });
}

void ReturnCampAfterTransition() {
    ui::MiscHelper::ReadyForChangeWorld([] {
        player::LevelManager::LeaveLevelMap();
        player::HomeManager::EnterHome(kFromLevel);
    });
}

void ShowGemsShortToast() {
    ui::MiscHelper::ShowCurrencyNotEnoughToast(core::CurrencyType::Gem);
}

}  // namespace torv::screens

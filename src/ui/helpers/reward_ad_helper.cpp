#include "ui/helpers/reward_ad_helper.h"

#include "player/levels/level_controller.h"
#include "player/levels/level_data_handler.h"
#include "player/levels/level_manager.h"
#include "save/records/level_records.h"
#include "sdk/game_sdk_manager.h"

namespace torv::ui {

namespace {
constexpr std::string_view kChallengeTimePlacement = "level_time";
}

// TODO(ui): the "elfin_endurance" placement over the advert front: play it, then on completion
// wake the house's best sleeper (`BuildHouseEntity::AwakenBest`) and call `finished`.
void RewardAdHelper::ShowAdForDragonHouse(const std::shared_ptr<world::BuildHouseEntity>&,
                                          std::function<void(bool)> finished) {}

void RewardAdHelper::ShowAdForChallengeTime(player::ChallengeLevel& level, std::function<void(bool)> onFinish,
                                            std::function<void()> onError) {
    const int levelId = level.LevelId();
    sdk::GameSDKManager::RewardAdCallbacks callbacks;
    callbacks.onClose = [levelId, onFinish](std::string_view, bool watched) {
        // The advert may close after the level was left: the reward goes only to the same run.
        auto* current = dynamic_cast<player::ChallengeLevel*>(player::LevelManager::GetLevelController());
        if (watched && current && current->LevelId() == levelId)
            player::LevelDataHandler::AddChallengeTimeFromAd(*current);
        if (onFinish) onFinish(watched);
    };
    callbacks.onError = [onError] {
        if (onError) onError();
    };
    sdk::GameSDKManager::ShowRewardAd(ADID_CHALLENGE_TIME, std::string(kChallengeTimePlacement), std::move(callbacks));
}

bool RewardAdHelper::CanShowAdForChallengeTime(const player::ChallengeLevel& level) {
    const save::LevelMapItemInfo* info = player::LevelManager::GetMapItemInfoByLevelId(level.LevelId());
    return info && info->AdTimeCount == 0;
}

}  // namespace torv::ui

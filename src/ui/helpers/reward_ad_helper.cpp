#include "ui/helpers/reward_ad_helper.h"

#include "core/host/user_time_stamp.h"
#include "engine/scene/ref.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_chest_data_handler.h"
#include "player/levels/level_controller.h"
#include "player/levels/level_data_handler.h"
#include "player/levels/level_manager.h"
#include "save/records/level_records.h"
#include "sdk/game_sdk_manager.h"
#include "sdk/statistics/analyzer_td_event.h"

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

namespace {

constexpr int kUserPowerAdId = 1011;
constexpr int kLevelChestAdId = 1012;

/// The reward belongs to the player, not to the screen that asked: it is given even when that
/// screen has closed meanwhile, so the adverts are owned by the process.
sdk::GameSDKManager::RewardAdCallbacks Callbacks(std::function<void()> reward, std::function<void(bool)> finished) {
    sdk::GameSDKManager::RewardAdCallbacks callbacks;
    callbacks.owner = Object::Forever();
    callbacks.onClose = [reward, finished](std::string_view, bool rewarded) {
        if (rewarded) reward();
        if (finished) finished(rewarded);
    };
    callbacks.onError = [finished] {
        if (finished) finished(false);
    };
    return callbacks;
}

}  // namespace

void RewardAdHelper::ShowAdForUserPower(std::function<void(bool)> finished) {
    sdk::GameSDKManager::ShowRewardAd(
        kUserPowerAdId, std::string(sdk::AnalyzerTD::Event::AdClickFromUserPower),
        Callbacks([] { player::HomeManager::AddUserPower(kUserPowerPerAd); }, std::move(finished)));
}

bool RewardAdHelper::CanShowAdForAdvanceLevelChest(int& index) {
    using player::LevelChestDataHandler;
    index = -1;
    if (!sdk::GameSDKManager::IsAdRewardReady() || !LevelChestDataHandler::IsFull()) return false;
    const std::int64_t now = core::UserTimeStamp::currentTimeSeconds();
    for (int i = 0; i < save::LevelChestInfo::kSlots; ++i) {
        if (LevelChestDataHandler::GetStatus(i) != LevelChestDataHandler::LevelChestStatus::InProgress) continue;
        if (LevelChestDataHandler::GetTimeStamp(i) - now > kLevelChestAdvanceSeconds) {
            index = i;
            return true;
        }
    }
    return false;
}

void RewardAdHelper::ShowAdForAdvanceLevelChest(int index, std::function<void(bool)> finished) {
    sdk::GameSDKManager::ShowRewardAd(
        kLevelChestAdId, std::string(sdk::AnalyzerTD::Event::AdClickFromLevelChestTime),
        Callbacks([index] { player::LevelChestDataHandler::AdvanceTime(index, kLevelChestAdvanceSeconds); },
                  std::move(finished)));
}

}  // namespace torv::ui

namespace torv::ui {

// TODO(ui): the gem shop, floating bubble and event ad bundle placements; until they land the
// advert counts as not shown.
void RewardAdHelper::ShowAdForIAPShopAdReward(std::function<void()>, std::function<void()> onError) {
    if (onError) onError();
}
void RewardAdHelper::ShowAdForFloatingAd(int, glm::vec2, std::function<void(bool)> onFinish) {
    if (onFinish) onFinish(false);
}
void RewardAdHelper::ShowAdForActivityAdBundle(std::function<void(bool)> onFinish) {
    if (onFinish) onFinish(false);
}
void RewardAdHelper::ShowAdForMonopolyAdBundle(std::function<void(bool)> onFinish) {
    if (onFinish) onFinish(false);
}

}  // namespace torv::ui

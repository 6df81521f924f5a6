/*
 * Shows rewarded adverts through the game SDK and pays for them from the close callback, once the
 * advert is reported as watched. Most placements build their callbacks with one shared helper that
 * pays first and then tells the caller; challenge time, the shop offer and the floating bubble
 * wire their own. Play can go on before an advert closes, so the callbacks carry ids, copies or a
 * weak pointer and find their target again when they run. Nothing is stored here between calls:
 * counts and claims live with the level records, the data handlers and the board-game model.
 */
#include "ui/helpers/reward_ad_helper.h"

#include <array>

#include "live_events/rich_man/events_iap_reward_dispatcher.h"

#include "catalog/res_define.h"
#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/host/user_time_stamp.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/config_util.h"
#include "design_data/tables/economy_tables.h"
#include "engine/scene/ref.h"
#include "live_events/activity/activity_manager.h"
#include "live_events/models/model_manager.h"
#include "live_events/rich_man/monopoly_analyzer.h"
#include "live_events/rich_man/monopoly_model.h"
#include "player/camp/home_manager.h"
#include "player/iap/iap_data_handler.h"
#include "player/levels/level_chest_data_handler.h"
#include "player/levels/level_controller.h"
#include "player/levels/level_data_handler.h"
#include "player/levels/level_manager.h"
#include "save/records/level_records.h"
#include "sdk/game_sdk_manager.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/helpers/misc_helper.h"
#include "world/build/build_house_entity.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_push.h"
#include "world/map/map_entity.h"
#include "world/query/world_helper.h"
#include "world/records/item_from.h"
#include "world/records/loot_orb_records.h"

namespace torv::ui {

namespace {
// Goes to ShowRewardAd in the place where the other placements pass an analytics event name.
constexpr std::string_view kChallengeTimePlacement = "level_time";
}

void RewardAdHelper::ShowAdForChallengeTime(player::ChallengeLevel& level, std::function<void(bool)> onFinish,
                                            std::function<void()> onError) {
    // Only the id goes into the callback: `level` is a reference and may no longer be valid when
    // the advert closes, so the running level is fetched again there and compared by id.
    const int levelId = level.LevelId();
    sdk::GameSDKManager::RewardAdCallbacks callbacks;
    callbacks.onClose = [levelId, onFinish](std::string_view, bool watched) {
        // The advert may close after the level was left: the reward goes only to the same run.
        auto* current = dynamic_cast<player::ChallengeLevel*>(player::LevelManager::GetLevelController());
        // `onFinish` hears whether time was given, not merely whether the advert was watched: an
        // advert started in level 12 and watched through, but closed while level 13 runs, adds
        // nothing and reports false. The cast also yields null when the running level is not a
        // challenge level.
        const bool given = watched && current && current->LevelId() == levelId;
        if (given) player::LevelDataHandler::AddChallengeTimeFromAd(*current);
        if (onFinish) onFinish(given);
    };
    callbacks.onError = [onError] {
        if (onError) onError();
    };
    sdk::GameSDKManager::ShowRewardAd(ADID_CHALLENGE_TIME, std::string(kChallengeTimePlacement), std::move(callbacks));
}

bool RewardAdHelper::CanShowAdForChallengeTime(const player::ChallengeLevel& level) {
    const save::LevelMapItemInfo* info = player::LevelManager::GetMapItemInfoByLevelId(level.LevelId());
    // A level without a record gets no offer, and any count other than zero ends it.
    return info && info->AdTimeCount == 0;
}

namespace {

/// The reward belongs to the player, not to the screen that asked: it is given even when that
/// screen has closed meanwhile, so the adverts are owned by the process.
sdk::GameSDKManager::RewardAdCallbacks Callbacks(std::function<void()> reward, std::function<void(bool)> finished) {
    sdk::GameSDKManager::RewardAdCallbacks callbacks;
    callbacks.owner = Object::Forever();
    // The reward runs before `finished`, so a screen that redraws itself in `finished` already
    // sees the result. `reward` is called without a check and must not be empty, while `finished`
    // may be.
    callbacks.onClose = [reward, finished](std::string_view, bool rewarded) {
        if (rewarded) reward();
        if (finished) finished(rewarded);
    };
    // A failure to show is reported just like an advert closed early, so callers of this helper
    // cannot tell the two apart.
    callbacks.onError = [finished] {
        if (finished) finished(false);
    };
    return callbacks;
}

}  // namespace

void RewardAdHelper::ShowAdForUserPower(std::function<void(bool)> finished) {
    sdk::GameSDKManager::ShowRewardAd(
        ADID_LEVEL_POWER, std::string(sdk::AnalyzerTD::Event::AdClickFromUserPower),
        Callbacks([] { player::HomeManager::AddUserPower(UserPowerAddCount); }, std::move(finished)));
}

bool RewardAdHelper::CanShowAdForAdvanceLevelChest(int& index) {
    using player::LevelChestDataHandler;
    // Set before any return, so each false answer leaves -1 and never an index from an earlier
    // call.
    index = -1;
    if (!sdk::GameSDKManager::IsAdRewardReady() || !LevelChestDataHandler::IsFull()) return false;
    const std::int64_t now = core::UserTimeStamp::currentTimeSeconds();
    for (int i = 0; i < save::LevelChestInfo::kSlots; ++i) {
        if (LevelChestDataHandler::GetStatus(i) != LevelChestDataHandler::LevelChestStatus::InProgress) continue;
        // The comparison is strict, so an advert is offered only where waiting time would remain
        // after it: with an advance of 1200 seconds, a slot ready in 1500 qualifies and one ready
        // in exactly 1200 does not. Slots are tried in order and the first match wins, even if a
        // later one has longer to wait.
        if (LevelChestDataHandler::GetTimeStamp(i) - now > LevelChestAdvanceTime) {
            index = i;
            return true;
        }
    }
    return false;
}

// The slot number is captured as given and used when the advert closes. It is meant to be the one
// CanShowAdForAdvanceLevelChest filled in when it returned true; its -1 names no slot.
void RewardAdHelper::ShowAdForAdvanceLevelChest(int index, std::function<void(bool)> finished) {
    sdk::GameSDKManager::ShowRewardAd(
        ADID_LEVELCHEST_TIME, std::string(sdk::AnalyzerTD::Event::AdClickFromLevelChestTime),
        Callbacks([index] { player::LevelChestDataHandler::AdvanceTime(index, LevelChestAdvanceTime); },
                  std::move(finished)));
}

}  // namespace torv::ui

namespace torv::ui {

void RewardAdHelper::ShowAdForDragonHouse(const std::shared_ptr<world::BuildHouseEntity>& house,
                                          std::function<void(bool)> finished) {
    // The house may be gone when the advert closes: the reward then has nobody to wake.
    std::weak_ptr<world::BuildHouseEntity> weak = house;
    sdk::GameSDKManager::ShowRewardAd(ADID_NPC_POWER, std::string(sdk::AnalyzerTD::Event::AdClickFromAwakeNpc),
                                      Callbacks(
                                          [weak] {
                                              // With the house gone only the waking is skipped:
                                              // `finished` still hears true, since it reports the
                                              // watching.
                                              if (const auto h = weak.lock()) h->AwakenBest();
                                          },
                                          std::move(finished)));
}

void RewardAdHelper::ShowAdForIAPShopAdReward(std::function<void(bool)> onFinish, std::function<void()> onError) {
    // Built by hand because a failure to show has its own callback here: on an error `onError`
    // runs and `onFinish` does not, unlike with the shared helper.
    sdk::GameSDKManager::RewardAdCallbacks callbacks;
    callbacks.owner = Object::Forever();
    // Closed early is no failure to show: nothing is paid and the offer stays as it was.
    callbacks.onClose = [onFinish](std::string_view, bool watched) {
        if (watched) player::IapDataHandler::ClaimAdRewards();
        if (onFinish) onFinish(watched);
    };
    callbacks.onError = [onError] {
        if (onError) onError();
    };
    sdk::GameSDKManager::ShowRewardAd(ADID_IAPSHOP_ADREWARD, std::string(sdk::AnalyzerTD::Event::AdClickFromShopAd),
                                      std::move(callbacks));
}

namespace {

/// The floating advert's draws: one entry of each of its three pools, those with an id and a count.
std::vector<design_data::ConfigIdCount> DrawFloatingAdRewards(const design_data::ConfFloatingAd& row) {
    std::vector<design_data::ConfigProbCount> drawn;
    for (const auto* pool : {&row.AdReward1, &row.AdReward2, &row.AdReward3}) {
        std::vector<design_data::ConfigProbCount> entries;
        // Empty entries are dropped before the draw, so the draw works on plain values, and a pool
        // left with nothing is passed over instead of being drawn from.
        for (const auto& entry : *pool)
            if (entry) entries.push_back(*entry);
        if (entries.empty()) continue;
        const design_data::ConfigProbCount& pick = design_data::ConfigUtil::GetProbItem(entries);
        // A drawn entry without a positive id and count is a blank: an entry with id 0 wins its
        // pool but adds nothing. The result therefore holds between zero and three draws.
        if (pick.Id > 0 && pick.Count > 0) drawn.push_back(pick);
    }
    return design_data::ConfigUtil::ProbCountsToIdCounts(drawn);
}

void DispatchFloatingAdRewards(const design_data::ConfFloatingAd& row, glm::vec2 position) {
    const std::vector<design_data::ConfigIdCount> rewards = DrawFloatingAdRewards(row);
    // When all three pools came up blank, no empty package is sent.
    if (rewards.empty()) return;
    const std::string detail = std::to_string(row.ID);
    world::GameWorld* camp = world::WorldManager::GetWorld();
    // In the camp, with its map present, the package is pushed onto the map from the tile under
    // the bubble. Anywhere else `position` has no meaning for the camp, so the rewards go through
    // HomeManager as an orb package instead.
    if (world::WorldHelper::IsCampWorld() && camp && camp->GetMap()) {
        const core::Tile tile = camp->GetMap()->GetTileIndexWithWorldPos(position.x, position.y);
        auto builder = world::ElementPackagePush::Builder(*camp->GetElementLayer(), row.FloatingId, rewards);
        builder->TestPosition(tile, 0).BeginPosition(position).CanOrb(true, "");
        const auto placed = builder->Push(world::ItemFrom::FloatingAd, detail, true);
        // The push may give back nothing, and the sound needs a placed item to play on.
        if (placed) MiscHelper::PlayWorldItemSfx(placed.get(), catalog::ResDefine::SfxCommon::EffCommonReward);
        return;
    }
    player::HomeManager::PushOrbElementPackage(row.FloatingId, rewards, "", world::ItemFrom::FloatingAd, detail, true);
}

}  // namespace

void RewardAdHelper::ShowAdForFloatingAd(int configId, glm::vec2 rewardDispatchPosition,
                                         std::function<void(bool)> onFinish) {
    const auto* row = design_data::ConfFloatingAd::Get(configId);
    // A missing row counts as not advanced, so the advert is still shown, under the normal ad id.
    const bool advanced = row && row->IsAdvanced;
    sdk::GameSDKManager::RewardAdCallbacks callbacks;
    callbacks.owner = Object::Forever();
    // The row is looked up again by id at closing time; if it is missing then, no reward is given,
    // but the event and `onFinish` still follow.
    callbacks.onClose = [configId, rewardDispatchPosition, onFinish](std::string_view, bool watched) {
        if (watched)
            if (const auto* r = design_data::ConfFloatingAd::Get(configId))
                DispatchFloatingAdRewards(*r, rewardDispatchPosition);
        // Sent for adverts closed early too, with `watched` telling them apart. It comes after the
        // rewards and before `onFinish`; a failure to show sends no event.
        core::EventManager::Send(core::WatchFloatingAdEvent(watched, configId));
        if (onFinish) onFinish(watched);
    };
    callbacks.onError = [onFinish] {
        if (onFinish) onFinish(false);
    };
    using Event = sdk::AnalyzerTD::Event;
    sdk::GameSDKManager::ShowRewardAd(
        advanced ? ADID_FLOATING_H : ADID_FLOATING_L,
        std::string(advanced ? Event::AdClickFromFloatingAdAdvance : Event::AdClickFromFloatingAdNormal),
        std::move(callbacks));
}

void RewardAdHelper::ShowAdForActivityAdBundle(std::function<void(bool)> onFinish) {
    sdk::GameSDKManager::ShowRewardAd(
        ADID_EVENT_ADREWARD, std::string(sdk::AnalyzerTD::Event::AdClickFromEventAdReward),
        Callbacks([] { live_events::ActivityDataHandler::ClaimAdBundleReward(); }, std::move(onFinish)));
}

void RewardAdHelper::GetBoardGameChargeRewards(int boardGameId, std::vector<design_data::ConfigIdCount>& rewards,
                                               int& normalDice, int& specialDice) {
    constexpr int kNormalDiceId = 1, kSpecialDiceId = 2;
    // The outputs are reset before the row is looked up, so an unknown id leaves them empty and
    // not holding the caller's old values.
    rewards.clear();
    normalDice = specialDice = 0;
    const auto* row = design_data::ConfBoardGameGroup::Get(boardGameId);
    if (!row) return;
    // Repeated dice pairs add up, while other pairs are kept one by one in table order. A bundle
    // of (1, 3), (2, 1), (50, 4), (1, 2) gives 5 normal dice, 1 special die and the single reward
    // (50, 4).
    for (const auto& pair : row->AdBundle) {
        if (!pair) continue;
        if (pair->Id == kNormalDiceId)
            normalDice += pair->Count;
        else if (pair->Id == kSpecialDiceId)
            specialDice += pair->Count;
        else
            rewards.push_back(*pair);
    }
}

namespace {

constexpr std::array<world::LootOrbSfxEnum, 2> kBundleSfx{world::LootOrbSfxEnum::EffOrbBeam,
                                                          world::LootOrbSfxEnum::EffectEventRewardSpinParticle};

}  // namespace

void RewardAdHelper::GiveMonopolyAdBundle() {
    using live_events::EventsIAPRewardDispatcher;
    live_events::IMonopolyModel* model = live_events::ModelManager::Instance().GetMonopolyModel();
    if (!model) return;
    // The running game's id selects the bundle row, so rewards and dice are worked out only while
    // a game is active.
    if (model->IsGameActive()) {
        std::vector<design_data::ConfigIdCount> rewards;
        int normalDice = 0, specialDice = 0;
        GetBoardGameChargeRewards(model->GameId(), rewards, normalDice, specialDice);
        player::HomeManager::PushOrb(rewards, "", world::ItemFrom::Charge, "", true, kBundleSfx);
        EventsIAPRewardDispatcher::PayDice(normalDice, specialDice, EventsIAPRewardDispatcher::kAdBundleObject);
    }
    // Outside the check on purpose of the rule that a bundle is used up by its advert: if the game
    // ended before the advert closed, nothing is paid but the claim is still recorded. Only a
    // missing model leaves it unrecorded.
    model->SetClaimedAdBundle();
}

// Uses the same ad id and analytics event as the activity bundle; the two differ only in the
// function that pays.
void RewardAdHelper::ShowAdForMonopolyAdBundle(std::function<void(bool)> onFinish) {
    sdk::GameSDKManager::ShowRewardAd(ADID_EVENT_ADREWARD,
                                      std::string(sdk::AnalyzerTD::Event::AdClickFromEventAdReward),
                                      Callbacks(&GiveMonopolyAdBundle, std::move(onFinish)));
}

}  // namespace torv::ui

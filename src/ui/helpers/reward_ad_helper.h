#pragma once
/// The rewarded-advert placements: every reward for a watched advert goes through here.
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

namespace torv::world {
class BuildHouseEntity;
}
namespace torv::player {
class ChallengeLevel;
}

namespace torv::design_data {
struct ConfigIdCount;
}

namespace torv::ui {

class RewardAdHelper {
public:
    // Ad ids: rows of the ad-id table, which names the package's placement.
    static constexpr int ADID_FLOATING_H = 1000;
    static constexpr int ADID_FLOATING_L = 1001;
    static constexpr int ADID_NPC_POWER = 1002;
    static constexpr int ADID_CHALLENGE_TIME = 1010;
    static constexpr int ADID_LEVEL_POWER = 1011;
    static constexpr int ADID_LEVELCHEST_TIME = 1012;
    static constexpr int ADID_IAPSHOP_ADREWARD = 1020;
    static constexpr int ADID_EVENT_ADREWARD = 1030;

    /// The house advert: a completed advert wakes the house's best sleeper; `finished` learns
    /// whether it was watched to the end.
    static void ShowAdForDragonHouse(const std::shared_ptr<world::BuildHouseEntity>& house,
                                     std::function<void(bool)> finished);
    /// Extra time in a challenge level: a completed advert counts on the level's record and gives
    /// the configured seconds. `onFinish` learns whether it was watched to the end; `onError`
    /// runs instead when no advert could be shown.
    static void ShowAdForChallengeTime(player::ChallengeLevel& level, std::function<void(bool)> onFinish,
                                       std::function<void()> onError);
    /// One extra-time advert per run: while the level's record counts none.
    static bool CanShowAdForChallengeTime(const player::ChallengeLevel& level);

    /// Seconds a watched advert takes off an unlocking level chest.
    static constexpr int LevelChestAdvanceTime = 1200;
    /// Points of user power a watched advert gives.
    static constexpr int UserPowerAddCount = 1;

    /// The user-power advert: a completed advert gives one point. `finished` learns whether it was
    /// watched to the end, and hears false when no advert could be shown.
    static void ShowAdForUserPower(std::function<void(bool)> finished);
    /// An advert may take time off a level chest: one is ready and no slot is empty; `index` is the
    /// first slot still unlocking for more than the advance, else -1.
    static bool CanShowAdForAdvanceLevelChest(int& index);
    /// The level-chest advert: a completed advert brings the slot's ready time forward.
    static void ShowAdForAdvanceLevelChest(int index, std::function<void(bool)> finished);

    /// The gem shop's free advert reward: `onFinish(true)` when watched through and paid,
    /// `onFinish(false)` when closed early, `onError` when no advert could be shown.
    static void ShowAdForIAPShopAdReward(std::function<void(bool)> onFinish, std::function<void()> onError);
    /// A floating advert bubble of row `configId`, which was at `rewardDispatchPosition` in the world.
    static void ShowAdForFloatingAd(int configId, glm::vec2 rewardDispatchPosition, std::function<void(bool)> onFinish);
    /// The ad bundles of the points activity and of the board game; `onFinish` may be empty.
    static void ShowAdForActivityAdBundle(std::function<void(bool)> onFinish);
    static void ShowAdForMonopolyAdBundle(std::function<void(bool)> onFinish);
    /// The board game's ad bundle split into its rewards and its dice: id 1 counts normal dice,
    /// id 2 special ones, every other pair is a reward. Nothing for a row that does not exist.
    static void GetBoardGameChargeRewards(int boardGameId, std::vector<design_data::ConfigIdCount>& rewards,
                                          int& normalDice, int& specialDice);
    /// What a watched board-game advert gives: while a game runs, its bundle's rewards as one camp
    /// orb and its dice to the game; running or not, the bundle is then taken.
    static void GiveMonopolyAdBundle();
};

}  // namespace torv::ui

#pragma once
/// The rewarded-advert placements: every reward for a watched advert goes through here.
#include <functional>
#include <memory>

namespace torv::world {
class BuildHouseEntity;
}
namespace torv::player {
class ChallengeLevel;
}

namespace torv::ui {

class RewardAdHelper {
public:
    /// The ad id of extra time in a challenge level.
    static constexpr int ADID_CHALLENGE_TIME = 1010;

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
};

}  // namespace torv::ui

#pragma once
/// The rewarded-advert placements: every reward for a watched advert goes through here.
#include <functional>
#include <memory>

namespace torv::world {
class BuildHouseEntity;
}

namespace torv::ui {

class RewardAdHelper {
public:
    /// The house advert: a completed advert wakes the house's best sleeper; `finished` learns
    /// whether it was watched to the end.
    static void ShowAdForDragonHouse(const std::shared_ptr<world::BuildHouseEntity>& house,
                                     std::function<void(bool)> finished);
};

}  // namespace torv::ui

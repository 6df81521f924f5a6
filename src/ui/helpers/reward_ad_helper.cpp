#include "ui/helpers/reward_ad_helper.h"

namespace torv::ui {

// TODO(ui): the "elfin_endurance" placement over the advert front: play it, then on completion
// wake the house's best sleeper (`BuildHouseEntity::AwakenBest`) and call `finished`.
void RewardAdHelper::ShowAdForDragonHouse(const std::shared_ptr<world::BuildHouseEntity>&,
                                          std::function<void(bool)> finished) {}

}  // namespace torv::ui

#include "player/camp/home_manager.h"

#include <algorithm>
#include <limits>

#include "player/player_manager.h"
#include "save/records/camp_records.h"
#include "save/records/currency_records.h"
#include "save/records/home_records.h"

namespace torv::player {

void HomeManager::OnOffline(std::int64_t seconds) {
    if (!_isInited) return;
    const auto whole = static_cast<int>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<int>::max()));
    PlayerManager::GetHomeInfo().TickSec(whole, save::UserPowerRule::From(PlayerManager::GetTalentInfo()));
    // TODO(player): the survey's catch-up (the quest system's TickSec) with the same seconds.
}

void HomeManager::CostUserPower(int value) {
    PlayerManager::GetHomeInfo().UserPower.CostPower(value);
    // TODO(player): the analytics super property of user power.
}

void HomeManager::PushOrb(int, int, std::string_view, world::ItemFrom, std::string_view, bool,
                          std::span<const world::LootOrbSfxEnum>) {
    // TODO(player): the orb in the camp's world, or in its saved world while the camp is not loaded.
}

}  // namespace torv::player

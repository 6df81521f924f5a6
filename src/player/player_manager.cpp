#include "player/player_manager.h"

namespace torv::player {

// TODO(player): the archive and the sign-in.
void PlayerManager::LoadPlayerData() {}
bool PlayerManager::IsReady() {
    return true;
}
// TODO(player): the player record's values.
bool PlayerManager::IsInited() {
    return false;
}
int PlayerManager::GetCurrency(core::CurrencyType) {
    return 0;
}
int PlayerManager::GetCurrencyLimit(core::CurrencyType) {
    return 0;
}
double PlayerManager::GetGameTime() {
    return 0;
}
save::PlayerInfo* PlayerManager::GetPlayerInfo() {
    return nullptr;
}

}  // namespace torv::player

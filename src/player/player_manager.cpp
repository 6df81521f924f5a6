#include "player/player_manager.h"

#include "save/records/player_info.h"

namespace torv::player {

// TODO(player): the archive and the sign-in.
void PlayerManager::LoadPlayerData() {}
bool PlayerManager::IsReady() {
    return true;
}
bool PlayerManager::IsInited() {
    return GetPlayerInfo() != nullptr;
}
int PlayerManager::GetCurrency(core::CurrencyType type) {
    const save::PlayerInfo* p = GetPlayerInfo();
    return p ? p->Currency.GetValue(type) : 0;
}
int PlayerManager::GetCurrencyLimit(core::CurrencyType type) {
    const save::PlayerInfo* p = GetPlayerInfo();
    return p ? p->Currency.GetLimit(type) : 0;
}
double PlayerManager::GetGameTime() {
    const save::PlayerInfo* p = GetPlayerInfo();
    return p ? p->GameTime : 0;
}
// TODO(player): the loaded archive's player record.
save::PlayerInfo* PlayerManager::GetPlayerInfo() {
    return nullptr;
}

}  // namespace torv::player

#include "player/player_manager.h"

namespace torv::player {

// TODO(player): the archive and the sign-in.
void PlayerManager::LoadPlayerData() {}
bool PlayerManager::IsReady() {
    return true;
}

}  // namespace torv::player

#include "core/host/player_state.h"

#include "player/player_manager.h"

namespace torv::core {

bool PlayerState::OnCreated() {
    player::PlayerManager::LoadPlayerData();
    return true;
}

void PlayerState::OnEnter() {}

void PlayerState::Tick(float dt) {
    // TODO(player): wait for the sign-in result and a blocking announcement before play.
    if (player::PlayerManager::IsReady()) GameStateManager::ChangeToState(GameStateType::Main);
}

}  // namespace torv::core

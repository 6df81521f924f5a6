#include "core/host/player_state.h"

#include "player/player_manager.h"
#include "sdk/events/common_event.h"

namespace torv::core {

bool PlayerState::OnCreated() {
    player::PlayerManager::LoadPlayerData();
    return true;
}

void PlayerState::OnEnter() {
    sdk::CommonEvent::PerfMonitor::Event(sdk::CommonEvent::PerfMonitor::Step_Data_Start);
}

void PlayerState::OnExit() {
    sdk::CommonEvent::PerfMonitor::Event(sdk::CommonEvent::PerfMonitor::Step_Data_Finish);
}

void PlayerState::Tick(float dt) {
    // TODO(player): wait for the sign-in result and a blocking announcement before play.
    if (player::PlayerManager::IsReady()) GameStateManager::ChangeToState(GameStateType::Main);
}

}  // namespace torv::core

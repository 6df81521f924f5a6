#pragma once
/// The second state: the player's data loads and the sign-in is checked, then play begins.
#include "core/host/game_state.h"

namespace torv::core {

class PlayerState final : public BaseGameState {
public:
    PlayerState() : BaseGameState(GameStateType::PlayerData) {}
    void Tick(float dt) override;

protected:
    bool OnCreated() override;
    void OnEnter() override;
    void OnExit() override;
    void OnDispose() override {}
};

}  // namespace torv::core

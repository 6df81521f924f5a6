#pragma once
/// The state of play: it ticks the gameplay managers until shutdown.
#include "core/host/game_state.h"

namespace torv::core {

class MainState final : public BaseGameState {
public:
    MainState() : BaseGameState(GameStateType::Main) {}
    void Tick(float dt) override;

protected:
    bool OnCreated() override;
    void OnEnter() override;
    void OnExit() override;
    void OnDispose() override;
};

}  // namespace torv::core

#pragma once
/// The state of play: it creates the gameplay managers in a fixed order, applies the sound
/// settings, returns the player to the scene last played and ticks the managers until shutdown.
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

private:
    void EnterRecordScene();
    /// The level being played, when the level table still has it.
    bool TryEnterCurrentLevel();
};

}  // namespace torv::core

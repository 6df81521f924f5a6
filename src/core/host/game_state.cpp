/*
 * Moves the game from one phase to the next. A request waits in the target slot until the next
 * tick, which exits the current state, enters the requested one and ticks it in the same call. The
 * state list owns the objects; the current state is a plain pointer into it.
 */
#include "core/host/game_state.h"

#include <stdexcept>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/host/loader_state.h"
#include "core/host/main_state.h"
#include "core/host/player_state.h"

namespace torv::core {

void BaseGameState::Enter() {
    // A failed creation does not stop the entry: OnEnter and the event follow either way.
    if (!_isCreated) _isCreated = OnCreated();
    OnEnter();
    EventManager::Send(GameStateEnterEvent(_stateType));
}

void BaseGameState::Exit() {
    OnExit();
    EventManager::Send(GameStateExitEvent(_stateType));
}

void BaseGameState::Dispose() {
    // A state whose creation never succeeded skips OnDispose.
    if (!_isCreated) return;
    OnDispose();
    _isCreated = false;
}

bool GameStateManager::Startup() {
    GameStateList.clear();
    GameStateList.emplace(GameStateType::Loader, std::make_unique<LoaderState>());
    GameStateList.emplace(GameStateType::PlayerData, std::make_unique<PlayerState>());
    GameStateList.emplace(GameStateType::Main, std::make_unique<MainState>());
    _targetState = GameStateType::None;
    return true;
}

void GameStateManager::Tick(float dt) {
    if (_targetState != GameStateType::None) {
        if (_currentState) _currentState->Exit();
        const auto it = GameStateList.find(_targetState);
        if (it == GameStateList.end()) throw std::out_of_range("No game state of that type");
        _currentState = it->second.get();
        // Cleared before Enter, so a change requested inside OnEnter stays recorded for the next
        // tick instead of being wiped.
        _targetState = GameStateType::None;
        _currentState->Enter();
    }
    if (_currentState) _currentState->Tick(dt);
}

void GameStateManager::Shutdown() {
    if (_currentState) _currentState->Exit();
    // The map's order is Loader, PlayerData, Main.
    for (auto& [type, state] : GameStateList) state->Dispose();
    // Dropped before the list frees the object it points to.
    _currentState = nullptr;
    GameStateList.clear();
}

void GameStateManager::ChangeToState(GameStateType type) {
    _targetState = type;
}

const char* GameStateName(GameStateType type) {
    switch (type) {
        case GameStateType::Loader:
            return "Loader";
        case GameStateType::PlayerData:
            return "PlayerData";
        case GameStateType::Main:
            return "Main";
        case GameStateType::None:
            break;
    }
    return "None";
}

}  // namespace torv::core

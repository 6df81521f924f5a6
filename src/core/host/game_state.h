#pragma once
/// The game-state machine: loading, the player's data, then play. A request is only recorded and
/// carried out at the next tick, so a state never leaves in the middle of its own hook.
#include <map>
#include <memory>

#include "core/framework/events/carried_types.h"

namespace torv::core {

enum class GameStateType : int { None = 0, Loader = 1, PlayerData = 2, Main = 3 };

/// One phase of the game; the hooks are what each state supplies.
class BaseGameState {
public:
    explicit BaseGameState(GameStateType type) : _stateType(type) {}
    virtual ~BaseGameState() = default;
    BaseGameState(const BaseGameState&) = delete;
    BaseGameState& operator=(const BaseGameState&) = delete;

    GameStateType StateType() const { return _stateType; }
    bool IsCreated() const { return _isCreated; }

    /// Creates the state the first time (again after a failed creation), then enters it.
    void Enter();
    void Exit();
    void Dispose();
    virtual void Tick(float dt) = 0;

protected:
    /// True when creation is finished; false makes the next entry try again.
    virtual bool OnCreated() = 0;
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    virtual void OnDispose() = 0;

private:
    GameStateType _stateType;
    bool _isCreated = false;
};

class GameStateManager {
public:
    /// Builds fresh state objects; none is created or current yet.
    static bool Startup();
    static void Tick(float dt);
    static void Shutdown();
    /// Records the next state; the last request before a tick wins, `None` cancels.
    static void ChangeToState(GameStateType type);
    static BaseGameState* GetCurrentState() { return _currentState; }
    static GameStateType GetTargetState() { return _targetState; }

private:
    static inline std::map<GameStateType, std::unique_ptr<BaseGameState>> GameStateList;
    static inline BaseGameState* _currentState = nullptr;
    static inline GameStateType _targetState = GameStateType::None;
};

/// The state's name as the driver reports it: "None", "Loader", "PlayerData" or "Main".
const char* GameStateName(GameStateType type);

}  // namespace torv::core

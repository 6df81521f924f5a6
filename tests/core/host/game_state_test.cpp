// The game-state machine: requests are carried out at the next tick, entries send their events,
// and shutdown disposes only what was created.
#include <gtest/gtest.h>

#include <vector>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/host/game_state.h"
#include "engine/scene/ref.h"
#include "support/engine_test.h"

namespace torv::core {
namespace {

/// Records the state events in order, as "enter:3" and "exit:1".
struct EventLog : Object {
    std::vector<std::string> lines;
    // The number is the enumerator's value, so the expected strings depend on the order of
    // GameStateType: "enter:3" stands for Main.
    void OnEnter(const GameStateEnterEvent& e) { lines.push_back("enter:" + std::to_string(int(e.Type))); }
    void OnExit(const GameStateExitEvent& e) { lines.push_back("exit:" + std::to_string(int(e.Type))); }
};

class GameStateTest : public torv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The event manager starts first and the log registers before the state manager does, so
        // that no state event can be missed.
        EventManager::Startup();
        EventManager::Register(&log, &EventLog::OnEnter);
        EventManager::Register(&log, &EventLog::OnExit);
        GameStateManager::Startup();
    }
    void TearDown() override {
        // The state manager stops while the log is still registered; the log must be unregistered
        // before the fixture, which owns it, is destroyed.
        GameStateManager::Shutdown();
        EventManager::UnRegister(&log, &EventLog::OnEnter);
        EventManager::UnRegister(&log, &EventLog::OnExit);
        EngineTest::TearDown();
    }
    static GameStateType Current() {
        auto* state = GameStateManager::GetCurrentState();
        // No current state reads as None, so tests can compare without a null check.
        return state ? state->StateType() : GameStateType::None;
    }
    EventLog log;
};

TEST_F(GameStateTest, RequestsWaitForTheNextTickAndTheLastOneWins) {
    GameStateManager::ChangeToState(GameStateType::PlayerData);
    GameStateManager::ChangeToState(GameStateType::Main);
    EXPECT_EQ(Current(), GameStateType::None);
    GameStateManager::Tick(0.016f);
    EXPECT_EQ(Current(), GameStateType::Main);
    EXPECT_TRUE(GameStateManager::GetCurrentState()->IsCreated());
    // PlayerData was overwritten before the tick, so it leaves no trace in the log: neither an
    // enter nor an exit.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter:3"}));

    // A request for None cancels a pending change.
    GameStateManager::ChangeToState(GameStateType::PlayerData);
    GameStateManager::ChangeToState(GameStateType::None);
    GameStateManager::Tick(0.016f);
    EXPECT_EQ(Current(), GameStateType::Main);
}

TEST_F(GameStateTest, ReenteringSendsTheEventsAgainWithoutRecreating) {
    GameStateManager::ChangeToState(GameStateType::Main);
    GameStateManager::Tick(0.016f);
    GameStateManager::ChangeToState(GameStateType::Main);
    GameStateManager::Tick(0.016f);
    // A request for the state already current is not skipped: it leaves Main and enters it again,
    // giving one exit between two enters.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter:3", "exit:3", "enter:3"}));
}

TEST_F(GameStateTest, ShutdownWithNoCurrentStateSendsNoExit) {
    // TearDown calls Shutdown again after this, so a second call must do no harm.
    GameStateManager::Shutdown();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(GameStateManager::GetCurrentState(), nullptr);
}

/// A state whose creation can be made to fail, counting its hooks.
class ProbeState final : public BaseGameState {
public:
    ProbeState() : BaseGameState(GameStateType::Main) {}
    void Tick(float) override {}
    bool createSucceeds = false;
    int created = 0, entered = 0, disposed = 0;

protected:
    // The comma counts the attempt first and then returns the flag, so created counts tries,
    // failed ones included.
    bool OnCreated() override { return ++created, createSucceeds; }
    void OnEnter() override { ++entered; }
    void OnExit() override {}
    void OnDispose() override { ++disposed; }
};

TEST_F(GameStateTest, AFailedCreationIsRetriedAndOnlyACreatedStateIsDisposed) {
    ProbeState state;
    state.Enter();
    EXPECT_EQ(state.entered, 1);  // entered although creation failed
    state.Dispose();
    // Creation never succeeded, so there is nothing to dispose and the hook must not run.
    EXPECT_EQ(state.disposed, 0);

    state.createSucceeds = true;
    state.Enter();
    state.Enter();
    // One failed try and one successful try make 2; the third Enter finds the state created and
    // does not try again.
    EXPECT_EQ(state.created, 2);
    state.Dispose();
    state.Dispose();
    // The first Dispose clears the created mark, which turns the second into a no-op.
    EXPECT_EQ(state.disposed, 1);
    EXPECT_FALSE(state.IsCreated());
}

}  // namespace
}  // namespace torv::core

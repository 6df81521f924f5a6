#pragma once
/// The first state: the loading screen shows while the tables load and the first assets preload.
#include "core/host/game_state.h"
#include "core/host/preloader.h"
#include "engine/scene/ref.h"

namespace torv::core {

class LoaderState final : public BaseGameState {
public:
    LoaderState();
    void Tick(float dt) override {}

    int GetLoaded() const { return _loaded; }
    int GetTotal() const { return _total; }
    /// Why loading stopped; empty while it goes on or after it finished.
    const std::string& GetError() const { return _loader.GetError(); }

protected:
    bool OnCreated() override { return true; }
    void OnEnter() override;
    void OnExit() override {}
    void OnDispose() override {}

private:
    Task<> EnterSteps();
    void OnProgress(int loaded, int total);
    void OnFinished(bool error);
    /// Shows that the game's files are damaged, naming the first bundle file that failed.
    static void ShowDamagedFiles();

    Preloader _loader;
    int _loaded = 0;
    int _total = 0;
    /// Ends the routines that use this object when it goes.
    Object _owner;
};

}  // namespace torv::core

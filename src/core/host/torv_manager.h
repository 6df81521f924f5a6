#pragma once
/// The application manager: runs the core managers, the game managers and the main logic each
/// frame, and carries out focus changes and restarts.
#include <memory>

#include "engine/scene/node.h"

namespace torv::core {

class GameLogic;

/// The managers every frame depends on: async groups, motions, pools and the event bus.
class TorvCoreManager {
public:
    static void Tick(float dt);
    static void Shutdown();
};

/// The game's managers: templates, sound, effects and screens.
class TorvGameManager {
public:
    static bool Startup();
    static void Tick(float dt);
    static void Shutdown();
};

class TorvManager {
public:
    /// Starts the game managers and the logic. False leaves the loop paused.
    static bool Startup(GameLogic* logic);
    static void Tick(float dt);
    static void Shutdown();
    /// A full restart at the next tick; two requests before it give one restart.
    static void Restart();
    static void OnEnterBackground();
    static void OnEnterForeground();
    /// The engine reports focus: false on a trip to the background, true on the way back.
    static void OnApplicationPause(bool paused);

    static float GetTimeScale();
    static void SetTimeScale(float scale);
    static bool IsPause() { return _isPause; }
    static void SetPause(bool pause) { _isPause = pause; }
    static bool IsRestart() { return _isRestart; }
    static bool IsFocus() { return _isFocus; }
    static int RestartCount() { return _restarts; }
    static GameLogic* GetMainLogic() { return _mainLogic; }

    /// The application's host object: made on first use, and again after the scene was cleared.
    static Node& GetHost();
    /// The component of type T on the host object, added (and awoken) when there is none.
    template <class T>
    static T& Attach() {
        Node& host = GetHost();
        if (T* existing = host.TryGet<T>()) return *existing;
        return *host.Add<T>();
    }
    /// Destroys the host object's component of type T at once, if there is one.
    template <class T>
    static void Detach() {
        if (T* existing = GetHost().TryGet<T>()) existing->DestroyImmediate();
    }

    /// The player confirmed quitting in the quit dialog; consumed when focus returns.
    static inline bool IsQuit = false;

private:
    /// Coming back from the quit dialog's trip to the background starts a new analytics session.
    static void CheckAppSession();

    static inline bool _isPause = false;
    static inline bool _startFailed = false;
    static inline bool _isRestart = false;
    static inline bool _isFocus = false;
    static inline int _restarts = 0;
    static inline GameLogic* _mainLogic = nullptr;
};

}  // namespace torv::core

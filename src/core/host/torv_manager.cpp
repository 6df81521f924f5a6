/*
 * Drives the application's life: start-up, the frame tick, focus changes, restart and shutdown. A
 * tick goes to the core managers, then the game managers, then the main logic; the game managers
 * shut down in the reverse of their start order. Static flags for pause, focus, restart and a
 * failed start are shared by these steps. A restart request only raises its flag, and the next
 * tick shuts down and starts again in place of its normal work.
 */
#include "core/host/torv_manager.h"

#include "core/host/login_process.h"
#include "save/net/http_request_manager.h"

#include "core/assets/old_asset_manager.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/group/group_manager.h"
#include "core/framework/motion/motion_manager.h"
#include "core/framework/pool/object_pool.h"
#include "core/host/game_logic.h"
#include "core/input/input_manager.h"
#include "debug/hacker/debug_setting_mngr.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "sdk/events/common_event.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "ui/core/ui_manager.h"

namespace torv::core {

void TorvCoreManager::Tick(float dt) {
    GroupManager::Tick(dt);
    MotionManager::Tick(dt);
}

void TorvCoreManager::Shutdown() {
    MotionManager::Shutdown();
    GroupManager::Shutdown();
    ObjectPoolManager::Shutdown();
    EventManager::Shutdown();
}

bool TorvGameManager::Startup() {
    // A false result ends the chain, so the managers after it are not started. Assets come first
    // and screens last.
    if (!OldAssetManager::Startup()) return false;
    AudioManager::Startup();
    if (!SfxManager::Startup()) return false;
    return ui::UIManager::Startup();
}

void TorvGameManager::Tick(float dt) {
    AudioManager::Tick(dt);
    SfxManager::Tick(dt);
    ui::UIManager::Tick(dt);
}

void TorvGameManager::Shutdown() {
    ui::UIManager::Shutdown();
    SfxManager::Shutdown();
    AudioManager::Shutdown();
    OldAssetManager::Shutdown();
}

bool TorvManager::Startup(GameLogic* logic) {
    // The flags describe a failed start until the end is reached, so an early return leaves the
    // loop paused and OnEnterForeground keeps it paused.
    _isPause = true;
    _startFailed = true;
    _isRestart = false;
    _isFocus = true;
    IsQuit = false;
    SetTimeScale(1);
    if (!TorvGameManager::Startup()) return false;
    _mainLogic = logic;
    if (!_mainLogic || !_mainLogic->Startup()) {
        Log::Error("Logic Startup Failed");
        return false;
    }
    InputManager::Reset();
    _startFailed = false;
    _isPause = false;
    return true;
}

void TorvManager::Tick(float dt) {
    // Checked before the pause, so a paused or failed game can still restart. The same logic
    // object is started again, and the frame ends here without ticking it.
    if (_isRestart) {
        _isRestart = false;
        ++_restarts;
        Shutdown();
        _isPause = !Startup(_mainLogic);
        return;
    }
    if (_isPause) return;
    TorvCoreManager::Tick(dt);
    TorvGameManager::Tick(dt);
    if (_mainLogic) _mainLogic->Tick(dt);
}

void TorvManager::Shutdown() {
    // Goes first, while the event bus is still up to carry the background event. It does nothing
    // when focus is already lost.
    OnEnterBackground();
    if (_mainLogic) _mainLogic->Shutdown();
    TorvGameManager::Shutdown();
    TorvCoreManager::Shutdown();
    // Saved after the managers and the logic are down, so preferences they set while shutting down
    // are included.
    Preferences::Main().Save();
    debug::hacker::DebugSettingMngr::Shutdown();
}

void TorvManager::Restart() {
    LoginProcess::ResetLoginStatus();
    save::HttpRequestManager::ClearCookies();
    _isRestart = true;
}

void TorvManager::OnEnterBackground() {
    // The focus flag lets a repeated call pass without a second event.
    if (!_isFocus) return;
    _isPause = true;
    _isFocus = false;
    Log::Warning("OnEnterBackground");
    EventManager::Send(EnterBackgroundEvent());
    sdk::AnalyzerTD::UserProperty::UpdateUserProperties();
    sdk::AnalyzerTD::UserProperty::LastLoginTime();
}

void TorvManager::OnEnterForeground() {
    if (_isFocus) return;
    // A game that failed to start stays paused rather than ticking half-made.
    _isPause = _startFailed;
    _isFocus = true;
    Log::Warning("OnEnterForeground");
    EventManager::Send(EnterForegroundEvent());
}

void TorvManager::OnApplicationPause(bool paused) {
    sdk::CommonEvent::PerfMonitor::OnApplicationPause(paused);
    if (paused) {
        OnEnterBackground();
        return;
    }
    // The session is reset before the foreground event goes out, so its receivers run after the
    // reset.
    CheckAppSession();
    OnEnterForeground();
}

void TorvManager::CheckAppSession() {
    if (!IsQuit) return;
    IsQuit = false;
    sdk::CommonEvent::ResetSessionID();
}

float TorvManager::GetTimeScale() {
    return Clock::TimeScale();
}

void TorvManager::SetTimeScale(float scale) {
    Clock::SetTimeScale(scale);
}

Node& TorvManager::GetHost() {
    static Ref<Node> host;
    if (!host) host = Node::Create("TorvHost");
    return *host;
}

}  // namespace torv::core

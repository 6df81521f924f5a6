/*
 * Loads the saved id, starts the native package and asks it for the id, then passes the answer on:
 * first to the startup callback, then to the waiting callbacks, last as an event. Until that
 * answer, Buid() gives the saved id while IsGenerated() stays false.
 */
#include "sdk/device/game_buid_manager.h"

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "engine/bridge/native_bridge.h"
#include "engine/storage/preferences.h"
#include "sdk/analytics/game_analytics.h"

namespace torv::sdk {

void GameBuidManager::Startup(bool debug, Callback onGenerated) {
    _buid = Preferences::Main().GetString(KEY_BUID, DEFAULT_BUID);
    _onStartup = std::move(onGenerated);
    const std::string uuid = GameAnalytics::IsInitialized() ? GameAnalytics::GetUUID() : std::string();
    const BridgeValue init[] = {debug, uuid};
    NativeBridge::CallStatic(kBuidHelperClass, "init", init);
    // Listening comes before "generate", so that the receiver exists when the answer arrives.
    NativeBridge::Listen(std::string(kBuidCallbackListener), Object::Forever(),
                         [](std::string_view method, std::string_view text) {
                             if (method == "OnGenerate") OnGenerate(text);
                         });
    const BridgeValue generate[] = {std::string(kBuidCallbackListener)};
    NativeBridge::CallStatic(kBuidHelperClass, "generate", generate);
}

void GameBuidManager::OnBuidGenerated(Callback callback) {
    if (!callback) return;
    if (_isGenerated) {
        callback(_buid);
        return;
    }
    _onGeneratedCallback.push_back(std::move(callback));
}

void GameBuidManager::OnGenerate(std::string_view buid) {
    if (buid != _buid) {
        _buid = buid;
        Preferences::Main().SetString(KEY_BUID, _buid);
    }
    _isGenerated = true;
    if (_onStartup) _onStartup(_buid);
    // The list is moved out first because a callback may call OnBuidGenerated again; with
    // _isGenerated already set, that call is answered at once and cannot disturb this loop.
    auto waiting = std::move(_onGeneratedCallback);
    _onGeneratedCallback.clear();
    for (auto& callback : waiting) callback(_buid);
    core::EventManager::Send(core::BuidGenerateEvent());
}

void GameBuidManager::ResetForTests() {
    _buid.clear();
    _isGenerated = false;
    _onStartup = nullptr;
    _onGeneratedCallback.clear();
}

}  // namespace torv::sdk

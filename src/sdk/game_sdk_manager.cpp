#include "sdk/game_sdk_manager.h"

namespace torv::sdk {

// TODO(sdk): the platform services.
void GameSDKManager::Startup() {}
void GameSDKManager::Tick(float) {}
void GameSDKManager::Shutdown() {}
void GameSDKManager::SetUserProperty(std::string_view, std::string_view) {}

}  // namespace torv::sdk

#pragma once
/// The front of the platform services: analytics, ads and the timing report.
#include <string_view>

namespace torv::sdk {

class GameSDKManager {
public:
    static void Startup();
    static void Tick(float dt);
    static void Shutdown();
    /// Sets a user property of the analytics services.
    static void SetUserProperty(std::string_view name, std::string_view value);
};

}  // namespace torv::sdk

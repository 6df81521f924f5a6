#pragma once
/// The front of the platform services: analytics, ads and the timing report.
namespace torv::sdk {

class GameSDKManager {
public:
    static void Startup();
    static void Tick(float dt);
    static void Shutdown();
};

}  // namespace torv::sdk

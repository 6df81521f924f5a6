#pragma once
/// The one front through which the game reaches the platform services: it starts and stops them,
/// keeps the rewarded ad's readiness and cool-down, runs the flow of showing a rewarded ad, and
/// forwards analytics events and user properties to the analytics facade.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/analytics/analytics_value.h"

namespace torv {
struct Lifeline;
}

namespace torv::sdk {

class GameSDKManager {
public:
    /// The rewarded placement whose readiness is polled.
    static constexpr std::string_view kRewardPlacement = "reward_video";
    /// Seconds the callers let the loading screen wait for an ad.
    static constexpr float kAdWaitTime = 7.0f;

    /// What the caller of a rewarded ad hears; each runs only while `owner` lives.
    struct RewardAdCallbacks {
        std::shared_ptr<Lifeline> owner;
        std::function<void(std::string_view platform)> onShow;
        std::function<void(std::string_view platform, bool rewarded)> onClose;
        std::function<void()> onError;
    };

    /// Starts the services in their fixed order. A service that fails to start is logged and the
    /// others still start.
    static void Startup();
    static void Shutdown();
    static void Tick(float dt);
    static bool IsStartuped() { return _isStartuped; }

    /// The cool-down from the rule parameters; the next ad needs no wait.
    static void SetRewardAdTimeInterval();
    static bool IsAdRewardReadyWithInterval();
    static bool IsAdRewardReady() { return _isAdRewardReady; }
    static void SetAdReadyState(bool ready);
    /// The answer to a readiness poll.
    static void OnIsCanShowAdCallback(bool valid) { SetAdReadyState(valid); }

    /// Shows a rewarded ad now, or waits up to `time` seconds on the loading screen for one.
    static void ShowRewardAd(int adId, std::string from, RewardAdCallbacks callbacks, float time = kAdWaitTime);
    /// A show is waiting for an ad to become ready.
    static bool IsWaitingForAd();
    /// The step after the wait: shows the ad or ends in the error step.
    static void CheckShowRewardAd(int adId, const std::string& from, const RewardAdCallbacks& callbacks);

    /// One parameter; a blank value is sent as "null".
    static void SendEvent(std::string_view name, std::string_view key, std::string_view value);
    static void SendEvent(std::string_view name, const AnalyticsTexts& args, AnalyticsPlatform mask);
    static void SendEvent(std::string_view name, const AnalyticsArgs& args, AnalyticsPlatform mask);
    static void SendEventAEO_Af(std::string_view name, const AnalyticsArgs& args = {});
    static void SendEventAEO_Fb(std::string_view name, double valueToSum, const AnalyticsTexts& args = {});
    static void SetUserProperty(std::string_view key, std::string_view value);
    static void ReportAbTestTag();
    static int GetABTestID();

    static void OnAnalyticsReady();
    static void OnGeneratedBuid(const std::string& buid);

    /// Back to the state of a new process: for tests.
    static void ResetForTests();
    /// The cool-down ends now, as if its time had passed: for the driver.
    static void EndCoolDownForTests();

    /// Seconds since the last rewarded ad closed, and the length of the cool-down.
    static float RewardAdTime() { return _rewardAdTime; }
    static float RewardAdTimeInterval() { return _rewardAdTimeInterval; }

private:
    static void UpdateReadyState(float dt);

    static inline bool _isAdRewardReady = false;
    static inline float _adTickTime = 0;
    static inline float _rewardAdTime = 0;
    static inline float _rewardAdTimeInterval = 0;
    static inline bool _isStartuped = false;
};

}  // namespace torv::sdk

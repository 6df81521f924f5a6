#pragma once
/// The ad package's front: its start with the install and attribution values, readiness polls of
/// a placement, and the rewarded placement that shows one ad and reports how it ended.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace torv::sdk {

inline constexpr std::string_view kAdsClass = "com.torv.services.Ads";
/// Receives "OnIsCanShowAd" ("1" or "0"), "OnAdShown" (platform), "OnAdClosed" (platform, a
/// blank, "1" when rewarded) and "OnAdError" (a reason).
inline constexpr std::string_view kAdsReceiver = "GameAdListener";

class GameAdManager {
public:
    static void Startup(bool debug, std::int64_t installTimeLocalSeconds, std::string_view userId,
                        std::string_view campaignId, std::string_view mediaSource, std::string_view afStatus);
    static void Shutdown() {}
    /// Asks whether `placement` can show; the answer comes on a later frame.
    static void IsCanShowAd(std::string_view placement);
};

/// One show of a rewarded ad; it stays the listener of its placement until another is made.
class RewardPlacement {
public:
    explicit RewardPlacement(std::string placementId);

    std::function<void()> onError;
    std::function<void(std::string_view platform)> onShown;
    std::function<void(std::string_view platform, bool rewarded)> onRewardClose;
    std::string From_;

    void ShowAd();
    /// Clears the handlers.
    void Dispose();
    const std::string& PlacementId() const { return _placementId; }

    /// The placement that hears the ad package now.
    static std::shared_ptr<RewardPlacement> Current();
    static std::shared_ptr<RewardPlacement> Make(std::string placementId);

private:
    std::string _placementId;
};

}  // namespace torv::sdk

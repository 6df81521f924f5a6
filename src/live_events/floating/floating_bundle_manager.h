#pragma once
/// The offers that drift across the camp in bubbles: a paid bundle matched to what the player has
/// spent, or a rewarded advert. Once a second it decides whether to send one; at most one of its
/// bubbles is out at a time, and a bundle is tried before an advert. The daily bookkeeping lives
/// in two saved records and falls back at 08:00 UTC. Device clock.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace torv::save {
class FloatingBundleInfo;
class FloatingAdInfo;
}  // namespace torv::save
namespace torv::world_overlays {
class FloatingOfferEntity;
}

namespace torv::live_events {

class FloatingBundleManager {
public:
    /// An offer counts as seen after more than this many seconds on screen.
    static constexpr int IN_VIEW_NEED_TIME = 20;
    static constexpr int DISPATCH_UPDATE_CLOCK = 8;
    static constexpr int TICK_INTERVAL = 1;
    /// Seconds between two new advert bubbles.
    static constexpr int FLOATING_AD_COUNTDOWN = 120;

    static void Startup(save::FloatingBundleInfo* floatingBundleInfo, save::FloatingAdInfo* floatingAdInfo);
    static void Tick(float dt);
    /// Drops its floating-bundle record.
    static void Shutdown();

    // What the bubbles report.
    static void AddInViewTimeBundle(int seconds);
    static void SetIsReviewedBundle();
    static void AddInViewTimeAd(int seconds);
    static void SetIsReviewedAd();
    static void UpdateFloatingAdDispatchTime(int configId);

    static bool IsBundleReviewedToday();
    static bool IsCurrentFloatingAdReviewed();
    static int CurrentChargeID();
    static int GetGameTime();
    /// The next daily reset after the last one, UTC seconds.
    static std::int64_t GetUpdateTimeStamp();
    /// The bundle of the first spending band that holds `chargeAmount`, drawn from its bundles;
    /// -1 (and `configId` 0) when none does.
    static int GetMatchedFloatingBundleChargeID(float chargeAmount, int& configId);
    /// The advert rows the player may be offered now, in table order.
    static std::vector<int> GetAllMatchedFloatingAdConfigIds();

    /// The developer panel's: a matched bundle at once, and six lines about the adverts.
    static void DeliverFloatingBundleDebug();
    static std::vector<std::string> GetFloatingAdDebugInfo();

private:
    static void CheckDailyReset();
    static void CheckDispatch();
    static bool TryDispatchBundle();
    static void TryDispatchAd();

    static inline save::FloatingBundleInfo* _floatingBundleInfo = nullptr;
    static inline save::FloatingAdInfo* _floatingAdInfo = nullptr;
    static inline int _bundleDispatchRequireGameTime = 0;
    static inline float _timer = 0;
    static inline std::shared_ptr<world_overlays::FloatingOfferEntity> _currentFloatingEntity;
};

}  // namespace torv::live_events

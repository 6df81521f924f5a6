#pragma once
/// The game's side of advertising: it starts the ad package with the game's settings, loads the
/// two rewarded placements once the package is ready, answers readiness questions and shows an
/// ad for a placement that carries the game's handlers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/ads/ad_records.h"

namespace torv::sdk {

struct GameAdID {
    static constexpr std::string_view RewardID = "reward_video";
    static constexpr std::string_view RewardID2 = "reward_video_2";
};

/// A list of handlers that an ad event runs in the order they were added.
template <class... Args>
class AdEvent {
public:
    void Add(std::function<void(Args...)> handler) { _handlers.push_back(std::move(handler)); }
    void Clear() { _handlers.clear(); }
    bool HasHandlers() const { return !_handlers.empty(); }
    void Raise(Args... args) const {
        const auto snapshot = _handlers;  // a handler may clear the list
        for (const auto& handler : snapshot) handler(args...);
    }

private:
    std::vector<std::function<void(Args...)>> _handlers;
};

/// One placement of the ad package, and the listener its answers reach. Made through `Make`, so
/// that it is the listener of its id from the start; a later placement of the same id replaces it.
class AdPlacement : public IADListener, public std::enable_shared_from_this<AdPlacement> {
public:
    AdPlacement(std::string placementId, std::string adType);

    const std::string& PlacementID() const { return _placementId; }
    const std::string& AdType() const { return _adType; }

    AdEvent<std::string_view> OnADClickEvent, OnADCloseEvent, OnADLoadedEvent, OnADShowEvent;
    AdEvent<std::string_view, const AdError&> OnADErrorEvent;

    void OnADLoaded(std::string_view platform) override;
    void OnError(std::string_view platform, const AdError& error) override;
    void OnADShow(std::string_view platform) override;
    void OnADClick(std::string_view platform) override;
    void OnADClose(std::string_view platform) override;

    /// Asks the package whether the ad is ready, then shows it. A "not ready" answer is an error
    /// of the placement, so that the one who asked hears of it.
    virtual void ShowAd();
    /// Drops every handler.
    virtual void Dispose();

protected:
    /// Registers the placement as the listener of its id.
    void Register();
    std::string LogText(std::string_view what, std::string_view platform) const;

private:
    std::string _placementId;
    std::string _adType;
};

class RewardPlacement final : public AdPlacement {
public:
    explicit RewardPlacement(std::string placementId) : AdPlacement(std::move(placementId), "reward") {}
    static std::shared_ptr<RewardPlacement> Make(std::string placementId);

    /// (platform, whether the reward was earned), once per closed ad.
    AdEvent<std::string_view, bool> OnAdRewardCloseEvent;
    bool IsComplete_ = false;
    std::string From_;

    void SetFrom(std::string from) { From_ = std::move(from); }
    bool IsComplete() const { return IsComplete_; }

    void OnRewardedVideoCompleted(std::string_view platform) override;
    void OnADClose(std::string_view platform) override;
    void Dispose() override;
};

/// Banner and interstitial placements: the plain placement under its own ad type.
class BannerPlacement final : public AdPlacement {
public:
    explicit BannerPlacement(std::string placementId) : AdPlacement(std::move(placementId), "banner") {}
    static std::shared_ptr<BannerPlacement> Make(std::string placementId);
};

class InterstitialPlacement final : public AdPlacement {
public:
    explicit InterstitialPlacement(std::string placementId) : AdPlacement(std::move(placementId), "interstitial") {}
    static std::shared_ptr<InterstitialPlacement> Make(std::string placementId);
};

/// Forwards the package's analytics to the analytics facade.
class AdEventListener final : public IEventListener {
public:
    void SendEvent(std::string_view name, const AdEventParams& params) override;
    void SetEventProperty(std::string_view key, std::string_view value) override;
};

/// Loads the rewarded placements once the package is ready.
class AdInitListener final : public IInitListener {
public:
    void OnSuccess() override;
    void OnError(const AdError& error) override;
};

class GameAdManager {
public:
    /// `installTimeMillis` is the first launch, in milliseconds since 1970.
    static void Startup(bool isDebug, std::int64_t installTimeMillis, std::string_view buid,
                        std::string_view campaignId, std::string_view mediaSource, std::string_view afStatus);
    static void Shutdown() {}
    /// Loads "reward_video", then "reward_video_2".
    static void RequestAD();
    /// Whether `placement` can show; the answer comes on a later frame.
    static void IsCanShowAd(std::string_view placement, std::function<void(bool)> callback);
    static void ShowAd(AdPlacement& placement);
    static void SetNotify(const std::shared_ptr<AdPlacement>& placement);
    static void RemoveNotify(std::string_view placementId);
    static void CloseBannerAd(std::string_view placementId);
};

}  // namespace torv::sdk

/*
 * Separates what the game calls from how a platform does it. The game fills a `QuilloAdSettings`
 * record and passes it to `QuilloAd::Init`, which must succeed before the package has its
 * settings. Later calls go through the singleton to an implementation held by its abstract base,
 * so callers do not depend on the platform class. Questions return nothing directly: their result
 * arrives through the callback passed in. The singleton keeps the settings record, while the
 * Android class keeps its own copy of the campaign values to compare against.
 */
#pragma once
/// The ad package's front: the settings the game fills, the singleton that checks them and hands
/// every call to the platform's implementation, and the implementation that turns each call into
/// a call of the phone's ad bridge class. Answers come back to the receivers of `EventCallback`.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/ads/ad_records.h"

namespace torv::sdk {

// Both names are looked up as text on the phone's side, so they must match the class names there
// exactly. The compiler cannot notice a mismatch.
inline constexpr std::string_view kAdBridgeClass = "com.mossden.engine.adsdk.AdSdkBridge";
inline constexpr std::string_view kAdBridgeSettingsClass = "com.mossden.engine.adsdk.AdSdkBridgeSettings";

// A key type of its own keeps plain strings from being passed as A/B keys by accident. The
// less-than operator is what `std::map` needs; it sorts by the text, and two keys with equal text
// are the same entry.
struct AdABTestKey {
    std::string Value;
    bool operator<(const AdABTestKey& o) const { return Value < o.Value; }
};

/// The start values of the ad package; each setter returns the same record.
class QuilloAdSettings {
public:
    // Sets this one flag only. Test mode and logging are separate, and a caller who wants all
    // three has to set each of them.
    QuilloAdSettings& SetDebug(bool v) {
        _isDebug = v;
        return *this;
    }
    QuilloAdSettings& SetTestMode(bool v) {
        _isTestMode = v;
        return *this;
    }
    // This flag acts on both sides: it switches `AdLog` here and is also sent to the bridge as
    // "setShowLog".
    QuilloAdSettings& SetShowLog(bool v) {
        _isShowLog = v;
        return *this;
    }
    // Stays on this side: `QuilloAd::Init` hands it to `AdEventHelper`, and it is not among the
    // values sent to the bridge.
    QuilloAdSettings& SetEventListener(std::shared_ptr<IEventListener> l) {
        _eventListener = std::move(l);
        return *this;
    }
    // Reaches the bridge indirectly, as the name of the `EventCallback` receiver that holds it.
    QuilloAdSettings& SetInitListener(std::shared_ptr<IInitListener> l) {
        _initListener = std::move(l);
        return *this;
    }
    // An empty id is accepted here and refused later, in `QuilloAd::Init`.
    QuilloAdSettings& SetProductionId(std::string v) {
        _productionId = std::move(v);
        return *this;
    }
    QuilloAdSettings& SetBuid(std::string v) {
        _buid = std::move(v);
        return *this;
    }
    // Together with the media source and the status, this is what the first `RequestForCampaign`
    // is compared with.
    QuilloAdSettings& SetCampaignId(std::string v) {
        _campaignId = std::move(v);
        return *this;
    }
    QuilloAdSettings& SetMediaSource(std::string v) {
        _mediaSource = std::move(v);
        return *this;
    }
    QuilloAdSettings& SetAfStatus(std::string v) {
        _afStatus = std::move(v);
        return *this;
    }
    /// Milliseconds since 1970 of the first launch.
    QuilloAdSettings& SetInstallTime(std::int64_t millis) {
        _installTime = millis;
        return *this;
    }
    QuilloAdSettings& SetAppStoreUrl(std::string url, std::string id) {
        _appStoreUrl = std::move(url);
        _appStoreId = std::move(id);
        return *this;
    }

    bool IsDebug() const { return _isDebug; }
    bool IsTestMode() const { return _isTestMode; }
    bool IsShowLog() const { return _isShowLog; }
    bool IsForceLocal() const { return _isForceLocal; }
    bool IsStatsAdImpression() const { return _isStatsAdImpression; }
    // The getters for listeners, texts and the map return references into the record. Through
    // `QuilloAd::GetSettings` that record is the singleton's own, so a later `Init` changes what a
    // kept reference shows; copy a value that must stay.
    const std::shared_ptr<IEventListener>& GetEventListener() const { return _eventListener; }
    const std::shared_ptr<IInitListener>& GetInitListener() const { return _initListener; }
    const std::string& GetProductionId() const { return _productionId; }
    const std::string& GetBuid() const { return _buid; }
    const std::string& GetCampaignId() const { return _campaignId; }
    const std::string& GetMediaSource() const { return _mediaSource; }
    const std::string& GetAfStatus() const { return _afStatus; }
    std::int64_t GetInstallTime() const { return _installTime; }
    const std::map<AdABTestKey, int>& GetABTestValues() const { return _abTestValues; }
    /// The A/B values as a JSON object of key texts to numbers; "{}" when there are none.
    std::string GetABTestValuesJsonString() const;

private:
    // An untouched record has every flag off and an empty product id, so `QuilloAd::Init` refuses
    // it until at least that id is set.
    bool _isDebug = false;
    bool _isTestMode = false;
    bool _isShowLog = false;
    bool _isForceLocal = false;
    bool _isStatsAdImpression = false;
    std::shared_ptr<IEventListener> _eventListener;
    std::shared_ptr<IInitListener> _initListener;
    std::string _productionId;
    std::string _buid;
    std::string _campaignId;
    std::string _mediaSource;
    std::string _afStatus;
    std::int64_t _installTime = 0;
    std::string _appStoreUrl;
    std::string _appStoreId;
    std::vector<std::string> _testDeviceIds;
    // Sorted by key text, which gives the JSON sent to the bridge a stable order.
    std::map<AdABTestKey, int> _abTestValues;
};

// The numbers themselves cross the bridge as integers, so the phone's side depends on them.
// Reordering the names must not change the values.
enum class BannerPosition { BOTTOM = 0, TOP = 1 };

using AdValidCallback = std::function<void(bool)>;
using AdValidWithValueCallback = std::function<void(bool, const std::optional<AdDetailInfo>&)>;

/// What a platform's ad package offers.
class QuilloAdBase {
public:
    // The singleton deletes its implementation through a pointer to this base, which needs a
    // virtual destructor.
    virtual ~QuilloAdBase() = default;
    // A null listener removes the one registered for the placement.
    virtual void SetADListener(std::string_view placementId, std::shared_ptr<IADListener> listener) = 0;
    virtual void SetMuteAd(bool mute) = 0;
    virtual void Load(std::string_view placementId) = 0;
    virtual void SetBannerSize(std::string_view placementId, int bannerSize) = 0;
    virtual float GetBannerSizePixel(std::string_view placementId) = 0;
    virtual float GetBannerOffsetPixel(std::string_view placementId) = 0;
    virtual void IsValid(std::string_view placementId, std::string_view positionId, AdValidCallback callback) = 0;
    // The optional is empty when the answer carries no details, so a callback has to check it even
    // if the flag is true.
    virtual void IsValidWithValue(std::string_view placementId, std::string_view positionId,
                                  AdValidWithValueCallback callback) = 0;
    // The show id given here should be the one later passed to `Show`, as `GameAdManager::ShowAd`
    // does; that links the question to the display it was asked for.
    virtual void IsReady(std::string_view placementId, std::string_view positionId, std::string_view adShowId,
                         AdValidCallback callback) = 0;
    virtual void Show(std::string_view placementId, std::string_view positionId, std::string_view adShowId) = 0;
    // This overload names no placement, while the next one is limited to a placement and a
    // position. On Android an empty list makes neither of them call the bridge.
    virtual void DisableAdPlatform(const std::vector<const AdPlatform*>& platforms) = 0;
    virtual void DisableAdPlatform(std::string_view placementId, std::string_view positionId,
                                   const std::vector<const AdPlatform*>& platforms) = 0;
    // The order of parameters here differs from the order the bridge method takes; the Android
    // implementation rearranges them.
    virtual void ShowBannerAD(std::string_view placementId, std::string_view positionId, BannerPosition position,
                              int offset, bool relativeSafeArea) = 0;
    virtual void HideBanner(std::string_view placementId) = 0;
    // On Android this sends nothing when all three values equal those of the last request or of
    // `Init`.
    virtual void RequestForCampaign(std::string_view mediaSource, std::string_view campaignId,
                                    std::string_view afStatus) = 0;
    virtual void ShowNetworkDebugger() = 0;
    // Expects settings that were already checked: the product id is tested in `QuilloAd::Init`,
    // not by the Android implementation.
    virtual void Init(const QuilloAdSettings& settings) = 0;
};

/// Calls of the phone's ad bridge class by name.
class QuilloAdAndroid final : public QuilloAdBase {
public:
    void SetADListener(std::string_view placementId, std::shared_ptr<IADListener> listener) override;
    void SetMuteAd(bool mute) override;
    void Load(std::string_view placementId) override;
    void SetBannerSize(std::string_view placementId, int bannerSize) override;
    float GetBannerSizePixel(std::string_view placementId) override;
    float GetBannerOffsetPixel(std::string_view placementId) override;
    void IsValid(std::string_view placementId, std::string_view positionId, AdValidCallback callback) override;
    void IsValidWithValue(std::string_view placementId, std::string_view positionId,
                          AdValidWithValueCallback callback) override;
    void IsReady(std::string_view placementId, std::string_view positionId, std::string_view adShowId,
                 AdValidCallback callback) override;
    void Show(std::string_view placementId, std::string_view positionId, std::string_view adShowId) override;
    void DisableAdPlatform(const std::vector<const AdPlatform*>& platforms) override;
    void DisableAdPlatform(std::string_view placementId, std::string_view positionId,
                           const std::vector<const AdPlatform*>& platforms) override;
    void ShowBannerAD(std::string_view placementId, std::string_view positionId, BannerPosition position, int offset,
                      bool relativeSafeArea) override;
    void HideBanner(std::string_view placementId) override;
    void RequestForCampaign(std::string_view mediaSource, std::string_view campaignId,
                            std::string_view afStatus) override;
    void ShowNetworkDebugger() override;
    void Init(const QuilloAdSettings& settings) override;

    /// The platform list as the bridge takes it, or nothing (logged) for an empty list.
    static std::optional<std::string> PlatformListText(const std::vector<const AdPlatform*>& platforms);

private:
    // The campaign values last sent, first by `Init` and then by `RequestForCampaign`. They are
    // copies, because the views passed to that method may not outlive the call.
    std::string _campaignId, _mediaSource, _afStatus;
};

/// The one front of the ad package.
class QuilloAd {
public:
    // Created on the first call and kept until the program ends. The implementation exists from
    // then on, but the package starts only with `Init`.
    static QuilloAd& Get();

    /// Checks the product id (an error naming it when empty), installs the event listener and
    /// starts the platform's package.
    void Init(QuilloAdSettings settings);
    /// A fresh show id: a random GUID in its 36-character form.
    static std::string CreateAdShowId();

    // Like the other forwarding methods, this uses `_impl` without a check, relying on the
    // constructor to have set it.
    void SetADListener(std::string_view placementId, std::shared_ptr<IADListener> listener) {
        _impl->SetADListener(placementId, std::move(listener));
    }
    void SetMuteAd(bool mute) { _impl->SetMuteAd(mute); }
    void Load(std::string_view placementId) { _impl->Load(placementId); }
    void IsValid(std::string_view placementId, std::string_view positionId, AdValidCallback callback) {
        _impl->IsValid(placementId, positionId, std::move(callback));
    }
    void IsReady(std::string_view placementId, std::string_view positionId, std::string_view adShowId,
                 AdValidCallback callback) {
        _impl->IsReady(placementId, positionId, adShowId, std::move(callback));
    }
    void Show(std::string_view placementId, std::string_view positionId, std::string_view adShowId) {
        _impl->Show(placementId, positionId, adShowId);
    }
    void ShowBannerAD(std::string_view placementId, std::string_view positionId, BannerPosition position, int offset,
                      bool relativeSafeArea) {
        _impl->ShowBannerAD(placementId, positionId, position, offset, relativeSafeArea);
    }
    void HideBanner(std::string_view placementId) { _impl->HideBanner(placementId); }
    void RequestForCampaign(std::string_view mediaSource, std::string_view campaignId, std::string_view afStatus) {
        _impl->RequestForCampaign(mediaSource, campaignId, afStatus);
    }
    // Before a successful `Init` this is the default record, with empty texts and null listeners.
    const QuilloAdSettings& GetSettings() const { return _settings; }

private:
    // Private, so that `Get` is the only way to an instance.
    QuilloAd();
    void Setup();

    QuilloAdSettings _settings;
    // Held through the base, so only `Setup` names the platform class; another platform would be
    // chosen there.
    std::unique_ptr<QuilloAdBase> _impl;
};

}  // namespace torv::sdk

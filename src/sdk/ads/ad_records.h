#pragma once
/// What the ad package's layers share: the listener kinds that its answers reach, its error and
/// ready-ad records, the names of the ad networks, the relay of its analytics and its log.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace torv::sdk {

/// An error the ad package reports: a code of the table below and its message.
struct AdError {
    std::int32_t Code = 0;
    std::string Msg;

    /// "errorCode={0}:msg={1}".
    std::string ToString() const;

    static const AdError Wft, JustError, NetwrokError, Timeout, PlatformInitFail, AdsdkInitFail, InvalidAd,
        AdTypeMismatch, WeakRefActivityNull, AdIsLoading, NoFill, AdNotAvailable, AdgroupAllFail, EmptyAdgoups,
        NoValidAdunit, EmptyAdunits, AdLoadFail, AdShowFail;
};

/// One ad network, by the name the package reports. Instances are fixed; equal means the same one.
class AdPlatform {
public:
    const std::string& Name() const { return _name; }
    std::string ToString() const { return _name; }

    /// The instance of that name in any letter case; `UNKNOWN` for another or no name.
    static const AdPlatform& FromName(std::string_view name);
    /// Every instance, in the order they were made.
    static const std::vector<const AdPlatform*>& All();

    static const AdPlatform ADMOB, ADMOBMEDIATION, FACEBOOK, ENGINEADS, APPLOVIN, APPLOVINMAX, VUNGLE, ADCOLONY,
        CHARTBOOST, IRONSOURCE, GDTAD, BUAD, PANGLE, MOPUB, SMAATO, CRITEO, FYBER, BIDDERDESK, INMOBI, AMAZON,
        MINTEGRAL, TAPJOY, YANDEX, SIGMOB, KUAISHOU, PUBMATIC, BRACKWELL, BIDMACHINE, OPPO, MAIO, TOPON, NEND, ABUAD,
        APS, MYTARGET, UNKNOWN;

private:
    explicit AdPlatform(std::string name);
    std::string _name;
};

/// The details of a ready ad.
struct AdDetailInfo {
    const AdPlatform* Platform = &AdPlatform::UNKNOWN;
    std::string AdUnitId;
    double Ecpm = 0;
    std::string AdType;
    std::int32_t TotalWaterfallFloor = 0;
    std::int32_t CurrentWaterfallFloor = 0;

    /// Throws std::invalid_argument when the text is no object or a numeric key is missing.
    static AdDetailInfo FromJson(std::string_view json);
};

/// What hears the events of one placement; each takes the network's name first.
class IADListener {
public:
    virtual ~IADListener() = default;
    virtual void OnADLoaded(std::string_view /*platform*/) {}
    virtual void OnError(std::string_view platform, const AdError& error) = 0;
    virtual void OnADShow(std::string_view /*platform*/) {}
    virtual void OnADClick(std::string_view /*platform*/) {}
    virtual void OnADClose(std::string_view /*platform*/) {}
    virtual void OnRewardedVideoCompleted(std::string_view /*platform*/) {}
};

/// Parameters of an ad package's analytics event, as their texts.
using AdEventParams = std::map<std::string, std::string>;

class IEventListener {
public:
    virtual ~IEventListener() = default;
    virtual void SendEvent(std::string_view name, const AdEventParams& params) = 0;
    virtual void SetEventProperty(std::string_view key, std::string_view value) = 0;
};

class IInitListener {
public:
    virtual ~IInitListener() = default;
    virtual void OnSuccess() = 0;
    virtual void OnError(const AdError& error) = 0;
};

/// Hands the package's analytics to the listener the game installed.
class AdEventHelper {
public:
    static void SetEventListener(std::shared_ptr<IEventListener> listener) { _listener = std::move(listener); }
    static bool IsActive() { return _listener != nullptr; }
    static void SendEvent(std::string_view name, const AdEventParams& params);
    static void SetEventProperty(std::string_view key, std::string_view value);

private:
    static inline std::shared_ptr<IEventListener> _listener;
};

/// The package's log, under its tag, while its switch is on.
class AdLog {
public:
    static constexpr std::string_view TAG = "ADSDK";
    static void Log(std::string_view content);
    static void SetLog(bool on) { _on = on; }
    static bool IsOn() { return _on; }

private:
    static inline bool _on = true;
};

}  // namespace torv::sdk

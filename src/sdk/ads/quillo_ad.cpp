/*
 * Turns calls of the ad package into named static calls on two bridge classes, one for the start
 * settings and one for everything else. A call that expects an answer first registers its callback
 * with `EventCallback`, then sends the receiver's name and the question's number across, so that
 * the reply can be matched to it. `Init` sends every setting before the start call itself and
 * remembers the campaign values, which later decide whether a campaign request is worth sending.
 * The singleton's part is to check the settings, keep them and own the implementation.
 */
#include "sdk/ads/quillo_ad.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <random>
#include <stdexcept>

#include "engine/bridge/native_bridge.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "sdk/ads/event_callback.h"

namespace torv::sdk {

namespace {

constexpr std::string_view kLocalDomainConfigPath = "ad/adConfig/";
constexpr std::string_view kLocalUacPath = "ad/uac/adDefaultUac_v5.json";

// Copies the arguments into a vector that stays alive until the bridge call returns. Any result of
// the method is not read.
void Call(std::string_view method, std::initializer_list<BridgeValue> args) {
    const std::vector<BridgeValue> list(args);
    NativeBridge::CallStatic(kAdBridgeClass, method, list);
}

// Each setting is a method of one argument on the settings class, hence the array of one.
void Setting(std::string_view method, BridgeValue value) {
    const BridgeValue args[] = {std::move(value)};
    NativeBridge::CallStatic(kAdBridgeSettingsClass, method, args);
}

// Makes an owned string from a view, which need not end in a null character, for use as a bridge
// argument.
std::string S(std::string_view text) {
    return std::string(text);
}

}  // namespace

std::string QuilloAdSettings::GetABTestValuesJsonString() const {
    // Starting from an object, not a default value, makes an empty map print as "{}" and not
    // "null". The map is sorted by key and the ordered object keeps that order, so b = 2 and a = 1
    // give {"a":1,"b":2}.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [key, value] : _abTestValues) j[key.Value] = value;
    return j.dump();
}

void QuilloAdAndroid::Init(const QuilloAdSettings& settings) {
    AdLog::SetLog(settings.IsShowLog());
    // These three are the baseline for `RequestForCampaign`: asking again with the same values
    // sends nothing.
    _campaignId = settings.GetCampaignId();
    _mediaSource = settings.GetMediaSource();
    _afStatus = settings.GetAfStatus();
    Setting("setProductionId", settings.GetProductionId());
    Setting("setLocalDomainConfigPath", S(kLocalDomainConfigPath));
    Setting("setLocalUacPath", S(kLocalUacPath));
    Setting("setDebug", settings.IsDebug());
    Setting("setShowLog", settings.IsShowLog());
    Setting("setTestMode", settings.IsTestMode());
    Setting("setForceLocal", settings.IsForceLocal());
    Setting("setStatsAdImpression", settings.IsStatsAdImpression());
    Setting("setMediaSource", settings.GetMediaSource());
    Setting("setCampaignId", settings.GetCampaignId());
    Setting("setAfStatus", settings.GetAfStatus());
    Setting("setBuid", settings.GetBuid());
    Setting("setAbTestJson", settings.GetABTestValuesJsonString());
    Setting("setInstallTime", settings.GetInstallTime());
    // Registers the listener and sends only the receiver's name. This has to come before "init",
    // so that the outcome of the start has somewhere to go.
    Setting("setInitListenerCallback", EventCallback::GetInitListenerNotifyName(settings.GetInitListener()));
    Call("init", {});
}

void QuilloAdAndroid::SetADListener(std::string_view placementId, std::shared_ptr<IADListener> listener) {
    // Removal happens on this side only: the receiver is dropped and the bridge is not told.
    if (!listener) {
        EventCallback::RemoveAdListener(placementId);
        return;
    }
    // The receiver is created while the argument list is built, so it exists before the bridge
    // learns its name.
    Call("setADListener", {S(placementId), EventCallback::GetAdListenerNotifyName(placementId, std::move(listener))});
}

void QuilloAdAndroid::SetMuteAd(bool mute) {
    Call("setMuteAd", {mute});
}

void QuilloAdAndroid::Load(std::string_view placementId) {
    Call("load", {S(placementId)});
}

void QuilloAdAndroid::SetBannerSize(std::string_view placementId, int bannerSize) {
    Call("setBannerSize", {S(placementId), std::int32_t{bannerSize}});
}

// The bridge method asked is "getBannerHeightPixel", so the size returned here is the banner's
// height.
float QuilloAdAndroid::GetBannerSizePixel(std::string_view placementId) {
    const BridgeValue args[] = {S(placementId)};
    return NativeBridge::CallStatic<float>(kAdBridgeClass, "getBannerHeightPixel", args, 0.0f);
}

float QuilloAdAndroid::GetBannerOffsetPixel(std::string_view placementId) {
    const BridgeValue args[] = {S(placementId)};
    return NativeBridge::CallStatic<float>(kAdBridgeClass, "getBannerOffsetPixel", args, 0.0f);
}

void QuilloAdAndroid::IsValid(std::string_view placementId, std::string_view positionId, AdValidCallback callback) {
    // The callback is registered before the question is sent, so an answer finds it waiting. The
    // number tells apart several open questions for the same placement.
    const auto [name, id] = EventCallback::GetIsValidListenerNotifyName(placementId, std::move(callback));
    Call("isValid", {S(placementId), S(positionId), name, id});
}

void QuilloAdAndroid::IsValidWithValue(std::string_view placementId, std::string_view positionId,
                                       AdValidWithValueCallback callback) {
    // Adapts the receiver's raw text to the typed callback: empty text becomes an empty optional,
    // other text is parsed. The lambda itself always counts as a callable function, so an empty
    // `callback` has to be caught inside it.
    auto wrapped = [callback](bool valid, std::string_view details) {
        if (!callback) return;
        std::optional<AdDetailInfo> info;
        if (!details.empty()) info = AdDetailInfo::FromJson(details);
        callback(valid, info);
    };
    const auto [name, id] = EventCallback::GetIsValidWithValueListenerNotifyName(placementId, std::move(wrapped));
    Call("isValidWithValue", {S(placementId), S(positionId), name, id});
}

void QuilloAdAndroid::IsReady(std::string_view placementId, std::string_view positionId, std::string_view adShowId,
                              AdValidCallback callback) {
    // Ready questions are registered apart from valid ones and have their own numbering, so the
    // same number can be open in both kinds at once.
    const auto [name, id] = EventCallback::GetIsReadyListenerNotifyName(placementId, std::move(callback));
    Call("isReady", {S(placementId), S(positionId), S(adShowId), name, id});
}

void QuilloAdAndroid::Show(std::string_view placementId, std::string_view positionId, std::string_view adShowId) {
    Call("show", {S(placementId), S(positionId), S(adShowId)});
}

// Joins the names with commas: two platforms named a and b give "a,b". A null entry is sent under
// the name of `UNKNOWN` and does not end the list. The empty optional tells both
// `DisableAdPlatform` overloads to make no call.
std::optional<std::string> QuilloAdAndroid::PlatformListText(const std::vector<const AdPlatform*>& platforms) {
    if (platforms.empty()) {
        Log::Info("DisableAdPlatform platforms is null or empty");
        return std::nullopt;
    }
    std::string joined;
    for (const AdPlatform* p : platforms) {
        if (!joined.empty()) joined += ',';
        joined += p ? p->Name() : AdPlatform::UNKNOWN.Name();
    }
    Log::Info("GetAdPlatformString platforms :{}", joined);
    return joined;
}

void QuilloAdAndroid::DisableAdPlatform(const std::vector<const AdPlatform*>& platforms) {
    if (const auto text = PlatformListText(platforms)) Call("disableAdPlatform", {*text});
}

void QuilloAdAndroid::DisableAdPlatform(std::string_view placementId, std::string_view positionId,
                                        const std::vector<const AdPlatform*>& platforms) {
    if (const auto text = PlatformListText(platforms))
        Call("disableAdPlatform", {S(placementId), S(positionId), *text});
}

void QuilloAdAndroid::ShowBannerAD(std::string_view placementId, std::string_view positionId, BannerPosition position,
                                   int offset, bool relativeSafeArea) {
    // The position id comes after the position and the offset.
    Call("showBanner",
         {S(placementId), static_cast<std::int32_t>(position), std::int32_t{offset}, S(positionId), relativeSafeArea});
}

void QuilloAdAndroid::HideBanner(std::string_view placementId) {
    Call("hideBanner", {S(placementId)});
}

void QuilloAdAndroid::RequestForCampaign(std::string_view mediaSource, std::string_view campaignId,
                                         std::string_view afStatus) {
    // Skips the call only if all three values match the last ones. A change in one, say the
    // campaign id alone, sends all three again and makes them the new baseline.
    if (mediaSource == _mediaSource && campaignId == _campaignId && afStatus == _afStatus) return;
    _mediaSource = mediaSource;
    _campaignId = campaignId;
    _afStatus = afStatus;
    Call("requestForCampaign", {S(mediaSource), S(campaignId), S(afStatus)});
}

void QuilloAdAndroid::ShowNetworkDebugger() {
    Log::Info("--->QuilloAdAndroid ShowNetworkDebugger");
}

QuilloAd::QuilloAd() {
    Setup();
}

QuilloAd& QuilloAd::Get() {
    static QuilloAd instance;
    return instance;
}

// Runs from the constructor, so `_impl` is set before any forwarding method can be reached. A
// second call would keep the existing implementation.
void QuilloAd::Setup() {
    if (!_impl) _impl = std::make_unique<QuilloAdAndroid>();
}

void QuilloAd::Init(QuilloAdSettings settings) {
    AdLog::SetLog(settings.IsShowLog());
    // The check comes before the settings are stored, so a refused start leaves the earlier record
    // and event listener in place. Only the log switch has already changed.
    if (settings.GetProductionId().empty())
        throw std::invalid_argument("QuilloAd.Init: ProductionId is invalid!!!!!!!!!!");
    _settings = std::move(settings);
    // Reads from `_settings`, since the parameter has been moved from. The event listener is
    // installed before the package starts, so that events sent during the start can reach it.
    AdEventHelper::SetEventListener(_settings.GetEventListener());
    _impl->Init(_settings);
}

std::string QuilloAd::CreateAdShowId() {
    // A generator of its own: show ids must not move the game's draws, which replays rely on.
    static std::mt19937_64 ids(static_cast<std::uint64_t>(Clock::UtcNow() * 1000));
    const auto a = ids(), b = ids();
    // Cuts two 64-bit draws into groups of 32, 16, 16, 16 and 48 bits, padded with zeros. For
    // example, 0x1122334455667788 and 0x99aabbccddeeff00 give
    // 11223344-5566-7788-99aa-bbccddeeff00.
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", static_cast<std::uint32_t>(a >> 32),
                       static_cast<std::uint32_t>((a >> 16) & 0xffff), static_cast<std::uint32_t>(a & 0xffff),
                       static_cast<std::uint32_t>(b >> 48), b & 0xffffffffffffULL);
}

}  // namespace torv::sdk

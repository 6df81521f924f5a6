/*
 * Carries the ad package's messages to the game's handlers and the game's requests back to
 * `QuilloAd`. A placement registers itself as the listener of its id when it is made; from then on
 * a message for that id is logged and raised as one of the placement's events. Startup hands over
 * two listeners, one for analytics and one for the outcome of the start, and a successful start
 * triggers the first loads. Showing an ad takes two steps, a readiness question and then the show
 * call, joined by one show id and a weak reference to the placement.
 */
#include "sdk/ads/game_ad_manager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/host/torv_configure.h"
#include "design_data/constants/configure.h"
#include "engine/core/log.h"
#include "sdk/ads/quillo_ad.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/analytics/game_analytics.h"

namespace torv::sdk {

AdPlacement::AdPlacement(std::string placementId, std::string adType)
    : _placementId(std::move(placementId)), _adType(std::move(adType)) {}

// `shared_from_this` needs a shared_ptr that already owns the object and throws inside a
// constructor. That is why the `Make` functions call this after `make_shared`.
void AdPlacement::Register() {
    QuilloAd::Get().SetADListener(_placementId, shared_from_this());
}

std::string AdPlacement::LogText(std::string_view what, std::string_view platform) const {
    return fmt::format("[adui] {} type = {}, platform = {}, id = {}", what, _adType, platform, _placementId);
}

void AdPlacement::OnADLoaded(std::string_view platform) {
    AdLog::Log(LogText("OnADLoaded", platform));
    if (OnADLoadedEvent.HasHandlers()) OnADLoadedEvent.Raise(platform);
}

void AdPlacement::OnError(std::string_view platform, const AdError& error) {
    AdLog::Log(LogText("OnError", platform) + ", msg = " + error.Msg);
    OnADErrorEvent.Raise(platform, error);
}

void AdPlacement::OnADShow(std::string_view platform) {
    AdLog::Log(LogText("OnADShow", platform));
    OnADShowEvent.Raise(platform);
}

void AdPlacement::OnADClick(std::string_view platform) {
    AdLog::Log(LogText("OnADClick", platform));
    OnADClickEvent.Raise(platform);
}

void AdPlacement::OnADClose(std::string_view platform) {
    AdLog::Log(LogText("OnADClose", platform));
    OnADCloseEvent.Raise(platform);
}

void AdPlacement::ShowAd() {
    GameAdManager::ShowAd(*this);
}

// Clears the handlers but leaves the placement registered, so later messages are still logged and
// simply find no handler. `Raise` works on a copy of its list, so a handler that calls this does
// not stop the others of the same round.
void AdPlacement::Dispose() {
    OnADClickEvent.Clear();
    OnADCloseEvent.Clear();
    OnADLoadedEvent.Clear();
    OnADErrorEvent.Clear();
    OnADShowEvent.Clear();
}

std::shared_ptr<RewardPlacement> RewardPlacement::Make(std::string placementId) {
    auto placement = std::make_shared<RewardPlacement>(std::move(placementId));
    placement->Register();
    return placement;
}

std::shared_ptr<BannerPlacement> BannerPlacement::Make(std::string placementId) {
    auto placement = std::make_shared<BannerPlacement>(std::move(placementId));
    placement->Register();
    return placement;
}

std::shared_ptr<InterstitialPlacement> InterstitialPlacement::Make(std::string placementId) {
    auto placement = std::make_shared<InterstitialPlacement>(std::move(placementId));
    placement->Register();
    return placement;
}

void RewardPlacement::OnRewardedVideoCompleted(std::string_view) {
    IsComplete_ = true;
}

// The reward handlers run before the plain close handlers. If one of them calls `Dispose`, the
// close list is already empty when the base method raises it.
void RewardPlacement::OnADClose(std::string_view platform) {
    const bool complete = IsComplete_;
    OnAdRewardCloseEvent.Raise(platform, complete);
    AdPlacement::OnADClose(platform);
    AdLog::Log(fmt::format("[adui] RewardAd Closed Platform:{},isComplete:{}", platform, complete ? "True" : "False"));
}

// The base clears only the lists it declares; the reward list belongs to this class and has to be
// cleared here.
void RewardPlacement::Dispose() {
    AdPlacement::Dispose();
    OnAdRewardCloseEvent.Clear();
}

// An event with no name or no parameters is dropped. The rest go to both analytics platforms in
// one call, with the parameters as key and value pairs in the order the container gives them.
void AdEventListener::SendEvent(std::string_view name, const AdEventParams& params) {
    if (name.empty() || params.empty()) return;
    AnalyticsTexts texts;
    for (const auto& [key, value] : params) texts.emplace_back(key, value);
    AnalyticsManager::LogEvent(name, texts, AnalyticsPlatform::Firebase | AnalyticsPlatform::Brackwell);
}

void AdEventListener::SetEventProperty(std::string_view key, std::string_view value) {
    // Called on the main thread: the package's messages arrive there.
    if (key.empty() || value.empty()) return;
    GameAnalytics::SetUserProperty(key, value);
}

void AdInitListener::OnSuccess() {
    AdLog::Log("[adui] ADSDK Init Success!!!");
    GameAdManager::RequestAD();
}

// A failed start is only logged here; the loads that `OnSuccess` would begin are not requested.
void AdInitListener::OnError(const AdError& error) {
    AdLog::Log("[adui] ADSDK Init Error!!!" + error.Msg);
}

void GameAdManager::Startup(bool isDebug, std::int64_t installTimeMillis, std::string_view buid,
                            std::string_view campaignId, std::string_view mediaSource, std::string_view afStatus) {
    // A run in development mode is the debug build.
    if (isDebug && !core::TorvConfigure::IsDebugMode()) throw std::logic_error("Forbidden Set Debug While Release!");
    AdLog::Log("[adui] GameAdManager init start");
    using design_data::Configure;
    QuilloAdSettings settings;
    // One flag drives debug, logging and test mode together. The string views are copied into the
    // record, so the caller's texts need not outlive this call.
    settings.SetProductionId(Configure::ID::ProductionID)
        .SetDebug(isDebug)
        .SetShowLog(isDebug)
        .SetTestMode(isDebug)
        .SetAppStoreUrl(Configure::ID::IOSAppStoreUrl, Configure::ID::IOSAppStoreID)
        .SetInstallTime(installTimeMillis)
        .SetBuid(std::string(buid))
        .SetCampaignId(std::string(campaignId))
        .SetMediaSource(std::string(mediaSource))
        .SetAfStatus(std::string(afStatus))
        .SetEventListener(std::make_shared<AdEventListener>())
        .SetInitListener(std::make_shared<AdInitListener>());
    // `Init` throws when the product id is empty, and the closing log line is then not written.
    QuilloAd::Get().Init(std::move(settings));
    AdLog::Log("[adui] GameAdManager init end");
}

void GameAdManager::RequestAD() {
    QuilloAd::Get().Load(GameAdID::RewardID);
    QuilloAd::Get().Load(GameAdID::RewardID2);
}

// Asks `IsValid`, not `IsReady`, so no show id is created for a mere question. The position id is
// left empty.
void GameAdManager::IsCanShowAd(std::string_view placement, std::function<void(bool)> callback) {
    QuilloAd::Get().IsValid(placement, "", std::move(callback));
}

void GameAdManager::ShowAd(AdPlacement& placement) {
    AdLog::Log(fmt::format("[adui] Try To ShowAD type = {}, id = {}", placement.AdType(), placement.PlacementID()));
    const std::string showId = QuilloAd::CreateAdShowId();
    // The question may outlive the placement, so the callback holds it weakly. If the last owner
    // lets go before the answer, `lock` gives null and nothing is shown or reported.
    std::weak_ptr<AdPlacement> weak = placement.shared_from_this();
    QuilloAd::Get().IsReady(placement.PlacementID(), "", showId, [weak, showId](bool ready) {
        const auto held = weak.lock();
        if (!held) return;
        if (!ready) {
            // No platform is known at this point, so handlers of the error event receive an empty
            // platform text.
            held->OnError("", AdError::InvalidAd);
            return;
        }
        // Banners have their own bridge call, which takes a position and an offset but no show id.
        // The text must equal the ad type that `BannerPlacement` passes to its base.
        if (held->AdType() == "banner")
            QuilloAd::Get().ShowBannerAD(held->PlacementID(), "", BannerPosition::BOTTOM, 0, false);
        else
            QuilloAd::Get().Show(held->PlacementID(), "", showId);
    });
}

// A null placement is ignored here; removal goes through `RemoveNotify`.
void GameAdManager::SetNotify(const std::shared_ptr<AdPlacement>& placement) {
    if (placement) QuilloAd::Get().SetADListener(placement->PlacementID(), placement);
}

// A null listener means removal. It drops the whole receiver of the id, so questions still waiting
// there, such as one from `ShowAd`, go with it.
void GameAdManager::RemoveNotify(std::string_view placementId) {
    QuilloAd::Get().SetADListener(placementId, nullptr);
}

// Hides the banner but keeps the placement registered as a listener.
void GameAdManager::CloseBannerAd(std::string_view placementId) {
    QuilloAd::Get().HideBanner(placementId);
}

}  // namespace torv::sdk

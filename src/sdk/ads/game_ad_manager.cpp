#include "sdk/ads/game_ad_manager.h"

#include "engine/bridge/native_bridge.h"
#include "sdk/game_sdk_manager.h"

namespace torv::sdk {

namespace {

std::shared_ptr<RewardPlacement>& CurrentPlacement() {
    static std::shared_ptr<RewardPlacement> current;
    return current;
}

void OnAdMessage(std::string_view method, std::string_view text) {
    if (method == "OnIsCanShowAd") {
        GameSDKManager::OnIsCanShowAdCallback(text == "1");
        return;
    }
    // Held for the call: a handler may make the next placement.
    const std::shared_ptr<RewardPlacement> placement = CurrentPlacement();
    if (!placement) return;
    if (method == "OnAdShown") {
        if (placement->onShown) placement->onShown(text);
    } else if (method == "OnAdClosed") {
        const auto blank = text.rfind(' ');
        const std::string_view platform = blank == std::string_view::npos ? text : text.substr(0, blank);
        const bool rewarded = blank != std::string_view::npos && text.substr(blank + 1) == "1";
        if (placement->onRewardClose) placement->onRewardClose(platform, rewarded);
    } else if (method == "OnAdError") {
        if (placement->onError) placement->onError();
    }
}

}  // namespace

void GameAdManager::Startup(bool debug, std::int64_t installTimeLocalSeconds, std::string_view userId,
                            std::string_view campaignId, std::string_view mediaSource, std::string_view afStatus) {
    NativeBridge::Listen(std::string(kAdsReceiver), Object::Forever(), OnAdMessage);
    const BridgeValue args[] = {debug,
                                installTimeLocalSeconds,
                                std::string(userId),
                                std::string(campaignId),
                                std::string(mediaSource),
                                std::string(afStatus)};
    NativeBridge::CallStatic(kAdsClass, "init", args);
}

void GameAdManager::IsCanShowAd(std::string_view placement) {
    const BridgeValue args[] = {std::string(placement)};
    NativeBridge::CallStatic(kAdsClass, "isCanShowAd", args);
}

RewardPlacement::RewardPlacement(std::string placementId) : _placementId(std::move(placementId)) {}

std::shared_ptr<RewardPlacement> RewardPlacement::Make(std::string placementId) {
    CurrentPlacement() = std::make_shared<RewardPlacement>(std::move(placementId));
    return CurrentPlacement();
}

std::shared_ptr<RewardPlacement> RewardPlacement::Current() {
    return CurrentPlacement();
}

void RewardPlacement::ShowAd() {
    const BridgeValue args[] = {_placementId, From_};
    NativeBridge::CallStatic(kAdsClass, "showRewardAd", args);
}

void RewardPlacement::Dispose() {
    onError = nullptr;
    onShown = nullptr;
    onRewardClose = nullptr;
}

}  // namespace torv::sdk

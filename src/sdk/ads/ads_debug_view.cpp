#include "sdk/ads/ads_debug_view.h"

#include <nlohmann/json.hpp>

#include <sstream>

#include "engine/bridge/native_bridge.h"
#include "sdk/abtest/ab_test_manager.h"
#include "sdk/ads/game_ad_manager.h"
#include "sdk/device/notification_manager.h"
#include "sdk/game_sdk_manager.h"

namespace torv::sdk {

namespace {
// Both bridge calls go to this class, which has to offer setAdvertMode and advertState.
constexpr std::string_view kStandInClass = "com.torv.desktop.StandIn";
}

// There are three kinds of answer: none means the command is not for adverts, an empty text means
// it was carried out, and any other text is the error to show. Words after the second are ignored.
std::optional<std::string> AdsDebugView::Setup(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string word, verb;
    in >> word >> verb;
    if (word != "ads") return std::nullopt;
    if (verb == "fill" || verb == "nofill" || verb == "fail") {
        const BridgeValue args[] = {verb};
        if (!NativeBridge::CallStatic<bool>(kStandInClass, "setAdvertMode", args, false))
            return "the advert stand-in does not answer";
        return std::string();
    }
    if (verb == "cooled") {
        GameSDKManager::EndCoolDownForTests();
        return std::string();
    }
    if (verb == "unready") {
        // The ready advert is gone, as when the package drops it: the next show has to wait.
        GameSDKManager::SetAdReadyState(false);
        return std::string();
    }
    if (verb == "ready") {
        // The answer goes through the game's own callback, so the manager's state changes as it
        // does for a normal poll.
        GameAdManager::IsCanShowAd(GameSDKManager::kRewardPlacement,
                                   [](bool valid) { GameSDKManager::OnIsCanShowAdCallback(valid); });
        return std::string();
    }
    return "use: ads fill|nofill|fail|ready|unready|cooled";
}

std::string AdsDebugView::DescribeJson() {
    nlohmann::json out;
    out["ready"] = GameSDKManager::IsAdRewardReady();
    out["readyWithInterval"] = GameSDKManager::IsAdRewardReadyWithInterval();
    out["waiting"] = GameSDKManager::IsWaitingForAd();
    // Clamped at zero: an interval of 30 with 12 elapsed leaves 18, with 40 elapsed it leaves 0.
    out["coolDownLeft"] = std::max(0.0f, GameSDKManager::RewardAdTimeInterval() - GameSDKManager::RewardAdTime());
    const std::string advert = NativeBridge::CallStatic<std::string>(kStandInClass, "advertState", {}, "");
    // An empty answer is shown as JSON null.
    out["advert"] = advert.empty() ? nlohmann::json(nullptr) : nlohmann::json::parse(advert, nullptr, false);
    out["reminders"] = NotificationManager::ScheduledCount();
    const ABTestManager& ab = ABTestManager::Instance();
    // The survey entry is a text, so an experiment without a value shows the string "null", not a
    // JSON null.
    out["abtest"] = {{"tag", ab.GetStainedTag()},
                     {"survey", ab.GetExperimentValue("ASQDiscover_isOpen").value_or("null")}};
    return out.dump();
}

}  // namespace torv::sdk

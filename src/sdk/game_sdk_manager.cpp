/*
 * Starts the platform services and carries a rewarded ad from request to close. Tick drives the
 * flow: it polls for readiness, counts the cool-down and ends the wait of a show that ShowRewardAd
 * had to put off. With or without a wait, a request reaches CheckShowRewardAd, whose placement
 * handlers report the outcome, restore the audio and call the caller back. Readiness and cool-down
 * are static state, announced through AdRewardStateChangeEvent. The start-up order matters,
 * because later steps read what earlier ones set up.
 */
#include "sdk/game_sdk_manager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>

#include "core/audio/audio_manager.h"
#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/host/torv_configure.h"
#include "core/host/user_time_stamp.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "engine/bridge/native_bridge.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/ref.h"
#include "engine/storage/preferences.h"
#include "save/net/http_request_manager.h"
#include "sdk/abtest/game_ab_test.h"
#include "sdk/ads/game_ad_manager.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/analytics/game_analytics.h"
#include "sdk/analytics/platform_services.h"
#include "sdk/device/android_native.h"
#include "sdk/device/game_buid_manager.h"
#include "sdk/device/notification_manager.h"
#include "sdk/events/analyzer.h"
#include "sdk/events/common_event.h"
#include "sdk/login/firebase_login_manager.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "sdk/statistics/td_analytics_manager.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/toast/toast_helper.h"

namespace torv::sdk {

namespace {

constexpr std::string_view kAdsNotReadyKey = "CommonToast_SmallNotify_AdsNotReady";
constexpr std::string_view kSettingMusic = "setting_music";
constexpr std::string_view kSettingSound = "setting_sound";
constexpr int kSettingOn = 1;
constexpr int kRuleRow = 1;
constexpr std::string_view kAdLoadingUI = "AdLoadingUI";

/// The build's debug flag: the development mode, in which the log is on.
bool IsDebug() {
    return Log::IsEnabled();
}

/// Runs one start-up step; a step that fails is logged and the next still runs.
template <class F>
bool StartStep(std::string_view name, F&& step) {
    // The second handler takes thrown values that are not standard exceptions, which would
    // otherwise leave Startup and skip the remaining steps. The result lets the caller choose a
    // fallback, as the device user id step does.
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        Log::Error("{} did not start: {}", name, e.what());
    } catch (...) {
        Log::Error("{} did not start", name);
    }
    return false;
}

/// A rewarded ad waiting for readiness, as the ad-loading screen waits.
struct PendingShow {
    int adId = 0;
    std::string from;
    GameSDKManager::RewardAdCallbacks callbacks;
    float timeLeft = 0;
};
// One slot for the whole process, empty when no show waits. A new request that has to wait
// overwrites it.
std::optional<PendingShow>& Waiting() {
    static std::optional<PendingShow> waiting;
    return waiting;
}

// The shared pointer keeps the Lifeline in memory, so its object pointer is what tells whether the
// owner still exists. Having no owner counts as alive, and so does the Forever lifeline.
bool OwnerAlive(const GameSDKManager::RewardAdCallbacks& c) {
    return !c.owner || c.owner->object != nullptr || c.owner == Object::Forever();
}

/// Music and sound as the player set them in the settings.
void RestoreAudioFromSettings() {
    const Preferences& prefs = Preferences::Main();
    // Only a stored 0 mutes; a missing key reads as kSettingOn.
    core::AudioManager::MuteAllMusic(prefs.GetInt(kSettingMusic, kSettingOn) == 0);
    core::AudioManager::MuteAllSound(prefs.GetInt(kSettingSound, kSettingOn) == 0);
}

void ShowWarningToast(std::string_view text) {
    ui::ToastHelper::ShowWarning(text);
}

void AddSupperHeader(std::string_view name, std::string_view value) {
    save::HttpRequestManager::AddSupperHeader(name, std::string(value));
}

// The common end of a failed show, whether no ad was ready or the placement raised an error. The
// owner test guards only the callback; the event, the audio and the toast do not depend on it.
void AdErrorFunc(const std::string& from, const GameSDKManager::RewardAdCallbacks& callbacks) {
    AnalyzerTD::Event::AdShowFailed(from);
    // The flow unmutes the audio before it shows an ad; an ad that never closes must not leave
    // the player's mute settings behind.
    RestoreAudioFromSettings();
    if (callbacks.onError && OwnerAlive(callbacks)) callbacks.onError();
    ShowWarningToast(design_data::Lang::Get(kAdsNotReadyKey));
}

/// A user id made on this device when the native package could not start.
std::string LocalBuid() {
    // Each number is padded to 16 hex digits, so 255 becomes 00000000000000ff and leading zeros
    // are not lost.
    return fmt::format("{:016x}{:016x}", Random::Next(), Random::Next());
}

}  // namespace

void GameSDKManager::Startup() {
    // Set before the steps run, so that Shutdown does its work even when some of them failed.
    _isStartuped = true;
    StartStep("tracking consent", [] { ATTManager::RequestIDFAForIOS(); });
    StartStep("analytics", [] { AnalyticsManager::Startup(IsDebug()); });
    StartStep("statistics", [] { TDAnalyticsManager::Init(IsDebug()); });
    StartStep("analytics services", [] { AnalyticsManager::StartUpInitPlatformSDKs(OnAnalyticsReady); });
    // Follows the analytics steps because OnGeneratedBuid reads the UUID from GameAnalytics, and
    // sends an empty one while that is not initialised.
    const bool buidStarted = StartStep("device user id", [] { GameBuidManager::Startup(IsDebug(), OnGeneratedBuid); });
    if (!buidStarted) {
        // The loading waits for the user id: hand it the saved one, or one made here.
        const std::string saved = Preferences::Main().GetString(GameBuidManager::KEY_BUID);
        GameBuidManager::OnGenerate(saved.empty() ? LocalBuid() : saved);
    }
    StartStep("A/B tests", [] { GameABTest::Init(IsDebug()); });
    // Needs the user id, so it follows that step and its fallback. The arguments are evaluated
    // inside the lambda, so an exception from one of these reads is also caught as a failed step.
    StartStep("ads", [] {
        // The install instant in milliseconds, as the ad package takes it.
        GameAdManager::Startup(core::TorvConfigure::IsDebugMode(), core::UserTimeStamp::getAppFirstOnCreate(),
                               GameBuidManager::Buid(), AnalyticsManager::GetCampaignIdFromPref(),
                               AnalyticsManager::GetMediaSourceFromPref(), AnalyticsManager::GetAfStatusFromPref());
    });
    StartStep("notifications", [] { NotificationManager::Startup(); });
    StartStep("sign-in", [] { FirebaseLoginManager::Create(); });
    SetAdReadyState(false);
}

void GameSDKManager::Shutdown() {
    if (!_isStartuped) return;
    GameBuidManager::Shutdown();
    NotificationManager::Shutdown();
    GameAdManager::Shutdown();
    AnalyticsManager::Shutdown();
}

void GameSDKManager::Tick(float dt) {
    AnalyticsEngineHelper::RunQueued();
    CommonEvent::Update();
    UpdateReadyState(dt);
    if (auto& waiting = Waiting()) {
        waiting->timeLeft -= dt;
        // Both ends make the same call: a ready ad is shown, while after a timeout
        // CheckShowRewardAd finds none and takes the error path. A 7 second wait at 0.5 seconds a
        // tick runs out on the 14th tick.
        if (waiting->timeLeft <= 0 || _isAdRewardReady) {
            // The slot is emptied before the show goes on, because a callback may ask for another
            // ad, and a later reset would wipe that new wait.
            PendingShow show = std::move(*waiting);
            waiting.reset();
            if (const auto screen = ui::UIManager::FindUI(kAdLoadingUI)) ui::UIManager::CloseUI(screen);
            CheckShowRewardAd(show.adId, show.from, show.callbacks);
        }
    }
}

void GameSDKManager::UpdateReadyState(float dt) {
    // The clock stops once it reaches the interval, so the end of the cool-down is announced once.
    // With 30 seconds, 29.9 plus 0.2 gives 30.1 and sends the event; the next tick skips this
    // block.
    if (_rewardAdTime < _rewardAdTimeInterval) {
        _rewardAdTime += dt;
        if (_rewardAdTime >= _rewardAdTimeInterval)
            core::EventManager::Send(core::AdRewardStateChangeEvent(IsAdRewardReadyWithInterval()));
    }
    // A ready ad stops the polling until SetAdReadyState(false) is called, as happens after a
    // show.
    if (_isAdRewardReady) return;
    _adTickTime += dt;
    if (_adTickTime < static_cast<float>(design_data::Configure::AD::CheckReadyInterval)) return;
    _adTickTime = 0;
    GameAdManager::IsCanShowAd(kRewardPlacement, [](bool valid) { OnIsCanShowAdCallback(valid); });
}

void GameSDKManager::SetRewardAdTimeInterval() {
    const auto* row = design_data::ConfRuleParameter::Get(kRuleRow);
    // A missing row gives 0, which means no cool-down: 0 >= 0 still holds right after an ad
    // closes.
    _rewardAdTimeInterval = row ? static_cast<float>(row->AdColdTime) : 0.0f;
    _rewardAdTime = _rewardAdTimeInterval;
}

bool GameSDKManager::IsAdRewardReadyWithInterval() {
    return _isAdRewardReady && _rewardAdTime >= _rewardAdTimeInterval;
}

void GameSDKManager::SetAdReadyState(bool ready) {
    _isAdRewardReady = ready;
    // Sent on each call, changed or not, with the combined answer: an ad that becomes ready 10
    // seconds into a 30 second cool-down is announced as false, and UpdateReadyState sends the
    // next word when the time is up.
    core::EventManager::Send(core::AdRewardStateChangeEvent(IsAdRewardReadyWithInterval()));
}

void GameSDKManager::ShowRewardAd(int adId, std::string from, RewardAdCallbacks callbacks, float time) {
    // The cool-down is not consulted here; a caller that must respect it asks
    // IsAdRewardReadyWithInterval first.
    if (_isAdRewardReady) {
        CheckShowRewardAd(adId, from, callbacks);
        return;
    }
    // The wait counts here, so that it ends even when the screen could not open or was closed.
    Waiting() = PendingShow{adId, std::move(from), std::move(callbacks), time};
    if (ui::UIRegistry::Find(kAdLoadingUI) && !ui::UIManager::FindUI(kAdLoadingUI))
        ui::UIManager::OpenUI(kAdLoadingUI, ui::UIParams{ui::BoxParam(time)});
}

bool GameSDKManager::IsWaitingForAd() {
    return Waiting().has_value();
}

void GameSDKManager::ResetForTests() {
    _isAdRewardReady = false;
    _adTickTime = 0;
    _rewardAdTime = 0;
    _rewardAdTimeInterval = 0;
    _isStartuped = false;
    Waiting().reset();
}

void GameSDKManager::EndCoolDownForTests() {
    if (_rewardAdTime >= _rewardAdTimeInterval) return;
    _rewardAdTime = _rewardAdTimeInterval;
    core::EventManager::Send(core::AdRewardStateChangeEvent(IsAdRewardReadyWithInterval()));
}

void GameSDKManager::CheckShowRewardAd(int adId, const std::string& from, const RewardAdCallbacks& callbacks) {
    const auto* row = design_data::ConfAdID::Get(adId);
    // Covers an unknown ad id as well as a wait that ran out.
    if (!row || !_isAdRewardReady) {
        AdErrorFunc(from, callbacks);
        return;
    }
    const auto placement = RewardPlacement::Make(row->AdID);
    // The handlers are stored in the placement, so a strong pointer captured by them would form a
    // cycle and keep it alive.
    std::weak_ptr<RewardPlacement> weak = placement;
    placement->OnADErrorEvent.Add([from, callbacks, weak](std::string_view, const AdError&) {
        // A failed placement stays the package's listener of its id: without its handlers a later
        // error of the id does not repeat the toast.
        if (const auto p = weak.lock()) p->Dispose();
        AdErrorFunc(from, callbacks);
    });
    placement->OnADShowEvent.Add([from, callbacks](std::string_view platform) {
        AnalyzerTD::Event::AdShow(from, platform);
        if (callbacks.onShow && OwnerAlive(callbacks)) callbacks.onShow(platform);
    });
    placement->OnAdRewardCloseEvent.Add([from, callbacks, weak](std::string_view platform, bool rewarded) {
        AnalyzerTD::Event::AdShowSuccess(from, platform, rewarded);
        if (rewarded) AnalyzerTD::UserProperty::FirstAdTimeOnce();
        RestoreAudioFromSettings();
        // The cool-down starts at the close, rewarded or not, and before onClose, so a callback
        // that asks about readiness already sees it running.
        _rewardAdTime = 0;
        if (callbacks.onClose && OwnerAlive(callbacks)) callbacks.onClose(platform, rewarded);
        if (const auto p = weak.lock()) p->Dispose();
        core::EventManager::Send(core::WatchAdsEvent(rewarded));
    });
    core::AudioManager::MuteAllMusic(false);
    core::AudioManager::MuteAllSound(false);
    placement->From_ = from;
    AnalyzerTD::Event::AdClick(from);
    // Comes after the handlers and From_ are set, so that an answer raised during the call finds
    // them in place.
    placement->ShowAd();
    // Clears the old answer, so polling resumes and the next request does not rely on the ad just
    // used.
    SetAdReadyState(false);
}

void GameSDKManager::SendEvent(std::string_view name, std::string_view key, std::string_view value) {
    // An empty value counts as blank too, because all_of is true for an empty range. Other values
    // pass untrimmed. The unsigned char matters: isspace is undefined for negative values.
    const bool blank = std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    AnalyticsManager::LogEvent(name, key, blank ? std::string_view("null") : value, -1);
}

void GameSDKManager::SendEvent(std::string_view name, const AnalyticsTexts& args, AnalyticsPlatform mask) {
    AnalyticsManager::LogEvent(name, args, mask);
}

void GameSDKManager::SendEvent(std::string_view name, const AnalyticsArgs& args, AnalyticsPlatform mask) {
    AnalyticsManager::LogEvent(name, args, mask);
}

void GameSDKManager::SendEventAEO_Af(std::string_view name, const AnalyticsArgs& args) {
    AnalyticsManager::LogEvent(name, args, AnalyticsPlatform::AppsFlyer);
}

void GameSDKManager::SendEventAEO_Fb(std::string_view name, double valueToSum, const AnalyticsTexts& args) {
    AnalyticsManager::LogEventAEO(name, valueToSum, args, AnalyticsPlatform::Facebook);
}

void GameSDKManager::SetUserProperty(std::string_view key, std::string_view value) {
    AnalyticsManager::SetUserProperty(key, value);
}

void GameSDKManager::ReportAbTestTag() {
    GameAnalytics::SetUserProperty(Analyzer::UserProperties::AbTestGroupId, GameABTest::GetGroupId());
    GameAnalytics::SetUserProperty(Analyzer::UserProperties::AbTestLanguage, LocalHelper::GetLanguage());
    GameAnalytics::SetUserProperty(Analyzer::UserProperties::AbTestTagKey, GameABTest::GetTag());
}

int GameSDKManager::GetABTestID() {
    return GameABTest::GetPlayerId();
}

void GameSDKManager::OnAnalyticsReady() {
    CommonEvent::MarkAnalyzeReady();
    const BridgeValue language[] = {std::string("Language"), AndroidNative::Helper::GetSystemLanguage()};
    NativeBridge::CallStatic(kCrashReporterClass, "setCustomKey", language);
    const BridgeValue version[] = {std::string("FromVersion"), core::UserTimeStamp::getFromVersion()};
    NativeBridge::CallStatic(kCrashReporterClass, "setCustomKey", version);
}

void GameSDKManager::OnGeneratedBuid(const std::string& buid) {
    const std::string uuid = GameAnalytics::IsInitialized() ? GameAnalytics::GetUUID() : std::string();
    AddSupperHeader("buid", buid);
    AddSupperHeader("device-info", buid);
    AddSupperHeader("uuid", uuid);
    // The statistics manager below gets the id in either case.
    if (GameAnalytics::IsInitialized()) AnalyticsManager::SetBuid(buid);
    TDAnalyticsManager::SetBuid(buid);
}

}  // namespace torv::sdk

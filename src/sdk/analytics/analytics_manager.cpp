/*
 * Puts game events into the form the services accept and hands them to GameAnalytics, whose Init,
 * reached through Startup, has to run first because events and user properties throw before it.
 * StartUpInitPlatformSDKs then connects three callbacks: the crash reporter's answer opens
 * LogException, conversion data flows through OnConversionData into Preferences and
 * TDAnalyticsManager, and error log lines pass through OnLogLine to LogException. The state they
 * share is static, and Shutdown drops the property cache, the log listener, the readiness flag and
 * the count.
 */
#include "sdk/analytics/analytics_manager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "engine/bridge/native_bridge.h"
#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "sdk/analytics/game_analytics.h"
#include "sdk/analytics/platform_services.h"
#include "sdk/statistics/td_analytics_manager.h"

namespace torv::sdk {

namespace {

constexpr std::string_view kNull = "null";

bool IsBlank(std::string_view text) {
    // An empty text counts as blank, since all_of is true for an empty range. The unsigned char
    // parameter matters: isspace is undefined for the negative values that bytes above 127 can
    // have as plain char.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Hyphens are the only characters replaced: "buy-now" becomes "buy_now", which the tracer's name
// check accepts, while a space stays and would fail it.
std::string Underscored(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), '-', '_');
    return out;
}

std::string NullIfBlank(std::string_view text) {
    return IsBlank(text) ? std::string(kNull) : std::string(text);
}

/// The user-property cache: present from the platform start-up to the shutdown.
std::optional<std::map<std::string, std::string, std::less<>>>& Properties() {
    static std::optional<std::map<std::string, std::string, std::less<>>> cache;
    return cache;
}

// -1 means that no listener is registered; start-up and shutdown test for it, so repeating either
// does not add or remove one twice.
int& LogListener() {
    static int id = -1;
    return id;
}

AnalyticsArgs ToObjects(const AnalyticsTexts& texts) {
    AnalyticsArgs args;
    args.reserve(texts.size());
    for (const auto& [k, v] : texts) args.emplace_back(k, v);
    return args;
}

// Text is taken without the quotes that dump() would add, and null becomes empty instead of the
// word null.
std::string TextOfJson(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

}  // namespace

void AnalyticsManager::Startup(bool debug) {
    GameAnalytics::Init(AnalyticsSettings{}.SetDebug(debug).EnableExceptionWhenError(debug));
}

void AnalyticsManager::StartUpInitPlatformSDKs(std::function<void()> onReady) {
    // The crash reporter checks its dependencies and answers on a later frame.
    NativeBridge::Listen(
        std::string(kCrashReporterReceiver), Object::Forever(),
        [onReady](std::string_view method, std::string_view text) {
            if (method != "OnDependencies") return;
            // The answer is a status and an optional name: "0 demo" marks ready with "demo", a
            // bare "0" with an empty name, and another status leaves the reporter unready and
            // onReady uncalled.
            const auto blank = text.find(' ');
            if (text.substr(0, blank) != "0") return;
            MarkDependencyReady(blank == std::string_view::npos ? std::string() : std::string(text.substr(blank + 1)));
            if (onReady) onReady();
        });
    NativeBridge::CallStatic(kCrashReporterClass, "checkAndFixDependencies");

    const auto applySocialSettings = [] {
        const BridgeValue on[] = {true};
        const BridgeValue off[] = {false};
        NativeBridge::CallStatic(kSocialSdkClass, "setAdvertiserTracking", on);
        NativeBridge::CallStatic(kSocialSdkClass, "setAutoLogAppEvents", off);
    };
    // An already initialised package gets its settings at once; otherwise they wait for
    // OnInitComplete with the text "1".
    if (NativeBridge::CallStatic<bool>(kSocialSdkClass, "isInitialized", {}, false)) {
        applySocialSettings();
    } else {
        NativeBridge::Listen(std::string(kSocialSdkReceiver), Object::Forever(),
                             [applySocialSettings](std::string_view method, std::string_view text) {
                                 if (method != "OnInitComplete") return;
                                 if (text == "1")
                                     applySocialSettings();
                                 else
                                     Log::Error("Failed to Initialize the Facebook SDK");
                             });
        NativeBridge::CallStatic(kSocialSdkClass, "init");
    }

    // SetListener replays conversion data that Init has already stored, so OnConversionData may
    // run inside this call.
    AFConversionDataListener::SetListener([](std::string_view json) { OnConversionData(json); });
    Properties().emplace();
    if (LogListener() < 0)
        LogListener() =
            Log::AddListener([](LogLevel level, std::string_view line) { OnLogLine(static_cast<int>(level), line); });
}

void AnalyticsManager::Shutdown() {
    Properties().reset();
    if (LogListener() >= 0) Log::RemoveListener(LogListener());
    LogListener() = -1;
    _dependencyReady = false;
    _exceptionCount = 0;
}

void AnalyticsManager::MarkDependencyReady(std::string appName) {
    _firebaseAppName = std::move(appName);
    _dependencyReady = true;
}

// For category "shop", action "buy-now" and a blank label, value -1 sends "shop" with buy_now =
// "null", and value 3 sends "shop_buy_now" with null = 3. The category is passed on without
// underscoring.
void AnalyticsManager::LogEvent(std::string_view category, std::string_view action, std::string_view label,
                                std::int64_t value) {
    const std::string a = Underscored(NullIfBlank(action));
    const std::string l = Underscored(NullIfBlank(label));
    if (value == -1) {
        GameAnalytics::SendEvent(category, {{a, l}}, kFirebaseBrackwell);
        return;
    }
    GameAnalytics::SendEvent(fmt::format("{}_{}", category, a), {{l, value}}, kFirebaseBrackwell);
}

void AnalyticsManager::LogEvent(std::string_view name, std::string_view parameter, float value) {
    GameAnalytics::SendEvent(Underscored(name), {{Underscored(NullIfBlank(parameter)), value}}, kFirebaseBrackwell);
}

void AnalyticsManager::LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) {
    GameAnalytics::SendEvent(Underscored(name), {{Underscored(NullIfBlank(parameter)), value}}, kFirebaseBrackwell);
}

void AnalyticsManager::LogEvent(std::string_view name, const AnalyticsArgs& args) {
    AnalyticsTexts texts;
    texts.reserve(args.size());
    for (const auto& [key, value] : args) {
        if (key.empty()) continue;
        // GameAnalytics::Send leaves empty texts out of the native event; writing "null" keeps a
        // blank or null parameter in it.
        texts.emplace_back(key, NullIfBlank(TextOf(value)));
    }
    LogEvent(name, texts, kFirebaseBrackwell);
}

void AnalyticsManager::LogEvent(std::string_view name, const AnalyticsTexts& args, AnalyticsPlatform mask) {
    GameAnalytics::SendEvent(name, ToObjects(args), mask);
}

void AnalyticsManager::LogEvent(std::string_view name, const AnalyticsArgs& args, AnalyticsPlatform mask) {
    GameAnalytics::SendEvent(name, args, mask);
}

void AnalyticsManager::LogEventAEO(std::string_view name, double valueToSum, const AnalyticsTexts& args,
                                   AnalyticsPlatform mask) {
    GameAnalytics::SendEvent(name, valueToSum, ToObjects(args), mask);
}

void AnalyticsManager::SetUserProperty(std::string_view key, std::string_view value) {
    auto& cache = Properties();
    if (cache) {
        auto it = cache->find(key);
        if (it != cache->end() && it->second == value) return;
        (*cache)[std::string(key)] = std::string(value);
    }
    GameAnalytics::SetUserProperty(key, value);
}

void AnalyticsManager::SetBuid(std::string_view buid) {
    GameAnalytics::SetBUID(buid);
}

void AnalyticsManager::LogException(std::string_view message) {
    if (!_dependencyReady) return;
    const BridgeValue args[] = {std::string(message)};
    NativeBridge::CallStatic(kCrashReporterClass, "logException", args);
}

void AnalyticsManager::OnLogLine(int level, std::string_view line) {
    // Reporting may itself log an error, which would come back here through the log listener; the
    // flag stops that recursion.
    static bool reporting = false;
    if (level != static_cast<int>(LogLevel::Error) || reporting) return;
    try {
        // The test comes before the increment, so counts 0 to 64 pass and 65 lines are taken until
        // Shutdown resets the count.
        if (_exceptionCount > kErrorLogLimit) return;
        ++_exceptionCount;
        reporting = true;
        // The engine's log lines carry no stack trace of their own.
        LogException(fmt::format("{}-", line));
        reporting = false;
    } catch (...) {
        // The exception ends here, so a failed report does not disturb the code that wrote the log
        // line, and clearing the flag lets later lines through.
        reporting = false;
    }
}

std::string AnalyticsManager::GetMediaSourceFromPref() {
    return Preferences::Main().GetString(kPrefMediaSource);
}
std::string AnalyticsManager::GetAfStatusFromPref() {
    return Preferences::Main().GetString(kPrefAfStatus);
}
std::string AnalyticsManager::GetCampaignIdFromPref() {
    return Preferences::Main().GetString(kPrefCampaignId);
}

void AnalyticsManager::OnConversionData(std::string_view json) {
    std::string channel, mediaSource, status, campaign, campaignId;
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // ends as channel "none", like empty text and {}.
    if (!json.empty()) data = nlohmann::ordered_json::parse(json, nullptr, false);
    // media_source wins over af_status, which is read only without it: {"af_status":"Organic"}
    // gives channel and status "Organic" and an empty media source.
    if (!data.is_object() || data.empty()) {
        channel = "none";
    } else if (data.contains("media_source")) {
        channel = mediaSource = TextOfJson(data["media_source"]);
    } else if (data.contains("af_status")) {
        channel = status = TextOfJson(data["af_status"]);
    } else {
        channel = "unknown";
    }
    if (data.is_object()) {
        if (data.contains("campaign")) campaign = TextOfJson(data["campaign"]);
        if (data.contains("campaign_id")) campaignId = TextOfJson(data["campaign_id"]);
    }
    Preferences& prefs = Preferences::Main();
    // The three keys are written on each call, so empty texts replace the values of an earlier
    // result.
    prefs.SetString(kPrefMediaSource, mediaSource);
    prefs.SetString(kPrefAfStatus, status);
    prefs.SetString(kPrefCampaignId, campaignId);
    TDAnalyticsManager::HandleAppsflyerCallback(channel, campaign, campaignId);
}

}  // namespace torv::sdk

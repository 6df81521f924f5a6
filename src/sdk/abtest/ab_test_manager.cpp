/*
 * Gives the player a lasting random group id, resolves experiment values from a cached record or
 * the shipped default configuration, and asks the service for a newer record.
 * `ABTestManager::Init` takes the settings, fixes the group id and builds a helper that loads the
 * record; reads then take their values from that helper, and staining marks the tag that holds the
 * experiment. A fetched record goes to the cache file and not into the running values, so the next
 * `Init` is what loads it. Preferences carry the group id, install time, compared request values
 * and record version between starts. Before `Init`, requests and reads find no helper and do
 * nothing.
 */
#include "sdk/abtest/ab_test_manager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/host/user_time_stamp.h"
#include "core/util/path_helper.h"
#include "debug/abtest/ab_test_debug_tool.h"
#include "design_data/constants/configure.h"
#include "engine/app/app.h"
#include "engine/bridge/native_bridge.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/net/http.h"
#include "engine/storage/preferences.h"
#include "engine/task/task.h"
#include "sdk/abtest/parse_default_config.h"
#include "sdk/analytics/game_analytics.h"
#include "sdk/device/android_native.h"

namespace torv::sdk {

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr std::string_view kCountryClass = "com.quillo.util.CountryUtil";
constexpr std::string_view kPlatform = "android";
constexpr std::int64_t kMillisPerSecond = 1000;
/// 1971-01-01 00:00 UTC: the install time of a player who is not new.
constexpr std::int64_t kOldUserInstallMillis = 365LL * 86400 * kMillisPerSecond;
constexpr float kTabletRatio = 2.0f, kTabletInches = 6.5f;
/// The desktop window stands for a phone screen of this density.
constexpr float kPhoneDpi = 320.0f;

Preferences& Prefs() {
    return Preferences::Main();
}

std::string Upper(std::string text) {
    // The cast to unsigned char is needed: `toupper` is undefined for a negative char, which a
    // UTF-8 byte above 127 can be.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return Upper(std::string(a)) == Upper(std::string(b));
}

/// A query value as the address carries it.
std::string Encode(std::string_view value) {
    std::string out;
    // Works byte by byte, so a UTF-8 character becomes several escapes: a space gives %20, "é"
    // gives %C3%A9, while "en-US" passes unchanged.
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~')
            out += c;
        else
            out += fmt::format("%{:02X}", byte);
    }
    return out;
}

// Loading and saving both take the path from here, so a record written in one run is the one the
// next start reads.
fs::path CacheFile() {
    return core::PathHelper::GetPersistentDataPath(ABTestDefine::LocalCacheConfigName);
}

/// The built-in default configuration: a file of the shipped settings named by its path's last part.
std::string ReadDefaultConfig(std::string_view path) {
    // Directories are dropped and ".json" is always appended: "a/b/config" becomes "config.json",
    // and a path that already ends in ".json" would get the suffix twice.
    const fs::path name = fs::path(std::string(path)).filename().string() + ".json";
    const fs::path file = design_data::Configure::ID::DefaultsFile().parent_path() / name;
    std::ifstream in(file);
    // `ABTestConfigHelper::Init` catches this and goes on with the record it already holds.
    if (!in) throw std::runtime_error(fmt::format("no default configuration at {}", file.string()));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

HttpClient& Client() {
    static HttpClient client;
    return client;
}

/// The service's host: the game server's, when one is named.
std::string Host() {
    // Without an application, or with the server named "none", the host is empty, and `Request`
    // then finishes without sending.
    const App* app = App::Current();
    const std::string server = app ? app->GetOptions().server : std::string();
    return server == "none" ? std::string() : server;
}

/// A group id in [0, GroupIdMax), uniformly from the engine's generator. It is drawn aside, so that
/// a first start leaves the game's own rolls where a replay of the same seed expects them.
std::int32_t DrawGroupId() {
    // The guard has to be a named local: it lives until the return value has been drawn, while an
    // unnamed temporary would end before the draw.
    const RandomAside aside;
    return Random::Range(0, ABTestDefine::GroupIdMax);
}

}  // namespace

// ---- settings ----

ABTestSettings::ABTestSettings(bool isNewUser) {
    // The fallback is the same one `IsValueEqualsCache` uses, so attribution values that were
    // never stored do not count as changed.
    _afStatus = Prefs().GetString(ABTestDefine::AFStatusCacheKey, ABTestDefine::EMPTY_AF_PARAM);
    _mediaSource = Prefs().GetString(ABTestDefine::MediaSourceCacheKey, ABTestDefine::EMPTY_AF_PARAM);
    _campaignId = Prefs().GetString(ABTestDefine::CampaignIdCacheKey, ABTestDefine::EMPTY_AF_PARAM);
    const App* app = App::Current();
    const auto size = app ? app->GetOptions().windowSize : glm::ivec2{720, 1280};
    _deviceCategory = DeviceCategory(size.x, size.y, kPhoneDpi);
    if (Prefs().HasKey(ABTestDefine::InstallTimeKey)) {
        // The time is kept as text because it is a 64-bit count of milliseconds. `from_chars`
        // leaves its target alone when the text is no number, so the install time then stays 0.
        const std::string text = Prefs().GetString(ABTestDefine::InstallTimeKey, "0");
        std::from_chars(text.data(), text.data() + text.size(), _installTime);
    } else {
        // Decided once, on the first start, and stored right away; later starts take the branch
        // above whatever `isNewUser` says. The cast comes before the multiplication, so the time
        // is in whole seconds, a multiple of 1000, and the product is computed in 64 bits.
        _installTime =
            isNewUser ? static_cast<std::int64_t>(Clock::UtcNow()) * kMillisPerSecond : kOldUserInstallMillis;
        Prefs().SetString(ABTestDefine::InstallTimeKey, std::to_string(_installTime));
    }
    const BridgeValue args[] = {std::string()};  // the current activity
    _country = Upper(NativeBridge::CallStatic<std::string>(kCountryClass, "getCountry", args, ""));
    _language = LanguageCode(AndroidNative::Helper::GetSystemLanguage());
}

std::string ABTestSettings::GetVersion() const {
    return _version ? *_version : std::string(core::UserTimeStamp::getCurVersionName());
}

std::string ABTestSettings::DeviceCategory(int widthPixels, int heightPixels, float dpi) {
    const float longSide = static_cast<float>(std::max(widthPixels, heightPixels));
    // The lower bound of 1 keeps the ratio finite for a window without size: 0 by 0 gives ratio 0
    // and diagonal 0, hence "mobile".
    const float shortSide = static_cast<float>(std::max(1, std::min(widthPixels, heightPixels)));
    const float ratio = longSide / shortSide;
    const float w = static_cast<float>(widthPixels) / dpi, h = static_cast<float>(heightPixels) / dpi;
    const float diagonal = std::sqrt(w * w + h * h);
    // Both comparisons are strict, so a ratio of exactly 2 is "mobile". At 320 dpi, 720 by 1280
    // measures 2.25 by 4 inches with a diagonal of about 4.6, hence "mobile"; 1600 by 2560 has
    // ratio 1.6 and measures 5 by 8 inches with a diagonal of about 9.4, hence "tablet".
    return ratio < kTabletRatio && diagonal > kTabletInches ? "tablet" : "mobile";
}

std::string ABTestSettings::LanguageCode(std::string_view languageName) {
    return std::string(LocalHelper::CodeOf(languageName));
}

// ---- configuration state ----

void ABTestConfigHelper::Init(std::int32_t groupId, const ABTestSettings& settings) {
    _groupID = groupId;
    _defaultConfigPath = settings.GetDefaultConfigPath();
    std::optional<ABTestCache> cache;
    // A missing file is the normal first start and leaves `cache` empty without an error. A file
    // that does not parse ends the same way, so both lead to a rebuild from the default
    // configuration.
    try {
        const fs::path file = CacheFile();
        if (fs::exists(file)) {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            ABTestManager::Log(" configHelper LoadCache success :" + text.str());
            cache = ABTestCache::Parse(text.str());
        }
    } catch (const std::exception& e) {
        ABTestManager::Log(fmt::format(" Load local config failed: {}", e.what()));
        cache.reset();
    }
    // This is the application's own version, not one given through `SetVersion`, so overriding the
    // version in the settings does not by itself cause a rebuild.
    const std::string appVersion(core::UserTimeStamp::getCurVersionName());
    // The fallback "-1" makes a start with no stored version count as a version change.
    const bool sameVersion = Prefs().GetString(ABTestDefine::LastAppVersionKey, "-1") == appVersion;
    if (cache) {
        _info.Init(std::move(*cache));
    } else {
        _info.Init(ABTestCache{});
    }
    // With a readable cache file and an unchanged application version the default configuration is
    // not read at all, and the cached record, which may be a fetched one, is used as it stands.
    if (!cache || !sameVersion) {
        try {
            const ABTestCache parsed = ParseDefaultConfig::GetConfig(
                ReadDefaultConfig(_defaultConfigPath), std::to_string(groupId), settings.GetCountry(),
                settings.GetVersion(), settings.GetAfStatus(), settings.GetMediaSource(), settings.GetCampaignId(),
                settings.GetDeviceCategory());
            // The merge comes first because the tag strings and the saved text are both made from
            // the merged record.
            _info.MergeForward(parsed);
            _info.GenerateAbTestTag();
            _info.GenerateAbTestAllTag();
            SaveConfigToCache(_info.Serialize());
            // The record on disk now comes from the default configuration, so a version number
            // from an earlier server answer no longer describes it; 0 is what the next request
            // will send.
            Prefs().SetInt(VersionKey, 0);
        } catch (const std::exception& e) {
            ABTestManager::Log(fmt::format(" Resolve default config failed: {}", e.what()));
        }
    }
    Prefs().SetString(ABTestDefine::LastAppVersionKey, appVersion);
    // Read only after the rebuild, which may just have set the stored version to 0.
    _localConfigVersion = Prefs().GetInt(VersionKey, 0);
    ABTestEventHelper::SetEventProperty(ABTestTagKey, _info.GetAbTestTag());
    ABTestEventHelper::SetEventProperty(ABTestAllTagKey, _info.GetAbTestAllTag());
    ABTestEventHelper::SetUserProperty(ABTestGroupIDKey, std::to_string(groupId));
}

// Replaces the whole file. The stream is closed before it is tested, so that an error in flushing
// the buffered text shows too. A failure is logged and not thrown: callers carry on with the
// record in memory.
void ABTestConfigHelper::SaveConfigToCache(const std::string& text) {
    try {
        const fs::path file = CacheFile();
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::trunc);
        out << text;
        out.close();
        if (!out) throw std::runtime_error("the file could not be written");
    } catch (const std::exception& e) {
        ABTestManager::Log(fmt::format(" Save config to cache failed {}", e.what()));
    }
}

// Returns true only when this call stained a new tag. An experiment that no tag lists, or whose
// tag is already stained, changes nothing and writes nothing. Staining is by tag, so two
// experiments that resolve to the same tag are stained by the first read of either.
bool ABTestConfigHelper::StainExperiment(std::string_view experiment) {
    const auto tag = _info.TryGetTagForExperiment(experiment);
    if (!tag || _info.IsTagStained(*tag)) return false;
    _info.AddStainedTag(*tag);
    // The string has to be rebuilt before it is reported, or the listener would get the one from
    // before this stain.
    _info.GenerateAbTestTag();
    ABTestEventHelper::SetEventProperty(ABTestTagKey, _info.GetAbTestTag());
    if (_fetched) {
        // The cache file holds the fetched record for the next start: stain it there.
        if (_fetched->HasTag(*tag) &&
            std::find(_fetched->stainTags.begin(), _fetched->stainTags.end(), *tag) == _fetched->stainTags.end())
            _fetched->stainTags.push_back(*tag);
        SaveConfigToCache(_fetched->Serialize());
    } else {
        SaveConfigToCache(_info.Serialize());
    }
    return true;
}

bool ABTestConfigHelper::IsValueEqualsCache(std::string_view value, std::string_view cacheKey, bool storeWhenChanged) {
    // A key never stored reads as "Unknown", so an empty value counts as changed against it. Case
    // is ignored: a stored "us" equals "US" and is not rewritten.
    const std::string stored = Prefs().GetString(cacheKey, ABTestDefine::EMPTY_AF_PARAM);
    const bool equal = (stored.empty() && value.empty()) || EqualsIgnoreCase(stored, value);
    if (!equal && storeWhenChanged) Prefs().SetString(cacheKey, value);
    return equal;
}

// Compares without storing. `SetAfParams` asks this before it calls `Request`, and `BuildUrl` must
// still find the same difference to store the values and reset the version.
bool ABTestConfigHelper::IsAfParamChanged() const {
    const ABTestSettings* settings = ABTestManager::Instance().GetAbTestSettings();
    if (!settings) return false;
    return !IsValueEqualsCache(settings->GetAfStatus(), ABTestDefine::AFStatusCacheKey, false) ||
           !IsValueEqualsCache(settings->GetMediaSource(), ABTestDefine::MediaSourceCacheKey, false) ||
           !IsValueEqualsCache(settings->GetCampaignId(), ABTestDefine::CampaignIdCacheKey, false);
}

std::string ABTestConfigHelper::GetUserAgent(std::string_view platform, std::string_view appVersion) {
    // The SDK level, as the device helper reads it from the build's version.
    std::string system;
    // A level of 0 or below means none could be read; the agent then keeps its shape with a
    // placeholder, where level 33 would give "android/33" followed by the package and the
    // application version.
    if (const auto code = AndroidNative::Helper::GetAndroidCode(); code > 0) {
        system = std::to_string(code);
    } else {
        Log::Error("ABTest.GetSystemVersion Error\nno SDK level");
        system = "UnknownWithError";
    }
    const std::string agent =
        fmt::format("{}/{} {}/{}", platform, system, design_data::Configure::ID::PackageID, appVersion);
    ABTestManager::Log("UserAgent: " + agent);
    return agent;
}

std::string ABTestConfigHelper::LoadUserLayer() {
    return Prefs().GetString(ABTestDefine::UserLayerKey, "");
}

void ABTestConfigHelper::SaveUserLayer(std::string_view userLayer) {
    Prefs().SetString(ABTestDefine::UserLayerKey, userLayer);
}

// The manager must already hold settings, which `Request` checks before it calls this. With
// `storeChanges` false neither the preferences nor the held version is touched, so the address can
// be looked at without affecting the next request.
std::string ABTestConfigHelper::BuildUrl(bool storeChanges) {
    const ABTestSettings& settings = *ABTestManager::Instance().GetAbTestSettings();
    bool changed = false;
    const std::pair<std::string, std::string_view> compared[] = {
        {settings.GetLanguage(), ABTestDefine::RequestLanguageKey},
        {settings.GetCountry(), ABTestDefine::RequestCountryKey},
        {settings.GetAfStatus(), ABTestDefine::AFStatusCacheKey},
        {settings.GetMediaSource(), ABTestDefine::MediaSourceCacheKey},
        {settings.GetCampaignId(), ABTestDefine::CampaignIdCacheKey},
    };
    // There is no early exit: each of the five values has to be compared, since the comparison is
    // also what stores a changed one.
    for (const auto& [value, key] : compared)
        if (!IsValueEqualsCache(value, key, storeChanges)) changed = true;
    // The new values are stored before any answer has come, so the next comparison will find them
    // equal. Keeping the reset version makes a later request still send 0 if this one fails; the
    // version stays 0 until an answer brings its own.
    if (changed && storeChanges) {
        _localConfigVersion = 0;
        Prefs().SetInt(VersionKey, 0);
    }
    std::string url = Host() + std::string(ABTestDefine::RemoteConfigPath);
    url += fmt::format("?abTestGroupId={}", _groupID);
    url += "&version=" + Encode(settings.GetVersion());
    // With a held version of 17 and unchanged values this sends 17; after a change of country it
    // sends 0. The test on `changed` matters when nothing is stored, because the held version is
    // then still 17.
    url += fmt::format("&versionCode={}", changed ? 0 : _localConfigVersion);
    url += fmt::format("&firstOpen={}", settings.GetInstallTime());
    url += "&language=" + Encode(settings.GetLanguage());
    url += "&platform=" + Encode(kPlatform);
    url += "&country=" + Encode(settings.GetCountry());
    // Optional parameters are left out when there is no value, not sent empty.
    if (const auto& productId = settings.GetProductId()) url += "&productionId=" + Encode(*productId);
    if (const std::string layer = LoadUserLayer(); !layer.empty()) url += "&userLayer=" + Encode(layer);
    if (const auto& buid = settings.GetBuid()) url += "&buid=" + Encode(*buid);
    if (!settings.GetAfStatus().empty()) url += "&afStatus=" + Encode(settings.GetAfStatus());
    if (!settings.GetMediaSource().empty()) url += "&mediaSource=" + Encode(settings.GetMediaSource());
    if (!settings.GetCampaignId().empty()) url += "&campaignId=" + Encode(settings.GetCampaignId());
    if (!settings.GetDeviceCategory().empty()) url += "&deviceCategory=" + Encode(settings.GetDeviceCategory());
    return url;
}

void ABTestConfigHelper::Request(std::function<void()> onFetchConfig) {
    // One callback is held at a time, so a second request replaces the callback of the first.
    _onFetchConfig = std::move(onFetchConfig);
    const ABTestSettings* settings = ABTestManager::Instance().GetAbTestSettings();
    if (!settings) return;
    const std::string url = BuildUrl(true);
    if (Host().empty()) {
        ABTestManager::Log(" configHelper fetchRemoteFail :no service is named");
        Finish();
        return;
    }
    ABTestManager::Log(" configHelper remote url :" + url);
    HttpRequest request = HttpRequest::Get(url);
    request.Header(ABTestDefine::RequestHeaderAppKey, settings->GetProductId().value_or(""));
    request.Header(ABTestDefine::RequestHeaderVersionKey, settings->GetVersion());
    // This header carries the device's language, while the address carries the one in the
    // settings, which `SetLanguage` may have replaced.
    request.Header(ABTestDefine::RequestHeaderLanguageKey,
                   ABTestSettings::LanguageCode(AndroidNative::Helper::GetSystemLanguage()));
    request.Header(ABTestDefine::RequestHeaderApiVersionKey, std::string(ABTestDefine::RequestHeaderApiVersion));
    request.Header(ABTestDefine::RequestHeaderUserAgentKey, GetUserAgent(kPlatform, settings->GetVersion()));
    request.Header(ABTestDefine::RequestHeaderPlatformKey, std::string(kPlatform));
    request.timeoutSeconds = HttpRequest::kDefaultTimeout;
    // The handler holds a bare `this`. The lifeline belongs to `_owner`, a member of this helper,
    // so the answer is tied to the helper's life, and a new `Init` that replaces the helper drops
    // it.
    Client().Send(std::move(request), _owner.GetLifeline(), [this](const HttpResponse& response) {
        OnResponse(response.IsSuccess(), response.IsSuccess() ? std::string_view() : std::string_view(response.error),
                   response.body);
    });
}

void ABTestConfigHelper::Finish() {
    // The member is emptied before the call, so a callback runs at most once, and one that starts
    // another request can set a new callback without losing it here. A null callback is skipped.
    if (auto callback = std::exchange(_onFetchConfig, nullptr)) callback();
}

void ABTestConfigHelper::OnResponse(bool transferred, std::string_view error, std::string_view body) {
    if (!transferred) {
        ABTestManager::Log(fmt::format(" configHelper fetchRemoteFail :{}", error));
        Finish();
        return;
    }
    try {
        // With exceptions turned off, malformed text gives a discarded value, which is no object
        // and so ends in the branch below.
        const Json response = Json::parse(body, nullptr, false);
        if (!response.is_object()) {
            ABTestManager::Log("response is null");
            return;
        }
        if (!response.contains("status") || !response["status"].is_object()) {
            ABTestManager::Log(" configHelper fetchRemoteFail : status is null");
            return;
        }
        // A status without a code counts as a failure through the default of -1.
        if (response["status"].value("code", -1) != 0) {
            ABTestManager::Log(fmt::format(" configHelper fetchRemoteFail : {}", body));
            return;
        }
        // A successful status without an inner "data" member means there is nothing newer: the
        // version, the cache file and the fetched record stay as they are.
        if (!response.contains("data") || !response["data"].is_object() || !response["data"].contains("data")) {
            ABTestManager::Log(" configHelper abtest config not need update ");
            return;
        }
        // The outer "data" member is the whole record, and its own "data" member holds the
        // experiment values. Parsing comes before anything is stored, so a record of the wrong
        // shape throws and changes neither preferences nor file.
        ABTestCache fresh = ABTestCache::Parse(response["data"].dump());
        // The event goes out only when the layer differs from the stored one, so repeated answers
        // with the same layer do not report it again.
        if (fresh.userLayer && *fresh.userLayer != LoadUserLayer()) {
            SaveUserLayer(*fresh.userLayer);
            const std::string& layer = *fresh.userLayer;
            const std::size_t limit = ABTestDefine::UserLayerLengthLimit;
            const std::string first = layer.substr(0, limit);
            // The layer is cut into two pieces of at most 90 bytes: 120 bytes give 90 and 30, and
            // exactly 90 give the whole layer and the "|||" filler. The event carries no more than
            // the first 180 bytes, while the preference keeps the full text.
            const std::string second = layer.size() > limit ? layer.substr(limit, limit) : "|||";
            ABTestEventHelper::SendEvent(ABTestDefine::UserLayerEventName,
                                         {{std::string(ABTestDefine::UserLayerEventKeyTags1), first},
                                          {std::string(ABTestDefine::UserLayerEventKeyTags2), second}});
        }
        Prefs().SetInt(VersionKey, fresh.versionCode);
        // Carries held values and stains into the fetched record, so it must run before the record
        // is serialized. `_info` itself is not changed, which keeps experiment values steady for
        // the rest of the run.
        _info.MergeBack(fresh);
        SaveConfigToCache(fresh.Serialize());
        // Moved last, after the text for the file has been made from it. From here on
        // `StainExperiment` writes this record to the file in place of the running one.
        _fetched = std::move(fresh);
    } catch (const std::exception& e) {
        ABTestManager::Log(fmt::format(" Resolve remote config failed: {}", e.what()));
    }
    Finish();
}

// ---- manager ----

ABTestManager& ABTestManager::Instance() {
    static ABTestManager instance;
    return instance;
}

ABTestManager& ABTestManager::Init(const ABTestSettings& settings) {
    // The order matters: `Log` depends on the debug flag, and the helper's `Init` reports
    // properties to the listener. The flag is read from the caller's object because the copy kept
    // below is a plain `ABTestSettings`, in which a derived class's `IsDebug` no longer applies.
    _isDebug = settings.IsDebug();
    ABTestEventHelper::SetListener(settings.GetEventListener());
    _abTestSettings = settings;
    const std::int32_t groupId = GetPlayerId();
    _configHelper = std::make_unique<ABTestConfigHelper>();
    _configHelper->Init(groupId, *_abTestSettings);
    return *this;
}

bool ABTestManager::SetAfParams(std::string afStatus, std::string mediaSource, std::string campaignId) {
    if (!_abTestSettings) return false;
    _abTestSettings->SetAfParams(std::move(afStatus), std::move(mediaSource), std::move(campaignId));
    // The new values are already in the settings here, and the check compares them with the stored
    // ones. A result of true says that they differed and `Request` was called, not that an answer
    // arrived.
    if (!_configHelper || !_configHelper->IsAfParamChanged()) return false;
    _configHelper->Request(nullptr);
    return true;
}

// None stands both for an unknown experiment and for a manager not yet started. The text is
// copied, so the caller holds no pointer into the record.
std::optional<std::string> ABTestManager::GetExperimentValue(std::string_view experiment) const {
    if (!_configHelper) return std::nullopt;
    const std::string* value = _configHelper->GetExperimentValue(experiment);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

std::int32_t ABTestManager::GetPlayerId() {
    if (_playerId) return *_playerId;
    // The key is tested for presence because 0 is a valid id and cannot stand for "none". A drawn
    // id is stored at once, so later starts keep the same group.
    if (Prefs().HasKey(ABTestDefine::PlayerGroupIdKey)) {
        _playerId = Prefs().GetInt(ABTestDefine::PlayerGroupIdKey, 0);
    } else {
        _playerId = DrawGroupId();
        Prefs().SetInt(ABTestDefine::PlayerGroupIdKey, *_playerId);
    }
    return *_playerId;
}

Task<> ABTestManager::ShowDebugTool(std::optional<std::string> configPath, std::optional<std::string> country) {
    return debug::abtest::ABTestDebugTool::ShowDebugTool(std::move(configPath), std::move(country));
}

void ABTestManager::ForceSetPlayerId(std::int32_t id) {
    if (!Instance()._isDebug)
        Error("[ABTestLib]:: Dont call ForceSetPlayerID on release mode! This is debug only function.");
    // `GetPlayerId` returns the new id at once, but a helper already running keeps the group id it
    // got in its `Init`, for its record and its requests alike.
    _playerId = id;
    Prefs().SetInt(ABTestDefine::PlayerGroupIdKey, id);
}

void ABTestManager::Log(std::string_view msg) {
    if (Instance()._isDebug) torv::Log::Info("{}:{}", ABTestDefine::LogPrefixTag, msg);
}

// Writes whether or not debug mode is on, unlike `Log`.
void ABTestManager::Verbose(std::string_view msg) {
    torv::Log::Info("{}:{}", ABTestDefine::LogPrefixTag, msg);
}

void ABTestManager::Error(std::string_view msg) {
    torv::Log::Error("{}", msg);
}

// Clears only what is in memory. The preferences and the cache file remain, so the next
// `GetPlayerId` reads the stored id again and does not draw one.
void ABTestManager::ResetForTests() {
    auto& m = Instance();
    m._isDebug = false;
    m._abTestSettings.reset();
    m._configHelper.reset();
    _playerId.reset();
    ABTestEventHelper::SetListener(nullptr);
}

// ---- typed reads ----

template <>
bool ExperimentInspector<bool>::Parse(std::string_view experiment, const std::optional<std::string>& stored) {
    // A missing experiment is false without a log entry, as is a JSON null further down.
    if (!stored) return false;
    const Json value = Json::parse(*stored, nullptr, false);
    if (value.is_boolean()) return value.get<bool>();
    // A number other than 0 is true, so 0.5 counts as on. Text is accepted only as "true" or
    // "false" in either case; the text "1" is logged and gives false, although the number 1 is
    // true.
    if (value.is_number()) return value.get<double>() != 0;
    if (value.is_string()) {
        const std::string text = Upper(value.get<std::string>());
        if (text == "TRUE") return true;
        if (text == "FALSE") return false;
    }
    if (value.is_null()) return false;
    ABTestManager::Error(fmt::format("experiment value parse error:{} --- {} is no switch", experiment, *stored));
    return false;
}

template <>
std::optional<std::string> ExperimentInspector<std::optional<std::string>>::Parse(
    std::string_view experiment, const std::optional<std::string>& stored) {
    if (!stored) return std::nullopt;
    const Json value = Json::parse(*stored, nullptr, false);
    // Null and unreadable text both give none without a log entry.
    if (value.is_null() || value.is_discarded()) return std::nullopt;
    if (value.is_string()) return value.get<std::string>();
    // Strings have been returned above without their quotes; this turns a number or a switch into
    // its JSON spelling, so 5 gives "5" and true gives "true". Objects and arrays are logged and
    // give none.
    if (value.is_primitive()) return value.dump();
    ABTestManager::Error(fmt::format("experiment value parse error:{} --- {} is no text", experiment, *stored));
    return std::nullopt;
}

}  // namespace torv::sdk

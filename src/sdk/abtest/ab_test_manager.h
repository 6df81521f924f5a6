#pragma once
/// The A/B client: a stable random group id, the configuration record built from the default
/// configuration and the cache file at start, the remote fetch whose answer is kept for the next
/// start, and typed reads of experiment values that stain the variant the player has seen.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/ref.h"
#include "engine/task/task_fwd.h"
#include "sdk/abtest/ab_test_cache.h"
#include "sdk/abtest/ab_test_define.h"
#include "sdk/abtest/data_parser.h"

namespace torv::sdk {

/// How the client reports; the game supplies one.
class IABTestEventListener {
public:
    virtual ~IABTestEventListener() = default;
    virtual void SendEvent(std::string_view name, const std::map<std::string, std::string>& bundle) = 0;
    virtual void SetUserProperty(std::string_view key, std::string_view value) = 0;
    virtual void SetEventProperty(std::string_view key, std::string_view value) = 0;
};

class ABTestEventHelper {
public:
    static void SetListener(std::shared_ptr<IABTestEventListener> l) { _listener = std::move(l); }
    static void SendEvent(std::string_view name, const std::map<std::string, std::string>& bundle) {
        if (_listener) _listener->SendEvent(name, bundle);
    }
    static void SetUserProperty(std::string_view key, std::string_view value) {
        if (_listener) _listener->SetUserProperty(key, value);
    }
    static void SetEventProperty(std::string_view key, std::string_view value) {
        if (_listener) _listener->SetEventProperty(key, value);
    }

private:
    static inline std::shared_ptr<IABTestEventListener> _listener;
};

/// What the client needs of the player and the device; each setter returns the settings.
class ABTestSettings {
public:
    /// Reads the attribution values and the install time from the preferences (storing the
    /// install time on the first start) and asks the device for its country, language and size.
    explicit ABTestSettings(bool isNewUser);

    ABTestSettings& SetDebug(bool v) {
        _isDebug = v;
        return *this;
    }
    ABTestSettings& SetVersion(std::string v) {
        _version = std::move(v);
        return *this;
    }
    ABTestSettings& SetCountry(std::string v) {
        _country = std::move(v);
        return *this;
    }
    ABTestSettings& SetLanguage(std::string v) {
        _language = std::move(v);
        return *this;
    }
    ABTestSettings& SetProductId(std::string v) {
        _productId = std::move(v);
        return *this;
    }
    ABTestSettings& SetDefaultConfigPath(std::string v) {
        _defaultConfigPath = std::move(v);
        return *this;
    }
    ABTestSettings& SetEventListener(std::shared_ptr<IABTestEventListener> l) {
        _eventListener = std::move(l);
        return *this;
    }
    /// The parser the settings carry for the game's own records; a `DefaultDataParser` unless set.
    ABTestSettings& SetDataParser(std::shared_ptr<IDataParser> p) {
        _dataParser = std::move(p);
        return *this;
    }
    ABTestSettings& SetBuid(std::string v) {
        _buid = std::move(v);
        return *this;
    }
    ABTestSettings& SetDeviceCategory(std::string v) {
        _deviceCategory = std::move(v);
        return *this;
    }
    ABTestSettings& SetAfParams(std::string afStatus, std::string mediaSource, std::string campaignId) {
        _afStatus = std::move(afStatus);
        _mediaSource = std::move(mediaSource);
        _campaignId = std::move(campaignId);
        return *this;
    }

    virtual ~ABTestSettings() = default;
    virtual bool IsDebug() const { return _isDebug; }
    const std::string& GetAfStatus() const { return _afStatus; }
    const std::string& GetMediaSource() const { return _mediaSource; }
    const std::string& GetCampaignId() const { return _campaignId; }
    const std::string& GetDeviceCategory() const { return _deviceCategory; }
    std::int64_t GetInstallTime() const { return _installTime; }
    const std::string& GetDefaultConfigPath() const { return _defaultConfigPath; }
    const std::optional<std::string>& GetProductId() const { return _productId; }
    const std::string& GetCountry() const { return _country; }
    const std::string& GetLanguage() const { return _language; }
    /// The version set, else the application's.
    std::string GetVersion() const;
    const std::optional<std::string>& GetBuid() const { return _buid; }
    const std::shared_ptr<IABTestEventListener>& GetEventListener() const { return _eventListener; }
    const std::shared_ptr<IDataParser>& GetDataParser() const { return _dataParser; }

    /// "tablet" for a ratio below 2 and a diagonal above 6.5 inches, else "mobile".
    static std::string DeviceCategory(int widthPixels, int heightPixels, float dpi);
    /// The device's language name as the service's upper-case code; "EN" for one not in the table.
    static std::string LanguageCode(std::string_view languageName);

private:
    bool _isDebug = false;
    std::string _afStatus, _mediaSource, _campaignId;
    std::string _deviceCategory;
    std::int64_t _installTime = 0;
    std::string _defaultConfigPath;
    std::optional<std::string> _productId;
    std::string _country;
    std::string _language;
    std::optional<std::string> _version;
    std::optional<std::string> _buid;
    std::shared_ptr<IABTestEventListener> _eventListener;
    std::shared_ptr<IDataParser> _dataParser = std::make_shared<DefaultDataParser>();
};

/// The configuration state behind the manager.
class ABTestConfigHelper {
public:
    static constexpr std::string_view ABTestGroupIDKey = "abTestGroupId";
    static constexpr std::string_view ABTestTagKey = "abTestTag";
    static constexpr std::string_view ABTestAllTagKey = "abTestAllTag";
    static constexpr std::string_view VersionKey = "abtest-config-version-v4";

    void Init(std::int32_t groupId, const ABTestSettings& settings);
    void Request(std::function<void()> onFetchConfig);
    /// The answer of the service: its outcome, its status code and its body.
    void OnResponse(bool transferred, std::string_view error, std::string_view body);

    const std::string& GetTag() const { return _info.GetAbTestTag(); }
    const std::string& GetAllTag() const { return _info.GetAbTestAllTag(); }
    const std::string* GetExperimentValue(std::string_view key) const { return _info.GetExperimentValue(key); }
    const ABTestCache& GetAllExperiments() const { return _info.Record(); }
    bool StainExperiment(std::string_view experiment);
    bool IsAfParamChanged() const;
    /// The address of the request as `Request` builds it.
    std::string BuildUrl(bool storeChanges);

    static bool IsValueEqualsCache(std::string_view value, std::string_view cacheKey, bool storeWhenChanged);
    static std::string GetUserAgent(std::string_view platform, std::string_view appVersion);
    static std::string LoadUserLayer();
    static void SaveUserLayer(std::string_view userLayer);
    static void SaveConfigToCache(const std::string& text);
    /// The record a fetch stored for the next start, if one did in this run.
    const std::optional<ABTestCache>& GetFetched() const { return _fetched; }

private:
    void Finish();

    ABTestInfo _info;
    std::int32_t _groupID = 0;
    std::int32_t _localConfigVersion = 0;
    std::string _defaultConfigPath;
    std::function<void()> _onFetchConfig;
    /// What the last fetch wrote to the cache file: staining goes on in it too, so that a read
    /// after the fetch does not write the start's record over the fetched one.
    std::optional<ABTestCache> _fetched;
    /// The owner of the request under way: a later start drops it.
    Object _owner;
};

class ABTestManager {
public:
    static ABTestManager& Instance();

    ABTestManager& Init(const ABTestSettings& settings);
    void Request(std::function<void()> onFetchConfig) {
        if (_configHelper) _configHelper->Request(std::move(onFetchConfig));
    }
    bool SetAfParams(std::string afStatus, std::string mediaSource, std::string campaignId);
    std::string GetStainedTag() const { return _configHelper ? _configHelper->GetTag() : std::string(); }
    std::string GetAllTag() const { return _configHelper ? _configHelper->GetAllTag() : std::string(); }
    bool StainExperiment(std::string_view experiment) {
        return _configHelper && _configHelper->StainExperiment(experiment);
    }
    /// The value's JSON text, or none.
    std::optional<std::string> GetExperimentValue(std::string_view experiment) const;
    const ABTestSettings* GetAbTestSettings() const { return _abTestSettings ? &*_abTestSettings : nullptr; }
    ABTestConfigHelper* GetConfigHelper() { return _configHelper.get(); }
    bool IsDebug() const { return _isDebug; }

    static std::int32_t GetPlayerId();
    static void ForceSetPlayerId(std::int32_t id);
    static void ForceSetDebugMode() { Instance()._isDebug = true; }
    /// Opens the tester's screen for group ids and the values they get under `configPath`; the
    /// routine ends when the screen closes. Run it on the frame loop.
    static Task<> ShowDebugTool(std::optional<std::string> configPath, std::optional<std::string> country);
    static void Log(std::string_view msg);
    static void Verbose(std::string_view msg);
    static void Error(std::string_view msg);
    /// Back to a new process: for tests.
    static void ResetForTests();

private:
    bool _isDebug = false;
    std::optional<ABTestSettings> _abTestSettings;
    std::unique_ptr<ABTestConfigHelper> _configHelper;
    static inline std::optional<std::int32_t> _playerId;
};

/// The typed view of one experiment: its first value read stays for the rest of the run, and that
/// first read stains the experiment.
template <class T>
class ExperimentInspector {
public:
    explicit ExperimentInspector(std::string experiment) : _experiment(std::move(experiment)) {}
    T InspectValue() {
        if (!_isLoaded) {
            _value = Parse(_experiment, ABTestManager::Instance().GetExperimentValue(_experiment));
            _isLoaded = true;
            ABTestManager::Instance().StainExperiment(_experiment);
        }
        return _value;
    }
    /// The stored JSON text as T; T's default (logged) when it does not convert.
    static T Parse(std::string_view experiment, const std::optional<std::string>& stored);

private:
    std::string _experiment;
    bool _isLoaded = false;
    T _value{};
};

template <>
bool ExperimentInspector<bool>::Parse(std::string_view experiment, const std::optional<std::string>& stored);
template <>
std::optional<std::string> ExperimentInspector<std::optional<std::string>>::Parse(
    std::string_view experiment, const std::optional<std::string>& stored);

}  // namespace torv::sdk

#pragma once
/// The game-side half of the native analytics package: events, user and event properties go over
/// the native bridge to the package, which forwards each event to the services of its mask. It
/// also hands out the device's analytics id and the attribution's conversion data. In debug runs
/// a tracer checks names and values against the services' limits.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "sdk/analytics/analytics_value.h"

namespace torv::sdk {

/// The native class that answers the package's calls.
inline constexpr std::string_view kGameAnalyticsClass = "com.brackwell.engine.analytics.GameAnalytics";
/// The receiver of the package's answers.
inline constexpr std::string_view kAnalyticsEngineHelper = "AnalyticsEngineHelper";

struct AnalyticsSettings {
    bool IsDebug = false;
    bool ExceptionWhenError = false;
    AnalyticsSettings& SetDebug(bool debug) {
        IsDebug = debug;
        return *this;
    }
    AnalyticsSettings& EnableExceptionWhenError(bool enable) {
        ExceptionWhenError = enable;
        return *this;
    }
};

/// Raised by an operation used before `GameAnalytics::Init`.
struct AnalyticsNotInitialized : std::logic_error {
    AnalyticsNotInitialized() : std::logic_error("Need call GameAnalytics.init first!") {}
};
/// Raised by the tracer in debug runs for a name or value the services would refuse.
struct AnalyticsTraceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class GameAnalytics {
public:
    static constexpr int kMaxNameLength = 40;
    static constexpr int kMaxParams = 25;
    static constexpr int kMaxTextValue = 100;
    static constexpr int kMaxUserPropertyName = 24;
    static constexpr int kMaxUserPropertyValue = 36;
    static constexpr int kMaxUserProperties = 22;

    static void Init(const AnalyticsSettings& settings);
    static bool IsInitialized() { return _initialized; }
    /// One event; mask None sends nothing. Nulls and values of no known kind are left out.
    static void SendEvent(std::string_view name, const AnalyticsArgs& args, AnalyticsPlatform mask);
    static void SendEvent(std::string_view name, double valueToSum, const AnalyticsArgs& args, AnalyticsPlatform mask);
    static void SetUserProperty(std::string_view name, std::string_view value);
    static void SetEventProperty(std::string_view name, std::string_view value);
    static void SetBUID(std::string_view buid);
    static std::string GetUUID();
    static std::string GetAfConversionData();
    static void GetBrackwellId(std::function<void(std::string_view)> handler);
    static void FetchBrackwellId(std::string_view id);

    /// Forgets the settings, the tracer's records and the handlers.
    static void Reset();

private:
    static void Send(std::string_view name, const double* valueToSum, const AnalyticsArgs& args,
                     AnalyticsPlatform mask);
    static void CheckInit();

    static inline bool _initialized = false;
    static inline AnalyticsSettings _settings;
    static inline std::string _brackwellId;
    static inline std::function<void(std::string_view)> _idHandler;
};

/// The attribution's conversion data: kept for the process, handed to the listener that asks.
class AFConversionDataListener {
public:
    using Handler = std::function<void(std::string_view json)>;
    static void Init(std::string_view json);
    /// Replaces the handler; saved data is delivered to it at once.
    static void SetListener(Handler handler);
    static void SetupAfSuccessData(std::string_view json);
    static void SetupAfFailData(std::string_view text);
    static const std::string& SavedData() { return _data; }
    static void Reset();

private:
    static inline std::string _data;
    static inline std::string _failure;
    static inline Handler _handler;
    static inline bool _listening = false;
};

/// The package's engine object: actions handed to it from any thread run on the main thread, in
/// the order given, at the next frame of the SDK front.
class AnalyticsEngineHelper {
public:
    static void RunOnMainThread(std::function<void()> action);
    /// Runs the actions queued so far; one queued while they run waits for the next frame.
    static void RunQueued();
};

class LocalHelper {
public:
    /// The system language as an upper-case code ("EN", "ZH_TW"); unknown ones give "EN".
    static std::string_view GetLanguage();
    static std::string_view CodeOf(std::string_view languageName);
};

}  // namespace torv::sdk

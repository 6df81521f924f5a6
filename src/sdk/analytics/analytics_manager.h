#pragma once
/// The game's facade over the native analytics package and the services beside it: normalises the
/// events, picks their services by mask, keeps the last value of each user property so that
/// repeats are not sent, forwards error log lines to the crash reporter and keeps the result of
/// the install attribution.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "sdk/analytics/analytics_value.h"

namespace torv::sdk {

class AnalyticsManager {
public:
    /// Error log lines taken in one run: the count may reach this and one more.
    static constexpr int kErrorLogLimit = 64;
    static constexpr std::string_view kPrefMediaSource = "pref_media_source";
    static constexpr std::string_view kPrefAfStatus = "pref_af_status";
    static constexpr std::string_view kPrefCampaignId = "pref_campaign_id";

    static void Startup(bool debug);
    /// Starts the crash reporter, the social network's package and the attribution listener;
    /// `onReady` runs once the crash reporter's dependencies are available.
    static void StartUpInitPlatformSDKs(std::function<void()> onReady);
    static void Shutdown();

    /// A category event: value -1 sends `category` with action = label, any other value
    /// `category_action` with label = value.
    static void LogEvent(std::string_view category, std::string_view action, std::string_view label,
                         std::int64_t value);
    static void LogEvent(std::string_view name, std::string_view parameter, float value);
    static void LogEvent(std::string_view name, std::string_view parameter, std::int64_t value);
    /// Values turned into texts (a blank text becomes "null"), to the game's own mask.
    static void LogEvent(std::string_view name, const AnalyticsArgs& args);
    static void LogEvent(std::string_view name, const AnalyticsTexts& args, AnalyticsPlatform mask);
    static void LogEvent(std::string_view name, const AnalyticsArgs& args, AnalyticsPlatform mask);
    /// An event with a value to sum (revenue-like), sent unchanged.
    static void LogEventAEO(std::string_view name, double valueToSum, const AnalyticsTexts& args,
                            AnalyticsPlatform mask);

    /// Sent unless the last value sent for `key` is the same.
    static void SetUserProperty(std::string_view key, std::string_view value);
    static void SetBuid(std::string_view buid);

    /// A non-fatal report to the crash reporter, once its dependencies are ready; dropped before.
    static void LogException(std::string_view message);

    static std::string GetMediaSourceFromPref();
    static std::string GetAfStatusFromPref();
    static std::string GetCampaignIdFromPref();

    /// The value under `key` as a T: none when the key is absent or its value null; a value of
    /// another kind throws `std::bad_variant_access`.
    template <class T>
    static std::optional<T> GetDictValue(const AnalyticsArgs& args, std::string_view key) {
        for (const auto& [name, value] : args)
            if (name == key) {
                if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
                return std::get<T>(value);
            }
        return std::nullopt;
    }

    /// The attribution result: conversion data as a JSON object text (empty: no data).
    static void OnConversionData(std::string_view json);

    static bool IsDependencyReady() { return _dependencyReady; }
    static int ExceptionCount() { return _exceptionCount; }

private:
    static void OnLogLine(int level, std::string_view line);
    static void MarkDependencyReady(std::string appName);

    static inline bool _dependencyReady = false;
    static inline int _exceptionCount = 0;
    static inline std::string _firebaseAppName;
};

}  // namespace torv::sdk

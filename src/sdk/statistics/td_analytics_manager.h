#pragma once
/// The game's only door to the statistics service (events, user properties, super properties).
/// It starts the service once per process, identifies the device with the native analytics id and
/// turns single keys into one-entry maps.
#include <string>
#include <string_view>

#include "sdk/statistics/stat_value.h"

namespace torv::sdk {

class TDAnalyticsManager {
public:
    /// Automatic events: app start 1, app end 2, app install 32 (crashes stay off).
    static constexpr int kAutoTrackEvents = 35;

    static void Init(bool debug);
    static bool IsStarted() { return _started; }
    /// Back to the state of a new process: for tests.
    static void ResetForTests() { _started = false; }

    static void SetAccountID(std::string_view accountId);
    static void SetBuid(std::string_view buid);

    static void SetUserProperty(std::string_view key, StatValue value);
    static void SetUserProperty(const StatProperties& properties);
    static void SetUserPropertyOnce(std::string_view key, StatValue value);
    static void SetUserPropertyOnce(const StatProperties& properties);
    static void SetUserPropertyAdd(std::string_view key, StatValue value);
    static void SetUserPropertyAdd(const StatProperties& properties);
    static void SetSuperProperty(std::string_view key, StatValue value);
    static void SetSuperProperty(const StatProperties& properties);

    /// The service's first-occurrence event: kept once per device by the service.
    static void LogFirstEvent(std::string_view name, std::string_view firstCheckId, const StatProperties& properties);
    static void LogEvent(std::string_view name, const StatProperties& properties);
    static void LogEvent(std::string_view name, std::string_view key, StatValue value);

    /// The attribution result as set-once user properties; an empty campaign is not set.
    static void HandleAppsflyerCallback(std::string_view channel, std::string_view campaign,
                                        std::string_view campaignId);

    /// The service's own id of this device.
    static std::string GetDeviceId();

    /// One "key : value" line per entry, for the developer's log.
    static std::string DicToLogString(const StatProperties& properties);

private:
    static inline bool _started = false;
};

}  // namespace torv::sdk

#pragma once
/// The game's clock helpers over the engine's UTC clock, and the launch records kept in the
/// preferences store (first launch, versions, days of use).
#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/time_helper.h"

namespace torv {
class Preferences;
}

namespace torv::core {

/// The application's version text.
inline constexpr std::string_view kAppVersion = "1.9.0";

class VersionCompare {
public:
    /// 1, 0 or -1; parts are compared as integers, a missing or unreadable part counts as 0.
    static int compare(std::string_view first, std::string_view second);
    static int coverStringToInt(std::string_view text);
};

class UserTimeStamp {
public:
    static constexpr std::string_view APP_FIRST_ONCREATE = "app_first_oncreate";
    static constexpr std::string_view APP_FIRST_ONCREATE_VERSION = "app_f_o_v";
    static constexpr std::string_view APP_CUR_VERSION = "app_cur_version";
    static constexpr std::string_view APP_LAST_VERSION = "app_last_version";
    static constexpr std::string_view APP_FROM_VERSION = "app_from_version";
    static constexpr std::string_view APP_CUR_LAUNCHTIME = "app_cur_launchtime";
    static constexpr std::string_view APP_LAST_LAUNCHTIME = "app_last_launchtime";
    static constexpr std::string_view APP_CONTINUS_DAY = "app_continus_day";
    static constexpr std::string_view APP_REAL_USE_DAY = "app_real_use_day";
    static constexpr std::string_view VERSION_REAL_USE_DAY = "version_real_use_day";
    static constexpr std::string_view USER_TODAY_LAUCH_TIMES = "u_t_l_t";

    /// Whole seconds since 1970-01-01 UTC, rounded to the nearest second.
    static std::int64_t currentTimeSeconds();
    static std::int64_t currentTimeMillis();
    /// A date and time such as "2026-12-29 07:30:00", "2026-12-29T07:30:00Z", "2026-12-29T08:30:00+01:00"
    /// or "Tue, 29 Dec 2026 07:30:00 GMT", as whole seconds since 1970 UTC (a text without a zone
    /// is read as UTC); 0 when the text does not parse.
    static std::int64_t DateStringToTimeStampSeconds(std::string_view text);
    /// Exactly the form of an HTTP "date" header, "Tue, 29 Dec 2026 07:30:00 GMT".
    static bool TryParseRfc1123(std::string_view text, std::int64_t& seconds);

    /// 1970-01-01 00:00, the origin of every stored time.
    static constexpr DateTime DateTime1970 = TimeHelper::EpochTime;
    /// The date-time of a stored time, to the whole second (the milliseconds below it dropped);
    /// moved by the device's offset from UTC when `toLocal`.
    static DateTime fromMillions(std::int64_t millis, bool toLocal);
    static DateTime GetDateTimeFromSeconds(std::int64_t seconds, bool toLocal);
    /// The device's local time of a stored time as "yyyyMMddHHmmss".
    static std::string getDisplayTimeSec(std::int64_t millis);
    static std::string getFirstLaunchTimeSec() { return getDisplayTimeSec(getAppFirstOnCreate()); }
    static std::string getCurrentLaunchTimeSec() { return getDisplayTimeSec(getCurrentLaunchTime()); }
    static std::string getLastLaunchTimeSec() { return getDisplayTimeSec(getLastLaunchTime()); }

    /// The first launch step: the version records, then the first launch. True on the first
    /// launch ever.
    static bool markAppOnCreate();
    /// The second launch step: launch times and the day counters.
    static void onStart();

    /// Whole 24-hour periods between two times in milliseconds, in local time.
    static int getTimeSpanDay(std::int64_t a, std::int64_t b);
    /// Days since the first launch; 0 before it.
    static int getUserDayCount();

    static std::int64_t getAppFirstOnCreate();
    static std::string getAppFirstOnCreateVersion();
    static std::string getCurLaunchVersion();
    static std::string getLastLaunchVersion();
    static std::string getFromVersion();
    static std::int64_t getCurrentLaunchTime();
    static std::int64_t getLastLaunchTime();
    static int getRealUseDays();
    static int getVersionRealUseDays();
    static int getCountinueLaunchDays();
    static int getTodayLaunchTimes();
    static std::string_view getCurVersionName() { return kAppVersion; }

    static void setCurLaunchVersion(std::string_view version);
    static void setLastLaunchVersion(std::string_view version);
    static void setFromVersion(std::string_view version);
    static void setCurLaunchTime(std::int64_t millis);
    static void setLastLaunchTime(std::int64_t millis);
    static void setRealUseDays(int days);
    static void setVersionRealUseDays(int days);
    static void setCountinueLaunchDays(int days);
    static void updateTodayLaunchTimes(int times);

    /// The store the records live in; the game's own unless a test gives another.
    static void SetStore(Preferences* store) { _store = store; }

private:
    static Preferences& Store();
    static inline Preferences* _store = nullptr;
};

}  // namespace torv::core

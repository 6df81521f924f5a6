#include "save/records/version_info.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/host/user_time_stamp.h"
#include "save/records/record_keys.h"
#include "sdk/game_sdk_manager.h"

namespace torv::save {

namespace {

/// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return std::int64_t{era} * 146097 + doe - 719468;
}

/// Midnight UTC of a "yyyyMMdd" text in milliseconds; none when the text is not such a date.
std::optional<std::int64_t> MidnightCode(std::string_view date) {
    if (date.size() != 8) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(date.data(), date.data() + date.size(), value);
    if (ec != std::errc() || end != date.data() + date.size()) return std::nullopt;
    const int y = value / 10000, m = value / 100 % 100, d = value % 100;
    if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    return DaysFromCivil(y, m, d) * 86'400'000;
}

}  // namespace

VersionInfo::VersionInfo() : ArchiveVersion(core::kAppVersion) {
    RecordInstallInfo();
}

void VersionInfo::RecordInstallInfo() {
    InstallVersion = core::UserTimeStamp::getAppFirstOnCreateVersion();
    CurrentVersion = core::kAppVersion;
    PreVersion = core::UserTimeStamp::getFromVersion();
    InstallTime = core::UserTimeStamp::getAppFirstOnCreate();
}

void VersionInfo::RecordGameDay() {
    const int days = core::UserTimeStamp::getRealUseDays();
    if (days == GameDay) return;
    GameDay = days;
    sdk::GameSDKManager::SetUserProperty("active_day", std::to_string(days));
    core::EventManager::Send<core::GameDayChangedEvent>();
}

bool VersionInfo::IsFirstDay() const {
    return core::UserTimeStamp::getUserDayCount() == 0;
}

std::int64_t VersionInfo::CalculateTimeCode(double utcSeconds) {
    return static_cast<std::int64_t>(std::llround(utcSeconds * 1000.0));
}

bool VersionInfo::InstallDateIsGreaterThan(std::string_view date) const {
    const auto code = MidnightCode(date);
    return code && *code < InstallTime;
}

bool VersionInfo::InstallDateIsLessThan(std::string_view date) const {
    const auto code = MidnightCode(date);
    return code && InstallTime < *code;
}

int VersionInfo::CompareTime(double utcSeconds) const {
    const std::int64_t code = CalculateTimeCode(utcSeconds);
    return code < InstallTime ? -1 : code > InstallTime ? 1 : 0;
}

void VersionInfo::_updateAppOSAndTime() const {
    AppOS = ApplicationOS::Android;
    SaveTimeStamp = core::UserTimeStamp::currentTimeMillis();
}

void VersionInfo::Encode(ArchiveEncoder& encoder) const {
    const KeyWriter key(encoder);
    key("InstallVersion", InstallVersion);
    key("CurrentVersion", CurrentVersion);
    key("PreVersion", PreVersion);
    key("InstallTime", InstallTime);
    key("GameDay", GameDay);
    key("ArchiveVersion", ArchiveVersion);
    key("ArchiveFirebaseUserId", ArchiveAuthUserId);
    key("ArchiveServerUserId", ArchiveServerUserId);
    key("NeedCheckAnonymousServerArchive", NeedCheckAnonymousServerArchive);
    key("LastArchiveSyncTimeStamp", LastArchiveSyncTimeStamp);
    _updateAppOSAndTime();
    key("SaveTimeStamp", SaveTimeStamp);
    key("AppOS", AppOS);
}

void VersionInfo::Decode(const ArchiveDecoder& decoder) {
    const KeyReader key(decoder);
    // Install data defaults to what the constructor took from the launch records.
    key("InstallVersion", InstallVersion);
    key("CurrentVersion", CurrentVersion);
    key("InstallTime", InstallTime);
    key("GameDay", GameDay);
    // The later of the stored and the recorded previous version wins.
    if (decoder.Has("PreVersion")) {
        std::string stored = decoder.Read("PreVersion", PreVersion);
        if (core::VersionCompare::compare(stored, PreVersion) > 0) PreVersion = std::move(stored);
    }
    key("ArchiveVersion", ArchiveVersion, std::string(core::kAppVersion));
    key("ArchiveFirebaseUserId", ArchiveAuthUserId, std::string());
    key("ArchiveServerUserId", ArchiveServerUserId, std::string());
    key("NeedCheckAnonymousServerArchive", NeedCheckAnonymousServerArchive, true);
    key("LastArchiveSyncTimeStamp", LastArchiveSyncTimeStamp, std::int64_t{0});
    key("SaveTimeStamp", SaveTimeStamp, std::int64_t{0});
    key("AppOS", AppOS, ApplicationOS::Unknown);
}

}  // namespace torv::save

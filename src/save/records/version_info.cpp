/*
 * Fills the version record from the launch records, lets a decoded archive replace those values,
 * and stamps platform and time on each encode. Construction comes first, because Decode falls back
 * on what it set when install keys are missing. The date comparisons work on InstallTime in
 * milliseconds, and RecordGameDay reports a changed day count to analytics and to event listeners.
 */
#include "save/records/version_info.h"

#include <charconv>
#include <chrono>
#include <optional>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/host/user_time_stamp.h"
#include "save/records/record_keys.h"
#include "sdk/game_sdk_manager.h"

namespace torv::save {

namespace {

/// Midnight UTC of a "yyyyMMdd" text in milliseconds; none when the text is not such a date.
std::optional<std::int64_t> MidnightCode(std::string_view text) {
    if (text.size() != 8) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first non-digit, so "2024011x" ends early and is refused here.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    using namespace std::chrono;
    // 20240229 splits into 2024, 202402 % 100 = 2 and 29.
    const year_month_day date{year{value / 10000}, month{static_cast<unsigned>(value / 100 % 100)},
                              day{static_cast<unsigned>(value % 100)}};
    // Refuses days the calendar lacks, such as 20230229.
    if (!date.ok()) return std::nullopt;
    return VersionInfo::CalculateTimeCode(core::DateTime(sys_days(date)));
}

}  // namespace

VersionInfo::VersionInfo() : ArchiveVersion(core::kAppVersion) {
    RecordInstallInfo();
}

// Overwrites what the record holds, so a call after Decode drops the archive's install data;
// ArchiveVersion is left alone.
void VersionInfo::RecordInstallInfo() {
    InstallVersion = core::UserTimeStamp::getAppFirstOnCreateVersion();
    CurrentVersion = core::kAppVersion;
    PreVersion = core::UserTimeStamp::getFromVersion();
    InstallTime = core::UserTimeStamp::getAppFirstOnCreate();
}

void VersionInfo::RecordGameDay() {
    const int days = core::UserTimeStamp::getRealUseDays();
    // GameDay starts at -1, so even a first count of 0 is reported; a repeated count sends
    // nothing.
    if (days == GameDay) return;
    // Set before the event goes out, so a listener reading this record sees the new day.
    GameDay = days;
    sdk::GameSDKManager::SetUserProperty("active_day", std::to_string(days));
    core::EventManager::Send<core::GameDayChangedEvent>();
}

bool VersionInfo::IsFirstDay() const {
    return core::UserTimeStamp::getUserDayCount() == 0;
}

std::int64_t VersionInfo::CalculateTimeCode(core::DateTime time) {
    return time.time_since_epoch().count();
}

// Not the opposite of InstallDateIsLessThan: an unreadable date, or an install exactly at
// midnight, makes both false.
bool VersionInfo::InstallDateIsGreaterThan(std::string_view date) const {
    const auto code = MidnightCode(date);
    return code && *code < InstallTime;
}

bool VersionInfo::InstallDateIsLessThan(std::string_view date) const {
    const auto code = MidnightCode(date);
    return code && InstallTime < *code;
}

int VersionInfo::CompareTime(core::DateTime time) const {
    const std::int64_t code = CalculateTimeCode(time);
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
    // Has to run before the next two keys, or they would carry the stamp of the previous save. It
    // can write in a const method because both fields are mutable.
    _updateAppOSAndTime();
    key("SaveTimeStamp", SaveTimeStamp);
    key("AppOS", AppOS);
}

void VersionInfo::Decode(const ArchiveDecoder& decoder) {
    const KeyReader key(decoder);
    // Install data defaults to what the constructor took from the launch records.
    key("InstallVersion", InstallVersion);
    // Replaces the running version set at construction, so after a load this can be an older one.
    key("CurrentVersion", CurrentVersion);
    key("InstallTime", InstallTime);
    key("GameDay", GameDay);
    // The later of the stored and the recorded previous version wins.
    if (decoder.Has("PreVersion")) {
        // With 2.0.0 stored and 1.5.0 recorded, 2.0.0 is kept; on a tie the recorded one stays.
        std::string stored = decoder.Read("PreVersion", PreVersion);
        if (core::VersionCompare::compare(stored, PreVersion) > 0) PreVersion = std::move(stored);
    }
    // From here on a missing key sets the default named, so ids already in the record do not
    // linger.
    key("ArchiveVersion", ArchiveVersion, std::string(core::kAppVersion));
    key("ArchiveFirebaseUserId", ArchiveAuthUserId, std::string());
    key("ArchiveServerUserId", ArchiveServerUserId, std::string());
    key("NeedCheckAnonymousServerArchive", NeedCheckAnonymousServerArchive, true);
    key("LastArchiveSyncTimeStamp", LastArchiveSyncTimeStamp, std::int64_t{0});
    key("SaveTimeStamp", SaveTimeStamp, std::int64_t{0});
    key("AppOS", AppOS, ApplicationOS::Unknown);
}

}  // namespace torv::save

#pragma once
/// Where an archive comes from and which account it belongs to: install data, days played, the
/// version that last migrated it, the bound user ids and the stamp of the last save.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/time_helper.h"
#include "save/archive/archive_info.h"

namespace torv::save {

class VersionInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Base.VersionInfo")

    enum class ApplicationOS : std::uint8_t { Unknown = 0, Android = 1, IOS = 2, Editor_Android = 3, Editor_IOS = 4 };

    std::string InstallVersion;
    /// The app's version when the record was made.
    std::string CurrentVersion;
    std::string PreVersion;
    /// First launch, milliseconds since 1970 UTC; 0 when unknown.
    std::int64_t InstallTime = 0;
    /// Days on which the game was played, as last reported; -1 before the first report.
    int GameDay = -1;
    bool NeedCheckAnonymousServerArchive = true;
    std::string ArchiveVersion;
    /// Stored under "ArchiveFirebaseUserId".
    std::string ArchiveAuthUserId;
    std::string ArchiveServerUserId;
    /// Seconds since 1970 UTC of the last cloud upload; 0 when never.
    std::int64_t LastArchiveSyncTimeStamp = 0;
    /// Stamped by every encode, with the platform: milliseconds since 1970 UTC.
    mutable std::int64_t SaveTimeStamp = 0;
    mutable ApplicationOS AppOS = ApplicationOS::Unknown;

    VersionInfo();

    /// Copies the install data from the launch records.
    void RecordInstallInfo();
    /// Takes the days-of-use count; on a change, updates the analytics property and announces it.
    void RecordGameDay();
    bool IsFirstDay() const;

    /// Milliseconds since 1970 of a date and time read as UTC.
    static std::int64_t CalculateTimeCode(core::DateTime time);
    /// "yyyyMMdd" read as midnight UTC of that day: installed after it began / before it.
    bool InstallDateIsGreaterThan(std::string_view date) const;
    bool InstallDateIsLessThan(std::string_view date) const;
    /// -1, 0 or 1 as the time lies before, at or after the install time.
    int CompareTime(core::DateTime time) const;

    void UpdateArchiveVersion(std::string_view version) { ArchiveVersion = version; }
    void SetServerUserId(std::string_view id) { ArchiveServerUserId = id; }
    void SetArchiveAuthUserId(std::string_view authUserId, std::string_view serverUserId) {
        ArchiveAuthUserId = authUserId;
        ArchiveServerUserId = serverUserId;
    }
    void SetNeedCheckAnonymousServerArchive(bool need) { NeedCheckAnonymousServerArchive = need; }
    void UpdateArchiveSyncTimeStamp(std::int64_t seconds) { LastArchiveSyncTimeStamp = seconds; }
    void SetInstallTimeForHacker(std::int64_t milliseconds) { InstallTime = milliseconds; }
    /// The platform and the time of now, as an encode stamps them.
    void _updateAppOSAndTime() const;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;
};

}  // namespace torv::save

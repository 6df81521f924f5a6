#pragma once
/// Keeps a copy of the player's archive on the game server for a signed-in player: an upload saves
/// the archive, zips it, posts it to the storage address the server signs and then posts a summary
/// of the player's state; a download fetches the server's zip and puts its archive in place of the
/// device's once the archive's header and checksum hold. Reloading the records is the caller's job.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "save/net/http_request_manager.h"
#include "save/net/server_messages.h"

namespace torv::core {
class BuidAnonymousLoginEvent;
class ThirdAnonymousLoginEvent;
class ActivityPointStageChangeEvent;
class UnlockFogChunkEndEvent;
class HttpRequestHttpErrorEvent;
}  // namespace torv::core

namespace torv::save {

enum class UploadResult : int {
    Success = 0,
    FailLastRequestInProgress = 1,
    FailLoginRequired = 2,
    FailOutOfVersion = 3,
    FailNetError = 4,
    FailHttpError = 5,
    FailParseError = 6,
    FailFileOperateError = 7,
};

enum class DownloadResult : int {
    Success = 0,
    FailLastRequestInProgress = 1,
    FailLoginRequired = 2,
    FailEmptyUserData = 3,
    FailOutOfVersion = 4,
    FailNetError = 5,
    FailHttpError = 6,
    FailParseError = 7,
    FailFileOperateError = 8,
};

enum class VersionCheckResult : int { InvalidRange = 0, OutRangeLeft = 1, OutRangeRight = 2, InRange = 3 };

class SyncArchiveManager {
public:
    using Progress = std::function<void(float)>;
    using UploadFinish = std::function<void(UploadResult, const std::optional<UserDataPost>&)>;
    using DownloadFinish = std::function<void(DownloadResult)>;

    /// The zip's one entry, and the most bytes a downloaded archive may have.
    static constexpr std::string_view kArchiveEntry = "arc.ld";
    static constexpr std::int64_t kMostArchiveBytes = 64LL * 1024 * 1024;
    /// The most bytes of a downloaded zip: an archive at that bound, stored or deflated, and the
    /// zip's own records.
    static constexpr std::int64_t kMostZipBytes = kMostArchiveBytes + 64LL * 1024;
    /// Seconds after the last sync at which the start-up check uploads again.
    static constexpr std::int64_t kStartUpUploadAfter = 259200;
    static constexpr float kUploadAfterFogSeconds = 4.0f;

    static std::string ArchiveUploadPath();
    static std::string ArchiveDownloadPath();

    static void Startup();
    static void Shutdown();
    /// Asks for an upload at the start-up check.
    static void SetNeedUploadOnSystemStartUp() { _needUploadOnStartUp = true; }
    static bool NeedUploadOnSystemStartUp() { return _needUploadOnStartUp; }

    static void Upload(bool isAuto, const Progress& progress, UploadFinish finish);
    static void DownloadCurrentLoginUser(bool isAuto, const Progress& progress, const DownloadFinish& finish);
    static void Download(bool isAuto, std::string address, const Progress& progress, const DownloadFinish& finish);
    static VersionCheckResult CheckVersionRange(std::span<const std::string> range, std::string_view version);

    /// The server's copy is of a newer save version than this game takes.
    static bool OutOfVersion(const std::optional<UserDataGet>& summary);

    static inline std::optional<UserDataPost> LastUploadedUserData;

    static bool IsUploading() { return static_cast<bool>(_currentUploadRequest); }
    static bool IsDownloading() { return static_cast<bool>(_currentDownloadRequest); }
    /// Back to a new process: for tests.
    static void ResetForTests();

private:
    static void StartUpCheck();
    static void InternalUpload(const Progress& progress,
                               std::function<void(UploadResult, std::optional<UserDataPost>, std::int64_t)> done);
    static void AddressDownload(bool isAuto, std::string address, const Progress& progress,
                                const DownloadFinish& finish);
    /// The downloaded zip's archive in place of the device's, when it is a sound archive.
    static bool InstallDownloadedArchive(const std::string& bytes, std::string& error);

    static void OnBuidAnonymousLogin(const core::BuidAnonymousLoginEvent& e);
    static void OnThirdAnonymousLogin(const core::ThirdAnonymousLoginEvent& e);
    static void OnActivityPointStageChange(const core::ActivityPointStageChangeEvent& e);
    static void OnUnlockFogChunkEnd(const core::UnlockFogChunkEndEvent& e);
    static void OnHttpError(const core::HttpRequestHttpErrorEvent& e);

    static inline HttpRequestPtr _currentUploadRequest;
    static inline HttpRequestPtr _currentDownloadRequest;
    static inline bool _needUploadOnStartUp = false;
    static inline bool _started = false;
};

}  // namespace torv::save

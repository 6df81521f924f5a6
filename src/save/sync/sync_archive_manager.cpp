/*
 * Moves the player's main archive between the device and the server as a password-protected zip.
 * An upload is a chain of four requests, each started from the answer to the one before: fetch the
 * server's summary, get the upload properties, send the zip, post the new summary. A download
 * fetches the zip, tests the archive inside and only then puts it in the main file's place. One
 * static request pointer per direction holds the running request and also bars a second one, so
 * each way out has to clear it before reporting. Login and game events start automatic uploads.
 */
#include "save/sync/sync_archive_manager.h"

#include <exception>
#include <filesystem>
#include <fstream>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/world_events.h"
#include "core/host/login_process.h"
#include "core/host/user_time_stamp.h"
#include "core/input/routine_proxy.h"
#include "core/util/md5_helpter.h"
#include "core/util/zip_helper.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "save/net/request_helper.h"
#include "save/records/player_info.h"
#include "save/records/record_enums.h"
#include "save/records/version_info.h"
#include "save/storage/archive_system.h"
#include "sdk/device/game_buid_manager.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/toast/toast_helper.h"
#include "world/query/world_helper.h"

namespace torv::save {

namespace {

namespace fs = std::filesystem;

constexpr int kZipLevel = 5;

// The folder of the archive system in use comes first, so that zips land beside the main file it
// writes; the default serves when there is none.
fs::path Folder() {
    if (auto* archive = player::PlayerManager::ArchiveSys()) return archive->Folder();
    return ArchiveSystem::DefaultFolder();
}

bool SignedIn() {
    return core::LoginProcess::CurrentLoginStatus() != core::LoginStatus::None;
}

// Throws when the file cannot be opened, so calls from request callbacks sit inside a try block
// that turns it into a result.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// GameDataPath is left unset here, because the address is known only once the zip has been given
// its place on the server.
UserDataPost SummaryOfNow() {
    UserDataPost summary;
    summary.DeviceInfo = sdk::GameBuidManager::Buid();
    summary.GameTime = static_cast<std::int64_t>(player::PlayerManager::GetGameTime());
    summary.CoinCount = player::PlayerManager::GetCurrency(core::CurrencyType::Coin);
    summary.GemCount = player::PlayerManager::GetCurrency(core::CurrencyType::Gem);
    summary.WoodCount = player::PlayerManager::GetCurrency(core::CurrencyType::Wood);
    summary.DragonPower = player::HomeManager::GetDragonPower();
    summary.StarCount = player::HomeManager::GetStarCount();
    summary.GameDataPlatform = std::string(design_data::Configure::Platform);
    summary.DataVersion = player::PlayerManager::GetVersionInfo().ArchiveVersion;
    return summary;
}

}  // namespace

std::string SyncArchiveManager::ArchiveUploadPath() {
    return (Folder() / "arc.upload.zip").string();
}
std::string SyncArchiveManager::ArchiveDownloadPath() {
    return (Folder() / "arc.download.zip").string();
}

void SyncArchiveManager::Startup() {
    // A second call must not register the handlers again, or one event would start its work twice.
    if (std::exchange(_started, true)) return;
    core::EventManager::Register(&OnUnlockFogChunkEnd);
    core::EventManager::Register(&OnThirdAnonymousLogin);
    core::EventManager::Register(&OnBuidAnonymousLogin);
    core::EventManager::Register(&OnActivityPointStageChange);
    core::EventManager::Register(&OnHttpError);
    // The login may have finished before the handlers were registered; its event is then past, so
    // the check is made here.
    if (SignedIn()) StartUpCheck();
}

void SyncArchiveManager::Shutdown() {
    _needUploadOnStartUp = false;
    if (!std::exchange(_started, false)) return;
    core::EventManager::UnRegister(&OnUnlockFogChunkEnd);
    core::EventManager::UnRegister(&OnThirdAnonymousLogin);
    core::EventManager::UnRegister(&OnBuidAnonymousLogin);
    core::EventManager::UnRegister(&OnActivityPointStageChange);
    core::EventManager::UnRegister(&OnHttpError);
}

// Also drops running requests and the last summary, which Shutdown leaves alone.
void SyncArchiveManager::ResetForTests() {
    Shutdown();
    _currentUploadRequest.reset();
    _currentDownloadRequest.reset();
    LastUploadedUserData.reset();
}

// Both ends belong to the range: for 1.0.0 to 1.6.6, version 1.6.6 is in range, 1.6.7 is out on
// the right and 0.9.9 out on the left. Entries after the second are ignored.
VersionCheckResult SyncArchiveManager::CheckVersionRange(std::span<const std::string> range, std::string_view version) {
    if (range.size() < 2) return VersionCheckResult::InvalidRange;
    if (core::VersionCompare::compare(version, range[0]) < 0) return VersionCheckResult::OutRangeLeft;
    if (core::VersionCompare::compare(version, range[1]) <= 0) return VersionCheckResult::InRange;
    return VersionCheckResult::OutRangeRight;
}

// Only data above the upper end counts. A missing summary, range or data version, a range with one
// entry, or data below the lower end does not block the transfer.
bool SyncArchiveManager::OutOfVersion(const std::optional<UserDataGet>& summary) {
    return summary && !summary->VersionRange.empty() && summary->DataVersion && !summary->DataVersion->empty() &&
           CheckVersionRange(summary->VersionRange, *summary->DataVersion) == VersionCheckResult::OutRangeRight;
}

void SyncArchiveManager::StartUpCheck() {
    auto& version = player::PlayerManager::GetVersionInfo();
    const bool due = core::UserTimeStamp::currentTimeSeconds() - version.LastArchiveSyncTimeStamp > kStartUpUploadAfter;
    // The flag has to be tested before Upload, which clears it. While it is set, neither an
    // overdue sync nor a waiting request starts an upload, and the waiting request is kept for a
    // later check.
    if ((due || _needUploadOnStartUp) && !version.NeedCheckAnonymousServerArchive) {
        _needUploadOnStartUp = false;
        Upload(true, {}, {});
    }
}

// Wraps the transfer in statistics: one start event, then one success or failure event. An upload
// refused at once, for instance because another is running, also reports both.
void SyncArchiveManager::Upload(bool isAuto, const Progress& progress, UploadFinish finish) {
    const double started = Clock::RealTime();
    sdk::AnalyzerTD::Event::DataUpload(0, isAuto, 0, sdk::AnalyzerTD::Event::DataUploadNodeStart);
    InternalUpload(progress, [started, isAuto, finish = std::move(finish)](
                                 UploadResult result, const std::optional<UserDataPost>& summary, std::int64_t size) {
        sdk::AnalyzerTD::Event::DataUpload(
            static_cast<int>(Clock::RealTime() - started), isAuto, static_cast<int>(size),
            result == UploadResult::Success ? sdk::AnalyzerTD::Event::DataUploadNodeSuccess
                                            : sdk::AnalyzerTD::Event::DataUploadNodeFailed);
        if (finish) finish(result, summary);
    });
}

void SyncArchiveManager::InternalUpload(
    const Progress& progress, std::function<void(UploadResult, std::optional<UserDataPost>, std::int64_t)> done) {
    // Cleared before the checks below, so even a refused upload ends the hold that this flag puts
    // on StartUpCheck.
    player::PlayerManager::GetVersionInfo().SetNeedCheckAnonymousServerArchive(false);
    if (_currentUploadRequest) return done(UploadResult::FailLastRequestInProgress, std::nullopt, 0);
    if (!SignedIn()) return done(UploadResult::FailLoginRequired, std::nullopt, 0);
    if (progress) progress(0);

    auto fail = [done](UploadResult result) {
        // Released before the caller hears of it, so that its callback can start another upload.
        _currentUploadRequest.reset();
        done(result, std::nullopt, 0);
    };
    auto netFail = [fail] { fail(UploadResult::FailNetError); };
    auto httpFail = [fail](std::int64_t, const std::string&) { fail(UploadResult::FailHttpError); };
    auto parseFail = [fail] { fail(UploadResult::FailParseError); };

    // Each later step stores its own request in the same pointer, which therefore stays set
    // between steps and keeps a second upload out for the whole chain.
    _currentUploadRequest =
        RequestHelper::GetUserData(netFail, httpFail, parseFail, [=](const std::optional<UserDataGet>& server) {
            // Asked before anything is saved or zipped, so a refused upload costs no file work.
            if (OutOfVersion(server)) return fail(UploadResult::FailOutOfVersion);
            // Shared because the nested callbacks capture by copy, and the later ones must fill in
            // the same summary.
            auto summary = std::make_shared<UserDataPost>(SummaryOfNow());
            std::string md5;
            std::int64_t zipSize = 0;
            try {
                auto* archive = player::PlayerManager::ArchiveSys();
                // An upload of a save that did not reach the disk would send an older one.
                if (!archive || !archive->InnerDoSave()) throw std::runtime_error("the archive could not be saved");
                core::ZipHelper::ZipFile(ArchiveUploadPath(), (Folder() / kArchiveEntry).string(),
                                         design_data::Configure::ID::ArchivePassword, kZipLevel, true);
                const std::string bytes = ReadFile(ArchiveUploadPath());
                zipSize = static_cast<std::int64_t>(bytes.size());
                // Hash and size are those of the zip, not of the archive inside, since the zip is
                // what is sent.
                md5 = core::MD5Helpter::GetMD5Hash(
                    std::span(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
            } catch (const std::exception& e) {
                Log::Error("[sync]Upload: 文件操作异常! err:{}", e.what());
                return fail(UploadResult::FailFileOperateError);
            }
            _currentUploadRequest = RequestHelper::GetArchiveUploadProperties(
                md5, netFail, httpFail, parseFail, [=](const std::optional<UploadData>& upload) {
                    if (!upload || !upload->UploadCdnUrl) return fail(UploadResult::FailParseError);
                    std::string bytes;
                    try {
                        // Read again from disk rather than carried through the request; the file
                        // must still be the one whose hash was sent.
                        bytes = ReadFile(ArchiveUploadPath());
                    } catch (const std::exception& e) {
                        Log::Error("[sync]Upload: 文件操作异常! err:{}", e.what());
                        return fail(UploadResult::FailFileOperateError);
                    }
                    _currentUploadRequest = RequestHelper::UploadArchive(
                        *upload->UploadCdnUrl, std::move(bytes), *upload, netFail, httpFail, [=] {
                            // The summary is posted only after the zip has arrived, so the server
                            // is not told of an address before there is data behind it.
                            summary->GameDataPath = upload->FileAccessUrl;
                            _currentUploadRequest = RequestHelper::PostUserData(
                                *summary, netFail, httpFail, parseFail, [=](const std::optional<UserDataGet>& answer) {
                                    _currentUploadRequest.reset();
                                    // Set on success alone: after a failed upload the old time
                                    // stays and the next start-up check can find the sync due
                                    // again.
                                    player::PlayerManager::GetVersionInfo().UpdateArchiveSyncTimeStamp(
                                        core::UserTimeStamp::currentTimeSeconds());
                                    // The path in the server's answer replaces the one we posted;
                                    // without an answer ours stays.
                                    if (answer) summary->GameDataPath = answer->GameDataPath;
                                    LastUploadedUserData = *summary;
                                    done(UploadResult::Success, *summary, zipSize);
                                });
                            if (progress) _currentUploadRequest->SetProgressListener(progress);
                        });
                });
        });
}

// Finds the address in the account's server summary first. Refusals up to that point reach the
// caller but not the statistics, which begin in AddressDownload.
void SyncArchiveManager::DownloadCurrentLoginUser(bool isAuto, const Progress& progress, const DownloadFinish& finish) {
    if (_currentDownloadRequest) {
        if (finish) finish(DownloadResult::FailLastRequestInProgress);
        return;
    }
    if (!SignedIn()) {
        if (finish) finish(DownloadResult::FailLoginRequired);
        return;
    }
    if (progress) progress(0);
    auto fail = [finish](DownloadResult result) {
        _currentDownloadRequest.reset();
        if (finish) finish(result);
    };
    _currentDownloadRequest =
        RequestHelper::GetUserData([fail] { fail(DownloadResult::FailNetError); },
                                   [fail](std::int64_t, const std::string&) { fail(DownloadResult::FailHttpError); },
                                   [fail] { fail(DownloadResult::FailParseError); },
                                   [=](const std::optional<UserDataGet>& server) {
                                       _currentDownloadRequest.reset();
                                       // The account exists but has no uploaded archive.
                                       if (!server || !server->GameDataPath || server->GameDataPath->empty())
                                           return fail(DownloadResult::FailEmptyUserData);
                                       if (OutOfVersion(server)) return fail(DownloadResult::FailOutOfVersion);
                                       // Goes past Download, which would report progress 0 a
                                       // second time.
                                       AddressDownload(isAuto, *server->GameDataPath, progress, finish);
                                   });
}

// Needs no sign-in and asks for no server summary, as the caller brings the address. The version
// test inside the installation still applies.
void SyncArchiveManager::Download(bool isAuto, std::string address, const Progress& progress,
                                  const DownloadFinish& finish) {
    if (_currentDownloadRequest) {
        if (finish) finish(DownloadResult::FailLastRequestInProgress);
        return;
    }
    if (progress) progress(0);
    AddressDownload(isAuto, std::move(address), progress, finish);
}

// Callers must have made sure that no download is running, because the request pointer is
// overwritten here without a look.
void SyncArchiveManager::AddressDownload(bool isAuto, std::string address, const Progress& progress,
                                         const DownloadFinish& finish) {
    const double started = Clock::RealTime();
    sdk::AnalyzerTD::Event::DataDownload(0, isAuto, 0, sdk::AnalyzerTD::Event::DataDownloadNodeStart);
    auto done = [started, isAuto, finish](DownloadResult result, std::int64_t size) {
        _currentDownloadRequest.reset();
        sdk::AnalyzerTD::Event::DataDownload(
            static_cast<int>(Clock::RealTime() - started), isAuto, static_cast<int>(size),
            result == DownloadResult::Success ? sdk::AnalyzerTD::Event::DataDownloadNodeSuccess
                                              : sdk::AnalyzerTD::Event::DataDownloadNodeFailed);
        if (finish) finish(result);
    };
    _currentDownloadRequest = RequestHelper::DownloadArchive(
        std::move(address), static_cast<std::size_t>(kMostZipBytes), [done] { done(DownloadResult::FailNetError, 0); },
        [done](std::int64_t, const std::string&) { done(DownloadResult::FailHttpError, 0); },
        [done](const std::string& bytes) {
            std::string error;
            // Success is reported only after the installation, so a zip that arrived whole but
            // holds a damaged archive ends as a file error with size 0.
            if (!InstallDownloadedArchive(bytes, error)) {
                Log::Error("[sync]Download: {}", error);
                return done(DownloadResult::FailFileOperateError, 0);
            }
            done(DownloadResult::Success, static_cast<std::int64_t>(bytes.size()));
        });
    if (progress) _currentDownloadRequest->SetProgressListener(progress);
}

// Changes the disk only: the records already in memory stay as they are until the archive is
// loaded again.
bool SyncArchiveManager::InstallDownloadedArchive(const std::string& bytes, std::string& error) {
    const fs::path folder = Folder();
    const fs::path zip = ArchiveDownloadPath();
    // Lies in the main archive's folder, so the final rename stays on one file system and needs no
    // copying.
    const fs::path candidate = folder / "arc.ld.download";
    std::error_code ec;
    {
        // The block closes the stream before the zip is opened for extraction.
        std::ofstream out(zip, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "the downloaded zip cannot be written";
            return false;
        }
    }
    // Only the archive entry leaves the zip, and only to a file of our own naming; it takes the
    // main archive's place once it has shown itself a whole archive that this game can read.
    if (!core::ZipHelper::ExtractEntry(zip.string(), kArchiveEntry, design_data::Configure::ID::ArchivePassword,
                                       candidate.string(), kMostArchiveBytes, error))
        return false;
    // A throwaway record, so that the trial decoding does not touch the loaded player.
    PlayerInfo probe;
    std::string report;
    if (ArchiveSystem::LoadFromPath(candidate, probe, report) != ArchiveLoadResult::Loaded) {
        fs::remove(candidate, ec);
        error = "the downloaded archive is damaged: " + report;
        return false;
    }
    // With a running version of 1.7.0, archives of 1.7.0 and 1.6.6 pass and one of 1.7.1 is
    // refused. Older ones are left to the upgrade after loading; one without a version passes too.
    if (!probe.Version.ArchiveVersion.empty() &&
        core::VersionCompare::compare(probe.Version.ArchiveVersion, core::kAppVersion) > 0) {
        fs::remove(candidate, ec);
        error = "the downloaded archive is of a newer game: " + probe.Version.ArchiveVersion;
        return false;
    }
    // Replaces the main file in one step; when it fails, the old main file is still there.
    fs::rename(candidate, folder / kArchiveEntry, ec);
    if (ec) {
        fs::remove(candidate, ec);
        error = "the downloaded archive cannot take the main archive's place";
        return false;
    }
    return true;
}

void SyncArchiveManager::OnBuidAnonymousLogin(const core::BuidAnonymousLoginEvent& e) {
    // Of the possible login results, only the one that puts the device's archive ahead of the
    // server's leads to a check.
    if (e.Result == core::BuidAnonymousLoginResult::ClientArcGreaterThanServer) StartUpCheck();
}

void SyncArchiveManager::OnThirdAnonymousLogin(const core::ThirdAnonymousLoginEvent&) {
    StartUpCheck();
}

void SyncArchiveManager::OnActivityPointStageChange(const core::ActivityPointStageChangeEvent&) {
    // Does not wait for the sync to be due, unlike the login handlers; sign-in and a running
    // upload are still checked further down.
    Upload(true, {}, {});
}

void SyncArchiveManager::OnUnlockFogChunkEnd(const core::UnlockFogChunkEndEvent&) {
    if (!world::WorldHelper::IsCampWorld() && !world::WorldHelper::IsActivityWorld()) return;
    // Sign-in and a running upload are tested when the wait is over, not when the fog clears.
    core::RoutineProxy::Instance().WaitForSeconds(kUploadAfterFogSeconds, [] { Upload(true, {}, {}); });
}

void SyncArchiveManager::OnHttpError(const core::HttpRequestHttpErrorEvent& e) {
    ResponseData<EmptyData> envelope;
    // Error bodies that are not our JSON envelope, or that carry another code, are left to the
    // request's own error callback.
    if (!ParseJson(e.ResponseText, envelope) || envelope.Status.Code != ErrorCode::KickOff) return;
    ui::ToastHelper::ShowWarning(design_data::Lang::Get("CommonToast_SmallNotify_LoginConflict"));
    core::LoginProcess::LogoutAndClearCookies();
}

}  // namespace torv::save

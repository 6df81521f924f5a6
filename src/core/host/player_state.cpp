/*
 * Loads the player's data, settles who is signed in and hands over to play, with Tick as the place
 * where the results are acted on. InitManagers leaves its outcome in two flags, an init error and
 * a blocking announcement; the sign-in check leaves its own in _isFinished and _isNeedRestart. A
 * downloaded archive makes Tick shut the player's managers down and run InitManagers again within
 * the same state. An init error or a blocking announcement keeps the state from moving on.
 */
#include "core/host/player_state.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "catalog/camp_map_define.h"
#include "core/host/login_process.h"
#include "core/util/mail_to_helper.h"
#include "core/util/zip_helper.h"
#include "design_data/constants/configure.h"
#include "engine/core/log.h"
#include "engine/task/task.h"
#include "player/announcement/announcement_manager.h"
#include "player/player_manager.h"
#include "save/net/http_request_manager.h"
#include "save/records/home_records.h"
#include "save/records/version_info.h"
#include "save/storage/archive_system.h"
#include "sdk/device/game_buid_manager.h"
#include "sdk/events/common_event.h"
#include "sdk/login/firebase_login_manager.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/dialogs/save_failed_ui.h"
#include "world_overlays/camp/camp_map_fix.h"

namespace torv::core {
namespace fs = std::filesystem;
using player::PlayerManager;

std::string PlayerState::ZipReport(const fs::path& dataFolder, std::size_t mostBytes) {
    const fs::path mailTo = dataFolder / save::ArchiveSystem::kMailToDir;
    std::error_code ec;
    if (!fs::is_directory(mailTo, ec)) return {};
    const fs::path report = dataFolder / kReportFile;
    try {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(mailTo))
            if (entry.is_regular_file()) files.push_back(entry.path());
        // Directory iteration has no set order; sorting makes the entries, and the choice of which
        // files are cut, the same for the same folder.
        std::sort(files.begin(), files.end());
        std::ofstream out(report, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + report.string());
        // The report carries the player's archive; it travels with the archive password.
        ZipOutputStream zip(out, design_data::Configure::ID::ArchivePassword, kReportZipLevel);
        // The budget is shared by the files in order. With 10 bytes allowed and files of 6, 7 and
        // 3, the first goes in whole, the second is cut to 4 and the third becomes an empty entry;
        // the last two are logged.
        std::size_t left = mostBytes;
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            if (!in) throw std::runtime_error("cannot read " + file.string());
            const std::size_t size = static_cast<std::size_t>(fs::file_size(file));
            std::string bytes(std::min(size, left), '\0');
            in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            bytes.resize(static_cast<std::size_t>(in.gcount()));
            if (bytes.size() < size)
                Log::Warning("the report takes {} of the {} bytes of {}", bytes.size(), size, file.string());
            left -= bytes.size();
            zip.AddBytes(fs::relative(file, mailTo).generic_string(), std::move(bytes),
                         ZipHelper::EntryTime(file.string()));
        }
        zip.Finish();
        out.close();
        // Buffered data may be written out only on close, so a write failure can show here for the
        // first time.
        if (!out) throw std::runtime_error("cannot write " + report.string());
        return report.string();
    } catch (const std::exception& e) {
        Log::Error("the archive report was not zipped: {}", e.what());
        // Unwinding has already closed the stream, so the partial file can be deleted; the error
        // code form does not throw over a failed removal.
        fs::remove(report, ec);
        return {};
    }
}

namespace {
/// The banner follows the saves: up at the first that fails, gone at the first that succeeds.
void ShowSaveFailing(bool failing) {
    if (failing)
        ui::UIManager::OpenUI<ui::SaveFailedUI>();
    else
        ui::UIManager::CloseUI<ui::SaveFailedUI>();
}
}  // namespace

void PlayerState::InitManagers() {
    bool error = false;
    PlayerManager::Startup(error);
    _playerInitError = error;
    // A reload starts with saves that have not failed yet.
    ui::UIManager::CloseUI<ui::SaveFailedUI>();
    PlayerManager::ArchiveSys()->SaveFailingChanged.Connect(&_life, std::function<void(bool)>(ShowSaveFailing));
    if (!_playerInitError) {
        save::HomeInfo& home = PlayerManager::GetHomeInfo();
        // The camp fix runs only when the saved hash differs from the catalog's. The new hash is
        // set after the fix returns, so later loads with that hash skip it.
        if (home.MainWorldMapHash != catalog::CampMapDefine::HashID) {
            world_overlays::CampMapFix::Fix();
            home.SetMainWorldHash(std::string(catalog::CampMapDefine::HashID));
        }
        auto& announcements = player::AnnouncementManager::Instance();
        if (announcements.RequestIsSuccess()) announcements.SaveAnnouncementData();
        _announcementNeedBlockGame = announcements.TryToOpenAnnouncement();
        return;
    }
    _attachment = ZipReport(PlayerManager::ArchiveSys()->Folder());
    // The screen's one parameter is what its button does: the support mail with the report.
    std::function<void()> contactUs = [attachment = _attachment] { MailToHelper::ContactUs(attachment); };
    ui::UIManager::OpenUI<ui::ErrorContactUsUI>(std::move(contactUs));
}

bool PlayerState::OnCreated() {
    InitManagers();
    return true;
}

void PlayerState::OnEnter() {
    // Cleared before the check starts, because CheckLogin can call its callback before it returns,
    // and a later reset would wipe the result.
    _isFinished = false;
    _isNeedRestart = false;
    sdk::CommonEvent::PerfMonitor::Event(sdk::CommonEvent::PerfMonitor::Step_Data_Start);
    if (_playerInitError) return;
    CheckLogin([this](bool downloaded) {
        _isNeedRestart = downloaded;
        // The downloaded archive must not be overwritten by any save from here on.
        if (downloaded) PlayerManager::ArchiveSys()->SetSkipArchive();
        _isFinished = true;
    });
}

namespace {

/// The anonymous sign-in with the device id, once the id exists.
void BuidLogin(bool download, std::function<void(bool)> completion) {
    sdk::GameBuidManager::OnBuidGenerated([download, completion](const std::string& buid) {
        save::HttpRequestManager::AddSupperHeader("buid", buid);
        LoginProcess::ProcessBuidAnonymousLogin(
            download, [completion](BuidAnonymousLoginResult result, const LoginUserInfo& info) {
                if (result != BuidAnonymousLoginResult::LoginFaild) sdk::AnalyzerTD::UserProperty::LoginStatus("Buid");
                // Only a finished download counts as covering the local archive; other results,
                // successful logins among them, pass false and play goes on with the local data.
                const bool coverSuccess = result == BuidAnonymousLoginResult::DownloadServerArcSuccess;
                sdk::AnalyzerTD::Event::LoadingData(static_cast<int>(PlayerManager::GetGameTime()),
                                                    static_cast<int>(info.GameTime), !coverSuccess, coverSuccess);
                if (completion) completion(coverSuccess);
            });
    });
}

/// The passive account sign-in, fetching the id token first when the user has none.
void FixAuthUserDataAndLogin(sdk::FirebaseLoginUser user) {
    if (!user.Token.empty()) return LoginProcess::ProcessThirdAnonymousLogin(user);
    sdk::FirebaseLoginManager::Instance().GetFirebaseTokenAsync([user](const std::string& token) mutable {
        if (token.empty()) return;
        user.Token = token;
        LoginProcess::ProcessThirdAnonymousLogin(user);
    });
}

}  // namespace

void PlayerState::CheckLogin(std::function<void(bool)> done) {
    LoginProcess::FixRestartArchiveAuthUserId();
    auto& auth = sdk::FirebaseLoginManager::Instance();
    const bool signedIn = auth.IsSignIn();
    const auto current = signedIn ? auth.GetCurrentUser() : std::nullopt;
    const std::string archiveUser = PlayerManager::GetVersionInfo().ArchiveAuthUserId;
    // Signed in as B with an archive of A, with an archive of no account, or with no current user
    // to compare: each ends in a logout and the local data.
    if (signedIn && (archiveUser.empty() || !current || current->UID != archiveUser)) {
        // The device's account is not the one the archive belongs to.
        LoginProcess::LogoutAndClearCookies();
        return done(false);
    }
    if (archiveUser.empty()) {
        // Only this branch makes the state wait: done goes along with the login and is called with
        // its result. The login below runs with an empty completion while done is called at once.
        if (PlayerManager::GetVersionInfo().NeedCheckAnonymousServerArchive) return BuidLogin(true, std::move(done));
        BuidLogin(false, {});
        return done(false);
    }
    if (signedIn && current) FixAuthUserDataAndLogin(*current);
    done(false);
}

void PlayerState::Tick(float) {
    if (!_isFinished) return;
    // The restart leaves _isFinished set, so the next Tick skips this branch and, with the data
    // reloaded, goes on to the state change below.
    if (_isNeedRestart) {
        sdk::AnalyzerTD::Event::DataDownload(0, true, 0, sdk::AnalyzerTD::Event::DataDownloadNodeRestart);
        _isNeedRestart = false;
        PlayerManager::ArchiveSys()->SetSkipArchive();
        PlayerManager::Shutdown(true);
        InitManagers();
        return;
    }
    // Cleared first so that the change to play is asked for once; with an error or a blocking
    // announcement no change is asked for and later ticks return early.
    _isFinished = false;
    if (!_playerInitError && !_announcementNeedBlockGame) GameStateManager::ChangeToState(GameStateType::Main);
}

void PlayerState::OnExit() {
    sdk::CommonEvent::PerfMonitor::Event(sdk::CommonEvent::PerfMonitor::Step_Data_Finish);
}

// On the usual path nothing is shut down here, because the main state goes on using the player's
// managers and ends them in its own OnDispose.
void PlayerState::OnDispose() {
    // An announcement that blocks the game holds it here until it ends; the player's managers
    // then go as the main state's ending would have taken them, before the events they listen to.
    if (_announcementNeedBlockGame && PlayerManager::IsInited()) PlayerManager::Shutdown(false);
}

}  // namespace torv::core

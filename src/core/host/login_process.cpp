/*
 * Signs the player in with the game server and settles which copy of the save is kept. Each
 * sign-in posts a request and finishes in its callbacks, which on success set the shared login
 * status and tell the caller. The anonymous path compares play times by itself, while the sign-in
 * screen's path hands the archive dialog three closures and lets the player choose. Taking the
 * server's copy for an account ends in a restart, so its ids wait in static fields until
 * FixRestartArchiveAuthUserId writes them.
 */
#include "core/host/login_process.h"

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/host/torv_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/core/log.h"
#include "player/player_manager.h"
#include "save/net/http_request_manager.h"
#include "save/net/request_helper.h"
#include "save/records/version_info.h"
#include "save/storage/archive_system.h"
#include "save/sync/sync_archive_manager.h"
#include "screens/login/archive_select_ui.h"
#include "screens/login/sync_main_ui.h"
#include "sdk/login/firebase_login_manager.h"
#include "sdk/statistics/td_analytics_manager.h"
#include "ui/core/base_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/toast/toast_helper.h"

namespace torv::core {

namespace {

constexpr const char* kLoginType = "firebase";

void Toast(std::string_view key) {
    ui::ToastHelper::ShowWarning(design_data::Lang::Get(key));
}

void SetOverlay(const Ref<ui::BaseUI>& overlay, bool shown) {
    if (overlay) overlay->SetActive(shown);
}

}  // namespace

void LoginProcess::ResetForTests() {
    _status = LoginStatus::None;
    _beforeRestartAuthUserId.clear();
    _beforeRestartServerUserId.clear();
}

void LoginProcess::FixRestartArchiveAuthUserId() {
    // An empty id means that no restart left anything to write. Both ids are cleared after use, so
    // a second call changes nothing.
    if (_beforeRestartAuthUserId.empty()) return;
    player::PlayerManager::GetVersionInfo().SetArchiveAuthUserId(_beforeRestartAuthUserId, _beforeRestartServerUserId);
    _beforeRestartAuthUserId.clear();
    _beforeRestartServerUserId.clear();
}

BuidLoginCheck LoginProcess::PrecheckBuidLoginResult(const LoginUserInfo& info) {
    if (!info.HasArchive) return BuidLoginCheck::NewUserOrServerArcEmpty;
    // The copy with the longer play time wins, and a tie keeps the device's. With 3600 on the
    // server, a local 3599.5 gives ServerArcGreaterThanClient, while 3600 or more gives
    // ClientArcGreaterThanServer.
    if (player::PlayerManager::GetGameTime() < static_cast<double>(info.GameTime))
        return BuidLoginCheck::ServerArcGreaterThanClient;
    return BuidLoginCheck::ClientArcGreaterThanServer;
}

void LoginProcess::ProcessBuidAnonymousLogin(bool download, const BuidCallback& callback) {
    // Every outcome goes through here: the callback first, then the event. A request that failed
    // passes false, so only the callback hears of it and the login status stays as it was.
    auto report = [callback](BuidAnonymousLoginResult result, const LoginUserInfo& info, bool sendEvent) {
        if (callback) callback(result, info);
        if (sendEvent) EventManager::Send(BuidAnonymousLoginEvent{result});
    };
    save::RequestHelper::PostAnonymousLoginRequest(
        [report] { report(BuidAnonymousLoginResult::LoginFaild, LoginUserInfo::Empty(), false); },
        [download, report](const std::optional<save::LoginResponseData>& data) {
            // Set as soon as the server answers, before the saves are compared, so a failed
            // download still leaves the status at Buid.
            _status = LoginStatus::Buid;
            const std::string serverUserId = data && data->User && data->User->UserId ? *data->User->UserId : "";
            player::PlayerManager::GetVersionInfo().SetServerUserId(serverUserId);
            sdk::TDAnalyticsManager::SetAccountID(serverUserId);
            if (!data || !data->UserData)
                return report(BuidAnonymousLoginResult::NewUser, LoginUserInfo::Empty(), true);
            const auto& server = *data->UserData;
            // A missing or empty path counts as no archive, which the check turns into NewUser.
            // Past the switch the path is therefore known to be set, and the download can
            // dereference it.
            const LoginUserInfo info{server.GameDataPath && !server.GameDataPath->empty(), server.GameTime};
            switch (PrecheckBuidLoginResult(info)) {
                case BuidLoginCheck::NewUserOrServerArcEmpty:
                    return report(BuidAnonymousLoginResult::NewUser, LoginUserInfo::Empty(), true);
                case BuidLoginCheck::ClientArcGreaterThanServer:
                    return report(BuidAnonymousLoginResult::ClientArcGreaterThanServer, info, true);
                case BuidLoginCheck::ServerArcGreaterThanClient:
                    break;
            }
            // The local save stays in place here; info carries the server's play time, so the
            // caller can decide what to do next.
            if (!download) return report(BuidAnonymousLoginResult::ServerArcGreaterThanLocalNotDownloaded, info, true);
            save::SyncArchiveManager::Download(true, *server.GameDataPath, {}, [report, info](save::DownloadResult r) {
                report(r == save::DownloadResult::Success ? BuidAnonymousLoginResult::DownloadServerArcSuccess
                                                          : BuidAnonymousLoginResult::DownloadServerArcFail,
                       info, true);
            });
        });
}

// Writes into the save in use now, so it serves the paths that keep the device's copy. After an
// account download that save is replaced, and the ids go through the _beforeRestart fields
// instead.
void LoginProcess::SignedInWithAccount(const sdk::FirebaseLoginUser& user, const std::string& serverUserId) {
    player::PlayerManager::GetVersionInfo().SetArchiveAuthUserId(user.UID, serverUserId);
    sdk::TDAnalyticsManager::SetAccountID(serverUserId);
}

void LoginProcess::ProcessThirdAnonymousLogin(const sdk::FirebaseLoginUser& user, const Completion& completion) {
    save::LoginRequestData body;
    body.LoginType = std::string(kLoginType);
    body.IsPassive = true;
    body.Token = user.Token;
    save::RequestHelper::PostLoginRequest(
        body,
        [completion] {
            if (completion) completion(false);
        },
        [completion](std::int64_t, const std::string& text) {
            save::ResponseData<save::EmptyData> envelope;
            // Only AlreadyLoggedIn drops the present session. With another code, or a text that
            // does not parse, the status and cookies stay as they are and the caller just gets
            // false.
            if (save::ParseJson(text, envelope) && envelope.Status.Code == save::ErrorCode::AlreadyLoggedIn)
                LogoutAndClearCookies();
            if (completion) completion(false);
        },
        [user, completion](const std::optional<save::LoginResponseData>& data) {
            _status = LoginStatus::Auth;
            // The caller hears of success before the ids are written; the event at the end comes
            // after them.
            if (completion) completion(true);
            SignedInWithAccount(user, data && data->User && data->User->UserId ? *data->User->UserId : "");
            EventManager::Send(ThirdAnonymousLoginEvent{});
        });
}

void LoginProcess::ProcessThirdLogin(const sdk::FirebaseLoginUser& user, const Ref<ui::BaseUI>& overlay,
                                     const Completion& completion) {
    save::LoginRequestData body;
    body.LoginType = std::string(kLoginType);
    body.IsPassive = false;
    body.Token = user.Token;
    auto failed = [completion] {
        Toast("CommonToast_SmallNotify_LoginFailed");
        if (completion) completion(false);
    };
    save::RequestHelper::PostLoginRequest(
        body, failed, [failed](std::int64_t, const std::string&) { failed(); },
        [user, overlay, completion](const std::optional<save::LoginResponseData>& data) {
            SetOverlay(overlay, false);
            const std::string serverUserId = data && data->User && data->User->UserId ? *data->User->UserId : "";
            // Copied out of the response, because the closures below can run after this callback
            // has returned and its data is gone.
            const std::optional<save::UserDataGet> server = data ? data->UserData : std::nullopt;
            // Keeps the device's save and sends it to the server. The upload starts last, when the
            // version info already names the account.
            std::function<void()> keepLocal = [user, serverUserId, completion] {
                ui::UIManager::CloseUI<screens::ArchiveSelectUI>();
                _status = LoginStatus::Auth;
                if (completion) completion(true);
                SignedInWithAccount(user, serverUserId);
                save::SyncArchiveManager::Upload(true, {}, {});
            };
            // Replaces the device's save with the server's. Until the download succeeds, each
            // early return leaves the dialog and the login status alone and does not call
            // completion, so the sign-in is still undecided and the player can choose again.
            std::function<void()> takeServer = [user, serverUserId, server, overlay, completion] {
                if (server && save::SyncArchiveManager::OutOfVersion(server)) {
                    Toast("CommonToast_SmallNotify_RestoreGameUpdate");
                    return;
                }
                // Without a stored archive there is nothing to take, and this check also guards
                // the dereference in the download call.
                if (!server || !server->GameDataPath || server->GameDataPath->empty()) return;
                SetOverlay(overlay, true);
                save::SyncArchiveManager::Download(
                    false, *server->GameDataPath, {},
                    [user, serverUserId, overlay, completion](save::DownloadResult result) {
                        SetOverlay(overlay, false);
                        if (result != save::DownloadResult::Success) {
                            Toast("CommonToast_SmallNotify_RestoreFailed");
                            return;
                        }
                        ui::UIManager::CloseUI<screens::ArchiveSelectUI>();
                        _status = LoginStatus::Auth;
                        // SignedInWithAccount would write to the save that is being replaced, so
                        // the ids are kept in static fields, outside the archive, for use after
                        // the restart.
                        _beforeRestartAuthUserId = user.UID;
                        _beforeRestartServerUserId = serverUserId;
                        // Called ahead of Restart, so the caller learns the result before the game
                        // starts over.
                        if (completion) completion(true);
                        if (auto* archive = player::PlayerManager::ArchiveSys()) archive->SetSkipArchive();
                        TorvManager::Restart();
                    });
            };
            // Turning down both copies undoes the sign-in. The caller gets false as for a failed
            // request, but no toast appears.
            std::function<void()> logout = [completion] {
                ui::UIManager::CloseUI<screens::ArchiveSelectUI>();
                LogoutAndClearCookies();
                if (completion) completion(false);
            };
            // The dialog opens even when the server sent no save. In that case takeServer returns
            // without effect, and only keepLocal or logout completes the sign-in.
            ui::UIManager::OpenUI<screens::ArchiveSelectUI>(server, keepLocal, takeServer, logout);
        });
}

// Besides signing out, this drops what was remembered of the account's server data, in the sync
// manager and on the sync screen, so that the next account does not meet the previous one's. The
// ids in the version info are not changed here.
void LoginProcess::LogoutAndClearCookies() {
    _status = LoginStatus::None;
    sdk::FirebaseLoginManager::Instance().SignOut(design_data::Configure::ID::GoogleClientID);
    save::SyncArchiveManager::LastUploadedUserData.reset();
    screens::SyncMainUI::ClearServerUserDataCache();
    save::HttpRequestManager::ClearCookies();
}

}  // namespace torv::core

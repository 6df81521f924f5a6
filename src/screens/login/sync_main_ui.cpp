/*
 * Compares the device's save with the server's and moves one over the other on request.
 * `SyncSummary` holds the reading, comparing, drawing and asking that the sync dialog shares with
 * the choice after sign-in. `SyncMainUI` takes the local summary on opening, draws what it has,
 * then fetches the server's summary into a static cache and draws again. Uploads and restores run
 * through `BeginTransfer` and `EndTransfer`, which hold and release the input as a pair. A
 * finished upload updates the cache, while a finished restore restarts the game.
 */
#include "screens/login/sync_main_ui.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "catalog/res_define.h"
#include "core/host/login_process.h"
#include "core/host/torv_manager.h"
#include "core/input/input_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/canvas/slider.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "save/net/request_helper.h"
#include "save/records/record_enums.h"
#include "save/storage/archive_system.h"
#include "save/sync/sync_archive_manager.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/loading/loading_screens.h"
#include "ui/message_box/message_box_helper.h"
#include "ui/toast/toast_helper.h"

namespace torv::screens {

using design_data::Configure;
using design_data::Lang;
using ui::UIHelper;

TORV_REGISTER_UI(SyncMainUI, ui::UIRow::Top(catalog::ResDefine::UiLogin::SyncMainUI, 10))

namespace {

// Joins a block's path with a child's, so `Path(kInfo, "ProgressBar")` ends in
// "BottomContent/Info/ProgressBar".
std::string Path(std::string_view block, std::string_view child) {
    return fmt::format("{}/{}", block, child);
}

}  // namespace

// --- Summaries -----------------------------------------------------------------------------------

save::UserDataPost SyncSummary::Local() {
    using core::CurrencyType;
    // Only the summary counts are filled in; `GameDataPath` keeps its default here.
    save::UserDataPost local;
    local.CoinCount = player::PlayerManager::GetCurrency(CurrencyType::Coin);
    local.WoodCount = player::PlayerManager::GetCurrency(CurrencyType::Wood);
    local.GemCount = player::PlayerManager::GetCurrency(CurrencyType::Gem);
    local.GameTime = static_cast<std::int64_t>(player::PlayerManager::GetGameTime());
    local.DragonPower = player::HomeManager::GetDragonPower();
    local.StarCount = player::HomeManager::GetStarCount();
    return local;
}

// The counts must match exactly, while play time may drift. With 3600 seconds on the server, 3659
// on the device differs by 59 and is the same; 3660 differs by 60 and is not. The data path takes
// no part.
bool SyncSummary::IsTheSame(const save::UserDataGet& server, const save::UserDataPost& device) {
    return server.CoinCount == device.CoinCount && server.WoodCount == device.WoodCount &&
           server.GemCount == device.GemCount && server.DragonPower == device.DragonPower &&
           server.StarCount == device.StarCount && std::llabs(server.GameTime - device.GameTime) < kSameGameTimeSeconds;
}

// Turns the posted message into the form a server answer has, so an upload can fill the cache
// without another request. `GameDataPath` has to come along, because `Refresh` shows the server
// block only when it is set.
save::UserDataGet SyncSummary::FromPost(const save::UserDataPost& posted) {
    save::UserDataGet copy;
    copy.CoinCount = posted.CoinCount;
    copy.WoodCount = posted.WoodCount;
    copy.GemCount = posted.GemCount;
    copy.GameTime = posted.GameTime;
    copy.DragonPower = posted.DragonPower;
    copy.StarCount = posted.StarCount;
    copy.GameDataPath = posted.GameDataPath;
    return copy;
}

// Mind the argument order: the last five are all `int`, so swapped counts compile and show up
// under the wrong icon.
void SyncSummary::Show(const Ref<Node>& block, std::int64_t gameTime, int dragonPower, int stars, int gems, int coins,
                       int wood) {
    UIHelper::SetText(block, "GameTime/Count", ui::MiscHelper::FormatDate(gameTime));
    UIHelper::SetText(block, "DragonPower/Count", fmt::format("{}", dragonPower));
    UIHelper::SetText(block, "Star/Count", fmt::format("{}", stars));
    UIHelper::SetText(block, "Gem/Count", fmt::format("{}", gems));
    UIHelper::SetText(block, "Coin/Count", fmt::format("{}", coins));
    UIHelper::SetText(block, "Wood/Count", fmt::format("{}", wood));
}

// `choosing` changes only the two action buttons: both read as a selection when true, as restore
// and upload when false.
void SyncSummary::SetTexts(const Ref<Node>& root, bool choosing) {
    UIHelper::SetText(root, "Dialog/NameText", Lang::Get("CommonSyncData_Alert_Title"));
    UIHelper::SetText(root, Path(kServerBlock, "TitleText"), Lang::Get("CommonSyncData_Alert_ContCloud"));
    UIHelper::SetText(root, Path(kLocalBlock, "TitleText"), Lang::Get("CommonSyncData_Alert_ContLocal"));
    UIHelper::SetText(root, Path(kServerBlock, "RestoreButton/TitleText"),
                      Lang::Get(choosing ? "CommonSyncData_Alert_BtnSelect" : "CommonSyncData_Alert_BtnRestore"));
    UIHelper::SetText(root, Path(kLocalBlock, "UploadButton/TitleText"),
                      Lang::Get(choosing ? "CommonSyncData_Alert_BtnSelect" : "CommonSyncData_Alert_BtnUpload"));
    UIHelper::SetText(root, Path(kLogout, "TitleText"), Lang::Get("CommonSyncData_Alert_BtnLogOut"));
    UIHelper::SetText(root, Path(kInfo, "InfoText"), Lang::Get("CommonSyncData_Alert_ContProgress"));
}

namespace {

// Builds the four text keys from the prefix: "CommonSyncUploadData" and "Alert_BtnOkay" give
// "CommonSyncUploadData_Alert_BtnOkay". The full keys do not appear in the code, so search for the
// prefix when renaming one.
void Ask(std::string_view prefix, std::function<void()> yes) {
    const auto key = [prefix](std::string_view part) { return Lang::Get(fmt::format("{}_{}", prefix, part)); };
    ui::MessageBoxHelper::ShowChooseBox(key("Alert_TitleSelect"), key("Alert_ContIntroSelect"), key("Alert_BtnOkay"),
                                        key("Alert_BtnCancel"), [yes = std::move(yes)](ui::MessageBoxButton button) {
                                            // Any answer but the first button drops the request,
                                            // and an empty `yes` is tolerated.
                                            if (button == ui::MessageBoxButton::First && yes) yes();
                                        });
}

}  // namespace

void SyncSummary::AskUpload(std::function<void()> yes) {
    Ask("CommonSyncUploadData", std::move(yes));
}

void SyncSummary::AskRestore(std::function<void()> yes) {
    Ask("CommonSyncRestoreData", std::move(yes));
}

// --- The sync dialog -----------------------------------------------------------------------------

SyncMainUI::SyncMainUI() {
    SetDepthMode(ui::UIDepthMode::Top);
    SetDepthIndex(10);
}

SyncMainUI::~SyncMainUI() = default;

void SyncMainUI::OnOpen(const ui::UIParams&) {
    // Must precede `Refresh`, which draws and compares this member.
    _localUserData = SyncSummary::Local();
    // Draws the cache left by an earlier opening, if there is one, before the fetch below answers.
    Refresh();
    _progress = GetComponent<Slider>(Path(SyncSummary::kInfo, "ProgressBar"));
    SetActive(SyncSummary::kLogout, true);
    SetActive(SyncSummary::kInfo, false);
    AddClickEventToChild("Dialog/CloseButton", &SyncMainUI::OnCloseClick, &Configure::Audio::ClickUri);
    AddClickEventToChild(SyncSummary::kLogout, &SyncMainUI::OnLogoutClick, &Configure::Audio::ClickUri);
    AddClickEventToChild(Path(SyncSummary::kServerBlock, "RestoreButton"), &SyncMainUI::OnRestoreClick,
                         &Configure::Audio::ClickUri);
    AddClickEventToChild(Path(SyncSummary::kLocalBlock, "UploadButton"), &SyncMainUI::OnUploadClick,
                         &Configure::Audio::ClickUri);
    FetchServerSummary();
}

void SyncMainUI::OnClose() {
    // Closing while the summary is still being fetched takes the overlay along.
    if (_loading) ui::UIManager::CloseUI(_loading);
    _loading = {};
    // Releases the input if a transfer is still running. The flag is cleared in the same step, so
    // a late `EndTransfer` does not enable it a second time.
    if (std::exchange(_transferring, false)) core::InputManager::EnableAll(this);
}

// Picks the source of the server summary in order: this device's last upload, the cache, then a
// request. Only the request shows the loading overlay.
void SyncMainUI::FetchServerSummary() {
    // The last upload wins over the cache, even a filled one, and overwrites it.
    if (const auto& uploaded = save::SyncArchiveManager::LastUploadedUserData) {
        _serverUserDataCache = SyncSummary::FromPost(*uploaded);
        Refresh();
        return;
    }
    // A filled cache is not checked against the server again; `OnOpen` has already drawn it.
    if (_serverUserDataCache) return;
    _loading = ui::UIManager::OpenUI<ui::LoadingUI>();
    const Ref<SyncMainUI> self(this);
    // Shared by all three failure callbacks of the request. It takes the overlay down and warns,
    // leaving the dialog usable with the local block.
    auto failed = [self] {
        if (!self) return;
        if (self->_loading) ui::UIManager::CloseUI(self->_loading);
        self->_loading = {};
        ui::ToastHelper::ShowWarning(Lang::Get("CommonToast_SmallNotify_ConnectFailed"));
    };
    save::RequestHelper::GetUserData(
        failed, [failed](std::int64_t, const std::string&) { failed(); }, failed,
        [self](const std::optional<save::UserDataGet>& data) {
            if (!self) return;
            if (self->_loading) ui::UIManager::CloseUI(self->_loading);
            self->_loading = {};
            // An answer without data leaves the cache empty, and the redraw then keeps the server
            // block hidden.
            if (data) _serverUserDataCache = *data;
            self->Refresh();
        });
}

void SyncMainUI::Refresh() {
    const Ref<Node> root = GetUITransform();
    const Ref<Node> local = FindChild(SyncSummary::kLocalBlock);
    const Ref<Node> server = FindChild(SyncSummary::kServerBlock);
    const auto& cache = _serverUserDataCache;
    // Without a cached summary this is false, so the upload button stays available.
    const bool same = cache && SyncSummary::IsTheSame(*cache, _localUserData);
    UIHelper::SetActive(local, "UploadButton", !same);
    SyncSummary::Show(local, _localUserData.GameTime, _localUserData.DragonPower, _localUserData.StarCount,
                      _localUserData.GemCount, _localUserData.CoinCount, _localUserData.WoodCount);
    // A summary alone is not enough: the server block appears only when the summary also names a
    // stored save, since without one there is nothing to restore.
    const bool hasServerCopy = cache && cache->GameDataPath && !cache->GameDataPath->empty();
    UIHelper::SetActive(server, hasServerCopy);
    if (hasServerCopy) {
        // Equal copies hide this button as well as the upload one, as a transfer would change
        // nothing the player can see.
        UIHelper::SetActive(server, "RestoreButton", !same);
        SyncSummary::Show(server, cache->GameTime, cache->DragonPower, cache->StarCount, cache->GemCount,
                          cache->CoinCount, cache->WoodCount);
    }
    SyncSummary::SetTexts(root, false);
}

void SyncMainUI::OnCloseClick() {
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

void SyncMainUI::OnLogoutClick() {
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
    core::LoginProcess::LogoutAndClearCookies();
}

void SyncMainUI::OnUploadClick() {
    const Ref<SyncMainUI> self(this);
    SyncSummary::AskUpload([self] {
        // The answer may arrive after the dialog has gone, hence the test before starting.
        if (self) self->StartUpload();
    });
}

void SyncMainUI::OnRestoreClick() {
    const Ref<SyncMainUI> self(this);
    SyncSummary::AskRestore([self] {
        if (self) self->StartRestore();
    });
}

// Swaps the logout button for the progress display and starts the bar at 0, so a second transfer
// does not begin with the first one's value.
void SyncMainUI::BeginTransfer() {
    SetActive(SyncSummary::kLogout, false);
    SetActive(SyncSummary::kInfo, true);
    SetProgress(0);
    // `exchange` returns the old flag, so the input is disabled only on the change from false to
    // true. `EndTransfer` and `OnClose` mirror this, which keeps disable and enable in balance.
    if (!std::exchange(_transferring, true)) core::InputManager::DisableAll(this);
}

void SyncMainUI::EndTransfer() {
    SetActive(SyncSummary::kLogout, true);
    SetActive(SyncSummary::kInfo, false);
    if (std::exchange(_transferring, false)) core::InputManager::EnableAll(this);
}

void SyncMainUI::SetProgress(float value) {
    // The slider is looked up in `OnOpen`; without one, progress is simply not shown.
    if (_progress) _progress->SetValue(value, false);
}

void SyncMainUI::StartUpload() {
    // Both starts are public and skip the question, so the flag is what stops a second transfer,
    // in either direction, from overlapping the first.
    if (_transferring) return;
    BeginTransfer();
    const Ref<SyncMainUI> self(this);
    save::SyncArchiveManager::Upload(
        false,
        [self](float value) {
            if (self) self->SetProgress(value);
        },
        [self](save::UploadResult result, const std::optional<save::UserDataPost>& posted) {
            if (!self) return;
            // Comes before the result is looked at, so the input is released on failure too.
            self->EndTransfer();
            switch (result) {
                case save::UploadResult::Success:
                    ui::ToastHelper::ShowSuccess(Lang::Get("CommonToast_SmallNotify_UploadSucceed"));
                    // Cache and local summary are renewed together before the redraw. If 7200
                    // seconds were posted and the device now reads 7203, the difference of 3
                    // counts as none and, with equal counts, both buttons disappear.
                    if (posted) _serverUserDataCache = SyncSummary::FromPost(*posted);
                    self->_localUserData = SyncSummary::Local();
                    self->Refresh();
                    break;
                case save::UploadResult::FailOutOfVersion:
                    ui::ToastHelper::ShowWarning(Lang::Get("CommonToast_SmallNotify_UploadGameUpdate"));
                    break;
                // Other failures leave the summaries and buttons as they were, so the player can
                // try again.
                default:
                    ui::ToastHelper::ShowWarning(Lang::Get("CommonToast_SmallNotify_UploadFailed"));
                    break;
            }
        });
}

void SyncMainUI::StartRestore() {
    if (_transferring) return;
    BeginTransfer();
    const Ref<SyncMainUI> self(this);
    save::SyncArchiveManager::DownloadCurrentLoginUser(
        false,
        [self](float value) {
            if (self) self->SetProgress(value);
        },
        [self](save::DownloadResult result) {
            if (!self) return;
            self->EndTransfer();
            switch (result) {
                case save::DownloadResult::Success:
                    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(self.Get()));
                    // Set before the restart, so that the running game does not write its old
                    // records over the save just downloaded.
                    if (auto* archive = player::PlayerManager::ArchiveSys()) archive->SetSkipArchive();
                    // The restart makes the game load the downloaded save; the values held in
                    // memory still belong to the old one.
                    core::TorvManager::Restart();
                    break;
                case save::DownloadResult::FailOutOfVersion:
                    ui::ToastHelper::ShowWarning(Lang::Get("CommonToast_SmallNotify_RestoreGameUpdate"));
                    break;
                // The dialog stays open after a failed restore, and the game goes on with its
                // current save.
                default:
                    ui::ToastHelper::ShowWarning(Lang::Get("CommonToast_SmallNotify_RestoreFailed"));
                    break;
            }
        });
}

}  // namespace torv::screens

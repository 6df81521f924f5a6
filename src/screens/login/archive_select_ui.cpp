/*
 * Shows two dialogs from the sign-in flow: the choice between the device's save and the server's,
 * and the request for a newer game. The choice dialog unpacks the server summary and three
 * callbacks from its open parameters, fills the blocks through `SyncSummary`, and then only
 * forwards clicks to those callbacks, with a question in between where a save would be replaced.
 * It neither transfers a save nor closes itself. The upgrade dialog takes no parameters and has a
 * single button, which opens the store page.
 */
#include "screens/login/archive_select_ui.h"

#include "catalog/res_define.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/core/log.h"
#include "engine/net/open_link.h"
#include "screens/login/sync_main_ui.h"
#include "ui/core/ui_configure.h"
#include "ui/helpers/ui_helper.h"

namespace torv::screens {

using design_data::Configure;
using design_data::Lang;
using ui::UIHelper;

TORV_REGISTER_UI(ArchiveSelectUI, ui::UIRow::Top(catalog::ResDefine::UiLogin::SyncMainUI, 10).Permanent())
TORV_REGISTER_UI(NeedUpgradeUI, ui::UIRow::Top(catalog::ResDefine::UiLogin::NeedUpgradeUI, 5).Permanent())

namespace {

// Reads one open parameter by position. When `GetParam` yields null, the result is a default `T`:
// an empty optional for the server summary, an empty function for a choice. That is why the
// choices are tested before they are called.
template <class T>
T Param(const ui::UIParams& params, std::size_t index) {
    const T* value = ui::GetParam<T>(params, index);
    return value ? *value : T{};
}

}  // namespace

ArchiveSelectUI::ArchiveSelectUI() {
    SetDepthMode(ui::UIDepthMode::Top);
    SetDepthIndex(10);
}

ArchiveSelectUI::~ArchiveSelectUI() = default;

void ArchiveSelectUI::OnOpen(const ui::UIParams& paramsList) {
    _serverUserData = Param<std::optional<save::UserDataGet>>(paramsList, 0);
    _onSelectLocal = Param<Choice>(paramsList, 1);
    _onSelectServer = Param<Choice>(paramsList, 2);
    _onLogout = Param<Choice>(paramsList, 3);
    // Read once here; the block keeps these numbers while the dialog stays open.
    _localUserData = SyncSummary::Local();

    const Ref<Node> root = GetUITransform();
    const Ref<Node> local = FindChild(SyncSummary::kLocalBlock);
    const Ref<Node> server = FindChild(SyncSummary::kServerBlock);
    SyncSummary::Show(local, _localUserData.GameTime, _localUserData.DragonPower, _localUserData.StarCount,
                      _localUserData.GemCount, _localUserData.CoinCount, _localUserData.WoodCount);
    // Without a server summary the whole block is hidden, its restore button included, so only the
    // local save and signing out remain.
    UIHelper::SetActive(server, _serverUserData.has_value());
    if (_serverUserData)
        SyncSummary::Show(server, _serverUserData->GameTime, _serverUserData->DragonPower, _serverUserData->StarCount,
                          _serverUserData->GemCount, _serverUserData->CoinCount, _serverUserData->WoodCount);
    // `true` labels both buttons as a selection instead of restore and upload, since the template
    // is shared with the sync dialog.
    SyncSummary::SetTexts(root, true);
    SetActive("Dialog/CloseButton", false);
    SetActive(SyncSummary::kInfo, false);
    SetActive(SyncSummary::kLogout, true);
    AddClickEventToChild(std::string(SyncSummary::kServerBlock) + "/RestoreButton",
                         &ArchiveSelectUI::OnSelectServerClick, &Configure::Audio::ClickUri);
    AddClickEventToChild(std::string(SyncSummary::kLocalBlock) + "/UploadButton", &ArchiveSelectUI::OnSelectLocalClick,
                         &Configure::Audio::ClickUri);
    AddClickEventToChild(SyncSummary::kLogout, &ArchiveSelectUI::OnLogoutClick, &Configure::Audio::ClickUri);
}

void ArchiveSelectUI::OnSelectLocalClick() {
    // With no server save there is nothing to replace, so the choice runs at once; otherwise the
    // player confirms first.
    if (!_serverUserData) {
        if (_onSelectLocal) _onSelectLocal();
        return;
    }
    SyncSummary::AskUpload(_onSelectLocal);
}

void ArchiveSelectUI::OnSelectServerClick() {
    SyncSummary::AskRestore(_onSelectServer);
}

void ArchiveSelectUI::OnLogoutClick() {
    // Calling an empty `std::function` throws, so a missing callback makes the click do nothing.
    if (_onLogout) _onLogout();
}

NeedUpgradeUI::NeedUpgradeUI() {
    SetDepthMode(ui::UIDepthMode::Top);
    SetDepthIndex(5);
}

NeedUpgradeUI::~NeedUpgradeUI() = default;

void NeedUpgradeUI::OnOpen(const ui::UIParams&) {
    const Ref<Node> root = GetUITransform();
    // English as it stands; another language reads its own words from the table.
    UIHelper::SetText(root, "Dialog/Name/NameText", Lang::GetWithDefault("System_Upgrade_Title", "Need Upgrade"));
    UIHelper::SetText(root, "Dialog/Desc/Text",
                      Lang::GetWithDefault("System_Upgrade_Desc", "Click button to upgrade!"));
    UIHelper::SetText(root, "Dialog/Button/TitleText", Lang::GetWithDefault("System_Upgrade_Btn", "upgrade"));
    AddClickEventToChild("Dialog/Button", &NeedUpgradeUI::OnButtonClick, &Configure::Audio::ClickUri);
}

void NeedUpgradeUI::OnButtonClick() {
    std::string error;
    // A failure is only logged; the dialog stays as it is, and the button can be pressed again.
    if (!Links::Open(Configure::ID::AppUrl, error)) Log::Warning("the store page did not open: {}", error);
}

}  // namespace torv::screens

/*
 * Runs the account dialog: a click on a platform button asks the account service for a user, hands
 * that user to `LoginProcess`, and closes the dialog once that succeeds. Between the two steps a
 * loading overlay is shown and the keys are held, counted in `_keyHolds` so that each hold is
 * given back once. Both steps answer through callbacks, so the code guards against the dialog
 * being gone by then.
 */
#include "screens/login/login_ui.h"

#include "catalog/res_define.h"
#include "core/host/login_process.h"
#include "core/input/input_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "sdk/login/firebase_login_manager.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/loading/loading_screens.h"
#include "ui/toast/toast_helper.h"

namespace torv::screens {

using design_data::Configure;
using design_data::Lang;
using player::LoginType;

TORV_REGISTER_UI(LoginUI, ui::UIRow::Top(catalog::ResDefine::UiLogin::LoginUI, 10))

namespace {

constexpr std::string_view kPlatform = "Dialog/Bg/Content/Platform";
constexpr std::string_view kFacebook = "Dialog/Bg/Content/Platform/Facebook";
constexpr std::string_view kGoogle = "Dialog/Bg/Content/Platform/Google";
constexpr std::string_view kApple = "Dialog/Bg/Content/Platform/Apple";
constexpr std::string_view kLogout = "Dialog/Bg/Content/LogoutButton";

// The name sent to the statistics, which differs from the enumerator's spelling in places:
// `FaceBook` gives "Facebook" and `BUid` gives "Buid". A value outside the cases falls through to
// "None".
std::string_view StatusName(LoginType type) {
    switch (type) {
        case LoginType::Google:
            return "Google";
        case LoginType::FaceBook:
            return "Facebook";
        case LoginType::Apple:
            return "Apple";
        case LoginType::BUid:
            return "Buid";
        case LoginType::None:
            break;
    }
    return "None";
}

}  // namespace

void LoginUI::OnOpen(const ui::UIParams&) {
    AddClickEventToChild(kFacebook, &LoginUI::OnFacebookClick, &Configure::Audio::ClickUri);
    AddClickEventToChild(kGoogle, &LoginUI::OnGoogleClick, &Configure::Audio::ClickUri);
    AddClickEventToChild(kApple, &LoginUI::OnAppleClick, &Configure::Audio::ClickUri);
    AddClickEventToChild(kLogout, &LoginUI::OnLogoutClick, &Configure::Audio::ClickUri);
    AddClickEventToChild("Dialog/Close", &LoginUI::OnCloseClick, &Configure::Audio::ClickUri);
    Refresh();
}

void LoginUI::OnClose() {
    // Gives back the holds whose overlay was not closed in time. With two overlays opened and one
    // closed, `_keyHolds` is 1 and the loop enables the keys once more.
    while (_keyHolds > 0) {
        --_keyHolds;
        core::InputManager::EnableKey(this);
    }
}

void LoginUI::Refresh() {
    const Ref<Node> root = GetUITransform();
    ui::UIHelper::SetText(root, "Dialog/TitleText", Lang::Get("CommonSyncLogin_Alert_Title"));
    ui::UIHelper::SetText(root, "Dialog/Bg/Content/Desc/Text", Lang::Get("CommonSyncLogin_Alert_ContIntro"));
    ui::UIHelper::SetText(root, std::string(kFacebook) + "/Text", Lang::Get("CommonSyncLogin_Alert_BtnFacebook"));
    ui::UIHelper::SetText(root, std::string(kGoogle) + "/Text", Lang::Get("CommonSyncLogin_Alert_BtnGoogle"));
    ui::UIHelper::SetText(root, std::string(kApple) + "/Text", Lang::Get("CommonSyncLogin_Alert_BtnApple"));
    ui::UIHelper::SetText(root, std::string(kLogout) + "/Text", Lang::Get("CommonSyncLogin_Alert_BtnLogout"));
    auto& auth = sdk::FirebaseLoginManager::Instance();
    const bool signedIn = auth.IsSignIn();
    // The platform buttons and the logout button exclude each other. The Apple button sits under
    // the platform node, so its own flag matters only while that node is shown.
    SetActive(kPlatform, !signedIn);
    SetActive(kLogout, signedIn);
    SetActive(kApple, auth.IsAppleSignInAvailable());
}

void LoginUI::RefreshForHacker(int states) {
    // Values other than 1 and 2 leave the view untouched. The logout button is not changed in
    // either case.
    if (states != 1 && states != 2) return;
    SetActive(kPlatform, true);
    SetActive(kApple, states == 2);
}

Ref<ui::BaseUI> LoginUI::OpenLoading() {
    ++_keyHolds;
    core::InputManager::DisableKey(this);
    return ui::UIManager::OpenUI<ui::LoadingUI>();
}

// Takes the handle by reference and empties it, so a second call does not close the same overlay
// again. The key hold is released even when the handle is empty, but never below zero: after
// `OnClose` has drained the count, no extra enable is sent.
void LoginUI::CloseLoading(Ref<ui::BaseUI>& loading) {
    if (loading) ui::UIManager::CloseUI(loading);
    loading = {};
    if (_keyHolds > 0) {
        --_keyHolds;
        core::InputManager::EnableKey(this);
    }
}

void LoginUI::OnLoginClick(LoginType type) {
    auto* manager = player::LoginManager::Instance();
    if (!manager) return;
    // No loading overlay while the account service asks: its own dialog must stay within reach.
    const Ref<LoginUI> self(this);
    manager->LoginByThirdPlatform(
        type,
        [self, type](bool success, const std::optional<sdk::FirebaseLoginUser>& user) {
            // Success without a user counts as no login; in that case, as on failure, the dialog
            // stays open and nothing is shown from here.
            if (success && user) self->HandleLogin(*user, type);
        },
        GetLifeline());
}

void LoginUI::HandleLogin(const sdk::FirebaseLoginUser& user, LoginType type) {
    // The handle is shared because the callback can outlive this call and still has to close the
    // overlay and clear the handle.
    auto loading = std::make_shared<Ref<ui::BaseUI>>(OpenLoading());
    const Ref<LoginUI> self(this);
    const auto life = GetLifeline();
    core::LoginProcess::ProcessThirdLogin(user, *loading, [self, life, loading, type](bool ok) {
        // Checked before `self` is used; a dialog that has gone has no overlay or key hold left to
        // handle here.
        if (!life->object) return;
        self->CloseLoading(*loading);
        if (!ok) {
            // The account service has already signed the user in at this point, so a failed game
            // login signs out again rather than leaving half a login behind.
            core::LoginProcess::LogoutAndClearCookies();
            return;
        }
        sdk::AnalyzerTD::UserProperty::LoginStatus(StatusName(type));
        ui::ToastHelper::ShowSuccess(Lang::Get("CommonToast_SmallNotify_LoginSucceed"));
        ui::UIQueueHelper::Close(Ref<ui::BaseUI>(self));
    });
}

void LoginUI::OnLogoutClick() {
    core::LoginProcess::LogoutAndClearCookies();
}

void LoginUI::OnCloseClick() {
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

}  // namespace torv::screens

#pragma once
/// The dialog in which the player binds the game to an account, so that the save is kept on the
/// game server, or signs out again.
#include "player/login/login_manager.h"
#include "ui/core/dialog_ui.h"

namespace torv::screens {

class LoginUI final : public ui::DialogUI {
public:
    LoginUI() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(10);
    }

    /// The developer panel's view: 1 shows the account buttons, 2 with the Apple one.
    void RefreshForHacker(int states);
    void OnLoginClick(player::LoginType type);

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    void Refresh();
    void HandleLogin(const sdk::FirebaseLoginUser& user, player::LoginType type);
    void OnFacebookClick() { OnLoginClick(player::LoginType::FaceBook); }
    void OnGoogleClick() { OnLoginClick(player::LoginType::Google); }
    void OnAppleClick() { OnLoginClick(player::LoginType::Apple); }
    void OnLogoutClick();
    void OnCloseClick();
    /// The loading overlay of this dialog, and the key hold that goes with it.
    Ref<ui::BaseUI> OpenLoading();
    void CloseLoading(Ref<ui::BaseUI>& loading);

    int _keyHolds = 0;
};

}  // namespace torv::screens

#pragma once
/// The save choice right after an account sign-in: the device's save or the server's, or sign
/// out. What a choice does is the opener's; the opener also closes the dialog.
#include <functional>
#include <optional>

#include "save/net/server_messages.h"
#include "ui/core/dialog_ui.h"

namespace torv::screens {

class ArchiveSelectUI final : public ui::DialogUI {
public:
    using Choice = std::function<void()>;

    ArchiveSelectUI();
    ~ArchiveSelectUI() override;

    void OnSelectLocalClick();
    void OnSelectServerClick();

protected:
    /// (the server's summary or none, keep the device's save, take the server's, sign out).
    void OnOpen(const ui::UIParams& paramsList) override;

private:
    void OnLogoutClick();

    std::optional<save::UserDataGet> _serverUserData;
    save::UserDataPost _localUserData;
    Choice _onSelectLocal, _onSelectServer, _onLogout;
};

/// Asks for a newer game, with a way to the store page.
class NeedUpgradeUI final : public ui::DialogUI {
public:
    NeedUpgradeUI();
    ~NeedUpgradeUI() override;

protected:
    void OnOpen(const ui::UIParams& paramsList) override;

private:
    void OnButtonClick();
};

}  // namespace torv::screens

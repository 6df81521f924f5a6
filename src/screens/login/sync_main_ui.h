#pragma once
/// The save-sync dialog: the device's and the server's copies side by side, with upload and
/// download. It keeps the server's summary it last read until the player signs out. The save
/// choice after a sign-in (`ArchiveSelectUI`) shares its template and its summary rules.
#include <functional>
#include <optional>

#include "save/net/server_messages.h"
#include "ui/core/dialog_ui.h"

namespace torv {
class Slider;
}

namespace torv::screens {

/// The summaries of the two copies of the save, as the sync dialogs show and compare them.
class SyncSummary {
public:
    /// A difference in play time below this counts as none.
    static constexpr std::int64_t kSameGameTimeSeconds = 60;
    static constexpr std::string_view kServerBlock = "Dialog/Bg/ContentBg/TopContent/Server";
    static constexpr std::string_view kLocalBlock = "Dialog/Bg/ContentBg/TopContent/Local";
    static constexpr std::string_view kLogout = "Dialog/Bg/ContentBg/BottomContent/LogoutButton";
    static constexpr std::string_view kInfo = "Dialog/Bg/ContentBg/BottomContent/Info";

    /// The device's save as it stands.
    static save::UserDataPost Local();
    static bool IsTheSame(const save::UserDataGet& server, const save::UserDataPost& device);
    /// The server's copy as the device just posted it.
    static save::UserDataGet FromPost(const save::UserDataPost& posted);
    /// The six counts of a block ("Server" or "Local" under the top content).
    static void Show(const Ref<Node>& block, std::int64_t gameTime, int dragonPower, int stars, int gems, int coins,
                     int wood);
    /// The texts both dialogs share.
    static void SetTexts(const Ref<Node>& root, bool choosing);
    /// The questions before this device's copy goes up and before the server's comes down; `yes`
    /// runs on the first answer only.
    static void AskUpload(std::function<void()> yes);
    static void AskRestore(std::function<void()> yes);
};

class SyncMainUI final : public ui::DialogUI {
public:
    SyncMainUI();
    ~SyncMainUI() override;

    static void ClearServerUserDataCache() { _serverUserDataCache.reset(); }
    /// As if the server had just answered with this summary (the gallery's sample).
    static void SetServerUserDataCache(save::UserDataGet summary) { _serverUserDataCache = std::move(summary); }
    static const std::optional<save::UserDataGet>& ServerUserDataCache() { return _serverUserDataCache; }

    void Refresh();
    /// A transfer is running and holds the input.
    bool IsTransferring() const { return _transferring; }
    /// Starts the upload or the download without asking first, as the choice box's yes does.
    void StartUpload();
    void StartRestore();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    void FetchServerSummary();
    void OnCloseClick();
    void OnLogoutClick();
    void OnRestoreClick();
    void OnUploadClick();
    void BeginTransfer();
    void EndTransfer();
    void SetProgress(float value);

    static inline std::optional<save::UserDataGet> _serverUserDataCache;
    save::UserDataPost _localUserData;
    Ref<Slider> _progress;
    Ref<ui::BaseUI> _loading;
    bool _transferring = false;
};

}  // namespace torv::screens

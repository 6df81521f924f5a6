#pragma once
/// The server's announcement of a version: what is new, the player's version and the newest,
/// and, by its kind, a button to the store and a close button.
#include <cstdint>
#include <string>

#include "ui/core/dialog_ui.h"

namespace torv::ui {

/// How pressing an announcement is.
enum class AnnouncementType : std::uint8_t {
    FatalBugVersion = 0,
    ForceUpdateVersion = 1,
    UpdateVersion = 2,
    VersionAdvance = 3
};

/// What the announcement screen shows of the server's record.
struct AnnouncementInfo {
    int Id = 0;
    AnnouncementType Type = AnnouncementType::UpdateVersion;
    std::string AnnouncementTitle;
    std::string AnnouncementContent;
    /// The newest version as a number: 10900 for 1.9.0.
    int LatestVersion = 0;
};

class AnnouncementUI final : public DialogUI {
public:
    static constexpr float kPopSeconds = 0.12f;
    static constexpr float kPopScale = 1.07f;
    static constexpr float kSettleSeconds = 0.23f;

    AnnouncementUI() {
        SetDepthMode(UIDepthMode::Top);
        SetDepthIndex(100);
    }

    /// "1.9.0" for 10900, and back; -1 for a text that is no version.
    static std::string VersionText(int version);
    static int VersionNumber(std::string_view text);

    void OnUpdateClick();
    void OnCloseClick();

protected:
    /// (the record).
    void OnOpen(const UIParams& paramsList) override;
    /// Pops from nothing, instead of the usual dialog pop.
    void OnPlayOpenAnimation(std::function<void()> done) override;

private:
    AnnouncementInfo _announcementInfo;
    Ref<Node> _titleTrans, _contentTrans, _currentVersionTrans, _latestVersionTrans, _updateGo, _closeGo;
};

}  // namespace torv::ui

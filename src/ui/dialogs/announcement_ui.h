#pragma once
/// The server's announcement of a version: what is new, the player's version and the newest,
/// and, by its kind, a button to the store and a close button.
#include <cstdint>
#include <string>

#include "save/records/service_records.h"
#include "ui/core/dialog_ui.h"

namespace torv::ui {

class AnnouncementUI final : public DialogUI {
public:
    static constexpr float kPopSeconds = 0.12f;
    static constexpr float kPopScale = 1.07f;
    static constexpr float kSettleSeconds = 0.23f;

    AnnouncementUI() {
        SetDepthMode(UIDepthMode::Top);
        SetDepthIndex(100);
    }

    /// "1.9.0" for 1009000, the record's numbering, and back; 0 for a text that is no version.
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
    save::AnnouncementInfo _announcementInfo;
    Ref<Node> _titleTrans, _contentTrans, _currentVersionTrans, _latestVersionTrans, _updateGo, _closeGo;
};

}  // namespace torv::ui

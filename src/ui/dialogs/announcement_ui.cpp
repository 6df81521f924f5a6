/*
 * Shows a version announcement whose record decides both the texts and the ways out. OnOpen copies
 * the record's content into the template, compares the running app's version with the newest one,
 * and shows or hides the store and close buttons by the announcement's type. The record stays in a
 * member because the store click reports its id later. Opening uses its own two-step pop.
 */
#include "ui/dialogs/announcement_ui.h"

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/host/user_time_stamp.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/net/open_link.h"
#include "save/storage/version_helper.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_params.h"

namespace torv::ui {

using design_data::Configure;

using design_data::Lang;

// Index 100 is also set in the constructor.
TORV_REGISTER_UI(AnnouncementUI, UIRow::Top(catalog::ResDefine::UiCommon::AnnouncementUI, 100).Permanent())

std::string AnnouncementUI::VersionText(int version) {
    return save::VersionHelper::VersionNumberToCode(version);
}

int AnnouncementUI::VersionNumber(std::string_view text) {
    return save::VersionHelper::VersionCodeToNumber(text);
}

void AnnouncementUI::OnOpen(const UIParams& paramsList) {
    _announcementInfo = params::Value<save::AnnouncementInfo>(paramsList, 0);
    _titleTrans = FindChild("Dialog/NameText");
    _contentTrans = FindChild("Dialog/Desc/Viewport/Text");
    _currentVersionTrans = FindChild("Dialog/Version/Current");
    _latestVersionTrans = FindChild("Dialog/Version/Latest");
    _updateGo = FindChild("Dialog/UpdateButton");
    _closeGo = FindChild("Dialog/CloseButton");

    const std::string_view appVersion = core::UserTimeStamp::getCurVersionName();
    UIHelper::SetText(_titleTrans, _announcementInfo.AnnouncementTitle());
    UIHelper::SetText(_contentTrans, _announcementInfo.AnnouncementContent());
    UIHelper::SetText(_currentVersionTrans, Lang::Get("GameUpdate_SysVersion", {std::string(appVersion)}));
    UIHelper::SetText(_latestVersionTrans,
                      Lang::Get("GameUpdate_NewestVersion", {VersionText(_announcementInfo.LatestVersion)}));
    UIHelper::SetText(_updateGo, "Text", Lang::Get("GameUpdate_BtnUpdate"));
    // The versions are compared as numbers, and any difference shows the line. An app at "1.9.0"
    // counts as 1009000, so a newest version of 1009000 hides the line and 1010000 shows it.
    SetActive(_latestVersionTrans, VersionNumber(appVersion) != _announcementInfo.LatestVersion);

    // A fatal bug leaves neither button, so the player cannot leave through this screen. A forced
    // update leaves only the store, an ordinary update offers both, and an advance notice can only
    // be closed. There is no default: another value keeps the buttons as the template has them.
    switch (_announcementInfo.AnnouncementType) {
        case save::AnnouncementType::FatalBugVersion:
            SetActive(_updateGo, false), SetActive(_closeGo, false);
            break;
        case save::AnnouncementType::ForceUpdateVersion:
            SetActive(_updateGo, true), SetActive(_closeGo, false);
            break;
        case save::AnnouncementType::UpdateVersion:
            SetActive(_updateGo, true), SetActive(_closeGo, true);
            break;
        case save::AnnouncementType::VersionAdvance:
            SetActive(_updateGo, false), SetActive(_closeGo, true);
            break;
    }
    UIHelper::AddClickEvent(_updateGo, this, [this] { OnUpdateClick(); });
    UIHelper::AddClickEvent(_closeGo, this, [this] { OnCloseClick(); });
    // The id is optional in the record; without one the event carries an empty id.
    sdk::AnalyzerTD::Event::AnnouncementShow(_announcementInfo.AnnouncementId.value_or(""),
                                             _announcementInfo.AnnouncementType);
}

// Each path has to end in done, also the one without a dialog node, because that call is how the
// opener learns that the animation is over.
void AnnouncementUI::OnPlayOpenAnimation(std::function<void()> done) {
    const Ref<Node> dialog = GetDialogTrans();
    core::AudioManager::PlaySound(OpenAudio());
    if (!dialog) {
        if (done) done();
        return;
    }
    // Set before the sequence starts, so the dialog is not seen at full size first. Only x and y
    // begin at zero; z stays 1 throughout.
    dialog->SetLocalScale(glm::vec3(0, 0, 1));
    // Grows to 1.07 in 0.12 s, then settles to 1 in 0.23 s, about 0.35 s in all. OutBack
    // overshoots its target, so the dialog dips slightly below 1 before it rests.
    Sequence::Create(*dialog)
        .Append(Tween::Scale(dialog, glm::vec3(kPopScale, kPopScale, 1), kPopSeconds).Ease(Ease::OutCubic))
        .Append(Tween::Scale(dialog, glm::vec3(1), kSettleSeconds).Ease(Ease::OutBack))
        .AppendCallback([done = std::move(done)] {
            if (done) done();
        });
}

// The press is reported before the link is tried, so it counts even when the store does not open.
// A failure is only logged, and the screen stays up either way.
void AnnouncementUI::OnUpdateClick() {
    sdk::AnalyzerTD::Event::AnnouncementJumpUrl(_announcementInfo.AnnouncementId.value_or(""));
    std::string error;
    if (!Links::Open(Configure::ID::AppUrl, error)) Log::Warning("the store page did not open: {}", error);
}

void AnnouncementUI::OnCloseClick() {
    UIManager::CloseUI(Ref<BaseUI>(this));
}

}  // namespace torv::ui

#include "ui/dialogs/announcement_ui.h"

#include <charconv>

#include "core/audio/audio_manager.h"
#include "core/host/user_time_stamp.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/net/open_link.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_params.h"

namespace torv::ui {

using design_data::Configure;

using design_data::Lang;

TORV_REGISTER_UI(AnnouncementUI)

std::string AnnouncementUI::VersionText(int version) {
    return std::to_string(version / 10000) + "." + std::to_string(version / 100 % 100) + "." +
           std::to_string(version % 100);
}

int AnnouncementUI::VersionNumber(std::string_view text) {
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const auto dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), parts[i]);
        if (ec != std::errc() || end != part.data() + part.size() || parts[i] < 0 || parts[i] > 99) return -1;
        if (dot == std::string_view::npos) return i == 2 ? parts[0] * 10000 + parts[1] * 100 + parts[2] : -1;
        text.remove_prefix(dot + 1);
    }
    return -1;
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
    SetActive(_latestVersionTrans, VersionNumber(appVersion) != _announcementInfo.LatestVersion);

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
    sdk::AnalyzerTD::Event::AnnouncementShow(_announcementInfo.AnnouncementId.value_or(""),
                                             _announcementInfo.AnnouncementType);
}

void AnnouncementUI::OnPlayOpenAnimation(std::function<void()> done) {
    const Ref<Node> dialog = GetDialogTrans();
    core::AudioManager::PlaySound(OpenAudio());
    if (!dialog) {
        if (done) done();
        return;
    }
    dialog->SetLocalScale(glm::vec3(0, 0, 1));
    Sequence::Create(*dialog)
        .Append(Tween::Scale(dialog, glm::vec3(kPopScale, kPopScale, 1), kPopSeconds).Ease(Ease::OutCubic))
        .Append(Tween::Scale(dialog, glm::vec3(1), kSettleSeconds).Ease(Ease::OutBack))
        .AppendCallback([done = std::move(done)] {
            if (done) done();
        });
}

void AnnouncementUI::OnUpdateClick() {
    sdk::AnalyzerTD::Event::AnnouncementJumpUrl(_announcementInfo.AnnouncementId.value_or(""));
    std::string error;
    if (!Links::Open(Configure::ID::AppUrl, error)) Log::Warning("the store page did not open: {}", error);
}

void AnnouncementUI::OnCloseClick() {
    UIManager::CloseUI(Ref<BaseUI>(this));
}

}  // namespace torv::ui

/*
 * Shows the game's switches and links and carries out taps on them. Preferences hold the switch
 * states: a tap flips the stored value through Toggle, and RefreshInfo then reads the rows back
 * and slides the knobs to match. Some rows are written straight to preferences, others go through
 * the setting system, and several handlers then pass the new state on to audio, notifications or
 * listeners. Buttons that lead to another queued dialog close this one first and then queue the
 * next.
 */
#include "screens/settings/setting_ui.h"

#include <array>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/motion/motion_container.h"
#include "core/framework/motion/motion_manager.h"
#include "core/host/login_process.h"
#include "core/host/user_time_stamp.h"
#include "core/util/mail_to_helper.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/core/log.h"
#include "engine/net/open_link.h"
#include "engine/storage/preferences.h"
#include "player/camp/home_manager.h"
#include "player/notifications/notification_system.h"
#include "player/player_manager.h"
#include "player/systems/setting_system.h"
#include "save/records/camp_records.h"
#include "save/storage/preference_key.h"
#include "screens/login/login_ui.h"
#include "screens/login/sync_main_ui.h"
#include "screens/settings/diagnose_dialog.h"
#include "screens/settings/rate_dialogs.h"
#include "sdk/events/common_event.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_queue_helper.h"

namespace torv::screens {

TORV_REGISTER_UI(SettingUi, ui::UIRow::Top(catalog::ResDefine::UiHome::SettingUI, 6))

namespace {

using design_data::Configure;
using design_data::Lang;
using save::PreferenceKey;
using Switch = sdk::CommonEvent::SettingSwitch;

// The rows in the order the screen refreshes them.
enum RowIndex : std::size_t { kMusic, kSound, kNotice, kOverlay, kCombo, kHigh, kFive };

// Toggle picks a row by its RowIndex, so both lists must keep the same order: kOverlay is 3 and
// has to find "Overlay" here. The number in each row is the state used while nothing is stored,
// and the name must match the child under "Dialog" that holds the button.
constexpr std::array<SettingUi::SwitchRow, 7> kRows{{
    {"Music", PreferenceKey::KeyMusic, 1, Switch::Switch_Music},
    {"Sound", PreferenceKey::KeySound, 1, Switch::Switch_Sound},
    {"Notice", PreferenceKey::KeyNotice, 1, Switch::Switch_Notification},
    {"Overlay", PreferenceKey::KeyOverlay, 0, Switch::Switch_Overlap},
    {"Combo", PreferenceKey::KeyCombo, 1, Switch::Switch_Combo},
    {"High", PreferenceKey::KeyHigh, 0, Switch::Switch_TapConfirm},
    {"Five", PreferenceKey::KeyFive, 0, Switch::Switch_Prefer5},
}};

/// Texts of the screen by child path; the values are language keys.
constexpr std::pair<std::string_view, std::string_view> kTexts[] = {
    {"Dialog/NameText", "CampSetting_Alert_Title"},
    {"Dialog/Bottom/RateButton/TitleText", "CampSetting_Alert_BtnRate"},
    {"Dialog/Bottom/FeedBack/TitleText", "CampSetting_Alert_BtnFeedBack"},
    {"Dialog/Bottom/Sync/TitleText", "CampSetting_Alert_BtnSyncData"},
    {"Dialog/Bottom/Coming/ComingText", "CampSetting_Alert_BtnFacebookPage"},
    {"Dialog/Overlay/TitleText", "CampSetting_Alert_ContOverlapMerge"},
    {"Dialog/Overlay/SubText", "CampSetting_Alert_ContOverlapMergeIntro"},
    {"Dialog/Combo/TitleText", "CampSetting_Alert_ContChainMerge"},
    {"Dialog/Combo/SubText", "CampSetting_Alert_ContChainMergeIntro"},
    {"Dialog/High/TitleText", "CampSetting_Alert_ContTapConfirm"},
    {"Dialog/High/SubText", "CampSetting_Alert_ContTapConfirmIntro"},
    {"Dialog/Five/TitleText", "CampSetting_Alert_ContMerge5"},
    {"Dialog/Five/SubText", "CampSetting_Alert_ContMerge5Intro"},
    {"Dialog/Private", "CampSetting_Alert_ContPolicy"},
};

constexpr std::string_view kConnectRow = "Dialog/Bottom/ConnectButton";

// Throws when the setting system is not there yet. Toggle calls the store function first, so such
// a tap ends before its sound, its analytics event and the refresh.
player::SettingSystem& Settings() {
    player::SettingSystem* settings = player::PlayerManager::SettingSys();
    if (!settings) throw MissingError("the setting system, before the player's systems started");
    return *settings;
}

// Writes 1 or 0, the form IsOn expects.
void StoreDirectly(std::string_view key, bool isOpen) {
    Preferences::Main().SetInt(key, isOpen ? 1 : 0);
}

}  // namespace

std::span<const SettingUi::SwitchRow> SettingUi::Switches() {
    return kRows;
}

// Just the value 1 counts as on. With nothing stored, Music falls back to 1 and is on, while Five
// falls back to 0 and is off.
bool SettingUi::IsOn(const SwitchRow& row) {
    return Preferences::Main().GetInt(row.key, row.fallback) == 1;
}

// Texts and click handlers are set before the first refresh, and the analytics event for the
// opened dialog goes out last.
void SettingUi::OnOpen(const ui::UIParams&) {
    const Ref<Node> root = GetUITransform();
    for (const auto& [path, key] : kTexts) ui::UIHelper::SetText(root, path, Lang::Get(key));
    const std::string connect = Lang::Get(kConnectTextKey);
    // Both variants of the row get the same text, because RefreshInfo shows one or the other
    // depending on whether the reward was taken.
    ui::UIHelper::SetText(root, std::string(kConnectRow) + "/NoConnected/ConnectText", connect);
    ui::UIHelper::SetText(root, std::string(kConnectRow) + "/IsConnected/ConnectText", connect);
    ui::UIHelper::SetText(root, "Dialog/Version", "V" + std::string(core::UserTimeStamp::getCurVersionName()));

    const auto* click = &Configure::Audio::ClickUri;
    using core::EventSystemType;
    AddClickEventToChild("Dialog/NameText", &SettingUi::OnTitleClick, click, EventSystemType::Click);
    AddClickEventToChild("Dialog/Music/Button", &SettingUi::OnBtnMusicClick, click, EventSystemType::Click);
    AddClickEventToChild("Dialog/Sound/Button", &SettingUi::OnBtnSoundClick, click, EventSystemType::Click);
    AddClickEventToChild("Dialog/Notice/Button", &SettingUi::OnBtnNoticeClick, click, EventSystemType::Click);
    AddClickEventToChild("Dialog/Overlay/Button", &SettingUi::OnBtnOverlayClick, click, EventSystemType::Click);
    AddClickEventToChild("Dialog/Combo/Button", &SettingUi::OnBtnComboClick, click, EventSystemType::Click);
    AddClickEventToChild("Dialog/Five/Button", &SettingUi::OnBtnFiveClick, click, EventSystemType::Click);
    AddClickEventToChild("Dialog/High/Button", &SettingUi::OnBtnHighClick, click, EventSystemType::Click);
    AddClickEventToChild("Dialog/Private", &SettingUi::OnBtnPrivateClick, click, EventSystemType::Click);
    AddClickEventToChild("Dialog/CloseButton", &SettingUi::OnBtnCloseClick, click);
    AddClickEventToChild("Dialog/Bottom/RateButton", &SettingUi::OnBtnRateClick, click);
    AddClickEventToChild("Dialog/Bottom/FeedBack", &SettingUi::OnFeedBackClick, click);
    AddClickEventToChild("Dialog/Bottom/Sync", &SettingUi::OnSyncClick, click);

    // The social page row has no offer behind it: it stays hidden, its state kept up to date.
    SetActive(kConnectRow, false);
    // A time of 0 puts the knobs in place without the slide that a tap gets.
    RefreshInfo(0);
    sdk::CommonEvent::Dialog::Show(sdk::CommonEvent::Dialog::Type_Setting, true);
}

// Brings the whole screen in line with the stored state, so one call serves both opening and a tap
// on any switch.
void SettingUi::RefreshInfo(float time) {
    // The order of the check matters: home data is read only after the player manager reports that
    // it is ready. Until then the reward counts as not taken.
    const bool taken = player::PlayerManager::IsInited() && player::HomeManager::GetOtherInfo().IsGetFaceBookReward;
    SetActive(std::string(kConnectRow) + "/IsConnected", taken);
    SetActive(std::string(kConnectRow) + "/NoConnected", !taken);
    for (const SwitchRow& row : kRows) ChangeButtonState(row.row, IsOn(row), time);
}

// The button is found by the row's name, so "Music" leads to "Dialog/Music/Button".
void SettingUi::ChangeButtonState(std::string_view buttonName, bool isOpen, float time) {
    const Ref<Node> button = FindChild("Dialog/" + std::string(buttonName) + "/Button");
    if (isOpen)
        SettingOpen(button, time);
    else
        SettingClose(button, time);
}

void SettingUi::SettingOpen(const Ref<Node>& trans, float time) {
    MoveKnob(trans, true, time);
}

void SettingUi::SettingClose(const Ref<Node>& trans, float time) {
    MoveKnob(trans, false, time);
}

// The "Bg" child marks the off state, so it is shown when the switch is closed.
void SettingUi::MoveKnob(const Ref<Node>& trans, bool isOpen, float time) {
    ui::UIHelper::SetActive(trans, "Bg", !isOpen);
    const Ref<Node> knob = ui::UIHelper::FindChild(trans, "Knob");
    // A second tap while the knob slides takes over from the first.
    core::MotionManager::Abandon(knob);
    // On and off are mirrored positions, kKnobX and -kKnobX, around the zero point of the knob's
    // parent.
    core::MotionManager::ExecuteMotion(
        knob, core::MotionHelper::Sequence()->Move(time, {isOpen ? kKnobX : -kKnobX, 0, 0}, false)->Flush());
}

// Flips one switch and returns its new state. A null store writes the preference directly; a given
// one must end up writing the same key, because the refresh reads the preference again and would
// otherwise leave the knob where it was. The pointer is a plain function pointer, so the lambdas
// passed in cannot capture anything.
bool SettingUi::Toggle(std::size_t index, void (*store)(bool isOpen)) {
    const SwitchRow& row = kRows[index];
    // The new state comes from the stored value, not from the knob, so a tap during the slide
    // still flips correctly.
    const bool isOpen = !IsOn(row);
    if (store)
        store(isOpen);
    else
        StoreDirectly(row.key, isOpen);
    core::AudioManager::PlaySound(isOpen ? &Configure::Audio::SwitchOpenButton : &Configure::Audio::SwitchCloseButton);
    Switch::Switch(row.analyticsName, isOpen);
    RefreshInfo(kSwitchSeconds);
    return isOpen;
}

// Toggle returns whether the switch is on, and muting wants the opposite: switching on returns
// true and passes false.
void SettingUi::OnBtnMusicClick() {
    core::AudioManager::MuteAllMusic(!Toggle(kMusic, nullptr));
}

void SettingUi::OnBtnSoundClick() {
    // Muted after the switch's own sound has started, as a player expects to hear the tap.
    core::AudioManager::MuteAllSound(!Toggle(kSound, nullptr));
}

// The choice is stored even when there is no notification system to tell.
void SettingUi::OnBtnNoticeClick() {
    const bool on = Toggle(kNotice, nullptr);
    if (player::NotificationSystem* notifications = player::HomeManager::NotificationSys())
        notifications->MuteNotification(!on);
}

void SettingUi::OnBtnOverlayClick() {
    Toggle(kOverlay, [](bool isOpen) { Settings().SetOverlayMerge(isOpen); });
}

void SettingUi::OnBtnComboClick() {
    Toggle(kCombo, [](bool isOpen) { Settings().SetMergeCombo(isOpen); });
}

void SettingUi::OnBtnHighClick() {
    Toggle(kHigh, [](bool isOpen) { Settings().SetTapConfirm(isOpen); });
}

void SettingUi::OnBtnFiveClick() {
    Toggle(kFive, [](bool isOpen) { Settings().SetMergeFive(isOpen); });
    // Sent after Toggle has stored the choice, so the event follows the change rather than
    // announcing it.
    core::EventManager::Send(core::SettingEggFiveEvent());
}

void SettingUi::OnBtnCloseClick() {
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

void SettingUi::OnBtnRateClick() {
    // Through the queue, so that the rating prompt opens now rather than behind a closed popup.
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
    ui::UIQueueHelper::Enqueue<RatePreUI>(0);
}

void SettingUi::OnFeedBackClick() {
    core::MailToHelper::ContactUs({});
}

// The login status at the moment of the tap decides what comes next: a signed-in player gets the
// sync screen, anyone else the login screen.
void SettingUi::OnSyncClick() {
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
    const bool signedIn = core::LoginProcess::CurrentLoginStatus() == core::LoginStatus::Auth;
    if (signedIn)
        ui::UIQueueHelper::Enqueue<SyncMainUI>();
    else
        ui::UIQueueHelper::Enqueue<LoginUI>();
}

// A link that does not open leaves a log entry and no message on the screen.
void SettingUi::OnBtnPrivateClick() {
    std::string error;
    if (!Links::Open(Configure::ID::PrivatePolicyUrl, error))
        Log::Warning("the privacy policy did not open: {}", error);
}

// Counts quick taps on the title, measuring each gap from the previous tap rather than from the
// first. If kTapsToDiagnose were 5, the first tap would set the count to 1 and four more quick
// ones would open the dialog. A slow tap starts a new run at 1.
void SettingUi::OnTitleClick() {
    const std::int64_t now = core::UserTimeStamp::currentTimeMillis();
    // A stored time of 0 means no tap yet, so the first one can't count as quick.
    const bool quick = _clickTitleTime != 0 && now - _clickTitleTime < kQuickTapMillis;
    _clickTitleTime = now;
    if (!quick) {
        _clickTitleCnt = 1;
        return;
    }
    if (++_clickTitleCnt < kTapsToDiagnose) return;
    // Cleared so that the next run has to reach the full number again.
    _clickTitleCnt = 0;
    // The settings leave through the queue, so that popups waiting behind them still follow.
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
    ui::UIManager::OpenUI<DiagnoseDialog>();
}

}  // namespace torv::screens

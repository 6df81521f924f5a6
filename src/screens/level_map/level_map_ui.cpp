/*
 * Runs the overlay above the scrolling map: the power and star panels, the sweep reward notice,
 * music and the camp hint. Opening it also opens the map screen, and closing it closes that
 * screen, cancels a waiting hint and ends the event registrations made at opening. Between the
 * two, ticks add up to periodic refreshes of the power panel, while show and hide slide both
 * panels in and out.
 */
#include "screens/level_map/level_map_ui.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/storage/preferences.h"
#include "engine/task/task.h"
#include "live_events/activity/activity_manager.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "save/records/camp_records.h"
#include "screens/level_entry/user_power_dialogs.h"
#include "screens/level_map/level_map_new_ui.h"
#include "screens/mission/task_star_dialog.h"
#include "sdk/events/common_event.h"
#include "sdk/game_sdk_manager.h"
#include "ui/core/ui_anim_controller.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/currency/currency_bar_mode.h"
#include "ui/helpers/currency_helper.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/message_box/message_box_helper.h"
#include "ui/navigation/navigation_ui.h"
#include "world/query/world_helper.h"
#include "world/talent/talent_helper.h"

namespace torv::screens {

TORV_REGISTER_UI(LevelMapUi, ui::UIRow::Top(catalog::ResDefine::UiLevel::LevelMapUI, 0).Permanent())

using design_data::Configure;
using design_data::Lang;
using player::HomeManager;
using ui::UIHelper;

namespace {

constexpr std::string_view kPowerTip = "Content/PowerTip";
constexpr std::string_view kStar = "Content/Star";
constexpr std::string_view kStarCount = "Content/Star/Count";
constexpr std::string_view kPowerTipTap = "Content/PowerTip/BgImage/Content";
constexpr std::string_view kPowerText = "Content/PowerTip/BgImage/Content/PowerContent/PowerText";
constexpr std::string_view kInfoContent = "Content/PowerTip/BgImage/Content/InfoContent";
constexpr std::string_view kCountDownText = "Content/PowerTip/BgImage/Content/InfoContent/CountDownText";
constexpr std::string_view kAdRewardPanel = "Content/PowerTip/BgImage/Content/AdRewardPanel";
/// The two panels draw just above the overlay's own canvas.
constexpr int kPanelOrderAbove = 2;

// Built anew from the talent info on each call, so a changed talent counts from the next refresh
// or tap.
save::UserPowerRule PowerRule() {
    return save::UserPowerRule::From(player::PlayerManager::GetTalentInfo());
}

void SetNavCampArrow(bool value) {
    // Does nothing while the navigation bar is not open.
    if (const auto nav = ui::UIManager::FindUI<ui::NavigationUI>()) nav->SetActive(LevelMapUi::kCampArrowPath, value);
}

/// Shows the camp button's hint after a while, at most twice per installation.
Task<> WaitForShowCampGuide(Ref<LevelMapUi> ui, std::shared_ptr<bool> running) {
    co_await Seconds{LevelMapUi::kCampHintDelay};
    // The wait may outlast the overlay, so both the reference and the shared flag are tested.
    // OnClose clears the flag, which stops the hint even if the object still exists.
    if (!ui || !*running) co_return;
    *running = false;
    Preferences& prefs = Preferences::Main();
    const int times = prefs.GetInt(LevelMapUi::kCampHintTimesKey, 0);
    // The stored count is the number of hints already shown: 0 and 1 let the hint appear and
    // become 1 and 2, and 2 ends it. Leaving here because of the power or the world check does not
    // use up a showing.
    if (HomeManager::GetUserPower() > 1 || times > 1 || !world::WorldHelper::IsNotWorld()) co_return;
    SetNavCampArrow(true);
    prefs.SetInt(LevelMapUi::kCampHintTimesKey, times + 1);
}

// The slide starts from the current position, so a caller that wants another start must set it
// first. The rect must not be empty, since it is dereferenced at once.
void MoveAnchored(const Ref<RectTransform>& rect, glm::vec2 to) {
    Tween::Value<glm::vec2>(*rect, rect->GetAnchoredPosition(), to, LevelMapUi::kSlideSeconds,
                            [rect](const glm::vec2& p) {
                                // The reference is tested on each step because the panel can be
                                // destroyed while the slide is running.
                                if (rect) rect->SetAnchoredPosition(p);
                            });
}

}  // namespace

// Parameter 0 carries the sweep reward, either as an optional or as a bare record, and parameter 1
// tells whether the player comes from a level. Both may be absent.
void LevelMapUi::OnOpen(const ui::UIParams& paramsList) {
    // The level manager hands its pending notice over as an optional; a bare record counts too.
    if (const auto* pending = ui::GetParam<std::optional<save::SweepRewardInfo>>(paramsList, 0))
        _newSweepRewardInfo = *pending;
    else if (const auto* info = ui::GetParam<save::SweepRewardInfo>(paramsList, 0))
        _newSweepRewardInfo = *info;
    if (_newSweepRewardInfo) {
        ShowNewSweepRewardDlg();
        // Cleared once shown, so the same notice does not return if this object is opened again.
        _newSweepRewardInfo.reset();
    }
    // An overlay canvas at order 100 puts the panels at 102; without a canvas they get 2.
    const int order = GetUICanvas() ? GetUICanvas()->GetSortingOrder() + kPanelOrderAbove : kPanelOrderAbove;
    for (std::string_view panel : {kPowerTip, kStar})
        if (auto canvas = GetComponent<Canvas>(panel)) canvas->SetSortingOrder(order);
    // Found before the first countdown update below, because the refresh writes to these nodes.
    _powerTipTrans = FindChild(kPowerTip);
    _powerText = FindChild(kPowerText);
    _countDownText = FindChild(kCountDownText);
    _adRewardPanel = FindChild(kAdRewardPanel);
    UIHelper::SetText(GetUITransform(), kStarCount, fmt::format("{}", HomeManager::GetStarCount()));
    AddClickEventToChild(kPowerTipTap, &LevelMapUi::OnPowerTipClick, &Configure::Audio::ClickUri,
                         core::EventSystemType::ClickAnim);
    AddClickEventToChild(kStar, &LevelMapUi::OnStarClick, &Configure::Audio::ClickUri,
                         core::EventSystemType::ClickAnim);
    ui::CurrencyHelper::ShowCurrencyMode(ui::CurrencyBarMode::Gem);
    // Kept so that OnClose can close the map together with the overlay.
    _levelMapNewUI = ui::UIManager::OpenUI<LevelMapNewUI>(ui::UIParams{});
    core::AudioManager::PlaySound(&Configure::Audio::MapListLandingUri, false, 1);
    core::AudioManager::PlayMusic(&Configure::Audio::Bg::LevelListUri, true, 1, true);
    UpdateCountDownTime(0);
    ui::UIAnimController::ShowAnimUI(ui::HudScene::LevelMap, true);
    const bool* fromLevel = ui::GetParam<bool>(paramsList, 1);
    if (fromLevel && *fromLevel && HomeManager::GetUserPower() < kCampHintPower) {
        // The flag is shared with the waiting routine, which holds its own copy of the pointer.
        // OnClose can therefore drop this one after clearing the value, and the routine still sees
        // false.
        _campHint = std::make_shared<bool>(true);
        Routines::Start(WaitForShowCampGuide(Ref<LevelMapUi>(this), _campHint));
    }
    live_events::ActivityManager::OnAutoOpenActivityEnterUI(false);
    core::EventManager::Register(this, &LevelMapUi::OnOpenUIEvent);
    core::EventManager::Register(this, &LevelMapUi::OnCloseUIEvent);
    core::EventManager::Send(core::EnterLevelMapEvent());
    sdk::CommonEvent::Scene::Show(sdk::CommonEvent::Scene::Type_Level_Map, "");
}

void LevelMapUi::OnClose() {
    if (_campHint) {
        *_campHint = false;
        _campHint.reset();
    }
    if (_levelMapNewUI) ui::UIManager::CloseUI(_levelMapNewUI);
    // Matches the two registrations in OnOpen; without this the handlers would stay registered
    // after closing.
    core::EventManager::UnRegister(this, &LevelMapUi::OnOpenUIEvent);
    core::EventManager::UnRegister(this, &LevelMapUi::OnCloseUIEvent);
}

void LevelMapUi::OnOpenUIEvent(const core::OpenUIEvent& e) {
    ui::UIAnimController::HandleUIOpenInLevelMap(e);
}

void LevelMapUi::OnCloseUIEvent(const core::CloseUIEvent& e) {
    ui::UIAnimController::HandleUICloseInLevelMap(e);
}

void LevelMapUi::ShowNewSweepRewardDlg() {
    if (!_newSweepRewardInfo) return;
    int id = _newSweepRewardInfo->RewardId;
    // A box reward is presented as the element it stands for. If the box has no row, the box's own
    // id is kept.
    if (world::WorldHelper::IsBox(id))
        if (const auto* box = design_data::ConfElementBox::Get(id)) id = box->ElementID;
    const auto* element = design_data::ConfElement::Get(id);
    // An unknown element leaves the name empty, but the notice is still shown.
    const std::string name = element ? Lang::Get(element->Name) : std::string();
    ui::MessageBoxHelper::ShowBox(Lang::Get("MapLevelWinBox_Alert_Title"),
                                  Lang::Get("MapLevelWinBox_Alert_ContIntro", {name}),
                                  Lang::Get("MapLevelWinBox_Alert_BtnConfirm"), {}, id);
    core::AudioManager::PlaySound(&Configure::Audio::Level::SweepReward);
}

void LevelMapUi::OnTick(float deltaTime) {
    UpdateCountDownTime(deltaTime);
}

void LevelMapUi::UpdateCountDownTime(float deltaTime) {
    _time += deltaTime;
    if (_time <= CountdownUpdateDelay) return;
    // Subtracting the delay instead of setting zero keeps the remainder, so the refreshes do not
    // drift. With a delay of 1, a _time of 1.25 leaves 0.25 towards the next one. Each call
    // refreshes at most once, and a long frame's surplus is worked off over the following ticks.
    _time -= CountdownUpdateDelay;
    UpdatePowerTipGraphic();
}

void LevelMapUi::UpdatePowerTipGraphic() {
    const int power = HomeManager::GetUserPower();
    // Placed before the updatePowerText test, so the camp arrow goes off at enough power even
    // while the text is not being updated.
    if (power >= kCampHintPower) SetNavCampArrow(false);
    // While updating is switched off, the countdown and the ad panel are hidden and the power text
    // keeps its last value.
    if (!updatePowerText) {
        UIHelper::SetActive(_adRewardPanel, false);
        SetActive(kInfoContent, false);
        return;
    }
    const save::UserPowerRule rule = PowerRule();
    const save::UserPowerInfo& info = HomeManager::GetUserPowerInfo();
    UIHelper::SetText(_powerText, fmt::format("{}/{}", power, world::TalentHelper::CalculateUserPowerLimit()));
    // At the limit there is nothing left to count down to, so the timer is shown only below it.
    const bool belowLimit = !info.IsLimit(rule);
    SetActive(kInfoContent, belowLimit);
    if (belowLimit)
        UIHelper::SetText(_countDownText, Lang::Get("MapLevelPower_UI_ContTimer",
                                                    {ui::MiscHelper::FormatDate(info.GetRemainTime(rule))}));
    UpdateAdRewardPanel();
}

void LevelMapUi::UpdateAdRewardPanel() {
    // Reads the power state itself rather than taking it from the caller, so it can also be called
    // on its own. The ad offer needs both power below the limit and an ad that is ready.
    const bool belowLimit = !HomeManager::GetUserPowerInfo().IsLimit(PowerRule());
    UIHelper::SetActive(_adRewardPanel, belowLimit && sdk::GameSDKManager::IsAdRewardReadyWithInterval());
}

void LevelMapUi::OnPowerTipClick() {
    // Tested at the moment of the tap, not from the last refresh, so the dialog fits the current
    // power.
    if (HomeManager::GetUserPowerInfo().IsLimit(PowerRule()))
        ui::UIQueueHelper::Enqueue<UserPowerFullUi>(std::string("button"));
    else
        ui::UIQueueHelper::Enqueue<GetUserPowerUi>(std::string("button"), true);
}

void LevelMapUi::OnStarClick() {
    ui::UIManager::OpenUI<TaskStarDialog>();
}

void LevelMapUi::OnShow(bool reset) {
    SlidePanels(true, reset);
}

void LevelMapUi::OnHide(bool reset) {
    SlidePanels(false, reset);
}

void LevelMapUi::SlidePanels(bool in, bool reset) {
    const auto tip = GetComponent<RectTransform>(kPowerTip);
    const auto star = GetComponent<RectTransform>(kStar);
    // Both panels move together or not at all.
    if (!tip || !star) return;
    // A slide still running from an earlier show or hide would keep writing positions against the
    // new one.
    Tweens::Kill(*tip);
    Tweens::Kill(*star);
    const glm::vec2 tipFrom = in ? kPowerTipHidden : kPowerTipShown, tipTo = in ? kPowerTipShown : kPowerTipHidden;
    const float starFrom = in ? kStarHiddenX : kStarShownX, starTo = in ? kStarShownX : kStarHiddenX;
    // With reset the panels jump to the start of the slide. Without it they go on from where they
    // are, so a hide interrupted halfway by a show turns back from that point.
    if (reset) {
        tip->SetAnchoredPosition(tipFrom);
        star->SetAnchoredPosition({starFrom, star->GetAnchoredPosition().y});
    }
    MoveAnchored(tip, tipTo);
    // The star panel slides only sideways; its current y is passed as the target to keep its
    // height.
    MoveAnchored(star, {starTo, star->GetAnchoredPosition().y});
}

}  // namespace torv::screens
